// Merging a new list into a list model's rows by identifier, so views keep
// their rows, selection and scroll: rows that stay are updated in place,
// others removed or inserted in contiguous ranges. The model gives the
// structural calls (begin/end of removals and insertions, a changed row); the
// rows vector is changed between them, the model's own per-row extras in them.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

namespace merge_by_id {

struct Steps {
  std::function<void(int first, int last)> beginRemove;  // rows first..last are about to leave
  std::function<void()> endRemove;
  std::function<void(int first, int last)> beginInsert;
  std::function<void(int first, int last)> endInsert;  // rows first..last are in place
  std::function<void(int row)> changed;                // the row holds its new record
};

template <class Record>
bool uniqueIds(const std::vector<Record>& list, QSet<QString>& ids) {
  ids.reserve(qsizetype(list.size()));
  for (const Record& record : list) {
    if (ids.contains(record.id())) return false;
    ids.insert(record.id());
  }
  return true;
}

// Whether the identifiers of `shorter` are those of `longer` in order, some
// left out, told by one pass without tables; `inShorter` gets a flag for each
// row of `longer`. A search typed on or taken back changes a list so.
template <class Record>
bool nested(const std::vector<Record>& longer, const std::vector<Record>& shorter, std::vector<char>& inShorter) {
  inShorter.assign(longer.size(), 0);
  size_t matched = 0;
  for (size_t i = 0; i < longer.size() && matched < shorter.size(); ++i) {
    if (longer[i].id() == shorter[matched].id()) {
      inShorter[i] = 1;
      ++matched;
    }
  }
  return matched == shorter.size();
}

template <class Record>
bool repeatsIds(const std::vector<Record>& list) {
  std::vector<const QString*> ids;
  ids.reserve(list.size());
  for (const Record& record : list) ids.push_back(&record.id());
  std::sort(ids.begin(), ids.end(), [](const QString* a, const QString* b) { return *a < *b; });
  return std::adjacent_find(ids.begin(), ids.end(), [](const QString* a, const QString* b) { return *a == *b; }) !=
         ids.end();
}

// False, with nothing changed, when a merge cannot be done (repeated
// identifiers or a changed order of the rows that stay) or, with
// `resetWhenMostChange`, when more than half of the rows differ: the model
// then resets.
template <class Record, class Same>
bool merge(std::vector<Record>& rows, std::vector<Record>& next, bool resetWhenMostChange, Same same,
           const Steps& steps) {
  // As many rows change as the lengths differ, at least: told without looking at any.
  if (resetWhenMostChange) {
    const size_t longer = std::max(rows.size(), next.size());
    const size_t shorter = std::min(rows.size(), next.size());
    if ((longer - shorter) * 2 > longer) return false;
  }
  // Whether row `row` of `rows` stays, and whether `next[i]` is new. A nested
  // change is told by flags; any other by tables of the identifiers, which at
  // many rows cost far more (and leave the heap in pieces).
  QSet<QString> oldIds, newIds;
  std::vector<char> inShorter;
  const bool narrower = next.size() <= rows.size();
  const bool isNested = narrower ? nested(rows, next, inShorter) : nested(next, rows, inShorter);
  int kept = 0;
  if (isNested) {
    // The shorter list's identifiers are a part of the longer's: unique when the longer's are.
    if (repeatsIds(narrower ? rows : next)) return false;
    kept = int(std::min(rows.size(), next.size()));
  } else {
    if (!uniqueIds(rows, oldIds) || !uniqueIds(next, newIds)) return false;
    // The rows that stay must keep their order.
    QHash<QString, int> position;
    for (size_t i = 0; i < next.size(); ++i) position.insert(next[i].id(), int(i));
    int last = -1;
    for (const Record& record : rows) {
      const auto it = position.constFind(record.id());
      if (it == position.constEnd()) continue;
      if (*it < last) return false;
      last = *it;
      ++kept;
    }
  }
  // Both asked by the positions the rows had before the merge: removals run
  // from the bottom up, so a row asked about has not moved yet.
  const auto stays = [&](int row) {
    if (!isNested) return newIds.contains(rows[size_t(row)].id());
    return !narrower || inShorter[size_t(row)] != 0;
  };
  const auto isNew = [&](size_t i) {
    if (!isNested) return !oldIds.contains(next[i].id());
    return !narrower && inShorter[i] == 0;
  };
  if (resetWhenMostChange) {
    const int changes = int(rows.size()) - kept + int(next.size()) - kept;
    if (changes * 2 > int(std::max(rows.size(), next.size()))) return false;
  }

  // Removals, from the bottom up, in contiguous ranges.
  for (int row = int(rows.size()) - 1; row >= 0;) {
    if (stays(row)) {
      --row;
      continue;
    }
    int first = row;
    while (first > 0 && !stays(first - 1)) --first;
    steps.beginRemove(first, row);
    rows.erase(rows.begin() + first, rows.begin() + row + 1);
    steps.endRemove();
    row = first - 1;
  }
  // Insertions and updates, top down: row i must end up holding next[i].
  for (size_t i = 0; i < next.size();) {
    if (i < rows.size() && rows[i].id() == next[i].id()) {
      if (!same(rows[i], next[i])) {
        rows[i] = std::move(next[i]);
        steps.changed(int(i));
      }
      ++i;
      continue;
    }
    size_t end = i;
    while (end < next.size() && isNew(end)) ++end;
    steps.beginInsert(int(i), int(end) - 1);
    rows.insert(rows.begin() + qsizetype(i), std::make_move_iterator(next.begin() + qsizetype(i)),
                std::make_move_iterator(next.begin() + qsizetype(end)));
    steps.endInsert(int(i), int(end) - 1);
    i = end;
  }
  return true;
}

}  // namespace merge_by_id
