// Blocks a doctor's whole day or one of the clinic's half-hour slots, on a
// date from today up to 90 days ahead, with a reason.
#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "ui/text_controller.h"
#include "widgets/form_dialog_card.h"

class FormDropdown;
class PrimaryButton;

namespace ui {
class InkWell;
class ModalDialog;
class TextLabel;
}  // namespace ui

class AdminAvailabilityDialog : public FormDialogCard {
  Q_OBJECT
 public:
  static constexpr int kWidth = 480;
  static constexpr int kMobileMargin = 16;
  static constexpr double kMaxHeightShare = 0.88;
  static constexpr qint64 kAheadSeconds = 7776000;  // 90 days
  static inline const QColor kBlockRed{0xE5, 0x39, 0x35};
  static inline const QColor kSuccessGreen{0x4C, 0xAF, 0x50};
  static inline const QColor kErrorRed{0xF4, 0x43, 0x36};

  explicit AdminAvailabilityDialog(QWidget* parent = nullptr);

  // Opens the dialog, nothing preset, over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place);

  // The block as sent, keys in their fixed order; no slot is the whole day.
  static nlohmann::ordered_json blockBody(const QString& doctorId, const QDateTime& date,
                                          const std::optional<QString>& timeSlot, const QString& reason);
  // "14 Dec, 2026".
  static QString dateText(const QDateTime& date);

  const QDateTime& selectedDate() const { return _selectedDate; }
  const std::optional<QString>& selectedDoctorId() const { return _selectedDoctorId; }
  bool isSending() const { return sending_; }

 private:
  QWidget* _caption(const QString& text);
  void _showDoctors(const std::vector<nlohmann::ordered_json>& doctors);
  void _refreshConfirm();
  QCoro::Task<> _selectDate();
  QCoro::Task<> _confirm();

  QDateTime _selectedDate;
  std::optional<QString> _selectedTimeSlot;
  std::optional<QString> _selectedDoctorId;
  ui::TextController* _reasonController;

  bool sending_ = false;  // the block is on its way: presses are ignored
  bool picking_ = false;
  FormDropdown* doctorPicker_;
  FormDropdown* slotPicker_;
  ui::InkWell* dateCard_;
  ui::TextLabel* dateText_;
  PrimaryButton* confirmButton_;
};
