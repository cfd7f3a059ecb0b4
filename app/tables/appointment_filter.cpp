/*
 * Picks the bookings the appointments page shows: completed ones are dropped, and the lowered
 * query must be empty or be found in the patient name or the type. Query lowers the query once and
 * notes whether the result is ASCII, so ASCII texts are searched case-blind without a lowered
 * copy.
 */
#include "tables/appointment_filter.h"

#include <QStringView>

namespace appointment_filter {

namespace {

bool isAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

// `text` lower-cased contains `lowered`. Plain ASCII on both sides needs no
// lowered copy: a case-blind search finds the same.
bool containsLowered(const QString& text, const QString& lowered, bool asciiQuery) {
  if (asciiQuery && isAscii(text)) return text.contains(lowered, Qt::CaseInsensitive);
  return text.toLower().contains(lowered);
}

bool isCompleted(const QString& status) {
  // Compared case-blind for ASCII, so any capitalisation of completed counts; other text is
  // lowered first.
  if (isAscii(status)) return status.compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0;
  return status.toLower() == QLatin1String("completed");
}

}  // namespace

Query::Query(const QString& query) : lowered_(query.toLower()), ascii_(isAscii(lowered_)) {}

bool Query::keeps(const Appointment& a) const {
  if (isCompleted(a.status())) return false;
  return lowered_.isEmpty() || containsLowered(a.patientName(), lowered_, ascii_) ||
         containsLowered(a.type(), lowered_, ascii_);
}

std::vector<Appointment> apply(const std::vector<Appointment>& appointments, const QString& query) {
  const Query q(query);
  std::vector<Appointment> kept;
  // Kept bookings stay in their input order.
  kept.reserve(appointments.size());
  for (const Appointment& a : appointments) {
    if (q.keeps(a)) kept.push_back(a);
  }
  return kept;
}

}  // namespace appointment_filter
