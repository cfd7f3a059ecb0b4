/*
 * Collects a new invoice and sends it through the billing provider. Patients and treatments come
 * from their providers. Each update rebuilds a picker and uses repick to keep the earlier choice
 * by id. Choosing an entry fills the text fields, but once a record is picked, its own name is
 * what gets sent. _submit checks the name, treatment and amount, builds the JSON with invoiceBody,
 * and awaits addInvoice. Each await is guarded by a QPointer because the dialog can be destroyed
 * meanwhile. The first show starts one fetch of each list.
 */
#include "screens/billing/widgets/add_invoice_dialog.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/models/iso_date.h"
#include "core/providers/billing_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/treatment_provider.h"
#include "state/state_container.h"
#include "tables/invoice_texts.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/due_date_picker.h"
#include "widgets/form_dropdown.h"
#include "widgets/primary_button.h"

namespace {

constexpr qint64 kDueInSeconds = 604800;          // a week
constexpr qint64 kEarliestBackSeconds = 2592000;  // 30 days
const QDate kLastDueDay(2035, 1, 1);

// Each entry is a label to show plus the value that is sent; the value is what the _selected
// fields hold.
const QList<QPair<QString, QVariant>> kStatuses = {
    {"Paid", "paid"}, {"Pending", "pending"}, {"Overdue", "overdue"}, {"Cancelled", "cancelled"}};
const QList<QPair<QString, QVariant>> kPaymentMethods = {{"Cash", "cash"}, {"Card", "card"}, {"Online", "online"}};

// Linear search by value that returns -1 when nothing matches, the same -1 used when there is no
// pick.
int indexOfValue(const QList<QPair<QString, QVariant>>& entries, const QString& value) {
  for (int i = 0; i < entries.size(); ++i) {
    if (entries[i].second.toString() == value) return i;
  }
  return -1;
}

// Where a record picked from an earlier list now stands, by identifier. The
// pick follows it to the new record, or goes when it is no longer listed:
// what is sent is what the picker shows.
template <class Record>
int repick(const std::vector<Record>& records, std::optional<Record>& picked) {
  int index = -1;
  // With no pick, or a pick with an empty id, the loop never runs, so the pick is cleared and -1
  // is returned. Example: a picked id now found at position 2 returns 2.
  for (size_t i = 0; picked && !picked->id().isEmpty() && i < records.size(); ++i) {
    if (records[i].id() == picked->id()) {
      index = int(i);
      break;
    }
  }
  if (index < 0) {
    picked.reset();
  } else {
    // Replaced by the fresh record, so a renamed patient or a repriced treatment is what gets
    // submitted.
    picked = records[size_t(index)];
  }
  return index;
}

}  // namespace

