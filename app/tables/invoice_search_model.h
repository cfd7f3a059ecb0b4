// The invoices that pass the billing page's search, in the holder's order:
// patient name, identifier or treatment name contains the lower-cased query.
#pragma once

#include <QSortFilterProxyModel>

class InvoiceTableModel;

class InvoiceSearchModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit InvoiceSearchModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;
  // The query as typed; kept lower-cased, not trimmed. Refilters only on a change.
  void setQuery(const QString& query);
  QString loweredQuery() const { return query_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  InvoiceTableModel* invoices_ = nullptr;
  QString query_;
  bool asciiQuery_ = true;
};
