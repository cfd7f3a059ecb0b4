#include "screens/appointments/appointments_page.h"

#include <QVBoxLayout>

AppointmentsPage::AppointmentsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("AppointmentsPage");
  new QVBoxLayout(this);
}
