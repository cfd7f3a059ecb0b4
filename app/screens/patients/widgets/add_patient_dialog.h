// The registration form of a new patient: name, phone, e-mail address, age
// and gender. "Register Patient" hands the record to the patients holder,
// which sends it and keeps the answered patient.
#pragma once

#include <QDateTime>
#include <QString>
#include <QCoro/QCoroTask>

#include "core/models/patient_model.h"
#include "ui/text_controller.h"
#include "widgets/form_dialog_card.h"

class FormDropdown;
class PrimaryButton;

namespace ui {
class ModalDialog;
}

class AddPatientDialog : public FormDialogCard {
  Q_OBJECT
 public:
  static constexpr int kWidth = 500;

  explicit AddPatientDialog(QWidget* parent = nullptr);

  // Opens a blank form over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place);

  // The record the form registers: the texts as entered (an empty e-mail
  // address as none), status "Active", and the date of birth of a whole-number age.
  static Patient newPatient(const QString& name, const QString& phone, const QString& email, const QString& age,
                            const QString& gender, const QDate& today);

  const QString& selectedGender() const { return _selectedGender; }
  bool isLoading() const { return _isLoading; }

 private:
  QWidget* _buildTitleRow();
  void _setLoading(bool loading);
  QCoro::Task<> _submit();

  ui::TextController* _nameController;
  ui::TextController* _phoneController;
  ui::TextController* _emailController;
  ui::TextController* _ageController;
  QString _selectedGender = QStringLiteral("Male");
  bool _isLoading = false;

  FormDropdown* genderPicker_;
  PrimaryButton* registerButton_;
};
