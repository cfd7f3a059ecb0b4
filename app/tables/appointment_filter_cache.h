// The page's filter over a list that mostly grows at its end, as the holder's
// does after a live event: the leading records it saw last time (the very
// same records) keep their verdict and only the rest is read. The same kept
// list comes back when nothing in it changed. A new query over the same list
// is run by the shared incremental search, the texts lowered once per list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "core/models/appointment_model.h"
#include "tables/incremental_search.h"

class AppointmentFilterCache {
 public:
  std::shared_ptr<const std::vector<Appointment>> apply(const std::vector<Appointment>& all, const QString& query);

 private:
  std::shared_ptr<const std::vector<Appointment>> searchAgain(const QString& query);

  QString query_;
  // The last list, held (see same_records::leading); the kept list itself when it kept all.
  std::shared_ptr<const std::vector<Appointment>> seen_ = std::make_shared<const std::vector<Appointment>>();
  std::vector<std::uint32_t> keptAt_;  // where each kept booking stands in `seen_`
  std::shared_ptr<const std::vector<Appointment>> kept_;
  IncrementalSearch search_{2};  // over `seen_`: patient name, type
};
