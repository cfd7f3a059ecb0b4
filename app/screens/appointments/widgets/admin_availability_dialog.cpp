/*
 * Collects a doctor, a day, an optional slot and a reason, and sends them as one availability
 * block through the appointment holder. The constructor builds the form top to bottom and wires
 * each control to a field: the doctor picker sets _selectedDoctorId, the slot picker sets
 * _selectedTimeSlot, the date card opens a picker for _selectedDate, and the reason field feeds
 * _reasonController. The doctor list follows the appointment state, and "Confirm Block" gets a
 * handler only while a doctor is chosen. _confirm turns the fields into blockBody's JSON, awaits
 * the holder and reports the outcome in a snack bar.
 */
#include "screens/appointments/widgets/admin_availability_dialog.h"

#include <exception>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/models/clinic_settings_model.h"
#include "core/models/iso_date.h"
#include "core/providers/appointment_provider.h"
#include "core/schedule/doctor_choices.h"
#include "state/state_container.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/due_date_picker.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"
#include "widgets/responsive.h"

namespace {

const ui::ThemeColor kAdminAvailabilityLine = [](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; };

// Indexed by month minus one, so QDate's months 1 to 12 map to entries 0 to 11.
const char* const kAdminAvailabilityMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// _selectedDate starts at the current date and time; it only becomes midnight once a day is
// picked.
AdminAvailabilityDialog::AdminAvailabilityDialog(QWidget* parent)
    : FormDialogCard("availabilityDialog", kWidth, parent),
      _selectedDate(QDateTime::currentDateTime()),
      _reasonController(new ui::TextController(this)) {
  // On a mobile width the dialog's insets leave it the window less their margins.
  setHeightShare(kMaxHeightShare);
  header_ = dialogHeading({.icon = "block",
                           .title = "Availability Control",
                           .subtitle = "Block specific slots or days",
                           .subtitleColor = ui::mutedTextColor(),
                           .accent = ui::fixedColor(kBlockRed)},
                          "closeAvailabilityDialog", {24, 20, 16, 12});

  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(12);

  column->addWidget(_caption("SELECT DOCTOR"));
  doctorPicker_ = new FormDropdown("Select Doctor", body_);
  doctorPicker_->setObjectName("blockDoctorPicker");
  column->addWidget(doctorPicker_);

  column->addWidget(_caption("SELECT DATE"));
  dateCard_ = new ui::InkWell(body_);
  dateCard_->setObjectName("blockDateCard");
  dateCard_->setCornerRadius(12);
  dateCard_->setBorder(kAdminAvailabilityLine, 1);
  dateCard_->setMinimumHeight(CustomTextField::kFieldHeight);
  auto* dateRow = new QHBoxLayout(dateCard_);
  dateRow->setContentsMargins(16, 0, 16, 0);
  dateRow->setSpacing(12);
  dateText_ = new ui::TextLabel({}, {15, QFont::Medium}, {}, dateCard_);
  dateText_->setObjectName("blockDateText");
  dateRow->addWidget(dateText_, 1);
  dateRow->addWidget(new ui::IconView("calendar_today", 20, ui::primaryIconColor(), dateCard_));
  column->addWidget(dateCard_);
  dateText_->setText(dateText(_selectedDate));

  column->addWidget(_caption("TIME SLOT (OPTIONAL)"));
  slotPicker_ = new FormDropdown("Whole Day / Select Slot", body_);
  slotPicker_->setObjectName("blockSlotPicker");
  // "Whole Day" carries an invalid QVariant, which the slot handler below turns into std::nullopt
  // and blockBody sends as null; each clinic slot carries its own text as its value.
  QList<QPair<QString, QVariant>> slotEntries{{QStringLiteral("Whole Day"), QVariant()}};
  for (const QString& slot : ClinicSchedule::getTimeSlots()) slotEntries.append({slot, slot});
  slotPicker_->setEntries(slotEntries, -1);
  column->addWidget(slotPicker_);

  column->addWidget(_caption("REASON / NOTES"));
  auto* reasonBox = new ui::Card(body_);
  reasonBox->setCornerRadius(12);
  reasonBox->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerHighest; });
  reasonBox->setBorder([](const ui::ThemeData& t) { return t.colorScheme.fieldEdge; });
  auto* reasonLayout = new QHBoxLayout(reasonBox);
  reasonLayout->setContentsMargins(16, 0, 16, 0);
  auto* reason = new QLineEdit(reasonBox);
  reason->setObjectName("blockReasonField");
  reason->setFrame(false);
  reason->setPlaceholderText("e.g., Surgery, Personal Leave...");
  reason->setMinimumHeight(CustomTextField::kFieldHeight);
  reason->setFont(ui::fontFor({15}));
  reason->setStyleSheet("QLineEdit { background: transparent; border: none; }");
  // A styled field keeps the palette it was polished with: its colours follow the theme here.
  ui::bindTheme(reason, [reason](const ui::ThemeData& t) {
    QPalette palette = reason->palette();
    palette.setColor(QPalette::Text, t.colorScheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, t.colorScheme.hintText);
    reason->setPalette(palette);
  });
  reasonLayout->addWidget(reason);
  column->addWidget(reasonBox);
  // Every edit is copied into _reasonController, which is what _confirm reads; the line edit
  // itself is not kept as a member.
  connect(reason, &QLineEdit::textChanged, _reasonController, &ui::TextController::setText);

  column->addSpacing(12);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(12);
  auto* cancel = new ui::TextButton("Cancel", ui::mutedTextColor(), {}, body_);
  cancel->setObjectName("blockCancelButton");
  cancel->setMinimumHeight(PrimaryButton::kHeight);
  // A third of the line, "Confirm Block" the rest: both grow only by stretch.
  cancel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  cancel->label()->setAlignment(Qt::AlignCenter);
  buttons->addWidget(cancel, 1);
  confirmButton_ = new PrimaryButton({.label = "Confirm Block", .color = kBlockRed}, body_);
  confirmButton_->setObjectName("confirmBlockButton");
  confirmButton_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  buttons->addWidget(confirmButton_, 2);
  column->addLayout(buttons);

  placeParts("availabilityScroll");

  connect(cancel, &ui::InkWell::clicked, this, [this] { _close(); });
  // An entry without data is ignored, so the previous doctor stays chosen; a valid one gives
  // "Confirm Block" its handler through _refreshConfirm.
  connect(doctorPicker_, &QComboBox::activated, this, [this](int index) {
    const QVariant value = doctorPicker_->itemData(index);
    if (!value.isValid()) return;
    _selectedDoctorId = value.toString();
    _refreshConfirm();
  });
  // Unlike the doctor, the slot can return to none by choosing "Whole Day"; the confirm button
  // does not depend on it, so nothing is refreshed.
  connect(slotPicker_, &QComboBox::activated, this, [this](int index) {
    const QVariant value = slotPicker_->itemData(index);
    _selectedTimeSlot = value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
  });
  connect(dateCard_, &ui::InkWell::clicked, this, [this] { _selectDate(); });

  // watch runs _showDoctors on each later state change; the direct call after it fills the picker
  // from the current state, and _refreshConfirm leaves the button without a handler until a doctor
  // is chosen.
  AppointmentNotifier& appointments =
      state::watch(this, appointmentProvider, [this](const AppointmentState& s) { _showDoctors(s.doctors); });
  _showDoctors(appointments.state().doctors);
  _refreshConfirm();
}

