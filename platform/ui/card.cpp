/*
 * Paints a rounded panel whose colours are functions of the theme, evaluated again on every paint,
 * so a Theme change needs only the repaint connected in the constructor. The setters store state
 * and request an update. setShadow also reserves room for the shadow by growing the contents
 * margins, and panelRect shrinks the widget rect by that same blur on each side.
 */
#include "ui/card.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {

Card::Card(QWidget* parent) : QWidget(parent) {
  fill_ = [](const ThemeData& t) { return t.colorScheme.surface; };
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void Card::setCornerRadius(qreal radius) {
  radius_ = radius;
  update();
}

void Card::setFill(ThemeColor fill) {
  fill_ = std::move(fill);
  // Clearing the gradient end makes paintEvent use the flat fill.
  gradientEnd_ = {};
  update();
}

void Card::setGradient(ThemeColor start, ThemeColor end) {
  fill_ = std::move(start);
  gradientEnd_ = std::move(end);
  update();
}

void Card::setBorder(ThemeColor color, qreal width) {
  border_ = std::move(color);
  borderWidth_ = width;
  update();
}

void Card::setShadow(ThemeColor color, int blur, QPoint offset) {
  const QMargins old(blur_, blur_, blur_, blur_);
  shadow_ = std::move(color);
  // A null colour turns the shadow off and gives its room back.
  blur_ = shadow_ ? blur : 0;
  offset_ = offset;
  const QMargins now(blur_, blur_, blur_, blur_);
  // The old blur is subtracted and the new one added so margins the caller set are kept; margins
  // of 10 with blur 8, changed to blur 12, become 10 − 8 + 12 = 14.
  setContentsMargins(contentsMargins() - old + now);
  update();
}

QColor Card::fillColor() const { return fill_ ? fill_(Theme::current()) : QColor(Qt::transparent); }

QRectF Card::panelRect() const { return QRectF(rect()).adjusted(blur_, blur_, -blur_, -blur_); }

void Card::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = Theme::current();
  const QRectF panel = panelRect();
  if (shadow_ && blur_ > 0) {
    // Stacked translucent outlines fake a blur without an offscreen pass.
    QColor c = shadow_(theme);
    const qreal alpha = c.alphaF();
    p.setPen(Qt::NoPen);
    for (int i = blur_; i > 0; i -= 2) {
      // With blur 8, rings i = 8, 6, 4, 2 get t = 0, 0.25, 0.5, 0.75, and alpha factors t²·0.25 ≈
      // 0, 0.016, 0.063, 0.141 times the colour's alpha. The outermost ring is invisible and the
      // inner rings are darker.
      const qreal t = 1.0 - qreal(i) / blur_;
      c.setAlphaF(float(alpha * t * t * 0.25));
      p.setBrush(c);
      p.drawRoundedRect(panel.translated(offset_).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), radius_ + i / 2.0,
                        radius_ + i / 2.0);
    }
  }
  QPainterPath path;
  // Inset by half the border width so the stroke lies entirely inside the panel.
  path.addRoundedRect(panel.adjusted(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2), radius_,
                      radius_);
  // The gradient is used only when both ends are set; a null start colour paints no fill at all.
  if (fill_ && gradientEnd_) {
    QLinearGradient gradient(panel.topLeft(), panel.bottomRight());
    gradient.setColorAt(0, fill_(theme));
    gradient.setColorAt(1, gradientEnd_(theme));
    p.fillPath(path, gradient);
  } else if (fill_) {
    p.fillPath(path, fill_(theme));
  }
  if (border_ && borderWidth_ > 0) {
    p.setPen(QPen(border_(theme), borderWidth_));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
}

}  // namespace ui
