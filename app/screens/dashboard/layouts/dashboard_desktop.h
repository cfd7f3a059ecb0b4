// The dashboard at 1200 logical pixels and wider: its own header with the
// bell, one row of four tappable cards, the recent appointments with "View All".
#pragma once

#include "screens/dashboard/layouts/dashboard_layout.h"

class DashboardDesktop : public DashboardLayout {
  Q_OBJECT
 public:
  explicit DashboardDesktop(Navigate onNavigate, QWidget* parent = nullptr);
};
