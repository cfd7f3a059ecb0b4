/*
 * Builds the add-patient form inside the shared form dialog card: a title row with a close cross,
 * text fields bound to controllers, a gender picker and a register button. Submitting checks only
 * that the name is not empty, builds a Patient from the texts and awaits the patients holder's
 * add. While it waits, a loading flag blocks repeat submits and the button shows progress. Success
 * closes the dialog and reports it in a snack bar; failure keeps the form filled and shows an
 * error snack bar.
 */
#include "screens/patients/widgets/add_patient_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/providers/patient_provider.h"
#include "state/state_container.h"
#include "tables/patient_texts.h"
#include "ui/icon_button.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"

namespace {

// Shown text and stored value are the same; the picker starts on entry 0, matching the Male
// default of _selectedGender.
const QList<QPair<QString, QVariant>> kGenders = {{"Male", "Male"}, {"Female", "Female"}, {"Other", "Other"}};

}  // namespace

AddPatientDialog::AddPatientDialog(QWidget* parent)
    : FormDialogCard("addPatientDialog", kWidth, parent),
      _nameController(new ui::TextController(this)),
      _phoneController(new ui::TextController(this)),
      _emailController(new ui::TextController(this)),
      _ageController(new ui::TextController(this)) {
  header_ = _buildTitleRow();

  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 0, 24, 12);
  column->setSpacing(16);
  auto* line =
      new ui::TextLabel("Enter the patient's personal and contact information.", {14}, ui::mutedTextColor(), body_);
  line->setWordWrap(true);
  column->addWidget(line);
  column->addSpacing(8);

  auto* name = new CustomTextField(
      {.label = "Full Name", .hint = "e.g. Sara Ahmed", .leadingIcon = "person_outline", .controller = _nameController},
      body_);
  name->setObjectName("fullNameField");
  column->addWidget(name);

  auto* contact = new QHBoxLayout();
  contact->setSpacing(16);
  auto* phone = new CustomTextField({.label = "Phone Number",
                                     .hint = "+92 ...",
                                     .leadingIcon = "phone",
                                     .controller = _phoneController,
                                     .keyboardType = CustomTextField::KeyboardType::Phone},
                                    body_);
  phone->setObjectName("phoneField");
  auto* email = new CustomTextField({.label = "Email Address",
                                     .hint = "name@example.com",
                                     .leadingIcon = "mail_outline",
                                     .controller = _emailController,
                                     .keyboardType = CustomTextField::KeyboardType::EmailAddress},
                                    body_);
  email->setObjectName("emailField");
  contact->addWidget(phone, 1);
  contact->addWidget(email, 1);
  column->addLayout(contact);

  auto* personal = new QHBoxLayout();
  personal->setSpacing(16);
  auto* age = new CustomTextField({.label = "Age",
                                   .hint = "e.g. 25",
                                   .leadingIcon = "calendar_today",
                                   .controller = _ageController,
                                   .keyboardType = CustomTextField::KeyboardType::Number},
                                  body_);
  age->setObjectName("ageField");
  personal->addWidget(age, 1);
  auto* genderColumn = new QVBoxLayout();
  genderColumn->setSpacing(8);
  genderColumn->addWidget(new ui::TextLabel("Gender", {14, QFont::Medium}, {}, body_));
  // Its entries come from setEntries below, not from the constructor.
  genderPicker_ = new FormDropdown({}, body_);
  genderPicker_->setObjectName("genderPicker");
  genderPicker_->setEntries(kGenders, 0);
  genderColumn->addWidget(genderPicker_);
  genderColumn->addStretch(1);
  personal->addLayout(genderColumn, 1);
  column->addLayout(personal);

  // The button is handed to setActions with its layout, so it sits outside the scrolling body.
  registerButton_ = new PrimaryButton({.label = "Register Patient", .onPressed = [this] { _submit(); }}, this);
  registerButton_->setObjectName("registerPatientButton");
  auto* actions = new QVBoxLayout();
  actions->addWidget(registerButton_);
  setActions(actions, registerButton_);

  // Called after the title row, the body and the actions have all been built.
  placeParts("patientFormScroll");

  // Only a user's pick updates the gender, since activated is not emitted for programmatic
  // changes; until then the Male default stands.
  connect(genderPicker_, &QComboBox::activated, this,
          [this](int index) { _selectedGender = genderPicker_->itemData(index).toString(); });
}

// Each call builds a new form, so no text carries over from an earlier one.
ui::ModalDialog* AddPatientDialog::open(QWidget* place) { return ui::ModalDialog::open(place, new AddPatientDialog()); }

Patient AddPatientDialog::newPatient(const QString& name, const QString& phone, const QString& email,
                                     const QString& age, const QString& gender, const QDate& today) {
  // Only an empty e-mail text becomes no value; other texts, even spaces, are kept. The age goes
  // to birthDateForAge with today's year alone, so the birth date rests on the year and not on the
  // day.
  return Patient(Patient::Fields{.name = name,
                                 .email = email.isEmpty() ? std::nullopt : std::optional<QString>(email),
                                 .phone = phone,
                                 .dateOfBirth = patient_texts::birthDateForAge(age, today.year()),
                                 .gender = gender,
                                 .status = QStringLiteral("Active")});
}

QWidget* AddPatientDialog::_buildTitleRow() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(24, 24, 16, 8);
  row->setSpacing(16);
  row->addWidget(new ui::TextLabel("Add New Patient", {22, QFont::Bold}, {}, header), 1);
  auto* close = new ui::IconButton("close", ui::mutedTextColor(), 22, 40, header);
  close->setObjectName("closePatientDialog");
  close->setToolTip("Close");
  // The cross closes through _close, which is also what a successful add uses.
  connect(close, &ui::InkWell::clicked, this, [this] { _close(); });
  row->addWidget(close, 0, Qt::AlignTop);
  return header;
}

void AddPatientDialog::_setLoading(bool loading) {
  // The flag and the button's spinner always change together; _submit reads the flag to ignore
  // presses while an add is pending.
  _isLoading = loading;
  registerButton_->setLoading(loading);
}

QCoro::Task<> AddPatientDialog::_submit() {
  // A second press while the add is pending returns here without effect.
  if (_isLoading) co_return;
  // Not trimmed: a name of spaces passes.
  if (_nameController->text().isEmpty()) {
    ui::showSnackBar(this, QStringLiteral("Please enter patient name"));
    co_return;
  }
  // Set before the await, so presses during the wait are dropped by the check above.
  _setLoading(true);
  Patient patient = newPatient(_nameController->text(), _phoneController->text(), _emailController->text(),
                               _ageController->text(), _selectedGender, QDate::currentDate());
  // The dialog may be destroyed during the await; after resuming, this pointer is checked before
  // any member is touched.
  QPointer<AddPatientDialog> self(this);
  QCoro::Task<bool> adding = state::read(patientProvider).addPatient(std::move(patient));
  const bool added = co_await std::move(adding);
  // Closed meanwhile by its cross: the answer changes nothing on screen.
  if (!self || !_isShown()) co_return;
  _setLoading(false);
  // The host is looked up before closing, and each use is guarded, since there may be none.
  QPointer<ui::SnackBarHost> snackBars = ui::SnackBarHost::of(this);
  if (added) {
    // Closes first, then reports; on failure the form stays open with its texts for another try.
    _close();
    if (snackBars) snackBars->showSnackBar({QStringLiteral("Patient added successfully!")});
  } else if (snackBars) {
    snackBars->showSnackBar({QStringLiteral("Failed to add patient. Please try again.")});
  }
}
