/*
 * Draws a named Material icon for custom painters. MaterialIcons renders the glyph pixmap at the
 * device's pixel ratio, and that pixmap is drawn into a square of `size` logical pixels centred on
 * `centre`.
 */
#include "ui/icon_painting.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRectF>

#include "ui/material_icons.h"

namespace ui {

void drawIcon(QPainter& painter, QStringView name, const QColor& colour, int size, const QPointF& centre) {
  const QPixmap glyph = MaterialIcons::pixmap(name, colour, size, painter.device()->devicePixelRatioF());
  // The source is the whole pixmap and the target is the logical square, so a high-DPI pixmap is
  // drawn at logical size without blurring.
  painter.drawPixmap(QRectF(centre - QPointF(size / 2.0, size / 2.0), QSizeF(size, size)), glyph, QRectF(glyph.rect()));
}

}  // namespace ui
