// Whether a widget can be seen now: shown, and its window not minimised. Qt
// still counts the widgets of a minimised window as visible, so animations
// that should rest there ask this rather than isVisible().
#pragma once

#include <functional>
#include <utility>

#include <QEvent>
#include <QPointer>
#include <QWidget>

inline bool isOnScreen(const QWidget* widget) {
  if (!widget->isVisible()) return false;
  const QWidget* top = widget->window();
  return !(top->windowState() & Qt::WindowMinimized);
}

// Tells a widget when its window is minimised or restored: a restore need not
// show the window's widgets again, so their own show events can't be relied on.
class WindowStateWatch : public QObject {
 public:
  WindowStateWatch(QWidget* widget, std::function<void()> changed)
      : QObject(widget), widget_(widget), changed_(std::move(changed)) {}

  // From the widget's showEvent: its window may have changed since.
  void attach() {
    QWidget* top = widget_->window();
    if (top == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = top;
    if (window_ != widget_) window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::WindowStateChange) changed_();
    return false;
  }

 private:
  QWidget* widget_;
  QPointer<QWidget> window_;
  std::function<void()> changed_;
};
