// Which bookings belong to each cell of the schedule grid and which cells are
// blocked. `match` reads every booking and block once; `matchByScan` applies
// the rules to every booking for every cell and stays as the reference that
// tests and the benchmark hold `match` to.
#pragma once

#include <vector>

#include <QDate>
#include <QDateTime>

#include "core/models/appointment_model.h"
#include "core/schedule/schedule_match_cache.h"
#include "core/schedule/schedule_rules.h"

struct ScheduleCell {
  bool blocked = false;
  std::vector<int> bookings;  // indices into the bookings, in their order

  bool operator==(const ScheduleCell&) const = default;
};

struct ScheduleCells {
  int rowCount = 0;
  int dayCount = 0;
  std::vector<ScheduleCell> cells;  // row by row

  const ScheduleCell& at(int row, int day) const { return cells[size_t(row) * size_t(dayCount) + size_t(day)]; }
  ScheduleCell& at(int row, int day) { return cells[size_t(row) * size_t(dayCount) + size_t(day)]; }
  bool operator==(const ScheduleCells&) const = default;
};

struct ScheduleInput {
  const std::vector<ScheduleDoctor>& rows;
  const std::vector<QDate>& days;
  const std::vector<ScheduleBlock>& blocks;
  const std::vector<Appointment>& bookings;
  QDateTime now;  // its date is the day of a block without one
};

class ScheduleMatcher {
 public:
  ScheduleMatcher() = delete;

  static ScheduleCells match(const ScheduleInput& input);
  // The same cells; what it derives from the bookings is kept in `cache` for the next call.
  static ScheduleCells match(const ScheduleInput& input, ScheduleMatchCache& cache);
  static ScheduleCells matchByScan(const ScheduleInput& input);
};
