/*
 * Checks how the theme notifier read from a fresh state container picks up a stored theme choice
 * and writes a new one back. Each case starts from emptied preferences, and stored values are
 * written before the container is made. The notifier starts at System and applies the stored
 * number only afterwards, so the expected value is awaited with QTRY.
 */
#include <QtTest>

#include "core/providers/theme_provider.h"
#include "core/services/preferences_store.h"

class TestThemeNotifier : public QObject {
  Q_OBJECT
 private slots:
  // Runs before every case: clearing and syncing the preferences keeps one case's stored theme
  // from showing up in the next.
  void init() {
    auto prefs = openPreferences();
    prefs->clear();
    prefs->sync();
  }

  // Only the whole numbers 1 and 2 are expected to change the mode. A number out of range, the
  // same digit as text or as a real, and no value at all each leave System.
  void storedChoiceTakesEffectAfterStart_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("2 dark") << QVariant::fromValue<qlonglong>(2) << int(AppThemeMode::Dark);
    QTest::newRow("1 light") << QVariant::fromValue<qlonglong>(1) << int(AppThemeMode::Light);
    QTest::newRow("5 ignored") << QVariant::fromValue<qlonglong>(5) << int(AppThemeMode::System);
    QTest::newRow("text ignored") << QVariant(QString("2")) << int(AppThemeMode::System);
    QTest::newRow("real ignored") << QVariant(2.0) << int(AppThemeMode::System);
    QTest::newRow("missing") << QVariant() << int(AppThemeMode::System);
  }
  void storedChoiceTakesEffectAfterStart() {
    QFETCH(QVariant, stored);
    QFETCH(int, expected);
    // The invalid variant of the missing row means nothing is written. sync comes before the
    // container is made, so the value is stored by the time the notifier looks for it.
    if (stored.isValid()) {
      auto prefs = openPreferences();
      prefs->setValue("theme_mode", stored);
      prefs->sync();
    }
    state::Container container;
    ThemeNotifier& theme = container.read(themeProvider);
    // System first, the stored choice as a later change.
    QCOMPARE(theme.state(), AppThemeMode::System);
    // QTRY_COMPARE keeps turning the event loop until the stored choice has been applied or the
    // timeout passes.
    QTRY_COMPARE(int(theme.state()), expected);
  }

  void toggleStoresTheNumber_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qlonglong>("stored");
    QTest::newRow("light") << false << qlonglong(1);
    QTest::newRow("dark") << true << qlonglong(2);
  }
  void toggleStoresTheNumber() {
    QFETCH(bool, dark);
    QFETCH(qlonglong, stored);
    state::Container container;
    ThemeNotifier& theme = container.read(themeProvider);
    // The new mode is expected at once, while the stored number may arrive later, hence the QTRY
    // below.
    theme.toggleTheme(dark);
    QCOMPARE(theme.state(), dark ? AppThemeMode::Dark : AppThemeMode::Light);
    QTRY_COMPARE(openPreferences()->value("theme_mode").toLongLong(), stored);
    // The stored value must be a 64-bit integer, not text or a real, since the start-up read
    // ignores those.
    QCOMPARE(openPreferences()->value("theme_mode").typeId(), int(QMetaType::LongLong));
  }
};

QTEST_MAIN(TestThemeNotifier)
#include "theme_notifier_test.moc"
