// The invoices at desktop width: a rounded panel with a caption row, a
// divider and one row per invoice, as tall as its rows.
#pragma once

#include "ui/card.h"

class QAbstractItemModel;
class InvoiceListView;

class InvoicesTableDesktop : public ui::Card {
  Q_OBJECT
 public:
  // `invoices`: the filtered list (rows of an InvoiceTableModel or a proxy of it).
  explicit InvoicesTableDesktop(QAbstractItemModel* invoices, QWidget* parent = nullptr);

  InvoiceListView* view() const { return view_; }

 private:
  QWidget* _buildHeader();
  QWidget* _headerText(const QString& text, QWidget* parent);

  InvoiceListView* view_;
};
