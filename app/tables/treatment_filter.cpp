/*
 * Keeps the treatments whose name, category or id holds the query, lowered once before the loop.
 */
#include "tables/treatment_filter.h"

#include "tables/incremental_search.h"

std::vector<Treatment> filterTreatments(const std::vector<Treatment>& treatments, const QString& query) {
  // An empty query returns a copy of the whole list.
  if (query.isEmpty()) return treatments;
  const QString needle = query.toLower();
  std::vector<Treatment> kept;
  for (const Treatment& t : treatments) {
    if (IncrementalSearch::contains(t.name(), needle) || IncrementalSearch::contains(t.category(), needle) ||
        IncrementalSearch::contains(t.id(), needle)) {
      kept.push_back(t);
    }
  }
  return kept;
}