// Each call builds a new dialog, so no earlier choice carries over; the insets give 16 px at the
// sides and 24 px above and below.
ui::ModalDialog* AdminAvailabilityDialog::open(QWidget* place) {
  ui::DialogOptions options;
  options.insets = {kMobileMargin, 24, kMobileMargin, 24};
  return ui::ModalDialog::open(place, new AdminAvailabilityDialog(), options);
}

// ordered_json keeps keys in insertion order: doctorId, date, timeSlot, reason. The date goes
// through toLocalTime before formatting. For example ("d1", a date, nullopt, "") gives timeSlot
// null and reason "Admin Blocked".
nlohmann::ordered_json AdminAvailabilityDialog::blockBody(const QString& doctorId, const QDateTime& date,
                                                          const std::optional<QString>& timeSlot,
                                                          const QString& reason) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["doctorId"] = doctorId.toStdString();
  body["date"] = iso_date::format(date.toLocalTime()).toStdString();
  body["timeSlot"] = timeSlot ? nlohmann::ordered_json(timeSlot->toStdString()) : nlohmann::ordered_json(nullptr);
  body["reason"] = reason.isEmpty() ? std::string("Admin Blocked") : reason.toStdString();
  return body;
}

// Only the date part counts: 14 December 2026 gives day 14, month 12 to entry 11 "Dec", year 2026,
// so "14 Dec, 2026".
QString AdminAvailabilityDialog::dateText(const QDateTime& date) {
  const QDate day = date.date();
  return QStringLiteral("%1 %2, %3")
      .arg(day.day())
      .arg(QLatin1String(kAdminAvailabilityMonths[day.month() - 1]))
      .arg(day.year());
}

