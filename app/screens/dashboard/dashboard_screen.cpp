#include "screens/dashboard/dashboard_screen.h"

#include <QVBoxLayout>

#include "ui/text_label.h"

DashboardScreen::DashboardScreen(Navigate onNavigate, QWidget* parent)
    : QWidget(parent), onNavigate_(std::move(onNavigate)) {
  setObjectName("dashboardScreen");
  auto* column = new QVBoxLayout(this);
  column->addWidget(new ui::TextLabel("Dashboard", {22, QFont::DemiBold}), 0, Qt::AlignCenter);
}
