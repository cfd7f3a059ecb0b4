/*
 * Puts invoice rows into the shared table card. The column weights and inset come from
 * InvoiceRowDelegate, so the header labels line up with the cells the delegate paints. Rows are
 * kRowHeight tall with no gap.
 */
#include "screens/billing/layouts/invoices_table_desktop.h"

#include "screens/billing/widgets/invoice_list_view.h"
#include "screens/billing/widgets/invoice_row_delegate.h"
#include "ui/theme_binding.h"

InvoicesTableDesktop::InvoicesTableDesktop(QAbstractItemModel* invoices, QWidget* parent)
    : TableCard("invoicesTable", {"Invoice ID", "Patient", "Treatment", "Amount", "Status", "Date"},
                InvoiceRowDelegate::kColumnWeights, InvoiceRowDelegate::kInset, parent) {
  view_ = new InvoiceListView(InvoiceRowDelegate::kRowHeight, 0, this);
  view_->setObjectName("invoiceRows");
  view_->setItemDelegate(new InvoiceRowDelegate(view_));
  view_->setModel(invoices);
  setRows(view_);
  // Repaints the rows on a theme change, since the delegate paints them with theme colours.
  ui::bindTheme(view_, [this](const ui::ThemeData&) { view_->viewport()->update(); });
}
