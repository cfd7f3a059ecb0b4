// Small painting helpers shared by the patient card and the patients table:
// the status badge and elided text.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "ui/text_style.h"

class QPainter;

namespace patient_painting {

// The rounded pill with the status text unchanged in its colour on a tint of it.
QSizeF badgeSize(const QString& status, qreal fontSize);
void paintBadge(QPainter& painter, QPointF topLeft, const QString& status, qreal fontSize);

// `text` cut with an ellipsis to `box`; gives the width drawn.
qreal drawText(QPainter& painter, const QRectF& box, const QString& text, const ui::TextStyle& style,
               const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignVCenter);
qreal textWidth(const QString& text, const ui::TextStyle& style);

}  // namespace patient_painting
