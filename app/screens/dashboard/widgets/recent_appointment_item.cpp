/*
 * Shows one recent appointment either as a table row of six stretched cells or as a compact card,
 * chosen once in the constructor. Both looks create the id label, avatar, name, type, status badge
 * and date, but only the row creates a phone label, so setAppointment fills whichever widgets
 * exist. setAppointment skips the work when the list position and the whole booking are unchanged.
 * Otherwise it rewrites every field, taking the shown identifier from the position rather than
 * from the booking.
 */
#include "screens/dashboard/widgets/recent_appointment_item.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/dashboard/recent_appointments.h"
#include "screens/dashboard/widgets/appointment_avatar.h"
#include "screens/dashboard/widgets/status_badge.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace {

// Gives the theme's on-surface colour at the given opacity, read again on each theme change.
ui::ThemeColor faint(qreal opacity) {
  return [opacity](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, opacity); };
}

// The displayed identifier in a sky-blue pill.
ui::Card* idPill(QWidget* parent, ui::TextLabel** label) {
  // The label goes back through the out-parameter so both looks share id_.
  auto* pill = new ui::Card(parent);
  pill->setObjectName("recentId");
  pill->setCornerRadius(8);
  pill->setFill(ui::skyAt(0.12));
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(8, 4, 8, 4);
  *label = new ui::TextLabel({}, {11.5, QFont::Bold}, ui::skyTextColor(), pill);
  row->addWidget(*label);
  return pill;
}

// A cell of the table row, as wide as its column's share.
QHBoxLayout* cell(QHBoxLayout* row, QWidget* parent, int stretch) {
  auto* box = new QWidget(parent);
  // Ignored width makes the cell exactly its stretch share whatever its text, so the columns line
  // up from row to row.
  box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(box);
  // The 8 px right margin is the gap between columns.
  layout->setContentsMargins(0, 0, 8, 0);
  layout->setSpacing(8);
  row->addWidget(box, stretch);
  return layout;
}

// Comparing the JSON as well catches an edited booking that kept its id.
bool sameBooking(const Appointment& a, const Appointment& b) { return a.id() == b.id() && a.toJson() == b.toJson(); }

}  // namespace

RecentAppointmentItem::RecentAppointmentItem(Look look, QWidget* parent) : ui::InkWell(parent), look_(look) {
  setObjectName(look == Look::TableRow ? "recentRow" : "recentCard");
  if (look == Look::TableRow) {
    buildRow();
  } else {
    buildCard();
  }
}

void RecentAppointmentItem::buildRow() {
  setCornerRadius(12);
  setInkColor(ui::primaryAt(1.0));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(0);

  // The cells follow kColumnStretch in order: id, patient, treatment, status, date, action.
  QHBoxLayout* idCell = cell(row, this, kColumnStretch[0]);
  idCell->addWidget(idPill(this, &id_));
  idCell->addStretch(1);

  QHBoxLayout* patient = cell(row, this, kColumnStretch[1]);
  avatar_ = new AppointmentAvatar(16, this);
  patient->addWidget(avatar_);
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  name_ = new ui::ElidedLabel({}, {14, QFont::DemiBold}, {}, this);
  names->addWidget(name_);
  phone_ = new ui::ElidedLabel({}, {12}, ui::mutedTextColor(), this);
  names->addWidget(phone_);
  patient->addLayout(names, 1);

  QHBoxLayout* treatment = cell(row, this, kColumnStretch[2]);
  treatment->addWidget(new ui::IconView("medical_services", 16, faint(0.5), this));
  type_ = new ui::ElidedLabel({}, {13.5}, faint(0.8), this);
  treatment->addWidget(type_, 1);

  QHBoxLayout* status = cell(row, this, kColumnStretch[3]);
  badge_ = new StatusBadge({}, this);
  status->addWidget(badge_);
  status->addStretch(1);

  QHBoxLayout* date = cell(row, this, kColumnStretch[4]);
  date->addWidget(new ui::IconView("calendar_today", 16, faint(0.5), this));
  date_ = new ui::ElidedLabel({}, {13.5}, faint(0.8), this);
  date->addWidget(date_, 1);

  QHBoxLayout* action = cell(row, this, kColumnStretch[5]);
  // The action cell drops the column gap so the arrow square meets the row's right padding.
  action->setContentsMargins(0, 0, 0, 0);
  action->addStretch(1);
  auto* square = new ui::Card(this);
  square->setCornerRadius(8);
  square->setFill(ui::primaryAt(0.1));
  square->setFixedSize(28, 28);
  auto* squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  squareLayout->addWidget(new ui::IconView("arrow_forward", 14, ui::primaryAt(1.0), square), 0, Qt::AlignCenter);
  action->addWidget(square);
}

