// The rows of a list's item model that pass its page's search
// (IncrementalSearch), in the model's order. A subclass names the searched
// texts of a row; they are lowered once per list, when a query first needs them.
#pragma once

#include <QList>
#include <QSortFilterProxyModel>

#include "tables/incremental_search.h"

class SearchProxyModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  void setSourceModel(QAbstractItemModel* source) override;
  // The query as typed; kept lower-cased, not trimmed. Refilters only on a change.
  void setQuery(const QString& query);
  QString loweredQuery() const { return search_.loweredQuery(); }

 protected:
  SearchProxyModel(int fields, QObject* parent);
  // Text `field` (0 to fields - 1) of the source row searched in.
  virtual QString searchedText(int sourceRow, int field) const = 0;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  void fold() const;
  void search() const;

  QString query_;
  // Folded lazily, also from filterAcceptsRow while the source changes.
  mutable IncrementalSearch search_;
  QList<QMetaObject::Connection> sourceWatch_;
};
