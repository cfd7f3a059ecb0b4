#include "screens/appointments/models/appointment_filter.h"

namespace appointment_filter {

std::vector<Appointment> apply(const std::vector<Appointment>& appointments, const QString& query) {
  const QString q = query.toLower();
  std::vector<Appointment> kept;
  kept.reserve(appointments.size());
  for (const Appointment& a : appointments) {
    if (a.status().toLower() == QLatin1String("completed")) continue;
    if (a.patientName().toLower().contains(q) || a.type().toLower().contains(q)) kept.push_back(a);
  }
  return kept;
}

}  // namespace appointment_filter
