/*
 * Builds the Recent Appointments card. The header holds an icon, the title, a count pill at
 * desktop width and a View All link. Below it sit three bodies, a spinner, an empty notice and the
 * list, and exactly one of them is visible. showRecent runs once in the constructor and again on
 * each change of the appointment holder. It trims the bookings with recent_appointments::recentOf,
 * grows or shrinks the row widgets at the end only, refills the rows in order and chooses the body
 * to show. At desktop width a caption strip, stretched by RecentAppointmentItem::kColumnStretch,
 * heads the rows so each caption lines up with its cells.
 */
#include "screens/dashboard/widgets/transactions_section.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/dashboard/recent_appointments.h"
#include "core/providers/appointment_provider.h"
#include "core/services/ad_service.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/dashboard/widgets/recent_appointment_item.h"
#include "screens/dashboard/widgets/stat_card.h"
#include "state/state_container.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/progress_indicator.h"
#include "ui/text_label.h"

namespace {

// Returns a colour that follows the theme's onSurface at the given opacity, so the empty-state
// icon stays faint in both themes.
ui::ThemeColor faintTransactions(qreal opacity) {
  return [opacity](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, opacity); };
}

QWidget* captionStrip(QWidget* parent) {
  auto* strip = new ui::Card(parent);
  strip->setObjectName("recentCaptions");
  strip->setCornerRadius(12);
  strip->setFill(ui::primaryAt(0.06));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(0);
  // There are six captions, one for each entry of kColumnStretch. Both must keep the same count
  // and order as a row's cells, or the columns drift apart.
  const char* captions[6] = {"APPT ID", "PATIENT NAME", "TREATMENT", "STATUS", "DATE", "ACTION"};
  for (int i = 0; i < 6; ++i) {
    auto* label = new ui::TextLabel(captions[i], {11, QFont::Bold, 1.2}, ui::mutedTextColor(), strip);
    // With the Ignored width, the stretch factors alone decide the column widths, not the length
    // of each caption.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Only the last column, ACTION, is right-aligned.
    if (i == 5) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label, RecentAppointmentItem::kColumnStretch[i]);
  }
  return strip;
}

}  // namespace

TransactionsSection::TransactionsSection(bool desktop, Navigate onNavigate, QWidget* parent)
    : QWidget(parent), desktop_(desktop), onNavigate_(std::move(onNavigate)) {
  setObjectName("transactionsSection");
  const bool compact = !desktop;
  auto* card = new ui::Card(this);
  card->setCornerRadius(24);
  card->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  card->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); }, 1);
  card->setShadow([](const ui::ThemeData& t) { return QColor(0, 0, 0, t.isDark() ? 60 : 14); }, StatCard::kShadowRoom,
                  {0, 3});
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);

  auto* column = new QVBoxLayout(card);
  // Compact cards get 18px of inner padding instead of 28, and below a smaller icon box (36
  // against 42) and a smaller title.
  const int inner = compact ? 18 : 28;
  column->setContentsMargins(inner, inner, inner, inner);
  column->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setSpacing(12);
  const int square = compact ? 36 : 42;
  auto* iconBox = new ui::Card(card);
  iconBox->setCornerRadius(square / 4.0);
  iconBox->setGradient(ui::primaryAt(0.15), ui::skyAt(0.15));
  iconBox->setFixedSize(square, square);
  auto* iconLayout = new QHBoxLayout(iconBox);
  iconLayout->setContentsMargins(0, 0, 0, 0);
  iconLayout->addWidget(new ui::IconView("calendar_month", compact ? 18 : 22, ui::primaryAt(1.0), iconBox), 0,
                        Qt::AlignCenter);
  header->addWidget(iconBox);
  auto* title = new ui::ElidedLabel("Recent Appointments", {compact ? 16.0 : 18.0, QFont::Bold}, {}, card);
  title->setObjectName("recentTitle");
  // The Maximum policy with stretch 1 lets the title take spare room up to its own width and elide
  // when space runs short.
  title->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  header->addWidget(title, 1);
  if (desktop_) {
    auto* pill = new ui::Card(card);
    pill->setObjectName("recentCount");
    pill->setCornerRadius(10);
    pill->setFill(ui::skyAt(0.12));
    auto* pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(10, 3, 10, 3);
    countLabel_ = new ui::TextLabel({}, {11.5, QFont::Bold}, ui::skyTextColor(), pill);
    pillRow->addWidget(countLabel_);
    countPill_ = pill;
    header->addWidget(pill, 0, Qt::AlignVCenter);
  }
  header->addStretch(0);
  auto* viewAll = new ui::InkWell(card);
  viewAll->setObjectName("viewAll");
  viewAll->setCornerRadius(8);
  viewAll->setInkColor(ui::primaryAt(1.0));
  auto* viewAllRow = new QHBoxLayout(viewAll);
  viewAllRow->setContentsMargins(10, 6, 10, 6);
  viewAllRow->setSpacing(4);
  viewAllRow->addWidget(new ui::TextLabel("View All", {14, QFont::DemiBold}, ui::primaryTextColor(), viewAll));
  viewAllRow->addWidget(new ui::IconView("arrow_forward", 16, ui::primaryIconColor(), viewAll));
  connect(viewAll, &ui::InkWell::clicked, this, [this] {
    // The link passes index 2 to the navigate callback. Without a callback a click does nothing.
    if (onNavigate_) onNavigate_(2);
  });
  viewAll_ = viewAll;
  header->addWidget(viewAll);
  column->addLayout(header);
  column->addSpacing(compact ? 16 : 22);

  auto* progressBox = new QWidget(card);
  auto* progressLayout = new QHBoxLayout(progressBox);
  progressLayout->setContentsMargins(0, 24, 0, 24);
  progressLayout->addWidget(new ui::CircularProgressIndicator(progressBox), 0, Qt::AlignCenter);
  progress_ = progressBox;
  column->addWidget(progressBox);

  empty_ = new QWidget(card);
  empty_->setObjectName("noRecentAppointments");
  auto* emptyLayout = new QVBoxLayout(empty_);
  emptyLayout->setContentsMargins(0, 24, 0, 24);
  emptyLayout->setSpacing(8);
  emptyLayout->addWidget(new ui::IconView("event_busy", 40, faintTransactions(0.3), empty_), 0, Qt::AlignHCenter);
  emptyLayout->addWidget(new ui::TextLabel("No recent appointments recorded", {13}, ui::mutedTextColor(), empty_), 0,
                         Qt::AlignHCenter);
  column->addWidget(empty_);

  list_ = new QWidget(card);
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  if (desktop_) {
    listLayout->addWidget(captionStrip(list_));
    listLayout->addSpacing(4);
  }
  auto* rowsBox = new QWidget(list_);
  rows_ = new QVBoxLayout(rowsBox);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(desktop_ ? 0 : 10);
  listLayout->addWidget(rowsBox);
  column->addWidget(list_);

  // The watch covers later changes only, so the holder's current state is shown once right after
  // it.
  const AppointmentNotifier& holder = state::watch(
      this, appointmentProvider, [this](const AppointmentState& s) { showRecent(s.appointments, s.isLoading); });
  showRecent(holder.state().appointments, holder.state().isLoading);
}

