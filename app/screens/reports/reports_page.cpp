#include "screens/reports/reports_page.h"

ReportsPage::ReportsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("ReportsPage");
}
