// Text cut with an ellipsis to the room it has, for painters of rows and cards.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui {

// `text` in `font`, cut at the right with an ellipsis to `width` (no room
// counts as none, so a squeezed cell draws nothing rather than overflowing).
QString elidedText(const QString& text, const QFont& font, qreal width);

// Draws `text` cut to the width of `box` with `flags`; gives the width drawn.
qreal drawElidedText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                     int flags = Qt::AlignLeft | Qt::AlignVCenter);

}  // namespace ui
