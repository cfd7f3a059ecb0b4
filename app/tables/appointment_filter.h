// The bookings the appointments page shows: not completed, and the search in
// the patient name or the type (both lower-cased, the query not trimmed).
#pragma once

#include <vector>

#include <QString>

#include "core/models/appointment_model.h"

namespace appointment_filter {

// One query, lowered once, asked of many bookings.
class Query {
 public:
  explicit Query(const QString& query);
  bool keeps(const Appointment& a) const;

 private:
  QString lowered_;
  bool ascii_;
};

std::vector<Appointment> apply(const std::vector<Appointment>& appointments, const QString& query);

}  // namespace appointment_filter
