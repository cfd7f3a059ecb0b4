// One booking in full, with the way on to completing it, its patient's chart
// or a new invoice.
#pragma once

#include "core/models/appointment_model.h"
#include "ui/card.h"

namespace ui {
class ModalDialog;
}

class AppointmentDetailsDialog : public ui::Card {
  Q_OBJECT
 public:
  explicit AppointmentDetailsDialog(const Appointment& appointment, QWidget* parent = nullptr);

  // Opens the dialog for `appointment` over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place, const Appointment& appointment);

 private:
  Appointment appointment_;
};
