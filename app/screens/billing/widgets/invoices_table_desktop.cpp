/*
 * Stacks a caption row, a 1-pixel divider and an InvoiceListView of InvoiceRowDelegate rows inside
 * a rounded card. The captions use the delegate's kInset as margins and its kColumnWeights as
 * stretch factors, so they line up with the painted cells. The view gets the model as given and
 * fixes its own height to its rows, so the card's height follows the invoice count.
 */
#include "screens/billing/widgets/invoices_table_desktop.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/billing/widgets/invoice_list_view.h"
#include "screens/billing/widgets/invoice_row_delegate.h"
#include "ui/text_label.h"

namespace {

// One colour for both the card's border and the divider under the captions.
const ui::ThemeColor kDivider = [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.6); };

}  // namespace

InvoicesTableDesktop::InvoicesTableDesktop(QAbstractItemModel* invoices, QWidget* parent) : ui::Card(parent) {
  setObjectName("invoicesTable");
  setCornerRadius(24);
  setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  setBorder(kDivider, 1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(0);
  column->addWidget(_buildHeader());
  auto* divider = new ui::Card(this);
  divider->setCornerRadius(0);
  divider->setFill(kDivider);
  divider->setFixedHeight(1);
  column->addWidget(divider);
  // Gap 0: rows sit flush and are separated only by the lines the delegate draws.
  view_ = new InvoiceListView(InvoiceRowDelegate::kRowHeight, 0, this);
  view_->setObjectName("invoiceRows");
  view_->setItemDelegate(new InvoiceRowDelegate(view_));
  view_->setModel(invoices);
  column->addWidget(view_);
  // The delegate reads the theme while painting, so a theme change needs only a viewport repaint.
  ui::bindTheme(view_, [this](const ui::ThemeData&) { view_->viewport()->update(); });
}

QWidget* InvoicesTableDesktop::_buildHeader() {
  auto* header = new QWidget(this);
  header->setObjectName("invoicesTableHeader");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(InvoiceRowDelegate::kInset, 18, InvoiceRowDelegate::kInset, 18);
  row->setSpacing(0);
  const QString captions[] = {"Invoice ID", "Patient", "Treatment", "Amount", "Status", "Date"};
  for (size_t i = 0; i < std::size(captions); ++i) {
    // The weight becomes the label's stretch, giving captions the same proportions as the row
    // cells.
    row->addWidget(_headerText(captions[i], header), InvoiceRowDelegate::kColumnWeights[i]);
  }
  return header;
}

QWidget* InvoicesTableDesktop::_headerText(const QString& text, QWidget* parent) {
  auto* label = new ui::TextLabel(text, {12, QFont::DemiBold}, ui::fixedColor(QColor::fromRgba(0xFF9E9E9E)), parent);
  // Ignored width makes the caption's share depend only on stretch, not on the length of its text.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}
