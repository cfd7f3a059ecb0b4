#include "screens/billing/widgets/billing_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/chip.h"
#include "ui/ink_well.h"
#include "widgets/glass_search_bar.h"
#include "widgets/header_buttons.h"
#include "widgets/standard_page_header.h"

namespace {

const ui::ThemeColor kBillingHeaderWhite = ui::fixedColor(Qt::white);

}  // namespace

BillingHeader::BillingHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd,
                             QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)), onAdd_(std::move(onAdd)) {
  setObjectName("billingHeader");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(32);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(16);
  titleRow->addWidget(new StandardPageHeader("Financials", "Management", this), 1);
  addButton_ = _buildAddButton();
  titleRow->addWidget(addButton_, 0, Qt::AlignVCenter);
  column->addLayout(titleRow);

  auto* searchRow = new QHBoxLayout();
  searchRow->setSpacing(16);
  searchRow->addWidget(_buildGlassSearchBar(), 1);
  mobileAddButton_ = _buildMobileAddButton();
  searchRow->addWidget(mobileAddButton_);
  filters_ = header_buttons::filtersChip(this);
  searchRow->addWidget(filters_);
  column->addLayout(searchRow);
  setWidthClass(Responsive::WidthClass::Mobile);
}

void BillingHeader::setWidthClass(Responsive::WidthClass widthClass) {
  const bool mobile = widthClass == Responsive::WidthClass::Mobile;
  addButton_->setVisible(!mobile);
  filters_->setVisible(!mobile);
  mobileAddButton_->setVisible(mobile);
}

QWidget* BillingHeader::_buildAddButton() {
  ui::InkWell* button = header_buttons::primaryPill("addInvoiceButton", "add", "Create Invoice", this);
  connect(button, &ui::InkWell::clicked, this, [this] {
    if (onAdd_) onAdd_();
  });
  return button;
}

QWidget* BillingHeader::_buildGlassSearchBar() {
  auto* bar = new GlassSearchBar("Search by Patient or Invoice ID...", this);
  search_ = bar->field();
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onSearch_) onSearch_(text);
  });
  return bar;
}

QWidget* BillingHeader::_buildMobileAddButton() {
  ui::InkWell* button = header_buttons::square("mobileAddButton", "add", 26, ui::primaryColor(), kBillingHeaderWhite, kBillingHeaderWhite, this);
  connect(button, &ui::InkWell::clicked, this, [this] {
    if (onAdd_) onAdd_();
  });
  return button;
}
