// The rules that put bookings into the schedule grid's cells: name keys, date
// and doctor matches, and blocked days. QtCore only, so tests run them without
// widgets; the rows and blocks come from core/schedule/schedule_maps.h.
#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

// One row of the grid, read from one doctor map.
struct ScheduleDoctor {
  QString id;
  QString name;  // with "Dr. " put before it unless it starts with "dr"
  QString specialty;
  QString email;
};

// One availability entry that closes a doctor's whole day, whatever its slot.
struct ScheduleBlock {
  QString doctorId;
  // The calendar date of its ISO "date"; none when "date" is absent or not
  // ISO, which stands for the day the grid is built on.
  std::optional<QDate> date;

  bool operator==(const ScheduleBlock&) const = default;
};

namespace schedule_rules {

// Lower-cased, every "dr." then every "dr" removed, trimmed.
QString nameKey(const QString& name);
// The avatar letter of a row name: "Dr." and "Dr" removed (case-sensitive),
// trimmed, first character upper-cased; "D" when nothing is left.
QString initialOf(const QString& rowName);

// The seven calendar days that start at `now`'s date moved by whole weeks.
std::vector<QDate> weekDays(const QDateTime& now, int weekOffset);

bool isWeekend(const QDate& day);

// "Dec 14 – Dec 20, 2026"; on a mobile width "Dec 14 – 20", or "Dec 28 – Jan 3"
// across a month's end.
QString rangeText(const QDate& first, const QDate& last, bool mobile);
// A day header's texts: "MON", "14", "Dec".
QString weekdayText(const QDate& day);
QString monthText(const QDate& day);

// The date written before any "T" as year-month-day, when it is three integers.
std::optional<QDate> writtenDate(const QString& date);
// The calendar date of the full ISO reading (UTC when the text has a zone).
std::optional<QDate> parsedDate(const QString& date);
// Whether a booking's `date` text falls on `day`.
bool dateMatches(const QString& date, const QDate& day);

// Identifier or name match of a booking's doctor against one row.
bool matchesByIdOrName(const QString& bookingDoctorId, const QString& bookingKey, const ScheduleDoctor& row,
                       const QString& rowKey);
// Whether a row other than those sharing `rowId` claims the booking.
bool claimedElsewhere(const QString& bookingDoctorId, const QString& bookingKey,
                      const std::vector<ScheduleDoctor>& rows, const std::vector<QString>& rowKeys,
                      const QString& rowId);

// The day a block closes at the moment `now`.
QDate blockedDay(const ScheduleBlock& block, const QDateTime& now);

}  // namespace schedule_rules
