/*
 * Filters wheel events on the scroll area's viewport. At either end, or while the content already
 * stands out, a turn changes an offset with resistance instead of scrolling, and restarts a
 * single-shot timer. When the timer fires, an eased animation carries the offset back to 0.
 * setOffset places the content at the scroll bar's position plus the rounded offset, and every
 * scroll-bar change reapplies it.
 */
#include "widgets/overscroll_bounce.h"

#include <algorithm>
#include <cmath>

#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

// Parented to the area, so it is deleted with it.
OverscrollBounce* OverscrollBounce::attach(QScrollArea* area) { return new OverscrollBounce(area); }

OverscrollBounce::OverscrollBounce(QScrollArea* area) : QObject(area), area_(area), viewport_(area->viewport()) {
  setObjectName("overscrollBounce");
  viewport_->installEventFilter(this);
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &OverscrollBounce::springBack);
  back_ = new QVariantAnimation(this);
  back_->setEndValue(0.0);
  back_->setDuration(kReturnMs);
  back_->setEasingCurve(QEasingCurve::OutCubic);
  connect(back_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffset(v.toReal()); });
  // The area places its content anew when it scrolls: keep the offset on top.
  connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    if (offset_ != 0) setOffset(offset_);
  });
}

bool OverscrollBounce::eventFilter(QObject* watched, QEvent* event) {
  // Only a wheel turn reaches the area, never an event of its destruction.
  if (event->type() != QEvent::Wheel || watched != viewport_ || !area_->widget()) {
    return QObject::eventFilter(watched, event);
  }
  auto* wheel = static_cast<QWheelEvent*>(event);
  const QPoint pixels = wheel->pixelDelta();
  // Pixel deltas are used as they come; without them, half the angle delta is used, so a usual
  // notch of 120 moves 60.
  const qreal dy = !pixels.isNull() ? pixels.y() : wheel->angleDelta().y() / 2.0;
  if (dy == 0) return false;
  const QScrollBar* bar = area_->verticalScrollBar();
  const bool atTop = bar->value() <= bar->minimum();
  const bool atBottom = bar->value() >= bar->maximum();
  // Turning back while the content stands out: it goes back first.
  const bool pastTop = offset_ > 0 || (offset_ == 0 && dy > 0 && atTop);
  const bool pastBottom = offset_ < 0 || (offset_ == 0 && dy < 0 && atBottom);
  // Not past an end: the area scrolls as usual.
  if (!pastTop && !pastBottom) return false;
  back_->stop();
  // The further out, the less each turn moves it.
  const qreal resistance = 0.5 * (1.0 - std::min(1.0, std::abs(offset_) / kMaxOffset));
  qreal next = offset_ + dy * std::max(resistance, 0.05);
  // Kept on its own side, so a turn back stops at 0 rather than crossing into the other end.
  if (pastTop) next = std::clamp(next, 0.0, qreal(kMaxOffset));
  if (pastBottom) next = std::clamp(next, -qreal(kMaxOffset), 0.0);
  setOffset(next);
  settle_.start();
  // Consumed, so the area does not scroll as well.
  return true;
}

void OverscrollBounce::setOffset(qreal offset) {
  offset_ = offset;
  QWidget* content = area_->widget();
  if (!content) return;
  // The scroll bar's value gives the content's normal top.
  const int base = -area_->verticalScrollBar()->value();
  content->move(content->x(), base + int(std::lround(offset_)));
}

void OverscrollBounce::springBack() {
  // Already at rest: no animation.
  if (offset_ == 0) return;
  back_->stop();
  back_->setStartValue(offset_);
  back_->start();
}
