#include "tables/appointment_filter_cache.h"

#include <algorithm>
#include <cstddef>

#include "core/schedule/same_records.h"
#include "tables/appointment_filter.h"

std::shared_ptr<const std::vector<Appointment>> AppointmentFilterCache::apply(const std::vector<Appointment>& all,
                                                                              const QString& query) {
  const size_t same = same_records::leading(seen_, all);
  const size_t from = kept_ && query == query_ ? same : 0;
  const size_t keep = size_t(std::lower_bound(keptAt_.begin(), keptAt_.end(), from) - keptAt_.begin());
  if (kept_ && from == all.size() && from == seen_.size()) return kept_;

  auto kept = std::make_shared<std::vector<Appointment>>();
  kept->reserve(keep + (all.size() - from));
  if (keep > 0) kept->insert(kept->end(), kept_->begin(), kept_->begin() + std::ptrdiff_t(keep));
  keptAt_.resize(keep);
  const appointment_filter::Query q(query);
  for (size_t i = from; i < all.size(); ++i) {
    if (!q.keeps(all[i])) continue;
    kept->push_back(all[i]);
    keptAt_.push_back(i);
  }
  // A new query reads every booking again, but the records seen stay.
  seen_.resize(same);
  seen_.insert(seen_.end(), all.begin() + std::ptrdiff_t(same), all.end());
  query_ = query;
  kept_ = std::move(kept);
  return kept_;
}
