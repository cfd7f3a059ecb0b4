/*
 * Applies the grid's matching rules: name keys and avatar letters, the week's days and their
 * header texts, reading a booking's date text, matching a booking's doctor to a row, and the day a
 * block closes. The functions keep no state apart from one shared English locale.
 */
#include "core/schedule/schedule_rules.h"

#include <QLocale>
#include <QStringList>

#include "core/models/iso_date.h"
#include "core/models/record_text.h"

namespace schedule_rules {

QString nameKey(const QString& name) {
  QString key = name.toLower();
  // "dr." is removed before "dr" so its dot is not left behind: "Dr. Smith" becomes "dr. smith",
  // then " smith", then "smith".
  key.remove(QLatin1String("dr."));
  key.remove(QLatin1String("dr"));
  return key.trimmed();
}

QString initialOf(const QString& rowName) { return record_text::doctorInitial(rowName); }

std::vector<QDate> weekDays(const QDateTime& now, int weekOffset) {
  // Calendar days: a day with a clock change must neither repeat nor skip a date.
  const QDate first = now.date().addDays(qint64(weekOffset) * 7);
  std::vector<QDate> days;
  days.reserve(7);
  for (int i = 0; i < 7; ++i) days.push_back(first.addDays(i));
  return days;
}

bool isWeekend(const QDate& day) { return day.dayOfWeek() >= 6; }

namespace {
const QLocale& usEnglish() {
  // Fixed to US English, so month and weekday names do not follow the system locale.
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}
}  // namespace

QString rangeText(const QDate& first, const QDate& last, bool mobile) {
  const QLocale& l = usEnglish();
  QString end;
  if (!mobile) {
    end = l.toString(last, QStringLiteral("MMM d, yyyy"));
  } else if (first.month() == last.month()) {
    end = l.toString(last, QStringLiteral("d"));
  } else {
    end = l.toString(last, QStringLiteral("MMM d"));
  }
  return l.toString(first, QStringLiteral("MMM d")) + QStringLiteral(" \u2013 ") + end;
}

QString weekdayText(const QDate& day) { return usEnglish().toString(day, QStringLiteral("ddd")).toUpper(); }

QString monthText(const QDate& day) { return usEnglish().toString(day, QStringLiteral("MMM")); }

std::optional<QDate> writtenDate(const QString& date) {
  const qsizetype t = date.indexOf(QLatin1Char('T'));
  const QString part = t < 0 ? date : date.left(t);
  const QStringList pieces = part.split(QLatin1Char('-'));
  // Anything other than exactly three dash-separated pieces is refused; for example, a leading
  // minus sign on the year adds an empty fourth piece.
  if (pieces.size() != 3) return std::nullopt;
  int values[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    values[i] = pieces[i].toInt(&ok);
    if (!ok) return std::nullopt;
  }
  const QDate written(values[0], values[1], values[2]);
  // Rejects parts that read as integers but are out of range, such as "2026-02-30".
  if (!written.isValid()) return std::nullopt;
  return written;
}

std::optional<QDate> parsedDate(const QString& date) {
  const std::optional<QDateTime> moment = iso_date::parse(date);
  if (!moment || !moment->isValid()) return std::nullopt;
  return moment->date();
}

bool dateMatches(const QString& date, const QDate& day) {
  // The written day is tried first, so a text whose full ISO reading falls on another day still
  // matches the day it names; either reading counts.
  if (const auto written = writtenDate(date); written && *written == day) return true;
  const auto parsed = parsedDate(date);
  return parsed && *parsed == day;
}

bool matchesByIdOrName(const QString& bookingDoctorId, const QString& bookingKey, const ScheduleDoctor& row,
                       const QString& rowKey) {
  if (!bookingDoctorId.isEmpty() &&
      (bookingDoctorId == row.id || row.id.contains(bookingDoctorId) || bookingDoctorId.contains(row.id))) {
    return true;
  }
  // When the booking key is empty, any non-empty row key contains it, so the name test passes.
  return !rowKey.isEmpty() && (bookingKey.contains(rowKey) || rowKey.contains(bookingKey));
}

bool claimedElsewhere(const QString& bookingDoctorId, const QString& bookingKey,
                      const std::vector<ScheduleDoctor>& rows, const std::vector<QString>& rowKeys,
                      const QString& rowId) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id == rowId) continue;
    if (!bookingDoctorId.isEmpty() && bookingDoctorId == rows[i].id) return true;
    // rowKeys is read by the same index as rows. Only an exact identifier, or a booking key that
    // contains the row key, counts here; these are narrower tests than the two-way ones in
    // matchesByIdOrName.
    if (!rowKeys[i].isEmpty() && bookingKey.contains(rowKeys[i])) return true;
  }
  return false;
}

QDate blockedDay(const ScheduleBlock& block, const QDateTime& now) { return block.date.value_or(now.date()); }

}  // namespace schedule_rules
