// The panel paints its long straight edges as rectangles; every pixel must
// still be what drawing the whole shapes gives.
#include <cmath>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtTest>

#include "widgets/list_panel.h"

namespace {

// The colours and sizes given both to the ListPanel setters and to drawWhole, so both sides paint
// from the same values.
struct Look {
  QColor fill;
  QColor border;
  qreal borderWidth;
  QColor shadow;
  int blur;
  QPoint offset;
};

// The shapes drawn whole, over the band the panel draws for `painted`.
void drawWhole(QPainter& p, const QRectF& panel, const QRect& painted, const Look& look, qreal radius) {
  // How far past the painted band the whole shape must reach for its cut ends to stay out of the
  // clip: two radii, the blur and the shadow's vertical offset. For a 4000-high panel with the
  // band at 1800, radius 24, blur 16 and offset 6, room is 48+16+6 = 70, so the shape starts at
  // 1730 and its rounded ends and their shadows never reach the band.
  const qreal room = 2 * radius + look.blur + std::abs(look.offset.y());
  QRectF shown = panel;
  if (painted.top() - room > panel.top()) shown.setTop(painted.top() - room);
  if (painted.bottom() + room < panel.bottom()) shown.setBottom(painted.bottom() + room);
  // Nothing outside the band is drawn, matching the region the panel is rendered with.
  p.setClipRect(painted);
  p.setRenderHint(QPainter::Antialiasing);
  QColor c = look.shadow;
  const qreal alpha = c.alphaF();
  p.setPen(Qt::NoPen);
  // The shadow is rings from the widest (i = blur) inward in steps of 2, each with alpha growing
  // as the square of t. With blur 16 the outermost ring has t = 0 and is invisible, and at i = 8
  // the ring has a quarter of the shadow's alpha times 0.25. An odd blur of 15 runs 15, 13, …, 1.
  for (int i = look.blur; i > 0; i -= 2) {
    const qreal t = 1.0 - qreal(i) / look.blur;
    c.setAlphaF(float(alpha * t * t * 0.25));
    p.setBrush(c);
    p.drawRoundedRect(shown.translated(look.offset).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), radius + i / 2.0,
                      radius + i / 2.0);
  }
  QPainterPath path;
  // Half the border width in, so the stroke centred on the path stays inside the shape's
  // rectangle.
  const qreal inset = look.borderWidth / 2;
  path.addRoundedRect(shown.adjusted(inset, inset, -inset, -inset), radius, radius);
  p.fillPath(path, look.fill);
  p.setPen(QPen(look.border, look.borderWidth));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// Sized in device pixels with the ratio set, so painting stays in logical coordinates; both images
// start from the same opaque backdrop, which a see-through fill shows through.
QImage canvas(QSize size, qreal dpr) {
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(QColor(0xFFF4F6FA));
  return image;
}

class TestListPanel : public QObject {
  Q_OBJECT
 private slots:
  void samePixelsAsWholeShapes_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("painted");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<qreal>("borderWidth");
    QTest::addColumn<int>("blur");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<qreal>("dpr");
    const QColor white(Qt::white);
    const QColor seeThrough(255, 255, 255, 180);
    QTest::newRow("tall, top in view") << 4000 << QRect(0, 0, 600, 500) << white << 1.0 << 16 << QPoint(0, 6) << 1.0;
    QTest::newRow("tall, middle in view")
        << 4000 << QRect(0, 1800, 600, 500) << white << 1.0 << 16 << QPoint(0, 6) << 1.0;
    QTest::newRow("tall, bottom in view")
        << 4000 << QRect(0, 3500, 600, 500) << white << 1.0 << 12 << QPoint(0, 6) << 1.0;
    QTest::newRow("short, whole") << 90 << QRect(0, 0, 600, 90) << white << 1.0 << 16 << QPoint(0, 6) << 1.0;
    QTest::newRow("see-through fill") << 2000 << QRect(0, 0, 600, 700) << seeThrough << 1.0 << 16 << QPoint(0, 6)
                                      << 1.0;
    QTest::newRow("thick border, shadow above")
        << 2000 << QRect(0, 0, 600, 700) << white << 2.0 << 10 << QPoint(3, -4) << 1.0;
    QTest::newRow("odd blur") << 2000 << QRect(0, 0, 600, 700) << white << 1.0 << 15 << QPoint(0, 6) << 1.0;
    QTest::newRow("double density") << 2000 << QRect(0, 0, 600, 700) << white << 1.0 << 16 << QPoint(0, 6) << 2.0;
    QTest::newRow("fractional density") << 2000 << QRect(0, 0, 600, 700) << white << 1.0 << 16 << QPoint(0, 6) << 1.5;
  }
  void samePixelsAsWholeShapes() {
    QFETCH(int, height);
    QFETCH(QRect, painted);
    QFETCH(QColor, fill);
    QFETCH(qreal, borderWidth);
    QFETCH(int, blur);
    QFETCH(QPoint, offset);
    QFETCH(qreal, dpr);
    const Look look{fill, QColor(200, 205, 215, 150), borderWidth, QColor(0, 0, 0, 40), blur, offset};
    constexpr qreal kRadius = 24;

    ListPanel panel;
    panel.setCornerRadius(kRadius);
    panel.setFill([look](const ui::ThemeData&) { return look.fill; });
    panel.setBorder([look](const ui::ThemeData&) { return look.border; }, look.borderWidth);
    panel.setShadow([look](const ui::ThemeData&) { return look.shadow; }, look.blur, look.offset);
    panel.resize(600, height);

    QImage drawn = canvas(painted.size(), dpr);
    // Only the band is rendered, with its top-left placed at the image's origin.
    panel.render(&drawn, QPoint(), QRegion(painted), QWidget::RenderFlags());

    QImage expected = canvas(painted.size(), dpr);
    {
      QPainter p(&expected);
      // Shifts the band's top-left to the image's origin, the same placement render uses.
      p.translate(-painted.topLeft());
      drawWhole(p, panel.panelRect(), painted, look, kRadius);
    }
    // Comparing QImages requires every pixel to be equal, with no tolerance.
    QCOMPARE(drawn, expected);
  }
};

}  // namespace

QTEST_MAIN(TestListPanel)
#include "list_panel_test.moc"
