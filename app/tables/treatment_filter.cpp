#include "tables/treatment_filter.h"

std::vector<Treatment> filterTreatments(const std::vector<Treatment>& treatments, const QString& query) {
  if (query.isEmpty()) return treatments;
  const QString needle = query.toLower();
  std::vector<Treatment> kept;
  for (const Treatment& t : treatments) {
    if (t.name().toLower().contains(needle) || t.category().toLower().contains(needle) ||
        t.id().toLower().contains(needle)) {
      kept.push_back(t);
    }
  }
  return kept;
}
