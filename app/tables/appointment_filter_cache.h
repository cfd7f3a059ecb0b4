// The page's filter over a list that mostly grows at its end, as the holder's
// does after a live event: the leading records it saw last time (the very
// same records) keep their verdict and only the rest is read. The same kept
// list comes back when nothing in it changed.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "core/models/appointment_model.h"

class AppointmentFilterCache {
 public:
  std::shared_ptr<const std::vector<Appointment>> apply(const std::vector<Appointment>& all, const QString& query);

 private:
  QString query_;
  std::vector<Appointment> seen_;  // the last list, held: see same_records::leading
  std::vector<size_t> keptAt_;     // where each kept booking stands in `seen_`
  std::shared_ptr<const std::vector<Appointment>> kept_;
};
