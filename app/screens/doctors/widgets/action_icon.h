// The small outlined action icons of the doctors and treatments tables: a
// 20-pixel icon in a box with 10-pixel corners, red for a destructive one.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace action_icon {

inline constexpr int kIconSize = 20;
inline constexpr int kBoxSize = 36;  // the icon and 8 on each side
inline const QColor kDestructive = QColor(0xFFE53935);

void paint(QPainter& painter, const QRectF& box, const QString& icon, bool isDestructive, bool hovered);

}  // namespace action_icon
