/*
 * Memoises what the matcher derives from texts (days, name keys and row sets) and from each
 * booking index, so that repeated matches redo only what changed. useRows must come before rowsOf,
 * place and reusePlaces. When the row ids or keys differ from last time, it drops everything that
 * depends on the rows. reusePlaces and keepPlaces bracket a match: the first refills cells for a
 * shared leading run of bookings, and the second records this match's cells and bookings for the
 * next one. trim limits growth.
 */
#include "core/schedule/schedule_match_cache.h"

#include <algorithm>
#include <cstddef>

#include "core/schedule/same_records.h"
#include "core/schedule/schedule_matcher.h"

namespace {

// Days are compared as Julian day numbers.
std::vector<qint64> julianDays(const std::vector<QDate>& days) {
  std::vector<qint64> out;
  out.reserve(days.size());
  for (const QDate& day : days) out.push_back(day.toJulianDay());
  return out;
}

}  // namespace

const ScheduleMatchCache::Days& ScheduleMatchCache::daysOf(const QString& date) {
  auto it = days_.find(date);
  // Callers copy or use the returned reference before the next insert, because inserting into a
  // QHash may rehash and move its entries.
  if (it != days_.end()) return *it;
  Days d;
  if (const auto written = schedule_rules::writtenDate(date)) d.written = written->toJulianDay();
  if (const auto parsed = schedule_rules::parsedDate(date)) d.parsed = parsed->toJulianDay();
  return *days_.insert(date, d);
}

const QString& ScheduleMatchCache::keyOf(const QString& doctorName) {
  auto it = keys_.find(doctorName);
  if (it != keys_.end()) return *it;
  return *keys_.insert(doctorName, schedule_rules::nameKey(doctorName));
}

void ScheduleMatchCache::useRows(const std::vector<ScheduleDoctor>& rows, const std::vector<QString>& rowKeys) {
  rows_ = &rows;
  rowKeys_ = &rowKeys;
  // Rows are compared by value, so a new vector holding the same ids and keys keeps its row sets
  // and memos.
  bool same = rowIds_.size() == rows.size() && rowKeysSeen_ == rowKeys;
  for (size_t i = 0; same && i < rows.size(); ++i) same = rowIds_[i] == rows[i].id;
  if (same) return;
  // Memos point into rowSets_, so both must go together. Emptying placed_ makes reusePlaces return
  // 0 for any non-empty grid.
  memos_.clear();
  rowSets_.clear();
  placed_.clear();
  rowIds_.clear();
  for (const auto& row : rows) rowIds_.push_back(row.id);
  rowKeysSeen_ = rowKeys;
}

const std::vector<int>& ScheduleMatchCache::rowsOf(const QString& doctorId, const QString& key) {
  using namespace schedule_rules;
  const std::pair<QString, QString> id{doctorId, key};
  auto it = rowSets_.find(id);
  if (it != rowSets_.end()) return it->second;
  const std::vector<ScheduleDoctor>& rows = *rows_;
  const std::vector<QString>& rowKeys = *rowKeys_;
  std::vector<int> out;
  for (int r = 0; r < int(rows.size()); ++r) {
    bool belongs = matchesByIdOrName(doctorId, key, rows[size_t(r)], rowKeys[size_t(r)]);
    // Row 0 also takes a booking that does not match it, whenever claimedElsewhere is false for
    // that booking.
    if (!belongs && r == 0) belongs = !claimedElsewhere(doctorId, key, rows, rowKeys, rows[0].id);
    if (belongs) out.push_back(r);
  }
  // unordered_map nodes do not move on insert, so the pointers that memos keep stay valid until
  // the map is cleared.
  return rowSets_.emplace(id, std::move(out)).first->second;
}

ScheduleMatchCache::Placed ScheduleMatchCache::place(size_t index, const Appointment& booking) {
  if (index >= memos_.size()) memos_.resize(index + 1);
  Memo& memo = memos_[index];
  // `same` compares buffer pointers and sizes, so an equal text held in a fresh string is re-read.
  // The memo holds its strings so that their buffers cannot be freed and reused.
  if (memo.rows && same(memo.date, booking.date()) && same(memo.doctorId, booking.doctorId()) &&
      same(memo.doctorName, booking.doctorName())) {
    return {&memo.days, memo.rows};
  }
  memo.days = daysOf(booking.date());
  memo.rows = &rowsOf(booking.doctorId(), keyOf(booking.doctorName()));
  memo.date = booking.date();
  memo.doctorId = booking.doctorId();
  memo.doctorName = booking.doctorName();
  return {&memo.days, memo.rows};
}

size_t ScheduleMatchCache::reusePlaces(const std::vector<QDate>& days, const std::vector<Appointment>& bookings,
                                       ScheduleCells& cells) {
  // Reuse requires the same number of cells and the same days, in the same order.
  if (placed_.size() != cells.cells.size() || placedDays_ != julianDays(days)) return 0;
  const size_t from = same_records::leading(placedFrom_, bookings);
  if (from == 0) return 0;
  for (size_t k = 0; k < placed_.size(); ++k) {
    const std::vector<int>& was = placed_[k];
    // Each list holds ascending booking indices, so lower_bound keeps only those below `from`: for
    // example, {0,3,5} with a `from` of 4 keeps {0,3}.
    cells.cells[k].bookings.assign(was.begin(), std::lower_bound(was.begin(), was.end(), int(from)));
  }
  return from;
}

void ScheduleMatchCache::keepPlaces(const std::vector<QDate>& days, const std::vector<Appointment>& bookings,
                                    size_t reused, const ScheduleCells& cells) {
  placed_.resize(cells.cells.size());
  for (size_t k = 0; k < placed_.size(); ++k) placed_[k] = cells.cells[k].bookings;
  placedDays_ = julianDays(days);
  // The reused prefix is kept as held records, and this match's remaining bookings are appended,
  // so placedFrom_ again mirrors `bookings`.
  placedFrom_.resize(std::min(reused, placedFrom_.size()));
  placedFrom_.insert(placedFrom_.end(), bookings.begin() + std::ptrdiff_t(placedFrom_.size()), bookings.end());
}

void ScheduleMatchCache::trim(size_t bookingCount) {
  // For example, 100 bookings give a limit of 456 entries.
  const qsizetype limit = qsizetype(bookingCount) * 2 + 256;
  if (days_.size() > limit) days_.clear();
  if (keys_.size() > limit) keys_.clear();
  if (qsizetype(rowSets_.size()) > limit) {
    rowSets_.clear();
    memos_.clear();
  }
  // Memos for indices past the current list are dropped.
  if (memos_.size() > bookingCount) memos_.resize(bookingCount);
}
