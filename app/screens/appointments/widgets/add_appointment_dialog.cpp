/*
 * Builds a booking form whose inputs are kept in members: the three text controllers, the chosen
 * treatment, doctor id and name, and the date and time. On confirm it sends them through the
 * appointment holder. The treatment and doctor pickers are refilled on each holder change, keeping
 * a choice that is still present, and the date and time cards open their pickers one at a time.
 * _submit checks the name, builds the request with bookingBody and awaits addAppointment. It then
 * closes with a success snack bar, or stays open and shows a failure one.
 */
#include "screens/appointments/widgets/add_appointment_dialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QLocale>
#include <QPointer>

#include "core/providers/appointment_provider.h"
#include "core/providers/treatment_provider.h"
#include "core/schedule/doctor_choices.h"
#include "screens/appointments/widgets/time_of_day_picker.h"
#include "state/state_container.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/due_date_picker.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"
#include "widgets/responsive.h"

namespace {

const ui::ThemeColor kLine = [](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; };

// Indexed with month() - 1, so months 1 to 12 map onto these twelve entries.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

AddAppointmentDialog::AddAppointmentDialog(QWidget* parent)
    : FormDialogCard("addAppointmentDialog", kWidth, parent),
      _nameController(new ui::TextController(this)),
      _phoneController(new ui::TextController(this)),
      _emailController(new ui::TextController(this)) {
  const QDateTime now = QDateTime::currentDateTime();
  _selectedDate = now.date();
  // Seconds and milliseconds are dropped, so 14:37:52 becomes 14:37, the same precision the time
  // picker keeps.
  _selectedTime = QTime(now.time().hour(), now.time().minute());
  setHeightShare(kMaxHeightShare);
  fillOnMobile(kMobileMargin);
  header_ = dialogHeading({.icon = "add_task",
                           .title = "New Appointment",
                           .subtitle = "Schedule a patient visit",
                           .subtitleColor = ui::mutedTextColor()},
                          "closeBookingDialog", {24, 20, 16, 16});

  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 16, 24, 24);
  column->setSpacing(16);

  column->addWidget(_caption("PATIENT INFORMATION"));
  auto* name = new CustomTextField(
      {.label = "Patient Name", .hint = "Enter full name", .leadingIcon = "person", .controller = _nameController},
      body_);
  name->setObjectName("patientNameField");
  column->addWidget(name);
  auto* phone = new CustomTextField({.label = "Phone Number",
                                     .hint = "+92 ...",
                                     .leadingIcon = "phone",
                                     .controller = _phoneController,
                                     .keyboardType = CustomTextField::KeyboardType::Phone},
                                    body_);
  phone->setObjectName("phoneField");
  auto* email = new CustomTextField({.label = "Email (Optional)",
                                     .hint = "patient@example.com",
                                     .leadingIcon = "email",
                                     .controller = _emailController,
                                     .keyboardType = CustomTextField::KeyboardType::EmailAddress},
                                    body_);
  email->setObjectName("emailField");
  contactRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  contactRow_->setSpacing(16);
  contactRow_->addWidget(phone, 1);
  contactRow_->addWidget(email, 1);
  column->addLayout(contactRow_);

  column->addWidget(_caption("TREATMENT DETAILS"));
  treatmentPicker_ = new FormDropdown("Select Treatment", body_);
  treatmentPicker_->setObjectName("treatmentPicker");
  treatmentPicker_->setLeadingIcon("medical_services");
  column->addWidget(treatmentPicker_);

  column->addWidget(_caption("ASSIGN DOCTOR"));
  doctorPicker_ = new FormDropdown("Select Doctor (Optional)", body_);
  doctorPicker_->setObjectName("doctorPicker");
  column->addWidget(doctorPicker_);

  column->addWidget(_caption("SCHEDULE"));
  // _scheduleCard writes each card's value label into dateText_ and timeText_, which _showSchedule
  // needs right after.
  ui::InkWell* dateCard = _scheduleCard("dateCard", "calendar_today", "Date", &dateText_);
  ui::InkWell* timeCard = _scheduleCard("timeCard", "access_time", "Time", &timeText_);
  scheduleRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
  scheduleRow_->setSpacing(16);
  scheduleRow_->addWidget(dateCard, 1);
  scheduleRow_->addWidget(timeCard, 1);
  column->addLayout(scheduleRow_);
  _showSchedule();

  column->addSpacing(8);
  confirmButton_ = new PrimaryButton({.label = "Confirm Booking", .onPressed = [this] { _submit(); }}, body_);
  confirmButton_->setObjectName("confirmBookingButton");
  column->addWidget(confirmButton_);

  placeParts("bookingFormScroll", true);

