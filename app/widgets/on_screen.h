// Whether a widget can be seen now: shown, and its window not minimised. Qt
// still counts the widgets of a minimised window as visible, so animations
// that should rest there ask this rather than isVisible().
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractAnimation;

inline bool isOnScreen(const QWidget* widget) {
  if (!widget->isVisible()) return false;
  const QWidget* top = widget->window();
  return !(top->windowState() & Qt::WindowMinimized);
}

// Keeps `animation` paused while `widget` cannot be seen and lets it run on
// once it can. It watches the widget's show and hide and its window's state
// (a restore need not show the window's widgets again, so their own show
// events can't be relied on). The owner starts the animation as usual and
// then calls follow(), so that one started while hidden waits.
class OffScreenPause : public QObject {
 public:
  OffScreenPause(QWidget* widget, QAbstractAnimation* animation);

  void follow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void attach();

  QWidget* widget_;
  QAbstractAnimation* animation_;
  QPointer<QWidget> window_;
};
