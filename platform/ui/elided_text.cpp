/*
 * Helpers that cut text at the right with an ellipsis. drawElidedText reuses elidedText, so the
 * width it returns measures exactly the text it drew.
 */
#include "ui/elided_text.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

QString elidedText(const QString& text, const QFont& font, qreal width) {
  // A negative width is clamped to 0, which yields an empty or fully cut string rather than
  // overflowing.
  return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max<qreal>(0, width));
}

qreal drawElidedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                     int flags) {
  const QString shown = elidedText(text, font, box.width());
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, flags, shown);
  return QFontMetricsF(font).horizontalAdvance(shown);
}

}  // namespace ui
