/*
 * Lists the invoices as cards: InvoiceCardDelegate paints each row of the given model. The view is
 * given a row step of card height plus gap, plus the gap itself.
 */
#include "screens/billing/layouts/invoices_list_mobile.h"

#include <QVBoxLayout>

#include "screens/billing/widgets/invoice_card_delegate.h"
#include "screens/billing/widgets/invoice_list_view.h"
#include "ui/theme_binding.h"

InvoicesListMobile::InvoicesListMobile(QAbstractItemModel* invoices, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new InvoiceListView(InvoiceCardDelegate::kCardHeight + InvoiceCardDelegate::kGap, InvoiceCardDelegate::kGap,
                              this);
  view_->setObjectName("invoiceCards");
  view_->setItemDelegate(new InvoiceCardDelegate(view_));
  view_->setModel(invoices);
  column->addWidget(view_);
  // Repaints the viewport on a theme change so the delegate draws with the new colours.
  ui::bindTheme(view_, [this](const ui::ThemeData&) { view_->viewport()->update(); });
}
