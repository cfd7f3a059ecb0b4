// What the matcher derives from each booking, kept between rebuilds: the days
// its date text falls on, its doctor's name key and the rows its doctor
// belongs to. Entries are keyed by the texts they come from, so a booking whose
// date or doctor changes is read afresh; the row entries go when the rows do.
#pragma once

#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "core/models/appointment_model.h"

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
  // The days and rows of the booking at `index` of this match's list. What the
  // booking at that index had last time is reused when its date, doctor id and
  // doctor name are the very same texts (shared, so unchanged), without
  // reading them again.
  struct Placed {
    const Days* days;
    const std::vector<int>* rows;
  };
  Placed place(size_t index, const Appointment& booking);
  // Drops entries no longer needed once they outnumber the bookings by far.
  void trim(size_t bookingCount);

 private:
  struct PairHash {
    size_t operator()(const std::pair<QString, QString>& p) const { return qHashMulti(0, p.first, p.second); }
  };
  struct Memo {
    QString date, doctorId, doctorName;  // held, so the texts they point at stay as they are
    Days days;
    const std::vector<int>* rows = nullptr;
  };
  static bool same(const QString& held, const QString& now) {
    return held.constData() == now.constData() && held.size() == now.size();
  }

  QHash<QString, Days> days_;
  QHash<QString, QString> keys_;
  // Node-based: the memos point at its row sets.
  std::unordered_map<std::pair<QString, QString>, std::vector<int>, PairHash> rowSets_;
  std::vector<Memo> memos_;
  const std::vector<ScheduleDoctor>* rows_ = nullptr;
  const std::vector<QString>* rowKeys_ = nullptr;
  std::vector<QString> rowIds_, rowKeysSeen_;
};
