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
  // One reset rather than a removal or insertion per run of rows that
  // changed: a keystroke can change thousands of scattered rows.
  beginResetModel();
  query_ = lowered;
  asciiQuery_ = invoice_texts::isAscii(query_);
  endResetModel();
}

bool InvoiceSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid() || !invoices_) return false;
  return invoice_texts::passes(invoices_->invoiceAt(sourceRow), query_,
                               asciiQuery_ && invoices_->searchAsciiAt(sourceRow));
}
