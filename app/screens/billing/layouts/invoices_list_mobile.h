// The invoices below desktop width: one card per invoice, in order, 16 apart.
#pragma once

#include <QWidget>

class QAbstractItemModel;
class InvoiceListView;

class InvoicesListMobile : public QWidget {
  Q_OBJECT
 public:
  // `invoices`: the filtered list (rows of an InvoiceTableModel or a proxy of it).
  explicit InvoicesListMobile(QAbstractItemModel* invoices, QWidget* parent = nullptr);

  InvoiceListView* view() const { return view_; }

 private:
  InvoiceListView* view_;
};
