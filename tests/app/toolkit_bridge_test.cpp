// What the core raises reaches the toolkit unchanged: each toast of the hub
// becomes one toast of the toast layer with the same options, and the theme
// holder's mode the same toolkit mode.
#include <optional>

#include <QList>
#include <QtTest>

#include "core/providers/theme_provider.h"
#include "core/services/toast_hub.h"
#include "theme/app_theme.h"
#include "ui/theme.h"
#include "ui/toast.h"

// Registering ToastNotice as a metatype is what lets it sit in a QTest data column and come back
// out through QFETCH in hubToastsReachTheToastLayer.
Q_DECLARE_METATYPE(ToastNotice)

class ToolkitBridgeTest : public QObject {
  Q_OBJECT
 private slots:
  // Each row pairs one hub notice with the toolkit type and style it must arrive as. The enums
  // travel as int, so the columns need no further metatype. The last row sets only the title, so
  // kind, look, description and both durations take ToastNotice's defaults, which must come out as
  // Info and Flat.
  void hubToastsReachTheToastLayer_data() {
    QTest::addColumn<ToastNotice>("notice");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("style");
    QTest::newRow("success, filled, described, slow entry")
        << ToastNotice{ToastKind::Success, ToastLook::Filled, "Booked", QString("Ann via AI"), 4000, 400}
        << int(ui::ToastType::Success) << int(ui::ToastStyle::Filled);
    QTest::newRow("error, flat, no description")
        << ToastNotice{ToastKind::Error, ToastLook::Flat, "Failed", std::nullopt, 4000, 300}
        << int(ui::ToastType::Error) << int(ui::ToastStyle::Flat);
    QTest::newRow("info, the defaults") << ToastNotice{.title = "Hello"} << int(ui::ToastType::Info)
                                        << int(ui::ToastStyle::Flat);
  }
  void hubToastsReachTheToastLayer() {
    QFETCH(ToastNotice, notice);
    QFETCH(int, type);
    QFETCH(int, style);
    QList<ui::ToastOptions> shown;
    // The listener on the toolkit's single toast layer lives only around ToastHub::show. The size
    // check of exactly one therefore holds only if forwarding happens inside that call; a queued
    // forward would leave the list empty.
    const auto connection =
        connect(&ui::Toasts::instance(), &ui::Toasts::raised, [&](const ui::ToastOptions& t) { shown << t; });
    ToastHub::show(notice);
    disconnect(connection);
    // Forwarded at once, exactly once.
    QCOMPARE(shown.size(), 1);
    const ui::ToastOptions& t = shown.first();
    QCOMPARE(int(t.type), type);
    QCOMPARE(int(t.style), style);
    QCOMPARE(t.title, notice.title);
    QCOMPARE(t.description, notice.description);
    QCOMPARE(t.autoCloseMs, notice.autoCloseMs);
    QCOMPARE(t.animationMs, notice.animationMs);
  }

  void themeModesMapOneToOne_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    QTest::newRow("system") << int(AppThemeMode::System) << int(ui::ThemeMode::System);
    QTest::newRow("light") << int(AppThemeMode::Light) << int(ui::ThemeMode::Light);
    QTest::newRow("dark") << int(AppThemeMode::Dark) << int(ui::ThemeMode::Dark);
  }
  // Casting the int back to AppThemeMode and the result to int compares the enumerators one by
  // one, so each hub mode must map to its namesake.
  void themeModesMapOneToOne() {
    QFETCH(int, mode);
    QFETCH(int, expected);
    QCOMPARE(int(AppTheme::toolkitMode(AppThemeMode(mode))), expected);
  }
};

QTEST_MAIN(ToolkitBridgeTest)
#include "toolkit_bridge_test.moc"
