// The dashboard at 850 up to below 1200 logical pixels: two rows of two cards
// without tap actions; the app bar carries the bell.
#pragma once

#include "screens/dashboard/layouts/dashboard_layout.h"

class DashboardTablet : public DashboardLayout {
  Q_OBJECT
 public:
  explicit DashboardTablet(QWidget* parent = nullptr);
};
