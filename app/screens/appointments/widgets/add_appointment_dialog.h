// The form in which staff book a visit by hand; opens empty every time.
#pragma once

#include "ui/card.h"

namespace ui {
class ModalDialog;
}

class AddAppointmentDialog : public ui::Card {
  Q_OBJECT
 public:
  explicit AddAppointmentDialog(QWidget* parent = nullptr);

  // Opens an empty dialog over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place);
};
