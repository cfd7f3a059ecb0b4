#include "screens/appointments/widgets/appointments_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/appointments/widgets/admin_availability_dialog.h"
#include "ui/card.h"
#include "ui/chip.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

namespace {

constexpr int kSearchHeight = 54;
const QColor kRed(0xEF, 0x44, 0x44);
const ui::ThemeColor kWhite = ui::fixedColor(Qt::white);
const ui::ThemeColor kPrimary = [](const ui::ThemeData& t) { return t.colorScheme.primary; };

ui::InkWell* squareButton(const QString& name, const QString& icon, ui::ThemeColor fill, ui::ThemeColor ink,
                          ui::ThemeColor iconColor, QWidget* parent) {
  auto* button = new ui::InkWell(parent);
  button->setObjectName(name);
  button->setCornerRadius(16);
  button->setFill(std::move(fill));
  button->setInkColor(std::move(ink));
  button->setFixedSize(kSearchHeight, kSearchHeight);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new ui::IconView(icon, 24, std::move(iconColor), button), 0, Qt::AlignCenter);
  return button;
}

}  // namespace

AppointmentsHeader::AppointmentsHeader(std::function<void(const QString&)> onSearch, std::function<void()> onAdd,
                                       QWidget* parent)
    : QWidget(parent), onSearch_(std::move(onSearch)), onAdd_(std::move(onAdd)) {
  setObjectName("appointmentsHeader");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(24);

  auto* titleRow = new QHBoxLayout();
  titleRow->setSpacing(12);
  back_ = new ui::IconButton("arrow_back", {}, 24, 44, this);
  back_->setObjectName("backButton");
  back_->setToolTip("Back");
  back_->hide();
  connect(back_, &ui::InkWell::clicked, this, [this] {
    if (onBack_) onBack_();
  });
  titleRow->addWidget(back_, 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  caption_ = new ui::TextLabel("APPOINTMENTS", {12, QFont::Bold, 1.5}, kPrimary, this);
  titles->addWidget(caption_);
  title_ = new ui::TextLabel("Scheduling", {30, QFont::Bold, -0.5}, {}, this);
  titles->addWidget(title_);
  titleRow->addLayout(titles, 1);

  manage_ = new ui::InkWell(this);
  manage_->setObjectName("manageAvailabilityButton");
  manage_->setCornerRadius(14);
  manage_->setBorder(ui::withAlpha(kRed, 0.6), 1.5);
  manage_->setInkColor(kRed);
  manage_->setFixedHeight(48);
  {
    auto* row = new QHBoxLayout(manage_);
    row->setContentsMargins(18, 0, 20, 0);
    row->setSpacing(8);
    row->addWidget(new ui::IconView("block", 20, ui::fixedColor(kRed), manage_));
    row->addWidget(new ui::TextLabel("Manage Availability", {15, QFont::DemiBold}, ui::fixedColor(kRed), manage_));
  }
  titleRow->addWidget(manage_, 0, Qt::AlignVCenter);
  book_ = new ui::InkWell(this);
  book_->setObjectName("bookAppointmentButton");
  book_->setCornerRadius(14);
  book_->setFill(kPrimary);
  book_->setInkColor(kWhite);
  book_->setFixedHeight(48);
  {
    auto* row = new QHBoxLayout(book_);
    row->setContentsMargins(20, 0, 24, 0);
    row->setSpacing(8);
    row->addWidget(new ui::IconView("add_task", 20, kWhite, book_));
    row->addWidget(new ui::TextLabel("Book Appointment", {15, QFont::DemiBold}, kWhite, book_));
  }
  titleRow->addWidget(book_, 0, Qt::AlignVCenter);
  column->addLayout(titleRow);

  auto* searchRow = new QHBoxLayout();
  searchRow->setSpacing(12);
  searchRow->addWidget(buildSearchBar(), 1);
  mobileBlock_ = squareButton("mobileAvailabilityButton", "block", ui::fixedColor(ui::withAlpha(kRed, 0.1)),
                              ui::fixedColor(kRed), ui::fixedColor(kRed), this);
  searchRow->addWidget(mobileBlock_);
  mobileAdd_ = squareButton("mobileBookButton", "add", kPrimary, kWhite, kWhite, this);
  searchRow->addWidget(mobileAdd_);
  filters_ = new ui::Chip("Filters", "tune", this);
  filters_->setObjectName("filtersChip");
  filters_->setInteractive(false);
  filters_->setCornerRadius(16);
  filters_->setPadding({20, 0, 20, 0});
  filters_->setFixedHeight(kSearchHeight);
  searchRow->addWidget(filters_);
  column->addLayout(searchRow);

  // The availability dialog opens directly; booking goes through the page.
  for (ui::InkWell* b : {manage_, mobileBlock_}) {
    connect(b, &ui::InkWell::clicked, this, [this] { AdminAvailabilityDialog::open(this); });
  }
  for (ui::InkWell* b : {book_, mobileAdd_}) {
    connect(b, &ui::InkWell::clicked, this, [this] {
      if (onAdd_) onAdd_();
    });
  }
  setWidthClass(Responsive::WidthClass::Desktop);
}

void AppointmentsHeader::setBackAction(std::function<void()> onBack) {
  onBack_ = std::move(onBack);
  back_->setVisible(bool(onBack_));
}

void AppointmentsHeader::setWidthClass(Responsive::WidthClass widthClass) {
  mobile_ = widthClass == Responsive::WidthClass::Mobile;
  caption_->setVisible(!mobile_);
  title_->setTextStyle({mobile_ ? 24.0 : 30.0, QFont::Bold, -0.5});
  manage_->setVisible(!mobile_);
  book_->setVisible(!mobile_);
  filters_->setVisible(!mobile_);
  mobileBlock_->setVisible(mobile_);
  mobileAdd_->setVisible(mobile_);
  search_->setPlaceholderText(mobile_ ? "Search..." : "Search appointments...");
}

QWidget* AppointmentsHeader::buildSearchBar() {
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
