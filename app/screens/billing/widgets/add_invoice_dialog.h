// The one place where an invoice is created: a modal dialog, opened blank from
// anywhere, that builds the invoice body and hands it to the billing holder.
#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/models/patient_model.h"
#include "core/models/treatment_model.h"
#include "ui/text_controller.h"
#include "widgets/form_dialog_card.h"

class CustomTextField;
class FormDropdown;
class PrimaryButton;

namespace ui {
class InkWell;
class ModalDialog;
class TextLabel;
}  // namespace ui

class AddInvoiceDialog : public FormDialogCard {
  Q_OBJECT
 public:
  static constexpr int kWidth = 540;
  // Sent when no registered patient (or one without an identifier) is picked.
  static inline const QString kUnregisteredPatientId = QStringLiteral("60d0fe4f5311236168a109ca");

  explicit AddInvoiceDialog(QWidget* parent = nullptr);

  // Opens a blank dialog over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place);

  // The invoice body as sent, keys in their fixed order.
  static nlohmann::ordered_json invoiceBody(const std::optional<Patient>& patient, const QString& patientName,
                                            const std::optional<Treatment>& treatment, const QString& treatmentName,
                                            double amount, const QString& status, const QString& paymentMethod,
                                            const QDateTime& dueDate, const QDateTime& invoiceDate);

  const QDateTime& dueDate() const { return _dueDate; }
  bool isLoading() const { return _isLoading; }
  // The due-date picker's last day: 1 January 2035, or the due date when later.
  static QDate lastSelectableDayFor(QDate dueDay);

  // The height is the form's own (capped), not what the scroll area's hint gives.

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* _caption(const QString& text);
  void _showPatients(const std::vector<Patient>& patients);
  void _showTreatments(const std::vector<Treatment>& treatments);
  void _pickPatient(int index);
  void _pickTreatment(int index);
  void _showDueDate();
  void _setLoading(bool loading);
  QCoro::Task<> _selectDueDate();
  QCoro::Task<> _submit();

  ui::TextController* _nameController;
  ui::TextController* _descriptionController;
  ui::TextController* _amountController;
  std::optional<Patient> _selectedPatient;
  std::optional<Treatment> _selectedTreatment;
  QString _selectedStatus = QStringLiteral("pending");
  QString _selectedPaymentMethod = QStringLiteral("cash");
  QDateTime _dueDate;
  bool _isLoading = false;

  std::vector<Patient> patients_;  // the picker's entries, in order
  std::vector<Treatment> treatments_;
  bool fetchesStarted_ = false;
  bool picking_ = false;  // the date picker is open
  FormDropdown* patientPicker_;
  FormDropdown* treatmentPicker_;
  FormDropdown* statusPicker_;
  FormDropdown* methodPicker_;
  ui::InkWell* dueDateTile_;
  ui::TextLabel* dueDateText_;
  PrimaryButton* createButton_;
};
