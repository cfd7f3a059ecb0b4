/*
 * Holds the treatment list behind a list view and answers its roles. setTreatments swaps in a new
 * list and, when the ids of both lists line up, tells the view only which rows were removed,
 * inserted or changed; otherwise it resets the view. updateInPlace does the removals first, bottom
 * up, then walks the new list, inserting runs and refreshing changed rows.
 */
#include "tables/treatment_table_model.h"

#include <cmath>
#include <limits>

#include <QHash>
#include <QSet>

namespace {

// Ids that are all present and distinct can be matched between two lists.
bool idsUnique(const std::vector<Treatment>& list, QHash<QString, int>* positions) {
  positions->reserve(qsizetype(list.size()));
  for (int i = 0; i < int(list.size()); ++i) {
    if (positions->contains(list[std::size_t(i)].id())) return false;
    positions->insert(list[std::size_t(i)].id(), i);
  }
  return true;
}

}  // namespace

TreatmentTableModel::TreatmentTableModel(QObject* parent) : QAbstractListModel(parent) {}

std::int64_t TreatmentTableModel::roundedCost(double cost) {
  // NaN never compares, so it is caught first; infinities fall into the limit checks below, since
  // std::llround's result is unspecified outside the 64-bit range.
  if (std::isnan(cost)) return 0;
  // 2^63 as a double; everything at or past it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (cost >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (cost <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  // Half away from zero: 2.5 gives 3 and -2.5 gives -3.
  return std::llround(cost);
}

QString TreatmentTableModel::feeText(double cost) {
  return QStringLiteral("Rs. ") + QString::number(roundedCost(cost));
}

int TreatmentTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant TreatmentTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const Treatment& t = rows_[std::size_t(index.row())];
  switch (role) {
    // Plain views get the name.
    case Qt::DisplayRole:
    case NameRole: return t.name();
    case IdRole: return t.id();
    case DescriptionRole: return t.description();
    case CategoryRole: return t.category().toUpper();
    case CostRole: return t.cost();
    case FeeTextRole: return feeText(t.cost());
    case DurationTextRole: return t.formattedDuration();
    case ActiveRole: return t.isActive();
    case StatusTextRole: return t.isActive() ? QStringLiteral("Active") : QStringLiteral("Inactive");
    default: return {};
  }
}

QHash<int, QByteArray> TreatmentTableModel::roleNames() const {
  return {{IdRole, "id"},
          {NameRole, "name"},
          {DescriptionRole, "description"},
          {CategoryRole, "category"},
          {CostRole, "cost"},
          {FeeTextRole, "feeText"},
          {DurationTextRole, "duration"},
          {ActiveRole, "isActive"},
          {StatusTextRole, "status"}};
}

bool TreatmentTableModel::sameRow(const Treatment& a, const Treatment& b) const {
  return a.id() == b.id() && a.name() == b.name() && a.description() == b.description() &&
         a.category() == b.category() && a.cost() == b.cost() && a.durationInMinutes() == b.durationInMinutes() &&
         a.isActive() == b.isActive();
}

void TreatmentTableModel::setTreatments(std::vector<Treatment> treatments) {
  // Moving to or from an empty list uses a single insertion or removal of every row and never the
  // id matching.
  if (rows_.empty() && treatments.empty()) return;
  if (rows_.empty()) {
    beginInsertRows({}, 0, int(treatments.size()) - 1);
    rows_ = std::move(treatments);
    endInsertRows();
    return;
  }
  if (treatments.empty()) {
    beginRemoveRows({}, 0, int(rows_.size()) - 1);
    rows_.clear();
    endRemoveRows();
    return;
  }
  if (!updateInPlace(treatments)) {
    beginResetModel();
    rows_ = std::move(treatments);
    endResetModel();
  }
}

// Removes, inserts and changes rows by id; false (nothing done) when the lists
// cannot be matched that way or most rows differ, so a reset is cheaper.
bool TreatmentTableModel::updateInPlace(std::vector<Treatment>& next) {
  QHash<QString, int> oldAt, newAt;
  if (!idsUnique(rows_, &oldAt) || !idsUnique(next, &newAt)) return false;

  // The rows both lists keep must keep their relative order.
  int kept = 0;
  // Example: old ids a, b, c and new ids c, a. The loop finds a at 1, then c at 0, which is behind
  // it, so the update gives up and the model resets.
  int lastNew = -1;
  for (const Treatment& row : rows_) {
    const auto found = newAt.constFind(row.id());
    if (found == newAt.constEnd()) continue;
    if (*found < lastNew) return false;
    lastNew = *found;
    ++kept;
  }
  const int removed = int(rows_.size()) - kept;
  const int inserted = int(next.size()) - kept;
  // Example: 10 rows before and after with 7 kept makes 3 + 3 = 6 changes, over 10 / 2 = 5, so the
  // model resets; with 8 kept, 4 changes stay in place.
  if (removed + inserted > int(std::max(rows_.size(), next.size())) / 2) return false;

  // Removals, bottom up, in contiguous runs.
  for (int row = int(rows_.size()) - 1; row >= 0;) {
    if (newAt.contains(rows_[std::size_t(row)].id())) {
      --row;
      continue;
    }
    // The run grows upward from here; going bottom up keeps the indices of the rows above each
    // erased run valid.
    int first = row;
    while (first > 0 && !newAt.contains(rows_[std::size_t(first - 1)].id())) --first;
    beginRemoveRows({}, first, row);
    rows_.erase(rows_.begin() + first, rows_.begin() + row + 1);
    endRemoveRows();
    row = first - 1;
  }

  // Insertions in runs, changes row by row.
  for (int i = 0; i < int(next.size());) {
    // After the removals rows_ holds just the kept rows, in the new list's order; each pass keeps
    // rows_ matching next by id up to i.
    if (i < int(rows_.size()) && rows_[std::size_t(i)].id() == next[std::size_t(i)].id()) {
      if (!sameRow(rows_[std::size_t(i)], next[std::size_t(i)])) {
        rows_[std::size_t(i)] = next[std::size_t(i)];
        emit dataChanged(index(i), index(i));
      }
      ++i;
      continue;
    }
    // A run of new rows ends at the next id the old list had, and that row sits at i once the run
    // is in.
    int end = i;
    while (end < int(next.size()) && !oldAt.contains(next[std::size_t(end)].id())) ++end;
    beginInsertRows({}, i, end - 1);
    rows_.insert(rows_.begin() + i, next.begin() + i, next.begin() + end);
    endInsertRows();
    i = end;
  }
  return true;
}