  // An entry whose data is not valid leaves the earlier treatment choice as it was.
  connect(treatmentPicker_, &QComboBox::activated, this, [this](int index) {
    const QVariant value = treatmentPicker_->itemData(index);
    if (value.isValid()) _selectedType = value.toString();
  });
  connect(doctorPicker_, &QComboBox::activated, this, [this](int index) { _pickDoctor(index); });
  connect(dateCard, &ui::InkWell::clicked, this, [this] { _selectDate(); });
  connect(timeCard, &ui::InkWell::clicked, this, [this] { _selectTime(); });

  // watch refills the picker on every treatment change; the direct call right after fills it with
  // what the holder has now.
  TreatmentNotifier& treatments =
      state::watch(this, treatmentProvider, [this](const TreatmentState& s) { _showTreatments(s.treatments); });
  _showTreatments(treatments.state().treatments);
  // The same applies to doctors, and _showDoctors also stores the list used for name lookups.
  AppointmentNotifier& appointments =
      state::watch(this, appointmentProvider, [this](const AppointmentState& s) { _showDoctors(s.doctors); });
  _showDoctors(appointments.state().doctors);
}

ui::ModalDialog* AddAppointmentDialog::open(QWidget* place) {
  ui::DialogOptions options;
  options.insets = {kMobileMargin, 24, kMobileMargin, 24};
  // The dialog is made without a parent and handed to ModalDialog::open, with side insets of
  // kMobileMargin and 24 above and below.
  return ui::ModalDialog::open(place, new AddAppointmentDialog(), options);
}

nlohmann::ordered_json AddAppointmentDialog::bookingBody(const Booking& b) {
  // ordered_json keeps the keys in the order written here. Missing choices get fixed values: type
  // "General Checkup", doctorId an empty text and doctorName "Unassigned". The summary is always
  // the same text.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["patientName"] = b.patientName.toStdString();
  body["phoneNumber"] = b.phoneNumber.toStdString();
  body["email"] = b.email.toStdString();
  body["type"] = b.type.value_or(QStringLiteral("General Checkup")).toStdString();
  body["date"] = b.date.toString(u"yyyy-MM-dd").toStdString();
  // Example: 14:05 is sent as "2:05 PM", the same text the time card shows.
  body["time"] = timeText(b.time).toStdString();
  body["summary"] = "Manually booked by Admin";
  body["doctorId"] = b.doctorId.value_or(QString()).toStdString();
  body["doctorName"] = b.doctorName.value_or(QStringLiteral("Unassigned")).toStdString();
  return body;
}

QString AddAppointmentDialog::dateText(QDate date) {
  // Example: the 5th of the third month gives "5 Mar" followed by the year, with no leading zero
  // on the day.
  return QStringLiteral("%1 %2 %3").arg(date.day()).arg(QLatin1String(kMonths[date.month() - 1])).arg(date.year());
}

QString AddAppointmentDialog::timeText(QTime time) {
  // A fixed US English locale keeps the AM/PM markers the same whatever the system language; h
  // gives no leading zero, so 9:05 reads "9:05 AM".
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, u"h:mm AP");
}

// If today is already past kLastBookableDay, the range ends on today, so it never ends before it
// starts.
QDate AddAppointmentDialog::lastSelectableDayFor(QDate today) { return std::max(kLastBookableDay, today); }

