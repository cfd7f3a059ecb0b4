/*
 * Maps each page index to its title, Material icon name and a freshly built widget. entries() and
 * make() must keep the same order, since the index is the only link between the navigation bars
 * and the page that gets built. Nothing here keeps hold of the widgets it creates.
 */
#include "screens/main_layout/main_layout_pages.h"

#include "screens/appointments/appointments_page.h"
#include "screens/billing/billing_page.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/doctors/doctors_screen.h"
#include "screens/notifications/notifications_page.h"
#include "screens/patients/patients_page.h"
#include "screens/reports/reports_page.h"
#include "screens/settings/settings_page.h"
#include "screens/treatments/treatments_page.h"

namespace main_pages {

const std::array<Entry, kCount>& entries() {
  // Built once on the first call and shared by every caller for the rest of the run.
  static const std::array<Entry, kCount> table{{
      {"Dashboard", "grid_view"},
      {"Patients", "people"},
      {"Appointments", "calendar_month"},
      {"Doctors", "medical_information"},
      {"Treatments", "medical_services"},
      {"Billing", "receipt_long"},
      {"Reports", "bar_chart"},
      {"Settings", "settings"},
  }};
  return table;
}

// One line per slot, in the order of the entries.
QWidget* make(int index, const std::function<void(int)>& onNavigate) {
  switch (index) {
    case 0: return new DashboardScreen(onNavigate);
    case 1: return new PatientsPage();
    case 2: return new AppointmentsPage();
    case 3: return new DoctorsScreen();
    case 4: return new TreatmentsPage();
    case 5: return new BillingPage();
    case 6: return new ReportsPage();
    case 7: return new SettingsPage();
    // Any index outside 0..7 gives no page, so the caller has to check for null.
    default: return nullptr;
  }
}

QWidget* makeNotificationsPage() { return new NotificationsPage(); }

}  // namespace main_pages
