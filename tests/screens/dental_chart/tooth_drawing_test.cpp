// The tooth tile and its anatomical drawing, painted offscreen: decay and
// crown marks on upper teeth only, the canines' longer root, the missing box,
// the surface indicator, the selected frame, and redrawing only on change.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "screens/dental_chart/widgets/anatomical_tooth_painter.h"
#include "screens/dental_chart/widgets/tooth_render_widget.h"
#include "table_types.h"
#include "theme/app_theme.h"
#include "ui/theme.h"
#include "wcag_contrast.h"

namespace {

constexpr int kScale = 10;  // drawn large so fractions of the canvas are whole pixels
const QSize kCanvas(36 * kScale, 72 * kScale);

ToothRecord tooth(int number, ToothCondition condition = ToothCondition::healthy, QStringList surfaces = {}) {
  return ToothRecord({.toothNumber = number, .condition = condition, .surfaces = surfaces});
}

QImage draw(const ToothRecord& record) {
  QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  AnatomicalToothPainter(record, false, false).paint(&p, QSizeF(kCanvas));
  return image;
}

// At a fraction of the canvas.
QColor at(const QImage& image, qreal fx, qreal fy) {
  return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

bool reddish(const QColor& c) { return c.red() > 200 && c.green() < 120 && c.blue() < 120; }
bool amberish(const QColor& c) { return c.red() > 220 && c.green() > 130 && c.green() < 190 && c.blue() < 80; }

int firstOpaqueRow(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 128) return y;
    }
  }
  return -1;
}

int lastOpaqueRow(const QImage& image) {
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 128) return y;
    }
  }
  return -1;
}

}  // namespace

class ToothDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::Theme::instance().setCurrent(AppTheme::lightTheme()); }

  void conditionMarks_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<ToothCondition>("condition");
    QTest::addColumn<bool>("redCircle");
    QTest::addColumn<bool>("amberCrown");
    QTest::newRow("upper cavity") << 3 << ToothCondition::cavity << true << false;
    QTest::newRow("upper crown") << 8 << ToothCondition::crown << false << true;
    QTest::newRow("upper healthy") << 3 << ToothCondition::healthy << false << false;
    QTest::newRow("upper filled") << 12 << ToothCondition::filled << false << false;
    QTest::newRow("lower cavity") << 19 << ToothCondition::cavity << true << false;
    QTest::newRow("lower crown") << 25 << ToothCondition::crown << false << true;
    QTest::newRow("lower crown, other side") << 31 << ToothCondition::crown << false << true;
    QTest::newRow("lower healthy") << 19 << ToothCondition::healthy << false << false;
  }
  void conditionMarks() {
    QFETCH(int, number);
    QFETCH(ToothCondition, condition);
    QFETCH(bool, redCircle);
    QFETCH(bool, amberCrown);
    const QImage image = draw(tooth(number, condition));
    // The crown's middle: below the neck on an upper tooth, above it on a lower one.
    const qreal crownY = number <= 16 ? 0.75 : 0.3;
    const QColor middle = at(image, 0.5, crownY);
    QCOMPARE(reddish(middle), redCircle);
    QCOMPARE(amberish(middle), amberCrown);
    // A lower tooth's mark stays on its crown, off its roots.
    if (number > 16) QVERIFY(!reddish(at(image, 0.5, 0.75)) && !amberish(at(image, 0.5, 0.75)));
  }

  // The upper canines' single root reaches higher than the incisors'; the
  // lower canines have the same root as the other lower front teeth.
  void rootTips() {
    const int canine = firstOpaqueRow(draw(tooth(6)));
    QCOMPARE(firstOpaqueRow(draw(tooth(11))), canine);
    const int incisor = firstOpaqueRow(draw(tooth(7)));
    QVERIFY2(canine < incisor, qPrintable(QString("%1 vs %2").arg(canine).arg(incisor)));
    QCOMPARE(lastOpaqueRow(draw(tooth(22))), lastOpaqueRow(draw(tooth(23))));
    // Upper roots point up, lower roots down.
    QVERIFY(firstOpaqueRow(draw(tooth(7))) < kCanvas.height() * 0.05);
    QVERIFY(lastOpaqueRow(draw(tooth(23))) > kCanvas.height() * 0.95);
  }

  void redrawTest_data() {
    QTest::addColumn<ToothRecord>("next");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("repaint");
    const ToothRecord base = tooth(5, ToothCondition::cavity, {"O"});
    QTest::newRow("same") << base << false << false << false;
    QTest::newRow("other notes") << base.copyWith(std::nullopt, std::nullopt, QString("x")) << false << false << false;
    QTest::newRow("condition") << base.copyWith(ToothCondition::filled) << false << false << true;
    QTest::newRow("surfaces") << base.copyWith(std::nullopt, QStringList{"O", "M"}) << false << false << true;
    QTest::newRow("theme") << base << true << false << true;
    QTest::newRow("selection") << base << false << true << true;
  }
  void redrawTest() {
    QFETCH(ToothRecord, next);
    QFETCH(bool, dark);
    QFETCH(bool, selected);
    QFETCH(bool, repaint);
    const AnatomicalToothPainter old(tooth(5, ToothCondition::cavity, {"O"}), false, false);
    QCOMPARE(AnatomicalToothPainter(next, dark, selected).shouldRepaint(old), repaint);
  }

  void surfaceIndicatorDot_data() {
    QTest::addColumn<ToothCondition>("condition");
    QTest::addColumn<QStringList>("surfaces");
    QTest::addColumn<uint>("dot");
    QTest::newRow("no surfaces") << ToothCondition::cavity << QStringList() << 0xFFF1E5CAu;
    QTest::newRow("M and D") << ToothCondition::cavity << QStringList{"M", "D"} << 0xFFF1E5CAu;
    QTest::newRow("O") << ToothCondition::filled << QStringList{"M", "O"} << 0xFF3B82F6u;
    QTest::newRow("O on a missing tooth") << ToothCondition::missing << QStringList{"O"} << 0xFF6B7280u;
  }
  void surfaceIndicatorDot() {
    QFETCH(ToothCondition, condition);
    QFETCH(QStringList, surfaces);
    QFETCH(uint, dot);
    ToothRenderWidget tile(tooth(20, condition, surfaces), false, {});
    tile.resize(tile.sizeHint());
    const QImage image = tile.grab().toImage();
    const QPoint centre = tile.surfaceIndicatorRect().center() * image.devicePixelRatio();
    QCOMPARE(image.pixelColor(centre).rgba(), QRgb(dot));
  }

  // A missing tooth: the marked box instead of the drawing, and still its badge.
  void missingToothDrawsNoPicture() {
    ToothRenderWidget tile(tooth(9, ToothCondition::missing), false, {});
    tile.resize(tile.sizeHint());
    tile.grab();
    QCOMPARE(tile.drawingsMade(), 0);
    ToothRenderWidget healthy(tooth(9), false, {});
    healthy.resize(healthy.sizeHint());
    healthy.grab();
    QCOMPARE(healthy.drawingsMade(), 1);
    // The badge faces the bite plane: below the drawing on an upper tooth, above it on a lower one.
    QVERIFY(tile.badgeRect().top() > tile.drawingRect().bottom());
    QVERIFY(tile.surfaceIndicatorRect().top() > tile.drawingRect().bottom());
    ToothRenderWidget lower(tooth(24), false, {});
    QVERIFY(lower.badgeRect().bottom() < lower.drawingRect().top());
    QVERIFY(lower.surfaceIndicatorRect().top() > lower.drawingRect().bottom());
  }

  // The "M" of a missing tooth reads on its tile in both themes.
  void missingMarkReads_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void missingMarkReads() {
    QFETCH(bool, dark);
    ui::Theme::instance().setCurrent(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    ToothRenderWidget tile(tooth(9, ToothCondition::missing), false, {});
    tile.resize(tile.sizeHint());
    const QImage image = tile.grab().toImage();
    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
    const QRect box = tile.drawingRect().adjusted(4, 4, -4, -4);
    const qreal dpr = image.devicePixelRatio();
    const QColor fill = image.pixelColor(box.topLeft() * dpr);
    const QRect pixels(QPoint(int(box.left() * dpr), int(box.top() * dpr)),
                       QPoint(int(box.right() * dpr), int(box.bottom() * dpr)));
    const double best = wcag::strongestContrastIn(image, pixels, fill);
    QVERIFY2(best >= wcag::kBodyText, qPrintable(QStringLiteral("on %1: %2").arg(fill.name()).arg(best, 0, 'f', 2)));
  }

  // The picture is painted again only when the redraw test asks for it.
  void tileRedrawsOnlyOnChange() {
    ToothRenderWidget tile(tooth(3, ToothCondition::cavity), false, {});
    tile.resize(tile.sizeHint());
    tile.grab();
    QCOMPARE(tile.drawingsMade(), 1);
    tile.setTooth(tile.tooth().copyWith(std::nullopt, std::nullopt, QString("notes"), QString("plan")), false);
    tile.grab();
    QCOMPARE(tile.drawingsMade(), 1);
    tile.setTooth(tile.tooth().copyWith(ToothCondition::crown), false);
    tile.grab();
    QCOMPARE(tile.drawingsMade(), 2);
  }

  void selectedFrame_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<uint>("border");
    QTest::newRow("light: the condition's colour") << false << 0xFFEF4444u;
    QTest::newRow("dark: amber") << true << 0xFFFFC107u;
  }
  void selectedFrame() {
    QFETCH(bool, dark);
    QFETCH(uint, border);
    ui::Theme::instance().setCurrent(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    ToothRenderWidget tile(tooth(3, ToothCondition::cavity), true, {});
    tile.resize(tile.sizeHint());
    const QImage image = tile.grab().toImage();
    // The middle of the left border: 2 wide, centred on x = 1.5.
    const QColor edge = image.pixelColor(QPoint(1, tile.height() / 2) * image.devicePixelRatio());
    QVERIFY2(qAbs(edge.red() - QColor::fromRgba(border).red()) < 24 &&
                 qAbs(edge.green() - QColor::fromRgba(border).green()) < 24 &&
                 qAbs(edge.blue() - QColor::fromRgba(border).blue()) < 24,
             qPrintable(edge.name()));
    ui::Theme::instance().setCurrent(AppTheme::lightTheme());
  }
};

QTEST_MAIN(ToothDrawingTest)
#include "tooth_drawing_test.moc"
