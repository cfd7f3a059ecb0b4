// Drawing pieces both treatment delegates use.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "ui/text_style.h"

class QPainter;

namespace treatment_painting {

QColor activeGreen();
QColor inactiveRed();
QColor destructiveRed();
// The status colour of a treatment.
inline QColor statusColor(bool isActive) { return isActive ? activeGreen() : inactiveRed(); }

// One line of text in `rect`, cut with an ellipsis; returns the width drawn.
int drawLine(QPainter& p, const QRect& rect, const QString& text, const ui::TextStyle& style, const QColor& color,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// Up to `maxLines` wrapped lines from the top of `rect`, the last cut with an ellipsis.
void drawLines(QPainter& p, const QRect& rect, const QString& text, const ui::TextStyle& style, const QColor& color,
               int maxLines);
// A pill tinted with `color` holding `text` in `textColor` (and a leading icon when given), its
// left edge at `left`, centred on `centreY`, no wider than `maxWidth`.
QRect drawPill(QPainter& p, int left, int centreY, int maxWidth, const QString& text, const QString& icon,
               const QColor& color, const QColor& textColor, const ui::TextStyle& style);
// An icon in a box with rounded corners and a thin outline.
void drawIconBox(QPainter& p, const QRect& box, const QString& icon, int iconSize, const QColor& iconColor,
                 const QColor& outline, qreal radius, const QColor& fill = Qt::transparent);
// A dot of `diameter` with a soft glow of its colour.
void drawGlowDot(QPainter& p, const QPointF& centre, qreal diameter, const QColor& color);

}  // namespace treatment_painting
