/*
 * Hosts the dashboard in a Responsive switcher that builds a mobile, tablet or desktop layout;
 * only the desktop layout gets the navigate callback. The first paint schedules start(), which
 * asks the appointment notifier for both the count and the list.
 */
#include "screens/dashboard/dashboard_screen.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/providers/appointment_provider.h"
#include "screens/dashboard/layouts/dashboard_desktop.h"
#include "screens/dashboard/layouts/dashboard_mobile.h"
#include "screens/dashboard/layouts/dashboard_tablet.h"
#include "state/state_container.h"
#include "widgets/responsive.h"

DashboardScreen::DashboardScreen(Navigate onNavigate, QWidget* parent)
    : QWidget(parent), onNavigate_(std::move(onNavigate)) {
  setObjectName("dashboardScreen");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The desktop factory captures this to hand onNavigate_ to the layout it builds.
  responsive_ = new Responsive([] { return new DashboardMobile(); }, [] { return new DashboardTablet(); },
                               [this] { return new DashboardDesktop(onNavigate_); }, this);
  column->addWidget(responsive_);
}

QWidget* DashboardScreen::layoutShown() const { return responsive_->child(); }

void DashboardScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // started_ makes the fetches run once, on the first paint only, not on every repaint.
  if (started_) return;
  started_ = true;
  // After the first frame: the count and the list, side by side.
  QTimer::singleShot(0, this, &DashboardScreen::start);
}

void DashboardScreen::start() {
  AppointmentNotifier& appointments = state::read(appointmentProvider);
  // Both requests go to the same notifier back to back; start() waits for neither.
  appointments.fetchCount();
  appointments.fetchAppointments();
}
