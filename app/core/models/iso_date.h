// ISO 8601 dates as the backend sends them and as the writers send them back.
//
// Accepted: "YYYY-MM-DD", optionally followed by "T", "t" or a blank and
// "HH:MM" or "HH:MM:SS" with an optional fraction ("." or "," and digits,
// kept to the millisecond), optionally followed by "Z"/"z" or a numeric
// offset "+HH", "+HH:MM" or "+HHMM" (or "-"). Nothing else may follow.
// With a zone the result is the same instant in UTC (its parts are UTC
// parts); without one it is local time with exactly the parts written.
#pragma once

#include <optional>
#include <string_view>

#include <QDateTime>
#include <QString>

namespace iso_date {

// Tolerant reading: no date when the text does not parse.
std::optional<QDateTime> parse(std::string_view text);
std::optional<QDateTime> parse(const QString& text);

// Strict reading: throws ModelFormatError when the text does not parse.
QDateTime parseStrict(std::string_view text);

// "YYYY-MM-DDTHH:MM:SS.mmm" followed by "Z" for UTC, "+HH:MM" for a fixed
// offset or a zone, and nothing for local time. Empty text for an invalid date.
QString format(const QDateTime& moment);

}  // namespace iso_date
