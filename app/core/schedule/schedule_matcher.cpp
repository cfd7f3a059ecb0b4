/*
 * Builds the rows-by-days grid of cells. Each cell is marked blocked for weekends and for doctor
 * blocks, and lists the indices of the bookings that fall on its day for its row. match draws on a
 * ScheduleMatchCache to reuse earlier work. matchByScan instead tests every booking against every
 * cell directly.
 */
#include "core/schedule/schedule_matcher.h"

#include <QHash>
#include <QSet>

namespace {

ScheduleCells emptyCells(const ScheduleInput& input) {
  ScheduleCells out;
  out.rowCount = int(input.rows.size());
  out.dayCount = int(input.days.size());
  out.cells.resize(input.rows.size() * input.days.size());
  return out;
}

}  // namespace

ScheduleCells ScheduleMatcher::match(const ScheduleInput& input) {
  // A fresh cache means nothing is reused.
  ScheduleMatchCache cache;
  return match(input, cache);
}

ScheduleCells ScheduleMatcher::match(const ScheduleInput& input, ScheduleMatchCache& cache) {
  using namespace schedule_rules;
  ScheduleCells out = emptyCells(input);
  // With no rows or no days, the code returns before touching the cache, so the cache keeps its
  // previous state.
  if (out.cells.empty()) return out;

  QHash<qint64, int> dayColumn;
  for (int d = 0; d < out.dayCount; ++d) dayColumn.insert(input.days[size_t(d)].toJulianDay(), d);

  QHash<QString, QSet<qint64>> blockedDays;
  for (const ScheduleBlock& block : input.blocks) {
    // Each block adds one Julian day to its doctor's set, keyed by the doctor id text.
    blockedDays[block.doctorId].insert(blockedDay(block, input.now).toJulianDay());
  }
  for (int r = 0; r < out.rowCount; ++r) {
    const auto found = blockedDays.constFind(input.rows[size_t(r)].id);
    for (int d = 0; d < out.dayCount; ++d) {
      const QDate& day = input.days[size_t(d)];
      // Weekends are blocked for every row, whatever the blocks say.
      out.at(r, d).blocked = isWeekend(day) || (found != blockedDays.constEnd() && found->contains(day.toJulianDay()));
    }
  }

  std::vector<QString> rowKeys;
  rowKeys.reserve(input.rows.size());
  for (const auto& row : input.rows) rowKeys.push_back(nameKey(row.name));

  cache.useRows(input.rows, rowKeys);
  // The first `reused` bookings are already in their cells, so placing starts after them.
  const size_t reused = cache.reusePlaces(input.days, input.bookings, out);
  for (int i = int(reused); i < int(input.bookings.size()); ++i) {
    const ScheduleMatchCache::Placed placed = cache.place(size_t(i), input.bookings[size_t(i)]);
    // At most two days: the written one and the full reading's.
    const ScheduleMatchCache::Days& dates = *placed.days;
    int columns[2];
    int columnCount = 0;
    for (const qint64 jd : {dates.written, dates.parsed}) {
      if (jd == ScheduleMatchCache::kNoDay) continue;
      const auto it = dayColumn.constFind(jd);
      if (it == dayColumn.constEnd()) continue;
      // The written and the parsed date can land on the same column; skipping the repeat keeps a
      // booking from appearing twice in one cell.
      if (columnCount == 1 && columns[0] == *it) continue;
      columns[columnCount++] = *it;
    }
    // A booking whose dates are unreadable or fall outside the shown days appears in no cell.
    if (columnCount == 0) continue;

    for (int r : *placed.rows) {
      // Indices are pushed in ascending order, which the lower_bound in reusePlaces relies on.
      for (int c = 0; c < columnCount; ++c) out.at(r, columns[c]).bookings.push_back(i);
    }
  }
  // The cells are recorded only after every booking has been placed; trimming comes last, so this
  // match's entries are counted.
  cache.keepPlaces(input.days, input.bookings, reused, out);
  cache.trim(input.bookings.size());
  return out;
}

ScheduleCells ScheduleMatcher::matchByScan(const ScheduleInput& input) {
  using namespace schedule_rules;
  ScheduleCells out = emptyCells(input);
  std::vector<QString> rowKeys;
  for (const auto& row : input.rows) rowKeys.push_back(nameKey(row.name));
  for (int r = 0; r < out.rowCount; ++r) {
    const ScheduleDoctor& row = input.rows[size_t(r)];
    for (int d = 0; d < out.dayCount; ++d) {
      const QDate& day = input.days[size_t(d)];
      ScheduleCell& cell = out.at(r, d);
      cell.blocked = isWeekend(day);
      for (const ScheduleBlock& block : input.blocks) {
        // Once a cell is blocked, no remaining block can change it.
        if (cell.blocked) break;
        cell.blocked = block.doctorId == row.id && blockedDay(block, input.now) == day;
      }
      for (int i = 0; i < int(input.bookings.size()); ++i) {
        const Appointment& booking = input.bookings[size_t(i)];
        if (!dateMatches(booking.date(), day)) continue;
        const QString key = nameKey(booking.doctorName());
        const bool belongs = matchesByIdOrName(booking.doctorId(), key, row, rowKeys[size_t(r)]) ||
                             (r == 0 && !claimedElsewhere(booking.doctorId(), key, input.rows, rowKeys, row.id));
        if (belongs) cell.bookings.push_back(i);
      }
    }
  }
  return out;
}
