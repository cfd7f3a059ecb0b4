#include "widgets/list_panel.h"

#include <cmath>

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/theme_binding.h"

ListPanel::ListPanel(QWidget* parent) : QWidget(parent) {
  fill_ = [](const ui::ThemeData& t) { return t.colorScheme.surface; };
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

void ListPanel::setCornerRadius(qreal radius) {
  radius_ = radius;
  update();
}

void ListPanel::setFill(ui::ThemeColor fill) {
  fill_ = std::move(fill);
  update();
}

void ListPanel::setBorder(ui::ThemeColor color, qreal width) {
  border_ = std::move(color);
  borderWidth_ = width;
  update();
}

void ListPanel::setShadow(ui::ThemeColor color, int blur, QPoint offset) {
  shadow_ = std::move(color);
  blur_ = shadow_ ? blur : 0;
  offset_ = offset;
  setContentsMargins(blur_, blur_, blur_, blur_);
  update();
}

QRectF ListPanel::panelRect() const { return QRectF(rect()).marginsRemoved(QMarginsF(contentsMargins())); }

void ListPanel::paintEvent(QPaintEvent* event) {
  const ui::ThemeData& theme = ui::Theme::current();
  const QRectF panel = panelRect();
  // The painted band, with room for the corners and the shadow; a panel edge
  // outside it is pushed further out so its rounding stays unseen.
  const qreal room = 2 * radius_ + blur_ + std::abs(offset_.y());
  QRectF shown = panel;
  if (event->rect().top() - room > panel.top()) shown.setTop(event->rect().top() - room);
  if (event->rect().bottom() + room < panel.bottom()) shown.setBottom(event->rect().bottom() + room);
  if (shown.height() <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = fill_ ? fill_(theme) : QColor(Qt::transparent);
  if (shadow_ && blur_ > 0) {
    QColor c = shadow_(theme);
    const qreal alpha = c.alphaF();
    p.setPen(Qt::NoPen);
    for (int i = blur_; i > 0; i -= 2) {
      const qreal t = 1.0 - qreal(i) / blur_;
      c.setAlphaF(float(alpha * t * t * 0.25));
      p.setBrush(c);
      p.drawRoundedRect(shown.translated(offset_).adjusted(-i / 2.0, -i / 2.0, i / 2.0, i / 2.0), radius_ + i / 2.0,
                        radius_ + i / 2.0);
    }
  }
  QPainterPath path;
  const qreal inset = borderWidth_ / 2;
  path.addRoundedRect(shown.adjusted(inset, inset, -inset, -inset), radius_, radius_);
  if (fill_) p.fillPath(path, fill);
  if (border_ && borderWidth_ > 0) {
    p.setPen(QPen(border_(theme), borderWidth_));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
}
