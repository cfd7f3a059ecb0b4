#include "screens/patients/patients_page.h"

#include <QVBoxLayout>

PatientsPage::PatientsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("PatientsPage");
  new QVBoxLayout(this);
}
