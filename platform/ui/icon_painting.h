// A Material icon painted by a delegate or a custom widget, sharp at the
// device's pixel ratio.
#pragma once

#include <QColor>
#include <QPointF>
#include <QStringView>

class QPainter;

namespace ui {

// The icon `name` in `colour`, `size` logical pixels square, centred on `centre`.
void drawIcon(QPainter& painter, QStringView name, const QColor& colour, int size, const QPointF& centre);

}  // namespace ui
