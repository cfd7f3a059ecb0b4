#include "screens/appointments/widgets/admin_availability_dialog.h"

#include <QVBoxLayout>

#include "ui/modal_dialog.h"
#include "ui/text_label.h"

AdminAvailabilityDialog::AdminAvailabilityDialog(QWidget* parent) : ui::Card(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ui::TextLabel(QStringLiteral("Availability Control")));
}

ui::ModalDialog* AdminAvailabilityDialog::open(QWidget* place) {
  return ui::ModalDialog::open(place, new AdminAvailabilityDialog());
}
