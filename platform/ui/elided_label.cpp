/*
 * Lays out plain text on at most maxLines lines and cuts the last one with an ellipsis. linesFor
 * is the one place lines are computed. sizeHint, heightForWidth, isElided, shownLines and
 * paintEvent all call it, so what is measured matches what is drawn. The font comes from the
 * TextStyle through fontFor and is refreshed by bindTheme on each theme change. Every setter that
 * can change the size calls updateGeometry.
 */
#include "ui/elided_label.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QTextLayout>

namespace ui {

ElidedLabel::ElidedLabel(const QString& text, const TextStyle& style, ThemeColor color, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), color_(std::move(color)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  bindTheme(this, [this](const ThemeData&) {
    setFont(fontFor(style_));
    updateGeometry();
    update();
  });
}

void ElidedLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void ElidedLabel::setMaxLines(int lines) {
  // Values below 1 are clamped to one line; height-for-width is switched on only when the text can
  // wrap.
  maxLines_ = std::max(1, lines);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(maxLines_ > 1);
  setSizePolicy(policy);
  updateGeometry();
  update();
}

void ElidedLabel::setTextStyle(const TextStyle& style) {
  style_ = style;
  setFont(fontFor(style_));
  updateGeometry();
  update();
}

void ElidedLabel::setColor(ThemeColor color) {
  color_ = std::move(color);
  update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

QStringList ElidedLabel::linesFor(int width, bool* elided) const {
  if (elided) *elided = false;
  QStringList lines;
  const QFontMetricsF fm(font());
  // Line breaks in the text are kept as spaces; these labels are one paragraph.
  QString flat = text_;
  flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Single-line mode, or a width not yet known, elides the whole flattened text into one line; a
  // negative width is treated as 0.
  if (maxLines_ == 1 || width <= 0) {
    const QString shown = fm.elidedText(flat, Qt::ElideRight, std::max(0, width));
    if (elided) *elided = shown != flat;
    lines << shown;
    return lines;
  }
  QTextLayout layout(flat, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // On the last allowed line, the remaining text from this line's start is elided instead of
    // wrapped. With maxLines 2, for example, you get one wrapped line and then the remainder cut
    // to the width.
    if (lines.size() == maxLines_ - 1) {
      const QString rest = flat.mid(line.textStart());
      const QString shown = fm.elidedText(rest, Qt::ElideRight, width);
      if (elided) *elided = shown != rest;
      lines << shown;
      break;
    }
    // Trimmed so the space left at a wrap point does not shift the drawn line.
    lines << flat.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

bool ElidedLabel::isElided() const {
  bool elided = false;
  linesFor(contentsRect().width(), &elided);
  return elided;
}

QStringList ElidedLabel::shownLines() const { return linesFor(contentsRect().width(), nullptr); }

QSize ElidedLabel::sizeHint() const {
  const QFontMetricsF fm(font());
  // The preferred width is the whole text on one line plus one pixel for rounding; lines are then
  // counted at that width.
  const int width = int(std::ceil(fm.horizontalAdvance(text_))) + 1;
  const int lines = maxLines_ == 1 ? 1 : std::min(maxLines_, int(linesFor(width, nullptr).size()));
  return {width, int(std::ceil(fm.height() * lines))};
}

QSize ElidedLabel::minimumSizeHint() const {
  const QFontMetricsF fm(font());
  // The narrowest useful size: one ellipsis wide, one line tall.
  return {int(std::ceil(fm.horizontalAdvance(QStringLiteral("\u2026")))) + 1, int(std::ceil(fm.height()))};
}

int ElidedLabel::heightForWidth(int width) const {
  const QFontMetricsF fm(font());
  // At least one line tall, even for empty text.
  return int(std::ceil(fm.height() * std::max<qsizetype>(1, linesFor(width, nullptr).size())));
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const ThemeData& theme = Theme::current();
  p.setPen(color_ ? color_(theme) : theme.colorScheme.onSurface);
  p.setFont(font());
  const QRect area = contentsRect();
  const QStringList lines = linesFor(area.width(), nullptr);
  const QFontMetricsF fm(font());
  const qreal total = fm.height() * lines.size();
  qreal y = area.top();
  // Vertical alignment places the block of lines as a whole. Each line is then drawn in its own
  // row, centred vertically in that row, keeping only the horizontal part of alignment_.
  if (alignment_ & Qt::AlignVCenter)
    y += (area.height() - total) / 2;
  else if (alignment_ & Qt::AlignBottom)
    y += area.height() - total;
  for (const QString& line : lines) {
    p.drawText(QRectF(area.left(), y, area.width(), fm.height()),
               int(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, line);
    y += fm.height();
  }
}

}  // namespace ui
