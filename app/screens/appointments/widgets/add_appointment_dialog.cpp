#include "screens/appointments/widgets/add_appointment_dialog.h"

#include <QVBoxLayout>

#include "ui/modal_dialog.h"
#include "ui/text_label.h"

AddAppointmentDialog::AddAppointmentDialog(QWidget* parent) : ui::Card(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ui::TextLabel(QStringLiteral("New Appointment")));
}

ui::ModalDialog* AddAppointmentDialog::open(QWidget* place) {
  return ui::ModalDialog::open(place, new AddAppointmentDialog());
}
