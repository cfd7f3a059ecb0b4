/*
 * Drives the pause from events. The filter on the widget reacts to show and hide, and on show
 * re-attaches to the widget's current window; the filter on that window reacts to its state
 * changes and its show and hide. Each ends in follow().
 */
#include "widgets/on_screen.h"

#include <QAbstractAnimation>
#include <QEvent>

OffScreenPause::OffScreenPause(QWidget* widget, QAbstractAnimation* animation)
    : QObject(widget), widget_(widget), animation_(animation) {
  widget_->installEventFilter(this);
}

void OffScreenPause::follow() {
  // A stopped animation is left alone, so follow() never starts one.
  if (animation_->state() == QAbstractAnimation::Stopped) return;
  if (!isOnScreen(widget_)) {
    animation_->pause();
  } else if (animation_->state() == QAbstractAnimation::Paused) {
    animation_->resume();
  }
}

void OffScreenPause::attach() {
  // The widget may have moved to another window since it was last shown.
  QWidget* top = widget_->window();
  if (top == window_) return;
  if (window_) window_->removeEventFilter(this);
  window_ = top;
  // A top-level widget is its own window and is already filtered.
  if (window_ != widget_) window_->installEventFilter(this);
}

bool OffScreenPause::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == widget_ && (type == QEvent::Show || type == QEvent::Hide)) {
    if (type == QEvent::Show) attach();
    follow();
  } else if (watched == window_ &&
             (type == QEvent::WindowStateChange || type == QEvent::Show || type == QEvent::Hide)) {
    follow();
  }
  // The events still reach their widgets.
  return false;
}