AddInvoiceDialog::AddInvoiceDialog(QWidget* parent)
    : FormDialogCard("addInvoiceDialog", kWidth, parent),
      _nameController(new ui::TextController(this)),
      _descriptionController(new ui::TextController(this)),
      _amountController(new ui::TextController(this)),
      _dueDate(QDateTime::currentDateTime().addSecs(kDueInSeconds)) {
  header_ = dialogHeading({.icon = "receipt_long",
                           .title = "Create New Invoice",
                           .subtitle = "Generate billing record for patient visit",
                           .subtitleColor = ui::mutedTextColor()},
                          "closeInvoiceDialog", {24, 24, 16, 16});

  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(16);

  column->addWidget(_caption("PATIENT"));
  patientPicker_ = new FormDropdown("Select Registered Patient", body_);
  patientPicker_->setObjectName("patientPicker");
  column->addWidget(patientPicker_);
  auto* name = new CustomTextField({.label = "Patient Name",
                                    .hint = "Enter patient full name",
                                    .leadingIcon = "person_outline",
                                    .controller = _nameController},
                                   body_);
  name->setObjectName("patientNameField");
  column->addWidget(name);

  column->addWidget(_caption("TREATMENT & CHARGES"));
  treatmentPicker_ = new FormDropdown("Select Treatment Preset", body_);
  treatmentPicker_->setObjectName("treatmentPicker");
  column->addWidget(treatmentPicker_);
  auto* description = new CustomTextField({.label = "Treatment Description",
                                           .hint = "e.g. Scaling & Polishing",
                                           .leadingIcon = "medical_services",
                                           .controller = _descriptionController},
                                          body_);
  description->setObjectName("treatmentField");
  column->addWidget(description);
  auto* amount = new CustomTextField({.label = "Amount (PKR)",
                                      .hint = "5000",
                                      .leadingIcon = "payments",
                                      .controller = _amountController,
                                      .keyboardType = CustomTextField::KeyboardType::Decimal},
                                     body_);
  amount->setObjectName("amountField");
  column->addWidget(amount);

  column->addWidget(_caption("PAYMENT STATUS & DUE DATE"));
  auto* pickers = new QHBoxLayout();
  pickers->setSpacing(16);
  statusPicker_ = new FormDropdown({}, body_);
  statusPicker_->setObjectName("statusPicker");
  // The picker starts on the entry matching the current status; an unknown status gives -1.
  statusPicker_->setEntries(kStatuses, indexOfValue(kStatuses, _selectedStatus));
  methodPicker_ = new FormDropdown({}, body_);
  methodPicker_->setObjectName("paymentMethodPicker");
  methodPicker_->setEntries(kPaymentMethods, indexOfValue(kPaymentMethods, _selectedPaymentMethod));
  pickers->addWidget(statusPicker_, 1);
  pickers->addWidget(methodPicker_, 1);
  column->addLayout(pickers);

  dueDateTile_ = new ui::InkWell(body_);
  dueDateTile_->setObjectName("dueDateTile");
  dueDateTile_->setCornerRadius(12);
  dueDateTile_->setBorder([](const ui::ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  dueDateTile_->setMinimumHeight(CustomTextField::kFieldHeight);
  auto* tileRow = new QHBoxLayout(dueDateTile_);
  tileRow->setContentsMargins(16, 0, 16, 0);
  tileRow->setSpacing(12);
  tileRow->addWidget(new ui::IconView("calendar_today", 20, ui::primaryIconColor(), dueDateTile_));
  dueDateText_ = new ui::TextLabel({}, {15, QFont::Medium}, {}, dueDateTile_);
  dueDateText_->setObjectName("dueDateText");
  tileRow->addWidget(dueDateText_, 1);
  column->addWidget(dueDateTile_);
  // Shows the initial due date before any day is picked.
  _showDueDate();

  column->addSpacing(8);
  createButton_ = new PrimaryButton({.label = "Create Invoice", .onPressed = [this] { _submit(); }}, body_);
  createButton_->setObjectName("createInvoiceButton");
  column->addWidget(createButton_);

  placeParts("invoiceFormScroll");

  // QComboBox::activated fires only on a user's choice, not when setEntries rebuilds a list, so
  // provider updates never overwrite the text fields.
  connect(patientPicker_, &QComboBox::activated, this, [this](int index) { _pickPatient(index); });
  connect(treatmentPicker_, &QComboBox::activated, this, [this](int index) { _pickTreatment(index); });
  connect(statusPicker_, &QComboBox::activated, this,
          [this](int index) { _selectedStatus = statusPicker_->itemData(index).toString(); });
  connect(methodPicker_, &QComboBox::activated, this,
          [this](int index) { _selectedPaymentMethod = methodPicker_->itemData(index).toString(); });
  connect(dueDateTile_, &ui::InkWell::clicked, this, [this] { _selectDueDate(); });

  // watch covers later updates; the lists are filled from the current state right away.
  PatientNotifier& patients =
      state::watch(this, patientProvider, [this](const PatientState& s) { _showPatients(s.patients); });
  _showPatients(patients.state().patients);
  TreatmentNotifier& treatments =
      state::watch(this, treatmentProvider, [this](const TreatmentState& s) { _showTreatments(s.treatments); });
  _showTreatments(treatments.state().treatments);
}

ui::ModalDialog* AddInvoiceDialog::open(QWidget* place) { return ui::ModalDialog::open(place, new AddInvoiceDialog()); }

nlohmann::ordered_json AddInvoiceDialog::invoiceBody(const std::optional<Patient>& patient, const QString& patientName,
                                                     const std::optional<Treatment>& treatment,
                                                     const QString& treatmentName, double amount, const QString& status,
                                                     const QString& paymentMethod, const QDateTime& dueDate,
                                                     const QDateTime& invoiceDate) {
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  // Without a picked record with an id, the invoice goes to kUnregisteredPatientId along with the
  // typed name.
  const QString patientId = patient && !patient->id().isEmpty() ? patient->id() : kUnregisteredPatientId;
  body["patientId"] = patientId.toStdString();
  body["patientName"] = patientName.toStdString();
  // treatmentId is sent only for a picked treatment; a typed treatment sends just its name.
  // ordered_json keeps the keys in this order.
  if (treatment) body["treatmentId"] = treatment->id().toStdString();
  body["treatmentName"] = treatmentName.toStdString();
  body["amount"] = amount;
  body["status"] = status.toStdString();
  body["paymentMethod"] = paymentMethod.toStdString();
  // Both dates are converted to local time before formatting.
  body["dueDate"] = iso_date::format(dueDate.toLocalTime()).toStdString();
  body["invoiceDate"] = iso_date::format(invoiceDate.toLocalTime()).toStdString();
  return body;
}

// If the current due day lies past kLastDueDay, the range is stretched to that day, so the picker
// can still show it.
QDate AddInvoiceDialog::lastSelectableDayFor(QDate dueDay) { return std::max(kLastDueDay, dueDay); }

void AddInvoiceDialog::showEvent(QShowEvent* event) {
  FormDialogCard::showEvent(event);
  // Only the first show fetches; showing the dialog again reuses the lists the providers already
  // hold.
  if (fetchesStarted_) return;
  fetchesStarted_ = true;
  // After the first frame; neither fetch is awaited.
  QTimer::singleShot(0, this, [] {
    state::read(patientProvider).fetchPatients();
    state::read(treatmentProvider).fetchTreatments();
  });
}

QWidget* AddInvoiceDialog::_caption(const QString& text) {
  auto* caption = new ui::TextLabel(text, {12, QFont::Bold, 1.2}, ui::primaryTextColor(), body_);
  caption->setContentsMargins(0, 8, 0, 0);
  return caption;
}

void AddInvoiceDialog::_showPatients(const std::vector<Patient>& patients) {
  patients_ = patients;
  QList<QPair<QString, QVariant>> entries;
  // Patients are labelled "name (phone)", with the id as item data.
  for (const Patient& p : patients_) entries.append({p.name() + " (" + p.phone() + ")", p.id()});
  patientPicker_->setEntries(entries, repick(patients_, _selectedPatient));
  // The picker is hidden while no patients are listed, leaving only the name field.
  patientPicker_->setVisible(!patients_.empty());
}

void AddInvoiceDialog::_showTreatments(const std::vector<Treatment>& treatments) {
  treatments_ = treatments;
  QList<QPair<QString, QVariant>> entries;
  for (const Treatment& t : treatments_) {
    // The cost is truncated for the label: 1499.9 shows as "PKR 1499".
    entries.append({t.name() + " (PKR " + QString::number(std::trunc(t.cost()), 'f', 0) + ")", t.id()});
  }
  treatmentPicker_->setEntries(entries, repick(treatments_, _selectedTreatment));
  treatmentPicker_->setVisible(!treatments_.empty());
}

void AddInvoiceDialog::_pickPatient(int index) {
  // Ignores an index outside the current list, such as -1.
  if (index < 0 || size_t(index) >= patients_.size()) return;
  _selectedPatient = patients_[size_t(index)];
  _nameController->setText(_selectedPatient->name());
}

void AddInvoiceDialog::_pickTreatment(int index) {
  if (index < 0 || size_t(index) >= treatments_.size()) return;
  _selectedTreatment = treatments_[size_t(index)];
  _descriptionController->setText(_selectedTreatment->name());
  // The amount field takes the treatment's cost, formatted by invoice_texts::amountText.
  _amountController->setText(invoice_texts::amountText(_selectedTreatment->cost()));
}

void AddInvoiceDialog::_showDueDate() {
  const QDate day = _dueDate.date();
  dueDateText_->setText(
      QStringLiteral("Due Date: %1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year(), 4, 10, QChar('0')));
}

void AddInvoiceDialog::_setLoading(bool loading) {
  _isLoading = loading;
  createButton_->setLoading(loading);
}

QCoro::Task<> AddInvoiceDialog::_selectDueDate() {
  // Only one date picker at a time: a second click while one is open does nothing.
  if (picking_) co_return;
  picking_ = true;
  QPointer<AddInvoiceDialog> self(this);
  // The first selectable day is 30 days back from now.
  const QDate first = QDateTime::currentDateTime().addSecs(-kEarliestBackSeconds).date();
  // The last day never falls before the initial one, so that day stays selectable.
  QCoro::Task<std::optional<QDate>> picking =
      DueDatePicker::pick(this, _dueDate.date(), first, lastSelectableDayFor(_dueDate.date()));
  const std::optional<QDate> picked = co_await std::move(picking);
  // If the dialog was destroyed during the wait, no member is touched.
  if (!self) co_return;
  picking_ = false;
  // Cancelling, or picking the same day, leaves the due date and its time of day as they were.
  if (!picked || *picked == _dueDate.date()) co_return;
  // A picked day is stored at midnight.
  _dueDate = QDateTime(*picked, QTime(0, 0));
  _showDueDate();
}

QCoro::Task<> AddInvoiceDialog::_submit() {
  // Ignores presses while a request is in flight.
  if (_isLoading) co_return;
  // A picked record wins over typed text, even if the field was edited after picking.
  const QString patientName = _selectedPatient ? _selectedPatient->name() : _nameController->text().trimmed();
  const QString treatmentName =
      _selectedTreatment ? _selectedTreatment->name() : _descriptionController->text().trimmed();
  // Text that cannot be parsed gives no value; zero and negative amounts are rejected below as
  // well.
  const std::optional<double> amount = invoice_texts::parseAmount(_amountController->text());
  if (patientName.isEmpty()) {
    ui::showSnackBar(this, QStringLiteral("Please select or enter a patient name"));
    co_return;
  }
  if (treatmentName.isEmpty()) {
    ui::showSnackBar(this, QStringLiteral("Please select or enter a treatment"));
    co_return;
  }
  if (!amount || *amount <= 0) {
    ui::showSnackBar(this, QStringLiteral("Please enter a valid amount"));
    co_return;
  }

  // Loading is set before the request, so any further press returns at the top.
  _setLoading(true);
  nlohmann::ordered_json body =
      invoiceBody(_selectedPatient, patientName, _selectedTreatment, treatmentName, *amount, _selectedStatus,
                  _selectedPaymentMethod, _dueDate, QDateTime::currentDateTime());
  QPointer<AddInvoiceDialog> self(this);
  QCoro::Task<bool> adding = state::read(billingProvider).addInvoice(std::move(body));
  const bool created = co_await std::move(adding);
  // Closed meanwhile: the answer changes nothing on screen.
  if (!self || !_isShown()) co_return;
  _setLoading(false);
  // The host is looked up before _close, while the dialog is still in place. It is held in a
  // QPointer so that a host that has gone is skipped.
  QPointer<ui::SnackBarHost> snackBars = ui::SnackBarHost::of(this);
  if (created) {
    _close();
    if (snackBars) snackBars->showSnackBar({QStringLiteral("Invoice created successfully!")});
  } else if (snackBars) {
    snackBars->showSnackBar({QStringLiteral("Failed to create invoice. Please try again.")});
  }
}
