#include "tables/appointment_filter.h"

#include <QStringView>

#include "tables/incremental_search.h"

namespace appointment_filter {

namespace {

bool isAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool isCompleted(const QString& status) {
  if (isAscii(status)) return status.compare(QLatin1String("completed"), Qt::CaseInsensitive) == 0;
  return status.toLower() == QLatin1String("completed");
}

Query::Query(const QString& query) : lowered_(query.toLower()) {}

bool Query::keeps(const Appointment& a) const {
  if (isCompleted(a.status())) return false;
  return lowered_.isEmpty() || IncrementalSearch::contains(a.patientName(), lowered_) ||
         IncrementalSearch::contains(a.type(), lowered_);
}

std::vector<Appointment> apply(const std::vector<Appointment>& appointments, const QString& query) {
  const Query q(query);
  std::vector<Appointment> kept;
  kept.reserve(appointments.size());
  for (const Appointment& a : appointments) {
    if (q.keeps(a)) kept.push_back(a);
  }
  return kept;
}

}  // namespace appointment_filter
