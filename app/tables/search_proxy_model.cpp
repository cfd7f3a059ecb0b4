#include "tables/search_proxy_model.h"

SearchProxyModel::SearchProxyModel(int fields, QObject* parent) : QSortFilterProxyModel(parent), search_(fields) {
  setDynamicSortFilter(true);
}

void SearchProxyModel::setSourceModel(QAbstractItemModel* source) {
  for (const QMetaObject::Connection& c : sourceWatch_) disconnect(c);
  sourceWatch_.clear();
  search_.invalidate();
  if (source) {
    // Connected before the base class's own handlers, so the folded texts are
    // dropped before it filters changed rows.
    const auto drop = [this] { search_.invalidate(); };
    sourceWatch_ = {connect(source, &QAbstractItemModel::modelAboutToBeReset, this, drop),
                    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, drop),
                    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop),
                    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, drop),
                    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, drop),
                    connect(source, &QAbstractItemModel::dataChanged, this, drop)};
  }
  QSortFilterProxyModel::setSourceModel(source);
}

void SearchProxyModel::fold() const {
  search_.fold(sourceModel()->rowCount(), [this](int row, int field) { return searchedText(row, field); });
  search();
}

void SearchProxyModel::search() const {
  search_.search(query_, [this](int row, int field) { return searchedText(row, field); });
}

void SearchProxyModel::setQuery(const QString& query) {
  if (query.toLower() == search_.loweredQuery()) return;
  // One reset rather than a removal or insertion per run of rows that
  // changed: a keystroke can change thousands of scattered rows.
  beginResetModel();
  query_ = query;
  if (!search_.isFolded() && !query.isEmpty() && sourceModel()) {
    fold();
  } else {
    search();
  }
  endResetModel();
}

bool SearchProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid()) return false;
  if (search_.keepsAll()) return true;
  if (!search_.isFolded()) fold();
  return search_.keeps(sourceRow);
}
