// Whether a widget can be seen now: shown, and its window not minimised. Qt
// still counts the widgets of a minimised window as visible, so animations
// that should rest there ask this rather than isVisible().
#pragma once

#include <QWidget>

inline bool isOnScreen(const QWidget* widget) {
  if (!widget->isVisible()) return false;
  const QWidget* top = widget->window();
  return !(top->windowState() & Qt::WindowMinimized);
}
