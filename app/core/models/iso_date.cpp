/*
 * Hand-written reader and writer for the ISO 8601 forms the models exchange. parseParts walks the
 * text character by character into a Parsed value and checks calendar and clock ranges. parse then
 * builds the moment: a UTC instant when a zone was written, local wall time otherwise, with a
 * fallback for wall times skipped by daylight saving. parseStrict adds an exception on failure,
 * and format writes a form that parse accepts.
 */
#include "core/models/iso_date.h"

#include <cstdint>
#include <string>

#include "core/models/model_format_error.h"

namespace iso_date {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view s, std::size_t& pos, int count, int& out) {
  // pos and out change only on success.
  if (pos + count > s.size()) return false;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = s[pos + i];
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

// Consumes c only when it comes next, which also serves for optional separators.
bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// 2000 is a leap year, 1900 is not.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12; parseParts checks the month before it calls this.
  return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(int y, int m, int d) {
  // Years are counted from March, so the leap day ends the year. For year 1970, month 1, day 1: y
  // 1969, era 4, yoe 369, doy 306, doe 135080, and 4 × 146097 + 135080 − 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Parts that are not written (time, seconds, fraction) stay zero; offsetSeconds counts only when
// hasZone is set.
struct Parsed {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, msec = 0;
  bool hasZone = false;
  int offsetSeconds = 0;
};

bool parseParts(std::string_view s, Parsed& p) {
  std::size_t pos = 0;
  if (!digits(s, pos, 4, p.year) || !expect(s, pos, '-') || !digits(s, pos, 2, p.month) || !expect(s, pos, '-') ||
      !digits(s, pos, 2, p.day))
    return false;
  // Qt has no year zero.
  if (p.year == 0 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > daysInMonth(p.year, p.month)) return false;
  // A date alone is accepted and reads as local midnight.
  if (pos == s.size()) return true;

  const char sep = s[pos++];
  // Any separator must be followed by at least hours and minutes.
  if (sep != 'T' && sep != 't' && sep != ' ') return false;
  if (!digits(s, pos, 2, p.hour) || !expect(s, pos, ':') || !digits(s, pos, 2, p.minute)) return false;
  if (expect(s, pos, ':')) {
    if (!digits(s, pos, 2, p.second)) return false;
    // A fraction is allowed only after seconds, so "12:30.5" fails.
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
      ++pos;
      if (pos >= s.size() || !isDigit(s[pos])) return false;
      // The weights run 100, 10, 1 and then 0, so ".1234" gives 123 ms and ".5" gives 500.
      int scale = 100;
      while (pos < s.size() && isDigit(s[pos])) {
        p.msec += (s[pos] - '0') * scale;  // digits past the millisecond are dropped
        scale /= 10;
        ++pos;
      }
    }
  }
  // A leap second (60) and hour 24 are refused.
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
  if (pos == s.size()) return true;

  if (s[pos] == 'Z' || s[pos] == 'z') {
    p.hasZone = true;
    // Z must be the last character.
    return pos + 1 == s.size();
  }
  if (s[pos] != '+' && s[pos] != '-') return false;
  const int sign = s[pos++] == '-' ? -1 : 1;
  int oh = 0, om = 0;
  if (!digits(s, pos, 2, oh)) return false;
  // After the hours come two more digits with an optional colon: "+05" gives 18000 s, "+0530" and
  // "+05:30" give 19800 s, and a trailing "+05:" fails.
  if (pos < s.size()) {
    expect(s, pos, ':');
    if (!digits(s, pos, 2, om)) return false;
  }
  if (pos != s.size() || oh > 23 || om > 59) return false;
  p.hasZone = true;
  // Stored as seconds east of UTC, which parse subtracts, so "10:00+02:00" becomes 08:00 UTC.
  p.offsetSeconds = sign * (oh * 3600 + om * 60);
  return true;
}

}  // namespace

std::optional<QDateTime> parse(std::string_view text) {
  Parsed p;
  if (!parseParts(text, p)) return std::nullopt;
  if (p.hasZone) {
    // 64-bit arithmetic that does not depend on the system time zone.
    const std::int64_t seconds =
        daysFromCivil(p.year, p.month, p.day) * 86400 + p.hour * 3600 + p.minute * 60 + p.second - p.offsetSeconds;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + p.msec, Qt::UTC);
  }
  const QDate date(p.year, p.month, p.day);
  const QTime time(p.hour, p.minute, p.second, p.msec);
  QDateTime local(date, time, Qt::LocalTime);
  // Invalid only when the wall time does not exist locally, as in a spring-forward gap.
  if (local.isValid()) return local;
  // A wall time skipped by a daylight-saving change: read it with the offset in force
  // before the change, which lands just after the gap.
  const int offsetBefore = QDateTime(date.addDays(-1), time, Qt::LocalTime).offsetFromUtc();
  // The written parts are taken as UTC minus the earlier offset. With +01:00 in force the day
  // before, 02:30 gives 01:30 UTC, which shows as 03:30 after a change to +02:00.
  const std::int64_t asUtc = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - std::int64_t(offsetBefore) * 1000;
  return QDateTime::fromMSecsSinceEpoch(asUtc, Qt::LocalTime);
}

std::optional<QDateTime> parse(const QString& text) {
  // Goes through UTF-8 so both overloads share one reader; any non-ASCII character fails the digit
  // checks.
  const QByteArray utf8 = text.toUtf8();
  return parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QDateTime parseStrict(std::string_view text) {
  if (auto moment = parse(text)) return *moment;
  // The message quotes at most 64 bytes of the text.
  throw ModelFormatError("not an ISO 8601 date: \"" + std::string(text.substr(0, 64)) + "\"");
}

// Always writes three fraction digits, so a whole second ends in ".000", and an offset of −12600 s
// writes "-03:30". A local moment gets no suffix, so parse reads it back as local. A written
// offset or "Z" reads back as the same instant in UTC.
QString format(const QDateTime& moment) {
  if (!moment.isValid()) return {};
  const QDate d = moment.date();
  const QTime t = moment.time();
  QString out = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), t.hour(),
                                  t.minute(), t.second(), t.msec());
  switch (moment.timeSpec()) {
    case Qt::UTC: out += QLatin1Char('Z'); break;
    case Qt::LocalTime: break;
    case Qt::OffsetFromUTC:
    case Qt::TimeZone: {
      const int offset = moment.offsetFromUtc();
      const int minutes = (offset < 0 ? -offset : offset) / 60;
      out += QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
      break;
    }
  }
  return out;
}

}  // namespace iso_date
