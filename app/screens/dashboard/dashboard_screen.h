// Page 0 of the main layout: the clinic at a glance, in one of three layouts
// by width.
#pragma once

#include <functional>

#include <QWidget>

class DashboardScreen : public QWidget {
  Q_OBJECT
 public:
  using Navigate = std::function<void(int)>;

  explicit DashboardScreen(Navigate onNavigate = {}, QWidget* parent = nullptr);

 private:
  Navigate onNavigate_;
};
