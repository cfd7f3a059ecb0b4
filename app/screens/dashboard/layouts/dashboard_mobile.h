// The dashboard at below 850 logical pixels: two rows of two cards
// without tap actions; the app bar carries the bell.
#pragma once

#include "screens/dashboard/layouts/dashboard_layout.h"

class DashboardMobile : public DashboardLayout {
  Q_OBJECT
 public:
  explicit DashboardMobile(QWidget* parent = nullptr);
};
