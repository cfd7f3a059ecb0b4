/*
 * Shows the invoices held by the billing provider through two models. InvoiceTableModel holds the
 * full list, and InvoiceSearchModel filters it by the header's query; both list layouts read the
 * filtered model. On every resize or show, applyWidthClass decides which layout exists (cards or
 * table) and deletes the other. showList switches between that layout and the empty panel whenever
 * the filtered row count may have changed. Provider updates replace the model's invoices and then
 * call showList again.
 */
#include "screens/billing/billing_page.h"

#include <QVBoxLayout>

#include "core/providers/billing_provider.h"
#include "screens/billing/layouts/invoices_list_mobile.h"
#include "screens/billing/layouts/invoices_table_desktop.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/billing/widgets/billing_header.h"
#include "screens/billing/widgets/billing_summary_cards.h"
#include "state/state_container.h"
#include "tables/invoice_search_model.h"
#include "tables/invoice_table_model.h"
#include "ui/icon_view.h"
#include "ui/scroll_area.h"
#include "ui/text_label.h"
#include "widgets/list_page_shadow.h"
#include "widgets/overscroll_bounce.h"

BillingPage::BillingPage(QWidget* parent) : QWidget(parent) {
  setObjectName("billingPage");
  model_ = new InvoiceTableModel(this);
  search_ = new InvoiceSearchModel(this);
  // The filter wraps the source before any view exists, so both layouts only ever see filtered
  // rows.
  search_->setSourceModel(model_);

  auto* content = new QWidget();
  column_ = new QVBoxLayout(content);
  column_->setSpacing(0);
  header_ = new BillingHeader([this](const QString& query) { _onSearch(query); }, [this] { _onAdd(); }, content);
  column_->addWidget(header_);
  // The header's search field keeps the list pages' shadow room at the sides
  // and below it; the rest of the page stands in by as much.
  constexpr int room = kListPageShadowRoom;
  column_->addSpacing(40 - room);
  summary_ = new BillingSummaryCards(content);
  summary_->setContentsMargins(room, 0, room, 0);
  column_->addWidget(summary_);
  column_->addSpacing(48);
  auto* caption = new ui::TextLabel("Recent Transactions", {20, QFont::Bold}, {}, content);
  caption->setContentsMargins(room, 0, room, 0);
  column_->addWidget(caption);
  column_->addSpacing(24);
  listSlot_ = new QWidget(content);
  slotLayout_ = new QVBoxLayout(listSlot_);
  slotLayout_->setContentsMargins(room, 0, room, 0);
  // The empty panel stays in the slot for good; lists are added after it and come and go.
  empty_ = buildEmptyPanel();
  slotLayout_->addWidget(empty_);
  column_->addWidget(listSlot_);
  column_->addSpacing(40);
  column_->addStretch(1);

  scroll_ = new ui::ScrollArea(content, this);
  scroll_->setObjectName("billingScroll");
  OverscrollBounce::attach(scroll_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // The callback handles later provider changes, so the current invoices are loaded once here
  // directly.
  const BillingNotifier& holder = state::watch(this, billingProvider, [this](const BillingState& s) {
    model_->setInvoices(s.invoices);
    showList();
  });
  model_->setInvoices(holder.state().invoices);
  // Any change to the filtered rows (a new query, a reset from the provider, inserts or removals)
  // re-checks whether the empty panel should show.
  connect(search_, &QAbstractItemModel::modelReset, this, &BillingPage::showList);
  connect(search_, &QAbstractItemModel::rowsInserted, this, &BillingPage::showList);
  connect(search_, &QAbstractItemModel::rowsRemoved, this, &BillingPage::showList);
  connect(search_, &QAbstractItemModel::layoutChanged, this, &BillingPage::showList);
  // Forced so a layout is built in the constructor, before the page has a real width.
  applyWidthClass(true);
}

QWidget* BillingPage::invoiceList() const {
  // isVisibleTo checks the panel's own flag relative to the slot, so the answer holds even while
  // the page itself is hidden.
  if (empty_->isVisibleTo(listSlot_)) return nullptr;
  // QPointer becomes null after its widget is deleted, so at most one of cards_ and table_ is
  // non-null here.
  if (cards_) return cards_;
  return table_;
}

void BillingPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidthClass(false);
}

void BillingPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyWidthClass(false);
}

void BillingPage::_onSearch(const QString& query) {
  _searchQuery = query;
  search_->setQuery(query);
  showList();
}

void BillingPage::_onAdd() { AddInvoiceDialog::open(this); }

void BillingPage::applyWidthClass(bool force) {
  const Responsive::WidthClass next = Responsive::classFor(Responsive::widthOf(this));
  // Nothing is rebuilt unless the width class changes; resizing within one class does no work.
  if (!force && classApplied_ && next == class_) return;
  class_ = next;
  classApplied_ = true;
  // Mobile uses a 16 margin and wider classes use 40. The sides lose kListPageShadowRoom because
  // each block adds that room back as its own inset.
  const int margin = class_ == Responsive::WidthClass::Mobile ? 16 : 40;
  const int sides = margin - kListPageShadowRoom;
  column_->setContentsMargins(sides, margin, sides, margin);
  header_->setWide(class_ != Responsive::WidthClass::Mobile);
  summary_->setWidthClass(class_);
  // Cards below desktop width, the table at it; the other one goes.
  const bool desktop = class_ == Responsive::WidthClass::Desktop;
  // Deleting through the QPointer clears it, so the checks below see null and build the layout
  // that fits.
  if (desktop && cards_) delete cards_;
  if (!desktop && table_) delete table_;
  if (desktop && !table_) {
    table_ = new InvoicesTableDesktop(search_, listSlot_);
    slotLayout_->addWidget(table_);
  }
  if (!desktop && !cards_) {
    cards_ = new InvoicesListMobile(search_, listSlot_);
    slotLayout_->addWidget(cards_);
  }
  // A newly built list starts visible; showList hides it again if the filter has no rows.
  showList();
}

void BillingPage::showList() {
  // This counts filtered rows, so a query that matches nothing shows "No invoices found" even when
  // invoices exist.
  const bool any = search_->rowCount() > 0;
  empty_->setVisible(!any);
  if (cards_) cards_->setVisible(any);
  if (table_) table_->setVisible(any);
}

QWidget* BillingPage::buildEmptyPanel() {
  auto* panel = new QWidget(listSlot_);
  panel->setObjectName("noInvoices");
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 40, 0, 40);
  column->setSpacing(16);
  const ui::ThemeColor faint = [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.2); };
  column->addWidget(new ui::IconView("receipt_long", 80, faint, panel), 0, Qt::AlignHCenter);
  column->addWidget(new ui::TextLabel(
                        "No invoices found", {16, QFont::Medium},
                        [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }, panel),
                    0, Qt::AlignHCenter);
  return panel;
}
