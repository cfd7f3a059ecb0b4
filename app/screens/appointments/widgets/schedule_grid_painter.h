// What the schedule grid's parts draw with: fonts, one-line texts cut with an
// ellipsis, and icons. They are made once and kept, so a repaint only draws.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QString>

#include "ui/text_style.h"

namespace schedule_paint {

// Device rows a band may hold: one span a row for a thin strip, several for a round shape.
inline constexpr int kStripRows = 64;
inline constexpr int kShapeRows = 16;

// Qt's raster engine hands a fill of about a hundred spans or more to its
// worker threads and waits for them. For a thin line or a small round shape
// that hand-off costs more than the pixels, and on a busy machine the wait is
// long, so such fills are made in bands of a few rows that stay on this thread.
// Bands meet at whole device pixels and each pixel lies in one of them, so the
// picture is the same; under a fractional scale the fill is made whole.
template <class Fill>
void inBands(QPainter& p, const QRectF& bounds, int deviceRows, const Fill& fill) {
  const QTransform t = p.deviceTransform();
  const qreal scale = t.m11();
  const bool whole = t.type() <= QTransform::TxScale && scale == t.m22() && scale >= 1 && scale == std::floor(scale) &&
                     t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
  const int rows = whole ? std::max(1, deviceRows / int(scale)) : 0;
  const int top = int(std::floor(bounds.top())) - 1;
  const int bottom = int(std::ceil(bounds.bottom())) + 1;
  if (rows == 0 || bottom - top <= rows) {
    fill();
    return;
  }
  for (int y = top; y < bottom; y += rows) {
    p.save();
    p.setClipRect(QRect(int(std::floor(bounds.left())) - 1, y, int(std::ceil(bounds.width())) + 3, rows),
                  Qt::IntersectClip);
    fill();
    p.restore();
  }
}

}  // namespace schedule_paint

class ScheduleGridPainter {
 public:
  const QFont& fontOf(const ui::TextStyle& style) const;
  void drawIcon(QPainter& p, const QString& name, const QPointF& topLeft, int size, const QColor& color) const;
  // Text in a box on one line, cut with an ellipsis; gives the width used.
  qreal drawLine(QPainter& p, const QString& text, const QRectF& box, const QFont& font, const QColor& color,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const;
  qreal textWidth(const QString& text, const QFont& font) const;
  // The typeface may have changed.
  void clear();

 private:
  const QFont& iconFont(int size) const;
  struct Elided {
    QString shown;
    qreal width = 0;              // advance of the shown text
    mutable qreal natural = 0;    // its natural width, as a text layout gives it (made on first draw)
    mutable qreal height = 0;     // ascent + descent (made on first draw)
    mutable QStaticText laidOut;  // made on first draw
  };
  const Elided& elided(const QString& text, const QFont& font, qreal width) const;
  // Draws as QPainter::drawText(box, align | Qt::TextSingleLine, text) would.
  void drawElided(QPainter& p, const Elided& e, const QRectF& box, const QFont& font, Qt::Alignment align) const;

  using FontKey = std::tuple<qreal, int, qreal, bool>;
  mutable std::map<FontKey, QFont> fonts_;  // node-based: the cut texts key on their addresses
  mutable std::map<int, QFont> iconFonts_;
  struct ElideKey {
    QString text;
    const QFont* font;
    qreal width;  // infinite: not cut
    bool operator==(const ElideKey&) const = default;
    friend size_t qHash(const ElideKey& k, size_t seed = 0) {
      return qHashMulti(seed, k.text, quintptr(k.font), k.width);
    }
  };
  mutable QHash<ElideKey, Elided> elided_;
};
