#include "widgets/calvenna_logo_painter.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace {

// A half-disc from the top point of the circle to its bottom point, through
// the left (`left`) or the right side, closed along the vertical diameter.
QPainterPath halfDisc(QPointF centre, qreal radius, bool left) {
  QPainterPath path;
  path.moveTo(centre.x(), centre.y() - radius);
  const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Qt's angles turn counter-clockwise on screen: 90 is the top point.
  path.arcTo(circle, 90, left ? 180 : -180);
  path.closeSubpath();
  return path;
}

}  // namespace

QPainterPath CalvennaLogoPainter::yellowShape(const QSizeF& s) {
  return halfDisc({0.46 * s.width(), 0.42 * s.height()}, 0.46 * s.height(), true);
}

QPainterPath CalvennaLogoPainter::blueShape(const QSizeF& s) {
  return halfDisc({0.46 * s.width(), 0.58 * s.height()}, 0.34 * s.height(), false);
}

void CalvennaLogoPainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.fillPath(yellowShape(size), QColor(QRgb(kYellow)));
  painter.fillPath(blueShape(size), QColor(QRgb(kBlue)));
  painter.restore();
}
