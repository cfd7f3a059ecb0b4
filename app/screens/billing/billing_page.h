// Page 5 of the main layout: the clinic's invoices as the billing holder keeps
// them, with a search, three summary cards, and cards or a table by width.
// Read-only; it starts no fetch itself.
#pragma once

#include <QPointer>
#include <QWidget>

#include "widgets/responsive.h"

class BillingHeader;
class BillingSummaryCards;
class InvoiceSearchModel;
class InvoiceTableModel;
class InvoicesListMobile;
class InvoicesTableDesktop;
class QVBoxLayout;

namespace ui {
class ScrollArea;
}

class BillingPage : public QWidget {
  Q_OBJECT
 public:
  explicit BillingPage(QWidget* parent = nullptr);

  const QString& searchQuery() const { return _searchQuery; }
  Responsive::WidthClass widthClass() const { return class_; }
  BillingHeader* header() const { return header_; }
  BillingSummaryCards* summaryCards() const { return summary_; }
  InvoiceSearchModel* shownInvoices() const { return search_; }
  // The list in place now: cards or table; null while "No invoices found" shows.
  QWidget* invoiceList() const;
  ui::ScrollArea* scrollArea() const { return scroll_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _onSearch(const QString& query);
  void _onAdd();
  void applyWidthClass(bool force);
  void showList();
  QWidget* buildEmptyPanel();

  QString _searchQuery;
  InvoiceTableModel* model_;
  InvoiceSearchModel* search_;
  ui::ScrollArea* scroll_;
  QVBoxLayout* column_;
  BillingHeader* header_;
  BillingSummaryCards* summary_;
  QWidget* listSlot_;
  QVBoxLayout* slotLayout_;
  QPointer<InvoicesListMobile> cards_;
  QPointer<InvoicesTableDesktop> table_;
  QWidget* empty_;
  Responsive::WidthClass class_ = Responsive::WidthClass::Mobile;
  bool classApplied_ = false;
};
