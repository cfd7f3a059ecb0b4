// The invoices that pass the billing page's search, in the holder's order:
// patient name, identifier or treatment name contains the lower-cased query.
#pragma once

#include "tables/search_proxy_model.h"

class InvoiceTableModel;

class InvoiceSearchModel : public SearchProxyModel {
  Q_OBJECT
 public:
  explicit InvoiceSearchModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;

 protected:
  QString searchedText(int sourceRow, int field) const override;

 private:
  InvoiceTableModel* invoices_ = nullptr;
};