QWidget* AdminAvailabilityDialog::_caption(const QString& text) {
  auto* caption = new ui::TextLabel(text, {12, QFont::Bold, 1.2}, ui::mutedTextColor(), body_);
  caption->setContentsMargins(0, 8, 0, 0);
  return caption;
}

// Rebuilds the entries from doctor_choices::choicesOf and asks the picker to keep
// _selectedDoctorId. When no doctor was chosen yet, a negative result is expected and changes
// nothing.
void AdminAvailabilityDialog::_showDoctors(const std::vector<nlohmann::ordered_json>& doctors) {
  QList<QPair<QString, QVariant>> entries;
  for (const auto& choice : doctor_choices::choicesOf(doctors)) entries.append({choice.label, choice.value});
  // A doctor gone from the list is no longer chosen, and "Confirm Block" waits for another.
  if (doctorPicker_->setEntriesKeeping(entries, _selectedDoctorId) < 0 && _selectedDoctorId) {
    _selectedDoctorId.reset();
    _refreshConfirm();
  }
}

// Called whenever _selectedDoctorId changes: the button gets _confirm only while a doctor is
// chosen, and an empty handler otherwise.
void AdminAvailabilityDialog::_refreshConfirm() {
  if (_selectedDoctorId) {
    confirmButton_->setOnPressed([this] { _confirm(); });
  } else {
    confirmButton_->setOnPressed({});
  }
}

// picking_ stops a second picker while one is awaited. The last day is today's time plus 7,776,000
// seconds, e.g. 10 Jan 2026 15:00 gives 10 Apr 2026. The QPointer lets the coroutine stop if the
// dialog was destroyed meanwhile.
QCoro::Task<> AdminAvailabilityDialog::_selectDate() {
  if (picking_) co_return;
  picking_ = true;
  QPointer<AdminAvailabilityDialog> self(this);
  const QDateTime now = QDateTime::currentDateTime();
  QCoro::Task<std::optional<QDate>> picking =
      DueDatePicker::pick(this, _selectedDate.date(), now.date(), now.addSecs(kAheadSeconds).date());
  const std::optional<QDate> picked = co_await std::move(picking);
  if (!self) co_return;
  picking_ = false;
  // A cancelled picker yields nullopt and leaves the shown date as it was.
  if (!picked) co_return;
  _selectedDate = QDateTime(*picked, QTime(0, 0));
  dateText_->setText(dateText(_selectedDate));
}

// blocked stays empty when building or sending throws, and the caught message goes into the error
// snack bar. false means the holder refused, and the dialog stays open for another try. true
// closes it and shows a four-second success message.
QCoro::Task<> AdminAvailabilityDialog::_confirm() {
  if (sending_ || !_selectedDoctorId) co_return;
  // Taken first: the dialog may be gone when the answer comes.
  QPointer<ui::SnackBarHost> snackBars = ui::SnackBarHost::of(this);
  QPointer<AdminAvailabilityDialog> self(this);
  sending_ = true;
  std::optional<bool> blocked;
  QString error;
  try {
    nlohmann::ordered_json body =
        blockBody(*_selectedDoctorId, _selectedDate, _selectedTimeSlot, _reasonController->text());
    QCoro::Task<bool> adding = state::read(appointmentProvider).addAvailability(std::move(body));
    blocked = co_await std::move(adding);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  // Stops when the dialog was destroyed or is no longer shown by the time the answer arrives.
  if (!self || !_isShown()) co_return;
  sending_ = false;
  if (!blocked) {
    if (snackBars) snackBars->showSnackBar({.message = "Error: " + error, .background = kErrorRed});
    co_return;
  }
  if (*blocked) {
    _close();
    if (snackBars) {
      snackBars->showSnackBar({.message = QStringLiteral("Availability blocked successfully"),
                               .background = kSuccessGreen,
                               .durationMs = 4000});
    }
  } else if (snackBars) {
    snackBars->showSnackBar(
        {.message = QStringLiteral("Could not block this time. Please try again."), .background = kErrorRed});
  }
}
