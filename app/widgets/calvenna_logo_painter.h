// The clinic's mark: a warm yellow left half-disc behind a smaller sky-blue
// right half-disc, both on one vertical axis.
#pragma once

#include <QSizeF>

class QPainter;
class QPainterPath;

class CalvennaLogoPainter {
 public:
  static constexpr unsigned kYellow = 0xFFFFD66B;
  static constexpr unsigned kBlue = 0xFF67C7EB;

  // Draws on a canvas of `size` at the painter's origin; the yellow shape
  // reaches 0.04 of the height above it (not clipped here).
  void paint(QPainter& painter, const QSizeF& size) const;

  static QPainterPath yellowShape(const QSizeF& size);
  static QPainterPath blueShape(const QSizeF& size);
};
