/*
 * Draws plain text with a fixed line step of font size times lineHeight, wrapping each
 * newline-separated paragraph to the width on its own. layOut places the lines of one paragraph
 * from a given top and returns the height used. heightForWidth, sizeHint and paintEvent all run it
 * paragraph after paragraph, so what is measured and what is drawn agree.
 */
#include "screens/dashboard/widgets/line_height_label.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

LineHeightLabel::LineHeightLabel(const QString& text, const ui::TextStyle& style, qreal lineHeight,
                                 ui::ThemeColor color, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), lineHeight_(lineHeight), color_(std::move(color)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  ui::bindTheme(this, [this](const ui::ThemeData&) {
    setFont(ui::fontFor(style_));
    updateGeometry();
    update();
  });
}

void LineHeightLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

// Example: size 16 at 1.5 gives a 24 px step, whatever the font's own height.
qreal LineHeightLabel::lineStep() const { return style_.size * lineHeight_; }

qreal LineHeightLabel::layOut(QTextLayout& layout, const QString& paragraph, qreal width, qreal top) const {
  layout.setText(paragraph);
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font());
  // The extra height of a line is split above and below its text.
  const qreal lead = (lineStep() - metrics.height()) / 2;
  qreal y = top;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A width of 0 or less is laid out at 1 so the layout still makes lines.
    line.setLineWidth(std::max<qreal>(1, width));
    line.setPosition(QPointF(0, y + lead));
    y += lineStep();
  }
  layout.endLayout();
  return y - top;
}

int LineHeightLabel::heightForWidth(int width) const {
  qreal height = 0;
  for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
    QTextLayout layout;
    // Each paragraph starts where the previous one ended.
    height += layOut(layout, paragraph, width, height);
  }
  return int(std::ceil(height));
}

QSize LineHeightLabel::sizeHint() const {
  const QFontMetricsF metrics(font());
  qreal widest = 0;
  for (const QString& paragraph : text_.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(paragraph));
  const int width = int(std::ceil(widest));
  // The widest paragraph unwrapped, with the height the text needs at that width.
  return {width, heightForWidth(width)};
}

QSize LineHeightLabel::minimumSizeHint() const { return {0, int(std::ceil(lineStep()))}; }

void LineHeightLabel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Not every parent asks for the height at a width: a wrapped line must
  // still get its room.
  const int needed = heightForWidth(width());
  // Compared first, so a resize that keeps the same height asks nothing new of the layout.
  if (needed != minimumHeight()) setMinimumHeight(needed);
}

void LineHeightLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(color_ ? color_(ui::Theme::current()) : ui::Theme::current().colorScheme.onSurface);
  qreal top = 0;
  for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
    QTextLayout layout;
    top += layOut(layout, paragraph, width(), top);
    // layOut already positioned the lines at their absolute top, so every paragraph is drawn from
    // the origin.
    layout.draw(&p, QPointF(0, 0));
  }
}
