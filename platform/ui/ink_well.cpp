/*
 * A tappable rounded area that paints a fill, a hover or focus highlight, a ripple, a border and a
 * focus ring. It emits clicked on a left-button release inside it, or on Space, Return or Enter.
 * Two animations drive the ripple: grow_ runs from 0 to 1 over 300 ms and sets its radius, and
 * fade_ runs from 1 to 0 over 250 ms and sets its opacity. A press starts the growth at full
 * opacity and the release starts the fade. When not interactive, the fill and border still paint
 * but the ink, focus and clicks stop.
 */
#include "ui/ink_well.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace ui {

InkWell::InkWell(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  // TabFocus, not StrongFocus, so a click never focuses the well; focusInEvent relies on this.
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  grow_ = new QVariantAnimation(this);
  grow_->setStartValue(0.0);
  grow_->setEndValue(1.0);
  grow_->setDuration(300);
  grow_->setEasingCurve(QEasingCurve::OutCubic);
  connect(grow_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    rippleProgress_ = v.toReal();
    update();
  });
  fade_ = new QVariantAnimation(this);
  fade_->setStartValue(1.0);
  fade_->setEndValue(0.0);
  fade_->setDuration(250);
  connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    rippleOpacity_ = v.toReal();
    update();
  });
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void InkWell::setCornerRadius(qreal radius) {
  radius_ = radius;
  update();
}

void InkWell::setFill(ThemeColor fill) {
  fill_ = std::move(fill);
  update();
}

void InkWell::setBorder(ThemeColor color, qreal width) {
  border_ = std::move(color);
  borderWidth_ = width;
  update();
}

void InkWell::setInkColor(ThemeColor color) {
  ink_ = std::move(color);
  update();
}

void InkWell::setInteractive(bool interactive) {
  if (interactive_ == interactive) return;
  interactive_ = interactive;
  setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setFocusPolicy(interactive ? Qt::TabFocus : Qt::NoFocus);
  if (!interactive) {
    pressed_ = false;
    // Clears any ripple in progress; paintEvent also draws no ink while not interactive, so a
    // running animation shows nothing.
    rippleOpacity_ = 0;
  }
  update();
}

QPainterPath InkWell::shape() const {
  QPainterPath path;
  const QRectF box = QRectF(rect()).adjusted(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2);
  // A negative radius means a stadium, half the shorter side: a 40×40 well with no border gets
  // radius 20.
  const qreal r = radius_ < 0 ? std::min(box.width(), box.height()) / 2 : radius_;
  path.addRoundedRect(box, r, r);
  return path;
}

void InkWell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeData& theme = Theme::current();
  const QPainterPath path = shape();
  if (fill_) p.fillPath(path, fill_(theme));
  if (interactive_) {
    const QColor ink = ink_ ? ink_(theme) : theme.colorScheme.onSurface;
    // Keyboard focus highlights at 12% ink opacity and plain hover at 8%.
    if (hovered_ || keyboardFocus_) p.fillPath(path, ui::withAlpha(ink, keyboardFocus_ ? 0.12 : 0.08));
    if (rippleOpacity_ > 0) {
      p.save();
      p.setClipPath(path);
      // The radius reaches the farthest corner so the full ripple covers the whole well wherever
      // it began. It starts at 20% of that distance; a press at the centre of a 100×40 well gives
      // far ≈ 53.9 and a starting radius of ≈ 10.8.
      const qreal far = std::max(
          {QLineF(rippleCentre_, rect().topLeft()).length(), QLineF(rippleCentre_, rect().topRight()).length(),
           QLineF(rippleCentre_, rect().bottomLeft()).length(), QLineF(rippleCentre_, rect().bottomRight()).length()});
      const qreal r = far * (0.2 + 0.8 * rippleProgress_);
      p.setPen(Qt::NoPen);
      p.setBrush(ui::withAlpha(ink, 0.12 * rippleOpacity_));
      p.drawEllipse(rippleCentre_, r, r);
      p.restore();
    }
  }
  if (border_ && borderWidth_ > 0) {
    p.setPen(QPen(border_(theme), borderWidth_));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  if (interactive_ && keyboardFocus_) paintFocusRing(p);
}

void InkWell::paintFocusRing(QPainter& p) const {
  // A ring in the focus colour along the edge, and inside it a band of the
  // surface, so the ring shows against the page outside and any fill within.
  const ThemeData& theme = Theme::current();
  const QRectF outer =
      QRectF(rect()).adjusted(kFocusRingWidth / 2, kFocusRingWidth / 2, -kFocusRingWidth / 2, -kFocusRingWidth / 2);
  // The ring's corner radius is at least 2, and a stadium uses half the ring rect's shorter side.
  const qreal r = radius_ < 0 ? std::min(outer.width(), outer.height()) / 2 : std::max<qreal>(radius_, 2);
  p.setBrush(Qt::NoBrush);
  if (fill_) {
    const qreal inset = kFocusRingWidth;
    const QRectF inner = outer.adjusted(inset, inset, -inset, -inset);
    p.setPen(QPen(theme.colorScheme.surface, kFocusRingWidth));
    p.drawRoundedRect(inner, std::max<qreal>(0, r - inset), std::max<qreal>(0, r - inset));
  }
  p.setPen(QPen(theme.colorScheme.focus, kFocusRingWidth));
  p.drawRoundedRect(outer, r, r);
}

void InkWell::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void InkWell::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

void InkWell::mousePressEvent(QMouseEvent* event) {
  // Ignored events go on to the parent.
  if (!interactive_ || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = true;
  rippleCentre_ = event->position();
  fade_->stop();
  rippleOpacity_ = 1;
  grow_->stop();
  grow_->start();
  event->accept();
}

void InkWell::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressed_ = false;
  fade_->stop();
  fade_->start();
  // The click fires only when released inside, so dragging off cancels it; the ripple fades either
  // way.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void InkWell::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (interactive_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // A key press has no point, so the ripple starts from the centre, and growth and fade run
    // together.
    rippleCentre_ = QRectF(rect()).center();
    rippleOpacity_ = 1;
    grow_->stop();
    grow_->start();
    fade_->stop();
    fade_->start();
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

void InkWell::focusInEvent(QFocusEvent* event) {
  // A well takes focus only from the keyboard or the program (never a click):
  // whenever it holds focus the ring says so.
  keyboardFocus_ = event->reason() != Qt::MouseFocusReason;
  update();
  QWidget::focusInEvent(event);
}

void InkWell::focusOutEvent(QFocusEvent* event) {
  // Losing focus always drops the ring, whatever the reason.
  keyboardFocus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace ui
