// One recent booking on the dashboard: a table row at desktop width, a
// compact card below it. The whole item is one tap target. Changing its
// booking updates the texts in place.
#pragma once

#include "core/models/appointment_model.h"
#include "ui/ink_well.h"

class AppointmentAvatar;
class StatusBadge;
namespace ui {
class ElidedLabel;
class TextLabel;
}  // namespace ui

class RecentAppointmentItem : public ui::InkWell {
  Q_OBJECT
 public:
  enum class Look { TableRow, CompactCard };

  RecentAppointmentItem(Look look, QWidget* parent = nullptr);

  // `position` 1 for the top row.
  void setAppointment(int position, const Appointment& appointment);
  const Appointment& appointment() const { return appointment_; }
  QString displayedId() const;
  QString patientName() const;
  // Empty when the phone line is not shown.
  QString phoneShown() const;
  StatusBadge* badge() const { return badge_; }
  AppointmentAvatar* avatar() const { return avatar_; }

  // Relative widths of the table's columns, shared with its caption strip.
  static constexpr int kColumnStretch[6] = {2, 5, 4, 3, 3, 1};

 private:
  void buildRow();
  void buildCard();

  Look look_;
  Appointment appointment_;
  int position_ = 0;
  bool filled_ = false;
  ui::TextLabel* id_ = nullptr;
  AppointmentAvatar* avatar_ = nullptr;
  ui::ElidedLabel* name_ = nullptr;
  ui::ElidedLabel* phone_ = nullptr;
  ui::ElidedLabel* type_ = nullptr;
  StatusBadge* badge_ = nullptr;
  ui::ElidedLabel* date_ = nullptr;
};
