/*
 * Builds the desktop dashboard, the only layout that keeps the navigation callback.
 */
#include "screens/dashboard/layouts/dashboard_desktop.h"

DashboardDesktop::DashboardDesktop(Navigate onNavigate, QWidget* parent)
    : DashboardLayout(Kind::Desktop, std::move(onNavigate), parent) {
  setObjectName("dashboardDesktop");
}
