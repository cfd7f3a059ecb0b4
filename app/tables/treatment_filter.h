// The treatments page's local search.
#pragma once

#include <vector>

#include <QString>

#include "core/models/treatment_model.h"

// In the given order, the treatments whose lower-cased name, category or id
// contains the lower-cased query; all of them for an empty query. The query
// is not trimmed.
std::vector<Treatment> filterTreatments(const std::vector<Treatment>& treatments, const QString& query);
