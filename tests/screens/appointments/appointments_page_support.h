// Shared by the appointments page tests: waiting for the holder's data and
// reaching the page's grid.
#pragma once

#include <QtTest>

#include "core/providers/appointment_provider.h"
#include "screens/appointments/appointments_page.h"
#include "screens/appointments/widgets/appointments_table_desktop.h"
#include "screens/appointments/widgets/schedule_grid_view.h"
#include "state/state_container.h"

namespace appointments_page_test {

// The holder has the backend's bookings and doctors and is done loading.
inline void waitForData(int bookings, int doctorRows) {
  QTRY_VERIFY_WITH_TIMEOUT(int(state::read(appointmentProvider).state().doctors.size()) == doctorRows &&
                               !state::read(appointmentProvider).state().isLoading &&
                               int(state::read(appointmentProvider).state().appointments.size()) == bookings,
                           10000);
}

inline ScheduleGridView* gridOf(AppointmentsPage* page) {
  return page && page->grid() ? page->grid()->grid() : nullptr;
}

}  // namespace appointments_page_test
