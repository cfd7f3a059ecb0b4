/*
 * Builds the tablet dashboard with no navigation callback, so its cards do not tap.
 */
#include "screens/dashboard/layouts/dashboard_tablet.h"

DashboardTablet::DashboardTablet(QWidget* parent) : DashboardLayout(Kind::Tablet, {}, parent) {
  setObjectName("dashboardTablet");
}
