// The invoices at desktop width: the shared table card with one row per invoice.
#pragma once

#include "widgets/table_card.h"

class QAbstractItemModel;
class InvoiceListView;

class InvoicesTableDesktop : public TableCard {
  Q_OBJECT
 public:
  // `invoices`: the filtered list (rows of an InvoiceTableModel or a proxy of it).
  explicit InvoicesTableDesktop(QAbstractItemModel* invoices, QWidget* parent = nullptr);

  InvoiceListView* view() const { return view_; }

 private:
  InvoiceListView* view_;
};
