#include "tables/invoice_search_model.h"

#include "tables/invoice_table_model.h"

InvoiceSearchModel::InvoiceSearchModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
}

void InvoiceSearchModel::setSourceModel(QAbstractItemModel* source) {
  invoices_ = qobject_cast<InvoiceTableModel*>(source);
  QSortFilterProxyModel::setSourceModel(source);
}

void InvoiceSearchModel::setQuery(const QString& query) {
  const QString lowered = query.toLower();
  if (lowered == query_) return;
  query_ = lowered;
  invalidateFilter();
}

bool InvoiceSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid() || !invoices_) return false;
  return query_.isEmpty() || invoice_texts::passes(invoices_->searchKeysAt(sourceRow), query_);
}
