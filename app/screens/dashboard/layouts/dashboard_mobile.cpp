/*
 * Builds the mobile dashboard with no navigation callback, so its cards do not tap.
 */
#include "screens/dashboard/layouts/dashboard_mobile.h"

DashboardMobile::DashboardMobile(QWidget* parent) : DashboardLayout(Kind::Mobile, {}, parent) {
  setObjectName("dashboardMobile");
}
