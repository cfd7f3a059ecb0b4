/*
 * apply matches the new list's leading records against the last list with same_records::leading.
 * Under the same query those records keep their verdicts, the kept ones copied from kept_ by their
 * positions in keptAt_, and only the rest is filtered. A changed, non-empty query over the
 * identical list goes to searchAgain, which runs search_ over seen_. seen_, keptAt_, kept_ and
 * search_ all describe one list, and search_ is invalidated whenever the list changes.
 */
#include "tables/appointment_filter_cache.h"

#include <algorithm>
#include <cstddef>

#include "core/schedule/same_records.h"
#include "tables/appointment_filter.h"

std::shared_ptr<const std::vector<Appointment>> AppointmentFilterCache::apply(const std::vector<Appointment>& all,
                                                                              const QString& query) {
  const size_t same = same_records::leading(*seen_, all);
  const bool sameList = same == all.size() && same == seen_->size();
  if (!sameList) search_.invalidate();
  if (kept_ && sameList && query != query_ && !query.isEmpty()) return searchAgain(query);
  // A changed query refilters from the start.
  const size_t from = kept_ && query == query_ ? same : 0;
  // keptAt_ ascends, so this counts the kept bookings before from; for example, keptAt_ {0, 3, 7}
  // with from 5 gives 2.
  const size_t keep = size_t(std::lower_bound(keptAt_.begin(), keptAt_.end(), from) - keptAt_.begin());
  // With the same list and the same query, the same pointer comes back.
  if (kept_ && from == all.size() && from == seen_->size()) return kept_;

  auto kept = std::make_shared<std::vector<Appointment>>();
  kept->reserve(keep + (all.size() - from));
  if (keep > 0) kept->insert(kept->end(), kept_->begin(), kept_->begin() + std::ptrdiff_t(keep));
  keptAt_.resize(keep);
  const appointment_filter::Query q(query);
  for (size_t i = from; i < all.size(); ++i) {
    if (!q.keeps(all[i])) continue;
    kept->push_back(all[i]);
    keptAt_.push_back(std::uint32_t(i));
  }
  // The leading records are the very ones seen, so the list seen now is `all`;
  // a list the query keeps whole is held once.
  if (kept->size() == all.size()) {
    seen_ = kept;
  } else {
    seen_ = std::make_shared<const std::vector<Appointment>>(all);
  }
  query_ = query;
  kept_ = std::move(kept);
  return kept_;
}

std::shared_ptr<const std::vector<Appointment>> AppointmentFilterCache::searchAgain(const QString& query) {
  const auto text = [](const Appointment& a, int field) -> const QString& {
    return field == 0 ? a.patientName() : a.type();
  };
  const std::vector<Appointment>& seen = *seen_;
  const auto rowText = [&](int row, int field) -> const QString& { return text(seen[size_t(row)], field); };
  // Folded once per list; the invalidation in apply forces a new fold.
  if (!search_.isFolded()) search_.fold(int(seen.size()), rowText);
  search_.search(query, rowText);
  std::vector<std::uint32_t> at;
  at.reserve(search_.keptCount());
  search_.forEachKept([&](int row) {
    // search_ matches text only, so completed bookings are dropped here.
    if (!appointment_filter::isCompleted(seen[size_t(row)].status())) at.push_back(std::uint32_t(row));
  });
  query_ = query;
  // A query that keeps the same bookings (a letter every kept one holds) keeps the same list.
  if (at == keptAt_) return kept_;
  auto kept = std::make_shared<std::vector<Appointment>>();
  kept->reserve(at.size());
  for (const std::uint32_t row : at) kept->push_back(seen[row]);
  keptAt_ = std::move(at);
  kept_ = std::move(kept);
  return kept_;
}
