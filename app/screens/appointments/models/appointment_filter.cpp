/*
 * Keeps the bookings whose status is not "completed" in any letter case and, for a non-empty
 * query, whose patient name or type contains the lower-cased query. When both texts are ASCII, a
 * case-insensitive search replaces the lowered copy.
 */
#include "screens/appointments/models/appointment_filter.h"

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
  // Non-ASCII statuses are lowered first, so only an exact "completed" in some letter case is
  // skipped.
  if (isAscii(status)) return status.compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0;
  return status.toLower() == QLatin1String("completed");
}

}  // namespace

std::vector<Appointment> apply(const std::vector<Appointment>& appointments, const QString& query) {
  const QString q = query.toLower();
  // Example: the query "Ali" becomes "ali", which is ASCII, so the patient "ALIYA" matches through
  // a case-insensitive contains and no copy is made.
  const bool asciiQuery = isAscii(q);
  std::vector<Appointment> kept;
  kept.reserve(appointments.size());
  for (const Appointment& a : appointments) {
    if (isCompleted(a.status())) continue;
    if (q.isEmpty() || containsLowered(a.patientName(), q, asciiQuery) || containsLowered(a.type(), q, asciiQuery)) {
      kept.push_back(a);
    }
  }
  return kept;
}

}  // namespace appointment_filter
