#include "core/services/toast_hub.h"

ToastHub& ToastHub::instance() {
  // Never destroyed: a toast raised while the process winds down still finds it.
  static ToastHub* hub = new ToastHub();
  return *hub;
}
