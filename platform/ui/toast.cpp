/*
 * Holds the one Toasts object, made on first use and never deleted.
 */
#include "ui/toast.h"

namespace ui {

Toasts& Toasts::instance() {
  static Toasts* toasts = new Toasts();
  return *toasts;
}

}  // namespace ui
