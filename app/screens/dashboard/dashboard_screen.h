// Page 0 of the main layout: the clinic at a glance, in one of three layouts
// by the window's width. Each showing asks the appointment holder for its
// count and list once; everything else follows the holders.
#pragma once

#include <functional>

#include <QWidget>

class Responsive;

class DashboardScreen : public QWidget {
  Q_OBJECT
 public:
  using Navigate = std::function<void(int)>;

  explicit DashboardScreen(Navigate onNavigate = {}, QWidget* parent = nullptr);

  const Navigate& onNavigate() const { return onNavigate_; }
  Responsive* responsive() const { return responsive_; }
  // The layout in place now (DashboardDesktop, DashboardTablet or DashboardMobile).
  QWidget* layoutShown() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void start();

  Navigate onNavigate_;
  Responsive* responsive_;
  bool started_ = false;
};
