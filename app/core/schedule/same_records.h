// Whether bookings are the very same records: copies share their fields, so
// the same fields mean the same texts without reading them.
#pragma once

#include <algorithm>
#include <vector>

#include "core/models/appointment_model.h"

namespace same_records {

inline bool same(const Appointment& a, const Appointment& b) { return &a.id() == &b.id(); }

// How many leading bookings of `now` are the records `held` starts with. The
// caller keeps `held`, so none of its fields can be freed and made again, for
// another record, at the same place.
inline size_t leading(const std::vector<Appointment>& held, const std::vector<Appointment>& now) {
  const size_t n = std::min(held.size(), now.size());
  size_t i = 0;
  while (i < n && same(held[i], now[i])) ++i;
  return i;
}

}  // namespace same_records
