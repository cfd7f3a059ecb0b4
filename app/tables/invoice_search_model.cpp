/*
 * Supplies the search proxy with the text of each of three invoice fields for a source row, read
 * from the invoice table model set as its source.
 */
#include "tables/invoice_search_model.h"

#include "tables/invoice_table_model.h"

InvoiceSearchModel::InvoiceSearchModel(QObject* parent) : SearchProxyModel(3, parent) {}

void InvoiceSearchModel::setSourceModel(QAbstractItemModel* source) {
  // For a source of any other type the cast gives null, and every searched text is then empty.
  invoices_ = qobject_cast<InvoiceTableModel*>(source);
  SearchProxyModel::setSourceModel(source);
}

QString InvoiceSearchModel::searchedText(int sourceRow, int field) const {
  if (!invoices_) return {};
  const Invoice& invoice = invoices_->invoiceAt(sourceRow);
  switch (field) {
    case 0: return invoice.patientName();
    case 1: return invoice.id();
    default: return invoice.treatmentName();
  }
}