// The QPointer lets the deferred callback see whether the context widget was destroyed before the
// ad hook finished. The appointment is captured by copy, so it stays valid however long the hook
// takes.
void TransactionsSection::_openAppointment(QWidget* context, const Appointment& appointment) {
  QPointer<QWidget> place(context);
  AdService::triggerWindowsAd([place, appointment] {
    if (place) AppointmentDetailsDialog::open(place, appointment);
  });
}

// items_ holds QPointers. A row deleted elsewhere reads as null and is left out of the result.
std::vector<RecentAppointmentItem*> TransactionsSection::items() const {
  std::vector<RecentAppointmentItem*> shown;
  for (const auto& item : items_) {
    if (item) shown.push_back(item);
  }
  return shown;
}

void TransactionsSection::showRecent(const std::vector<Appointment>& appointments, bool isLoading) {
  // Only the bookings that recentOf returns are shown. count is the number of rows after this
  // pass.
  const std::vector<Appointment> recent = recent_appointments::recentOf(appointments);
  const int count = int(recent.size());
  // Rows are added or dropped at the end only; the rest are refilled in place.
  while (int(items_.size()) > count) {
    delete items_.back();
    items_.pop_back();
    // Dividers are kept at one fewer than rows, so each row removed while others remain takes one
    // divider with it. For example, trimming 6 rows with 5 dividers down to 4 rows leaves 3
    // dividers.
    if (!dividers_.empty() && dividers_.size() >= items_.size() && !items_.empty()) {
      delete dividers_.back();
      dividers_.pop_back();
    }
  }
  // Once no row is left, any divider still held is deleted as well.
  if (items_.empty()) {
    for (const auto& divider : dividers_) delete divider;
    dividers_.clear();
  }
  while (int(items_.size()) < count) {
    // Hairline dividers sit between table rows.
    if (desktop_ && !items_.empty()) {
      // The first row gets no divider, and compact cards never get one; they rely on the 10px
      // spacing of rows_ instead. Adding the divider to rows_ reparents it to the rows box.
      auto* divider = new ui::Card(this);
      divider->setObjectName("recentDivider");
      divider->setCornerRadius(0);
      divider->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.4); });
      divider->setFixedHeight(1);
      rows_->addWidget(divider);
      dividers_.push_back(divider);
    }
    auto* item = new RecentAppointmentItem(
        desktop_ ? RecentAppointmentItem::Look::TableRow : RecentAppointmentItem::Look::CompactCard, this);
    // The click handler holds a QPointer, so a row deleted by a later trim is never read. It opens
    // whatever booking the row holds at click time, not the one it held when it was created.
    QPointer<RecentAppointmentItem> guard(item);
    connect(item, &ui::InkWell::clicked, this, [this, guard] {
      if (guard) _openAppointment(this, guard->appointment());
    });
    rows_->addWidget(item);
    items_.push_back(item);
  }
  // setAppointment runs for every shown row with a 1-based position. Row i gets recent[i] and
  // position i + 1.
  for (int i = 0; i < count; ++i) items_[size_t(i)]->setAppointment(i + 1, recent[size_t(i)]);

  if (countLabel_) {
    // For example, 4 rows read "4 Recent", and the pill hides when there are none.
    countLabel_->setText(QString::number(count) + QStringLiteral(" Recent"));
    countPill_->setVisible(count > 0);
  }
  // The spinner shows only while loading with nothing to list, and the empty notice only once
  // loading has ended with nothing. The list shows whenever there is a row, even while a reload is
  // running.
  progress_->setVisible(count == 0 && isLoading);
  empty_->setVisible(count == 0 && !isLoading);
  list_->setVisible(count > 0);
}
