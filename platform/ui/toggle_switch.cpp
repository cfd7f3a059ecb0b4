/*
 * Draws and drives a two-state switch whose whole look comes from one position value between 0 and
 * 1. setChecked changes the state at once, then either animates position_ to its end through
 * slide_ or jumps there; paintEvent blends each colour and the thumb's place and size by that
 * position. User input (a left click released inside, Space, Return, Enter) goes through flip, the
 * only path that emits toggled. Colours are read from the current theme on each paint, and a theme
 * change triggers a repaint.
 */
#include "ui/toggle_switch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace ui {

namespace {
// Linear blend per channel, alpha included: t 0 gives a, t 1 gives b, and t 0.25 from black to
// white gives a quarter grey.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
      float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
}  // namespace

ToggleSwitch::ToggleSwitch(bool checked, QWidget* parent)
    : QWidget(parent), checked_(checked), position_(checked ? 1.0 : 0.0) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  // Reachable by Tab, while a click does not take focus.
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  slide_ = new QVariantAnimation(this);
  slide_->setDuration(kAnimationMs);
  slide_->setEasingCurve(QEasingCurve::InOutCubic);
  // Each step moves position_ and repaints; checked_ has already changed before the slide starts.
  connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    position_ = v.toReal();
    update();
  });
  // Colours are read at paint time, so a repaint is enough when the theme changes.
  connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void ToggleSwitch::setChecked(bool checked, bool animate) {
  if (checked == checked_) return;
  checked_ = checked;
  // Stopping first lets a new slide start where an interrupted one left the thumb: turned back off
  // at 0.4, it slides from 0.4 to 0.
  slide_->stop();
  const qreal target = checked ? 1.0 : 0.0;
  // A hidden switch jumps straight to its end position.
  if (animate && isVisible()) {
    slide_->setStartValue(position_);
    slide_->setEndValue(target);
    slide_->start();
  } else {
    position_ = target;
    update();
  }
}

void ToggleSwitch::setActiveColor(ThemeColor color) {
  active_ = std::move(color);
  update();
}

void ToggleSwitch::setActiveThumbColor(ThemeColor color) {
  activeThumb_ = std::move(color);
  update();
}

// The signal carries the value just set.
void ToggleSwitch::flip() {
  setChecked(!checked_);
  emit toggled(checked_);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ColorScheme& c = Theme::current().colorScheme;
  const QColor onThumb = activeThumb_ ? activeThumb_(Theme::current()) : c.onPrimary;
  // An explicit active colour wins, then the thumb colour at half alpha when only that was set,
  // then the theme's primary.
  const QColor onTrack = active_ ? active_(Theme::current()) : activeThumb_ ? ui::withAlpha(onThumb, 0.5) : c.primary;
  const QColor offTrack = c.surfaceContainerHighest;
  const qreal t = position_;
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const qreal radius = track.height() / 2;
  // The outline fades toward the on colour and is dropped once fully on.
  p.setPen(t < 1 ? QPen(mix(c.outline, onTrack, t), 2) : Qt::NoPen);
  p.setBrush(mix(offTrack, onTrack, t));
  p.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  // The thumb: small and outline-coloured when off, larger and light when on.
  const qreal thumb = 16 + 8 * t;
  // The thumb centre travels between points one radius in from each end: the track is 50x30,
  // radius 15, so x goes from 16 to 36.
  const qreal left = track.left() + radius;
  const qreal right = track.right() - radius;
  const QPointF centre(left + (right - left) * t, track.center().y());
  if (hovered_) {
    p.setPen(Qt::NoPen);
    // The halo takes the on colour past halfway, the surface text colour before.
    p.setBrush(ui::withAlpha(t > 0.5 ? onTrack : c.onSurface, 0.08));
    p.drawEllipse(centre, radius, radius);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(mix(c.outline, onThumb, t));
  p.drawEllipse(centre, thumb / 2, thumb / 2);
}

// Accepting the left press brings its release here; flipping on release only inside lets a drag
// out cancel.
void ToggleSwitch::mousePressEvent(QMouseEvent* event) { event->setAccepted(event->button() == Qt::LeftButton); }

void ToggleSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) flip();
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    flip();
    return;
  }
  // Other keys go to the base class.
  QWidget::keyPressEvent(event);
}

void ToggleSwitch::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QWidget::enterEvent(event);
}

void ToggleSwitch::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QWidget::leaveEvent(event);
}

}  // namespace ui
