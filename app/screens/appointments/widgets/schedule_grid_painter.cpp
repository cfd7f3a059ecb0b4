/*
 * Keeps the fonts, one-line cut texts and icon glyphs that the grid's parts draw with, so that a
 * repaint only draws. fontOf and iconFont build a QFont on its first request and keep it in a
 * std::map. elided keys each cut text by its string, the address of its font and the width.
 * drawElided turns that entry into a QStaticText on its first draw. drawLine, drawIcon and
 * textWidth all go through elided, so they share one cache. clear empties the cut texts along with
 * the fonts, because the keys of the cut texts hold font addresses.
 */
#include "screens/appointments/widgets/schedule_grid_painter.h"

#include <limits>

#include <QFontMetricsF>
#include <QTextLayout>

#include "ui/material_icons.h"

// Styles that match in size, weight, letter spacing and italic share one QFont. The returned
// reference stays valid until clear, since std::map nodes never move.
const QFont& ScheduleGridPainter::fontOf(const ui::TextStyle& style) const {
  const FontKey key{style.size, style.weight, style.letterSpacing, style.italic};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.emplace(key, ui::fontFor(style)).first;
  return it->second;
}

// One icon font is kept for each pixel size.
const QFont& ScheduleGridPainter::iconFont(int size) const {
  auto it = iconFonts_.find(size);
  if (it == iconFonts_.end()) it = iconFonts_.emplace(size, ui::MaterialIcons::font(size)).first;
  return it->second;
}

void ScheduleGridPainter::drawIcon(QPainter& p, const QString& name, const QPointF& topLeft, int size,
                                   const QColor& color) const {
  const QFont& font = iconFont(size);
  // An infinite width keeps the glyph whole. Its cache entry is keyed by the icon font's address,
  // like any other text.
  const Elided& e = elided(ui::MaterialIcons::glyph(name), font, std::numeric_limits<qreal>::infinity());
  p.setFont(font);
  p.setPen(color);
  drawElided(p, e, QRectF(topLeft, QSizeF(size, size)), font, Qt::AlignCenter);
}

const ScheduleGridPainter::Elided& ScheduleGridPainter::elided(const QString& text, const QFont& font,
                                                               qreal width) const {
  // The font is keyed by its address, not its value, so an equal QFont held elsewhere gets its own
  // entries. Callers pass fonts taken from fontOf or iconFont.
  const ElideKey key{text, &font, width};
  auto it = elided_.constFind(key);
  if (it != elided_.constEnd()) return *it;
  // Hover animations ask for many widths; keep the cache from growing without end.
  if (elided_.size() > 4096) elided_.clear();
  // Once the cache passes 4096 entries, every entry is dropped at once, not only the oldest.
  const QFontMetricsF fm(font);
  Elided e;
  // Only a finite width cuts the text: anything wider is cut at the right and ends with an
  // ellipsis.
  e.shown = std::isinf(width) ? text : fm.elidedText(text, Qt::ElideRight, width);
  // The advance of what is shown; drawLine returns it.
  e.width = fm.horizontalAdvance(e.shown);
  return *elided_.insert(key, std::move(e));
}

void ScheduleGridPainter::drawElided(QPainter& p, const Elided& e, const QRectF& box, const QFont& font,
                                     Qt::Alignment align) const {
  // Empty text draws nothing, and its layout is never made.
  if (e.shown.isEmpty()) return;
  // An empty laidOut marks the first draw. The fields are mutable, so the cached entry is filled
  // through a const reference.
  if (e.laidOut.text().isEmpty()) {
    // One line, as drawText's single-line mode makes it.
    QString line = e.shown;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    QTextLayout layout(line, font);
    layout.beginLayout();
    // Height adds up the line heights, and natural keeps the widest natural line width. Both are
    // used below for placing and clipping.
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(qreal(0x01000000));  // no wrapping, as drawText lays out a single line
      e.height += l.height();
      e.natural = std::max(e.natural, l.naturalTextWidth());
    }
    layout.endLayout();
    e.laidOut.setTextFormat(Qt::PlainText);
    e.laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    e.laidOut.setText(line);
    // Prepared once, with no transform, in the font it will be drawn with.
    e.laidOut.prepare(QTransform(), font);
  }
  // Placed and clipped as drawText places and clips a line.
  qreal y = box.y();
  // Vertical placement uses the full line height: bottom-aligned text sits height above the box's
  // bottom, and centred text leaves equal space above and below.
  if (align & Qt::AlignBottom) {
    y += box.height() - e.height;
  } else if (align & Qt::AlignVCenter) {
    y += (box.height() - e.height) / 2;
  }
  qreal x = box.x(), boundsX = box.x();
  // x is placed by the advance width, but the overflow test uses the natural width. For example,
  // with a box 100 wide and an advance of 80, right-aligned text starts 20 in.
  if (align & Qt::AlignRight) {
    x += box.width() - e.width;
    boundsX += box.width() - e.natural;
  } else if (align & Qt::AlignHCenter) {
    x += (box.width() - e.width) / 2;
    boundsX += (box.width() - e.natural) / 2;
  }
  // The clip is set only when the text's bounds leave the box, so most lines skip the save and
  // restore.
  const bool clip = !box.contains(QRectF(boundsX, y, e.natural, e.height));
  if (clip) {
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
  }
  p.drawStaticText(QPointF(x, y), e.laidOut);
  if (clip) p.restore();
}

qreal ScheduleGridPainter::drawLine(QPainter& p, const QString& text, const QRectF& box, const QFont& font,
                                    const QColor& color, Qt::Alignment align) const {
  // The box width is the cut width, so each distinct box width makes its own cache entry.
  const Elided& e = elided(text, font, box.width());
  p.setFont(font);
  p.setPen(color);
  drawElided(p, e, box, font, align);
  return e.width;
}

qreal ScheduleGridPainter::textWidth(const QString& text, const QFont& font) const {
  // Measured uncut, in the same cache that drawLine uses.
  return elided(text, font, std::numeric_limits<qreal>::infinity()).width;
}

void ScheduleGridPainter::clear() {
  elided_.clear();
  fonts_.clear();
  iconFonts_.clear();
}
