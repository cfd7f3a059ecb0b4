// The form in which staff book a visit by hand: patient, treatment, optional
// doctor, date and time. Opens empty every time and hands the booking to the
// appointment holder.
#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QTime>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "core/models/treatment_model.h"
#include "ui/text_controller.h"
#include "widgets/form_dialog_card.h"

class FormDropdown;
class PrimaryButton;
class QBoxLayout;

namespace ui {
class InkWell;
class ModalDialog;
class TextLabel;
}  // namespace ui

class AddAppointmentDialog : public FormDialogCard {
  Q_OBJECT
 public:
  static constexpr int kWidth = 540;
  static constexpr int kMobileMargin = 16;
  static constexpr double kMaxHeightShare = 0.88;
  static inline const QDate kLastBookableDay{2030, 1, 1};

  explicit AddAppointmentDialog(QWidget* parent = nullptr);

  // Opens an empty dialog over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place);

  struct Booking {
    QString patientName, phoneNumber, email;
    std::optional<QString> type;
    QDate date;
    QTime time;
    std::optional<QString> doctorId, doctorName;
  };
  // The booking as sent, keys in their fixed order.
  static nlohmann::ordered_json bookingBody(const Booking& booking);
  // "5 Mar 2026".
  static QString dateText(QDate date);
  // The time of day as the form shows and sends it, "9:05 AM".
  static QString timeText(QTime time);
  // The date picker's last day: 1 January 2030, or today when later, so the
  // range never ends before it starts.
  static QDate lastSelectableDayFor(QDate today);

  QDate selectedDate() const { return _selectedDate; }
  QTime selectedTime() const { return _selectedTime; }
  bool isLoading() const { return _isLoading; }

 protected:
  void arrange(bool mobile) override;

 private:
  QWidget* _caption(const QString& text);
  ui::InkWell* _scheduleCard(const char* name, const QString& icon, const QString& caption, ui::TextLabel** value);
  void _showTreatments(const std::vector<Treatment>& treatments);
  void _showDoctors(const std::vector<nlohmann::ordered_json>& doctors);
  void _pickDoctor(int index);
  void _showSchedule();
  void _setLoading(bool loading);
  QCoro::Task<> _selectDate();
  QCoro::Task<> _selectTime();
  QCoro::Task<> _submit();

  ui::TextController* _nameController;
  ui::TextController* _phoneController;
  ui::TextController* _emailController;
  QDate _selectedDate;
  QTime _selectedTime;
  std::optional<QString> _selectedDoctorId;
  std::optional<QString> _selectedDoctorName;
  std::optional<QString> _selectedType;
  bool _isLoading = false;

  std::vector<nlohmann::ordered_json> doctors_;
  bool picking_ = false;  // a date or time picker is open
  QBoxLayout* contactRow_ = nullptr;
  QBoxLayout* scheduleRow_ = nullptr;
  FormDropdown* treatmentPicker_;
  FormDropdown* doctorPicker_;
  ui::TextLabel* dateText_ = nullptr;
  ui::TextLabel* timeText_ = nullptr;
  PrimaryButton* confirmButton_;
};
