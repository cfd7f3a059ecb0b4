#include "screens/billing/widgets/billing_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/card.h"
#include "ui/chip.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"
#include "widgets/standard_page_header.h"

namespace {

constexpr int kSearchHeight = 54;
const ui::ThemeColor kWhite = ui::fixedColor(Qt::white);
const ui::ThemeColor kPrimary = [](const ui::ThemeData& t) { return t.colorScheme.primary; };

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
  filters_ = new ui::Chip("Filters", "tune", this);
  filters_->setObjectName("filtersChip");
  filters_->setInteractive(false);
  filters_->setCornerRadius(16);
  filters_->setPadding({20, 0, 20, 0});
  filters_->setFixedHeight(kSearchHeight);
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
  auto* button = new ui::InkWell(this);
  button->setObjectName("addInvoiceButton");
  button->setCornerRadius(14);
  button->setFill(kPrimary);
  button->setInkColor(kWhite);
  button->setFixedHeight(48);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(20, 0, 24, 0);
  row->setSpacing(8);
  row->addWidget(new ui::IconView("add", 20, kWhite, button));
  row->addWidget(new ui::TextLabel("Create Invoice", {15, QFont::DemiBold}, kWhite, button));
  connect(button, &ui::InkWell::clicked, this, [this] {
    if (onAdd_) onAdd_();
  });
  return button;
}

QWidget* BillingHeader::_buildGlassSearchBar() {
  auto* bar = new ui::Card(this);
  bar->setObjectName("searchBar");
  bar->setCornerRadius(16);
  bar->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLowest; });
  bar->setFixedHeight(kSearchHeight);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(18, 0, 18, 0);
  row->setSpacing(12);
  row->addWidget(new ui::IconView("search", 22, [](const ui::ThemeData& t) {
    return ui::withAlpha(t.colorScheme.onSurface, 0.5);
  }, bar));
  search_ = new QLineEdit(bar);
  search_->setObjectName("searchField");
  search_->setFrame(false);
  search_->setPlaceholderText("Search by Patient or Invoice ID...");
  search_->setFont(ui::fontFor({15}));
  row->addWidget(search_, 1);
  ui::bindTheme(search_, [this](const ui::ThemeData& t) {
    const ui::ColorScheme& c = t.colorScheme;
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; }")
                               .arg(c.onSurface.name(QColor::HexArgb)));
    QPalette palette = search_->palette();
    palette.setColor(QPalette::PlaceholderText, ui::withAlpha(c.onSurface, 0.45));
    search_->setPalette(palette);
  });
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onSearch_) onSearch_(text);
  });
  return bar;
}

QWidget* BillingHeader::_buildMobileAddButton() {
  auto* button = new ui::InkWell(this);
  button->setObjectName("mobileAddButton");
  button->setCornerRadius(16);
  button->setFill(kPrimary);
  button->setInkColor(kWhite);
  button->setFixedSize(kSearchHeight, kSearchHeight);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new ui::IconView("add", 26, kWhite, button), 0, Qt::AlignCenter);
  connect(button, &ui::InkWell::clicked, this, [this] {
    if (onAdd_) onAdd_();
  });
  return button;
}
