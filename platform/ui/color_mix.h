// Colours between two others, for highlights and colour changes that animate.
#pragma once

#include <QColor>

namespace ui {

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`).
inline QColor mixColor(const QColor& from, const QColor& to, qreal t) {
  const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
  return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                          lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

}  // namespace ui