void AddAppointmentDialog::arrange(bool mobile) {
  // Mobile stacks phone above email and date above time; the schedule cards are spaced 12 apart
  // when stacked and 16 otherwise.
  contactRow_->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  contactRow_->setSpacing(16);
  scheduleRow_->setDirection(mobile ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  scheduleRow_->setSpacing(mobile ? 12 : 16);
}

QWidget* AddAppointmentDialog::_caption(const QString& text) {
  auto* caption = new ui::TextLabel(text, {12, QFont::Bold, 1.2}, ui::primaryTextColor(), body_);
  caption->setContentsMargins(0, 8, 0, 0);
  return caption;
}

ui::InkWell* AddAppointmentDialog::_scheduleCard(const char* name, const QString& icon, const QString& caption,
                                                 ui::TextLabel** value) {
  auto* card = new ui::InkWell(body_);
  card->setObjectName(name);
  card->setCornerRadius(12);
  card->setBorder(kLine, 1);
  card->setMinimumHeight(64);
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  row->addWidget(new ui::IconView(icon, 22, ui::primaryIconColor(), card));
  auto* texts = new QVBoxLayout();
  texts->setSpacing(2);
  texts->addWidget(new ui::TextLabel(caption, {12}, ui::mutedTextColor(), card));
  *value = new ui::TextLabel({}, {15, QFont::DemiBold}, {}, card);
  (*value)->setObjectName(QByteArray(name) + "Value");
  texts->addWidget(*value);
  row->addLayout(texts, 1);
  return card;
}

void AddAppointmentDialog::_showTreatments(const std::vector<Treatment>& treatments) {
  QList<QPair<QString, QVariant>> entries;
  // Each entry shows and carries the treatment name, so the name is what gets sent as the type.
  for (const Treatment& t : treatments) entries.append({t.name(), t.name()});
  // A choice gone from the catalogue goes with it: what is sent is what the picker shows.
  if (treatmentPicker_->setEntriesKeeping(entries, _selectedType) < 0) _selectedType.reset();
}

void AddAppointmentDialog::_showDoctors(const std::vector<nlohmann::ordered_json>& doctors) {
  // Kept so _pickDoctor and later refills can look a name up from an id.
  doctors_ = doctors;
  QList<QPair<QString, QVariant>> entries;
  for (const auto& choice : doctor_choices::choicesOf(doctors_)) entries.append({choice.label, choice.value});
  // A negative result means the chosen id is gone, so both id and name are cleared; if the id is
  // still there, the name is read again in case it changed.
  if (doctorPicker_->setEntriesKeeping(entries, _selectedDoctorId) < 0) {
    _selectedDoctorId.reset();
    _selectedDoctorName.reset();
  } else if (_selectedDoctorId) {
    _selectedDoctorName = doctor_choices::nameFor(doctors_, *_selectedDoctorId);
  }
}

void AddAppointmentDialog::_pickDoctor(int index) {
  const QVariant value = doctorPicker_->itemData(index);
  // An entry without valid data leaves the current doctor as it was.
  if (!value.isValid()) return;
  _selectedDoctorId = value.toString();
  _selectedDoctorName = doctor_choices::nameFor(doctors_, *_selectedDoctorId);
}

void AddAppointmentDialog::_showSchedule() {
  dateText_->setText(dateText(_selectedDate));
  timeText_->setText(timeText(_selectedTime));
}

void AddAppointmentDialog::_setLoading(bool loading) {
  _isLoading = loading;
  confirmButton_->setLoading(loading);
}

QCoro::Task<> AddAppointmentDialog::_selectDate() {
  // picking_ is shared with _selectTime, so only one picker is open at a time. It is reset only
  // when the dialog still exists after the await.
  if (picking_) co_return;
  picking_ = true;
  QPointer<AddAppointmentDialog> self(this);
  const QDate today = QDate::currentDate();
  QCoro::Task<std::optional<QDate>> picking =
      DueDatePicker::pick(this, _selectedDate, today, lastSelectableDayFor(today));
  const std::optional<QDate> picked = co_await std::move(picking);
  if (!self) co_return;
  picking_ = false;
  // A cancelled pick, or the same date picked again, changes nothing.
  if (!picked || *picked == _selectedDate) co_return;
  _selectedDate = *picked;
  _showSchedule();
}

QCoro::Task<> AddAppointmentDialog::_selectTime() {
  if (picking_) co_return;
  picking_ = true;
  QPointer<AddAppointmentDialog> self(this);
  QCoro::Task<std::optional<QTime>> picking = TimeOfDayPicker::pick(this, _selectedTime);
  const std::optional<QTime> picked = co_await std::move(picking);
  if (!self) co_return;
  picking_ = false;
  if (!picked) co_return;
  // Only hour and minute are compared and kept, matching the precision set in the constructor.
  if (picked->hour() == _selectedTime.hour() && picked->minute() == _selectedTime.minute()) co_return;
  _selectedTime = QTime(picked->hour(), picked->minute());
  _showSchedule();
}

QCoro::Task<> AddAppointmentDialog::_submit() {
  // _isLoading blocks a second submit while the first request is pending.
  if (_isLoading) co_return;
  // Taken before the await as a QPointer, so a host that disappears meanwhile is simply skipped.
  QPointer<ui::SnackBarHost> snackBars = ui::SnackBarHost::of(this);
  // No trimming: a name of blanks passes.
  if (_nameController->text().isEmpty()) {
    if (snackBars) snackBars->showSnackBar({QStringLiteral("Please enter patient name")});
    co_return;
  }
  _setLoading(true);
  // The body is built from the members at press time; edits made later do not reach this request.
  nlohmann::ordered_json body = bookingBody({.patientName = _nameController->text(),
                                             .phoneNumber = _phoneController->text(),
                                             .email = _emailController->text(),
                                             .type = _selectedType,
                                             .date = _selectedDate,
                                             .time = _selectedTime,
                                             .doctorId = _selectedDoctorId,
                                             .doctorName = _selectedDoctorName});
  QPointer<AddAppointmentDialog> self(this);
  QCoro::Task<bool> adding = state::read(appointmentProvider).addAppointment(std::move(body));
  const bool booked = co_await std::move(adding);
  // Closed meanwhile: the answer changes nothing on screen.
  if (!self || !_isShown()) co_return;
  _setLoading(false);
  // On failure the dialog stays open with its inputs kept, so the user can try again.
  if (booked) {
    _close();
    if (snackBars) snackBars->showSnackBar({QStringLiteral("Appointment booked successfully!")});
  } else if (snackBars) {
    snackBars->showSnackBar({QStringLiteral("Failed to book appointment. Please try again.")});
  }
}
