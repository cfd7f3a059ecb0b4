// What the matcher derives from each booking, kept between rebuilds: the days
// its date text falls on, its doctor's name key and the rows its doctor
// belongs to. Entries are keyed by the texts they come from, so a booking whose
// date or doctor changes is read afresh; the row entries go when the rows do.
#pragma once

#include <limits>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "screens/appointments/models/schedule_rules.h"

class ScheduleMatchCache {
 public:
  static constexpr qint64 kNoDay = std::numeric_limits<qint64>::min();
  struct Days {
    qint64 written = kNoDay, parsed = kNoDay;  // Julian days
  };

  const Days& daysOf(const QString& date);
  const QString& keyOf(const QString& doctorName);
  // Call before rowsOf with the rows of this match.
  void useRows(const std::vector<ScheduleDoctor>& rows, const std::vector<QString>& rowKeys);
  // The rows a booking with this doctor id and name key belongs to, ascending.
  const std::vector<int>& rowsOf(const QString& doctorId, const QString& key);
  // Drops entries no longer needed once they outnumber the bookings by far.
  void trim(size_t bookingCount);

 private:
  QHash<QString, Days> days_;
  QHash<QString, QString> keys_;
  QHash<std::pair<QString, QString>, std::vector<int>> rowSets_;
  const std::vector<ScheduleDoctor>* rows_ = nullptr;
  const std::vector<QString>* rowKeys_ = nullptr;
  std::vector<QString> rowIds_, rowKeysSeen_;
};
