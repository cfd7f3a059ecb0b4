#include "tables/appointment_filter_cache.h"

#include <algorithm>
#include <cstddef>

#include "core/schedule/same_records.h"
#include "tables/appointment_filter.h"

std::shared_ptr<const std::vector<Appointment>> AppointmentFilterCache::apply(const std::vector<Appointment>& all,
                                                                              const QString& query) {
  const size_t same = same_records::leading(seen_, all);
  const bool sameList = same == all.size() && same == seen_.size();
  if (!sameList) search_.invalidate();
  if (kept_ && sameList && query != query_ && !query.isEmpty()) return searchAgain(query);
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
  // A new query over a changed list reads every booking again, but the records seen stay.
  seen_.resize(same);
  seen_.insert(seen_.end(), all.begin() + std::ptrdiff_t(same), all.end());
  query_ = query;
  kept_ = std::move(kept);
  return kept_;
}

std::shared_ptr<const std::vector<Appointment>> AppointmentFilterCache::searchAgain(const QString& query) {
  const auto text = [](const Appointment& a, int field) -> const QString& {
    return field == 0 ? a.patientName() : a.type();
  };
  const auto rowText = [&](int row, int field) -> const QString& { return text(seen_[size_t(row)], field); };
  if (!search_.isFolded()) search_.fold(int(seen_.size()), rowText);
  search_.search(query, rowText);
  auto kept = std::make_shared<std::vector<Appointment>>();
  keptAt_.clear();
  search_.forEachKept([&](int row) {
    const Appointment& a = seen_[size_t(row)];
    if (appointment_filter::isCompleted(a.status())) return;
    kept->push_back(a);
    keptAt_.push_back(size_t(row));
  });
  query_ = query;
  kept_ = std::move(kept);
  return kept_;
}
