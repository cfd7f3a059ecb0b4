// What the matcher derives from each booking, kept between rebuilds: the days
// its date text falls on, its doctor's name key and the rows its doctor
// belongs to. Entries are keyed by the texts they come from, so a booking whose
// date or doctor changes is read afresh; the row entries go when the rows do.
// The cells the last match put its bookings in are kept too: a list that
// starts with the same records (one booking more, as after a live event) only
// places the rest.
#pragma once

#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

#include "core/models/appointment_model.h"

#include "core/schedule/schedule_rules.h"

struct ScheduleCells;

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
  // Call after useRows. Puts each leading booking that is a record of the last
  // match's list, at the same place, into the cells it fell in then (for the
  // same rows and days), and gives how many those are: the rest are to be placed.
  size_t reusePlaces(const std::vector<QDate>& days, const std::vector<Appointment>& bookings, ScheduleCells& cells);
  // Keeps this match's cells for the next one; the first `reused` bookings are those reusePlaces gave.
  void keepPlaces(const std::vector<QDate>& days, const std::vector<Appointment>& bookings, size_t reused,
                  const ScheduleCells& cells);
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
  std::vector<std::vector<int>> placed_;  // each cell's bookings, row by row; empty when the rows changed
  std::vector<qint64> placedDays_;        // Julian days
  std::vector<Appointment> placedFrom_;   // the bookings placed, held: see same_records::leading
};