void RecentAppointmentItem::buildCard() {
  setCornerRadius(16);
  setFill(ui::primaryAt(0.03));
  setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); }, 1);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 14, 14, 14);
  column->setSpacing(12);

  auto* top = new QHBoxLayout();
  top->setSpacing(12);
  avatar_ = new AppointmentAvatar(17, this);
  top->addWidget(avatar_);
  auto* names = new QVBoxLayout();
  names->setSpacing(2);
  name_ = new ui::ElidedLabel({}, {14, QFont::DemiBold}, {}, this);
  names->addWidget(name_);
  // In the card, type_ sits under the name where the row shows the phone; phone_ stays null in
  // this look.
  type_ = new ui::ElidedLabel({}, {12}, ui::mutedTextColor(), this);
  names->addWidget(type_);
  top->addLayout(names, 1);
  badge_ = new StatusBadge({}, this);
  top->addWidget(badge_, 0, Qt::AlignVCenter);
  column->addLayout(top);

  auto* divider = new ui::Card(this);
  divider->setCornerRadius(0);
  divider->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.5); });
  divider->setFixedHeight(1);
  column->addWidget(divider);

  auto* bottom = new QHBoxLayout();
  bottom->setSpacing(6);
  bottom->addWidget(idPill(this, &id_));
  bottom->addStretch(1);
  bottom->addWidget(new ui::IconView("calendar_today", 14, faint(0.5), this));
  date_ = new ui::ElidedLabel({}, {12.5}, faint(0.7), this);
  // Maximum keeps the date at its text width, so the stretch before it pushes the date to the
  // right edge.
  date_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  bottom->addWidget(date_);
  column->addLayout(bottom);
}

void RecentAppointmentItem::setAppointment(int position, const Appointment& appointment) {
  // filled_ forces the first call through, even if position and booking would compare equal to the
  // defaults.
  if (filled_ && position == position_ && sameBooking(appointment, appointment_)) return;
  filled_ = true;
  position_ = position;
  appointment_ = appointment;
  // The identifier depends on the position, so a booking that moves in the list gets a new one
  // even when unchanged.
  id_->setText(recent_appointments::displayedId(position));
  avatar_->setPatient(recent_appointments::avatarLetter(appointment),
                      recent_appointments::avatarColor(appointment.patientName()));
  name_->setText(appointment.patientName());
  // Only the row look has a phone label.
  if (phone_) {
    const bool shown = recent_appointments::showsPhone(appointment.phoneNumber());
    phone_->setText(shown ? appointment.phoneNumber() : QString());
    // A number that showsPhone rejects is hidden rather than shown empty, so it takes no line
    // under the name.
    phone_->setVisible(shown);
  }
  type_->setText(appointment.type());
  badge_->setStatus(appointment.status());
  date_->setText(appointment.date());
}

QString RecentAppointmentItem::displayedId() const { return id_->text(); }

QString RecentAppointmentItem::patientName() const { return name_->text(); }

// isHidden rather than isVisible, so the answer holds even while the item itself is not on screen.
QString RecentAppointmentItem::phoneShown() const { return phone_ && !phone_->isHidden() ? phone_->text() : QString(); }
