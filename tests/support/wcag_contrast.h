// Contrast of text against what it is drawn on, by the WCAG formula.
#pragma once

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QImage>
#include <QRect>

namespace wcag {

// `top` (possibly translucent) painted over the opaque `below`.
inline QColor over(const QColor& top, const QColor& below) {
  const double a = top.alphaF();
  const auto mix = [a](double t, double b) { return t * a + b * (1 - a); };
  return QColor::fromRgbF(float(mix(top.redF(), below.redF())), float(mix(top.greenF(), below.greenF())),
                          float(mix(top.blueF(), below.blueF())));
}

// Contrast ratio of two opaque colours, 1 to 21.
inline double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel of `image` in `box` (device pixels)
// against `fill`: how well the text drawn there reads on it.
inline double strongestContrastIn(const QImage& image, const QRect& box, const QColor& fill) {
  double best = 1;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) best = std::max(best, contrast(image.pixelColor(x, y), fill));
  }
  return best;
}

// Text below 18.66 px bold or 24 px regular needs 4.5:1, larger text 3:1.
constexpr double kBodyText = 4.5;
constexpr double kLargeText = 3.0;

}  // namespace wcag
