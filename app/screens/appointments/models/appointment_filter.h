// The bookings the appointments page shows: not completed, and the search in
// the patient name or the type (both lower-cased, the query not trimmed).
#pragma once

#include <vector>

#include <QString>

#include "core/models/appointment_model.h"

namespace appointment_filter {

std::vector<Appointment> apply(const std::vector<Appointment>& appointments, const QString& query);

}  // namespace appointment_filter
