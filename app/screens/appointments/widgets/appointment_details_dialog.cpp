#include "screens/appointments/widgets/appointment_details_dialog.h"

#include <QVBoxLayout>

#include "ui/modal_dialog.h"
#include "ui/text_label.h"

AppointmentDetailsDialog::AppointmentDetailsDialog(const Appointment& appointment, QWidget* parent)
    : ui::Card(parent), appointment_(appointment) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new ui::TextLabel(appointment_.patientName()));
}

ui::ModalDialog* AppointmentDetailsDialog::open(QWidget* place, const Appointment& appointment) {
  return ui::ModalDialog::open(place, new AppointmentDetailsDialog(appointment));
}
