#include "core/services/appointment_service.h"

AppointmentService* AppointmentService::_instance = nullptr;

AppointmentService& AppointmentService::instance() {
  // Never deleted: it must outlive every handler that may still run at exit.
  if (!_instance) _instance = new AppointmentService();
  return *_instance;
}

void AppointmentService::incrementCount() {
  ++count_;
  emit changed();
}
