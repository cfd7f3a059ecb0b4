#pragma once

#include <QColor>

// The colour `t` of the way from `from` to `to` (0 gives `from`, 1 gives `to`),
// for highlights and colour changes that animate.
inline QColor mixColor(const QColor& from, const QColor& to, qreal t) {
  const auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
  return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                          lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

inline QColor withAlpha(QColor color, qreal alpha) {
  color.setAlphaF(float(alpha));
  return color;
}
