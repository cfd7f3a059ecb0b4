/*
 * Builds every control once and switches between the desktop and mobile sets through visibility in
 * setWidthClass, with no rebuilding. Each action has a wide button and a square mobile twin, and
 * both of a pair are wired to the same handler. The search callback runs on each edit the user
 * makes, booking goes through the stored onAdd_ callback, and the back arrow stays hidden until
 * setBackAction supplies a callback.
 */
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
#include "widgets/glass_search_bar.h"
#include "widgets/header_buttons.h"

namespace {

const QColor kRed(0xEF, 0x44, 0x44);
const ui::ThemeColor kWhite = ui::fixedColor(Qt::white);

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
  // Hidden from the start; setBackAction alone decides whether it shows.
  back_ = new ui::IconButton("arrow_back", {}, 24, 44, this);
  back_->setObjectName("backButton");
  back_->setToolTip("Back");
  back_->hide();
  connect(back_, &ui::InkWell::clicked, this, [this] {
    // Callbacks may be empty, so each is tested before it is called.
    if (onBack_) onBack_();
  });
  titleRow->addWidget(back_, 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(4);
  caption_ = new ui::TextLabel("APPOINTMENTS", {12, QFont::Bold, 1.5}, ui::primaryTextColor(), this);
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
    row->addWidget(new ui::TextLabel("Manage Availability", {15, QFont::DemiBold}, ui::tintTextColor(kRed), manage_));
  }
  titleRow->addWidget(manage_, 0, Qt::AlignVCenter);
  book_ = header_buttons::primaryPill("bookAppointmentButton", "add_task", "Book Appointment", this);
  titleRow->addWidget(book_, 0, Qt::AlignVCenter);
  column->addLayout(titleRow);

  auto* searchRow = new QHBoxLayout();
  searchRow->setSpacing(12);
  // buildSearchBar sets search_, which setWidthClass reads at the end of the constructor, so the
  // bar must be built before that call.
  searchRow->addWidget(buildSearchBar(), 1);
  mobileBlock_ =
      header_buttons::square("mobileAvailabilityButton", "block", 24, ui::fixedColor(ui::withAlpha(kRed, 0.1)),
                             ui::fixedColor(kRed), ui::fixedColor(kRed), this);
  searchRow->addWidget(mobileBlock_);
  mobileAdd_ = header_buttons::square("mobileBookButton", "add", 24, ui::primaryColor(), kWhite,
                                      ui::mainButtonTextColor(), this);
  searchRow->addWidget(mobileAdd_);
  filters_ = header_buttons::filtersChip(this);
  searchRow->addWidget(filters_);
  column->addLayout(searchRow);

  // The availability dialog opens directly; booking goes through the page.
  for (ui::InkWell* b : {manage_, mobileBlock_}) {
    // Both availability buttons open the dialog with the header as the place it opens over.
    connect(b, &ui::InkWell::clicked, this, [this] { AdminAvailabilityDialog::open(this); });
  }
  for (ui::InkWell* b : {book_, mobileAdd_}) {
    connect(b, &ui::InkWell::clicked, this, [this] {
      if (onAdd_) onAdd_();
    });
  }
  // The header starts in its desktop arrangement, with the mobile squares hidden, until the page
  // passes its real width class.
  setWidthClass(Responsive::WidthClass::Desktop);
}

void AppointmentsHeader::setBackAction(std::function<void()> onBack) {
  onBack_ = std::move(onBack);
  // Passing an empty function hides the arrow again.
  back_->setVisible(bool(onBack_));
}

void AppointmentsHeader::setWidthClass(Responsive::WidthClass widthClass) {
  mobile_ = widthClass == Responsive::WidthClass::Mobile;
  caption_->setVisible(!mobile_);
  // Only the size changes between widths; weight and spacing stay the same.
  title_->setTextStyle({mobile_ ? 24.0 : 30.0, QFont::Bold, -0.5});
  manage_->setVisible(!mobile_);
  book_->setVisible(!mobile_);
  // The Filters pill shows on desktop only and has no click handler here.
  filters_->setVisible(!mobile_);
  mobileBlock_->setVisible(mobile_);
  mobileAdd_->setVisible(mobile_);
  search_->setPlaceholderText(mobile_ ? "Search..." : "Search appointments...");
}

QWidget* AppointmentsHeader::buildSearchBar() {
  auto* bar = new GlassSearchBar({}, this);
  search_ = bar->field();
  // textEdited fires only for the user's own edits, so setting the field's text in code does not
  // trigger a search.
  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (onSearch_) onSearch_(text);
  });
  return bar;
}
