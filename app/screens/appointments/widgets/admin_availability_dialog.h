// Blocks a doctor's whole day or one of the clinic's slots, with a reason.
#pragma once

#include "ui/card.h"

namespace ui {
class ModalDialog;
}

class AdminAvailabilityDialog : public ui::Card {
  Q_OBJECT
 public:
  explicit AdminAvailabilityDialog(QWidget* parent = nullptr);

  // Opens the dialog, nothing preset, over the window that holds `place`.
  static ui::ModalDialog* open(QWidget* place);
};
