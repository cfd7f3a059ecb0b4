/*
 * Checks four toolkit pieces separately: icon lookup by name and drawing from the icon font, the
 * flow layout's wrapping arithmetic, the elided label's line cutting, and which toggle switch
 * changes emit its signal. The icon font is registered once from the source tree in initTestCase,
 * before any test runs.
 */
#include <QDirIterator>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QtTest>

#include "test_paths.h"
#include "ui/elided_label.h"
#include "ui/flow_layout.h"
#include "ui/material_icons.h"
#include "ui/toggle_switch.h"

class TestToolkitControls : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(QFontDatabase::addApplicationFont(QString(test_paths::sourceDir()) +
                                              "/assets/fonts/MaterialIcons-Regular.ttf") >= 0);
  }

  // A name ending in _outlined or _rounded that has no entry of its own falls back to its base
  // name. A name with its own entry, such as mail_outline, keeps that entry. Unknown names, the
  // empty string and names with different letter case give 0.
  void iconsByName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codepoint");
    QTest::newRow("first of the table") << "10k" << 0xe951u;
    QTest::newRow("plain") << "lock" << 0xe897u;
    QTest::newRow("with underscores") << "arrow_back" << 0xe5c4u;
    QTest::newRow("last of the table") << "zoom_out_map" << 0xe56bu;
    QTest::newRow("outlined falls back") << "lock_outlined" << 0xe897u;
    QTest::newRow("rounded falls back") << "arrow_back_rounded" << 0xe5c4u;
    QTest::newRow("own name wins over the fallback") << "mail_outline" << 0xe0e1u;
    QTest::newRow("unknown") << "no_such_icon" << 0u;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("case matters") << "Lock" << 0u;
  }
  void iconsByName() {
    QFETCH(QString, name);
    QFETCH(uint, codepoint);
    QCOMPARE(uint(ui::MaterialIcons::codepoint(name)), codepoint);
  }

  // inked counts pixels whose alpha is above 128. The threshold 24 * 24 / 5 is 115 of the 576
  // pixels. An unknown name must draw nothing at all, not a fallback box.
  void anIconIsDrawnFromTheFont() {
    const QImage known = ui::MaterialIcons::pixmap(u"lock", Qt::black, 24).toImage();
    const QImage unknown = ui::MaterialIcons::pixmap(u"no_such_icon", Qt::black, 24).toImage();
    auto inked = [](const QImage& image) {
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 128;
      return n;
    };
    // A padlock covers a good part of its square; a fallback glyph box would be thin lines.
    QVERIFY2(inked(known) > 24 * 24 / 5, "the icon font did not draw the glyph");
    QCOMPARE(inked(unknown), 0);
  }

  void flowLayoutWrapsAtTheWidth() {
    QWidget host;
    auto* flow = new ui::FlowLayout(&host, 8, 6);
    QList<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
      auto* w = new QWidget(&host);
      w->setFixedSize(100, 30);
      flow->addWidget(w);
      items << w;
    }
    // The constructor's 8 and 6 are used as horizontal and vertical spacing. At 316 three items of
    // 100 fit on one row (100 + 8 + 100 + 8 + 100). At 315 the third wraps, giving 30 + 6 + 30 =
    // 66. At 100 each item takes its own row, giving 3 * 30 + 2 * 6 = 102.
    QCOMPARE(flow->heightForWidth(316), 30);           // 100 + 8 + 100 + 8 + 100
    QCOMPARE(flow->heightForWidth(315), 30 + 6 + 30);  // the third moves down
    QCOMPARE(flow->heightForWidth(100), 3 * 30 + 2 * 6);
    // At 250 wide two items fit (208), so the second sits at x = 100 + 8 = 108, and the third
    // wraps to y = 30 + 6 = 36. The first item at (0, 0) shows the layout adds no margins.
    flow->setGeometry(QRect(0, 0, 250, 200));
    QCOMPARE(items[0]->pos(), QPoint(0, 0));
    QCOMPARE(items[1]->pos(), QPoint(108, 0));
    QCOMPARE(items[2]->pos(), QPoint(0, 36));
  }

  // At 2000 wide the whole text is one shown line. At 120 the label cuts it and ends the line with
  // U+2026. With two lines allowed at 160 by 80, both lines are used and the first still starts
  // with the text's first word.
  void elidedLabelCutsOnlyWhatDoesNotFit() {
    ui::ElidedLabel label("Intraoral 3D Dental Scanners & CAD/CAM Systems");
    label.resize(2000, 30);
    QVERIFY(!label.isElided());
    QCOMPARE(label.shownLines(), QStringList{label.text()});
    label.resize(120, 30);
    QVERIFY(label.isElided());
    QVERIFY(label.shownLines().first().endsWith(QChar(0x2026)));
    label.setMaxLines(2);
    label.resize(160, 80);
    QCOMPARE(label.shownLines().size(), 2);
    QVERIFY(label.shownLines().first().startsWith("Intraoral"));
  }

  // setChecked changes the state without emitting toggled. Each click emits the new state, and the
  // knob's position then animates to 0.0 or 1.0, which is why position is polled with QTRY.
  void switchReportsOnlyTheUsersChanges() {
    ui::ToggleSwitch toggle(false);
    toggle.show();
    QSignalSpy spy(&toggle, &ui::ToggleSwitch::toggled);
    toggle.setChecked(true);
    QCOMPARE(spy.count(), 0);
    QVERIFY(toggle.isChecked());
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QTRY_COMPARE(toggle.position(), 0.0);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QTRY_COMPARE(toggle.position(), 1.0);
  }
};

QTEST_MAIN(TestToolkitControls)
#include "toolkit_controls_test.moc"
