/*
 * Keeps the application's data holders in step with the backend. Each event named in kRoutes logs
 * a line and calls that route's handler, which starts fetches on the holders reached through the
 * state container. init() obtains the realtime client for the server address, logs connects and
 * disconnects, and registers one handler per route. Every handler captures the service through a
 * QPointer and does nothing once the service is gone.
 */
#include "core/services/socket_service.h"

#include <exception>

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <nlohmann/json.hpp>

#include "core/constants/api_constants.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/billing_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/doctors_provider.h"
#include "core/providers/notification_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/treatment_provider.h"
#include "core/services/notification_service.h"
#include "core/services/toast_hub.h"
#include "realtime/socket_io_client.h"

namespace {

using json = nlohmann::ordered_json;

// The fetches are started, not awaited: each holder handles its own failures
// and the last answer wins.
void refreshAppointments(state::Container& c) {
  // Reading the provider creates the holder when it does not exist yet.
  AppointmentNotifier& appointments = c.read(appointmentProvider);
  appointments.fetchAppointments();
  appointments.fetchDoctors();
  appointments.fetchAvailability();
  c.read(dashboardProvider).fetchSummary();
}

void announceBooking(const json& payload) {
  // Toast failures are caught here, because this runs from the event loop with no caller to catch
  // them.
  try {
    ToastHub::show({.kind = ToastKind::Success,
                    .look = ToastLook::Filled,
                    .title = QStringLiteral("🎉 New AI Appointment Booked!"),
                    .description = NotificationService::patientNameOf(payload) +
                                   QStringLiteral(" has booked an appointment via Velsora AI."),
                    .autoCloseMs = 4000,
                    .animationMs = 400});
  } catch (const std::exception&) {
    // A toast that cannot be shown must not stop the sync.
  }
}

// An event name, the log line's text, whether the payload's JSON is appended to that line, and the
// handler run with the container and payload.
struct Route {
  const char* event;
  const char* logLine;
  bool logsPayload;
  void (*handle)(state::Container&, const json& payload);
};

// In the order they are registered.
const Route kRoutes[] = {
    {"appointment_updated", "⚡ Real-time update received: appointment_updated", false,
     [](state::Container& c, const json&) { refreshAppointments(c); }},
    {"new_appointment", "⚡ Real-time AI appointment booked: ", true,
     [](state::Container& c, const json& payload) {
       // Besides the appointment data, the patient list is refreshed, since a booking may bring a
       // new patient.
       refreshAppointments(c);
       c.read(patientProvider).fetchPatients();
       // Next turn: the requests go out before the toast is built.
       QMetaObject::invokeMethod(
           QCoreApplication::instance(), [payload] { announceBooking(payload); }, Qt::QueuedConnection);
     }},
    {"patient_updated", "⚡ Real-time update: patient_updated", false,
     [](state::Container& c, const json&) { c.read(patientProvider).fetchPatients(); }},
    {"doctor_updated", "⚡ Real-time update: doctor_updated", false,
     [](state::Container& c, const json&) {
       c.read(doctorsProvider).refresh();
       // A doctor change reaches both the doctors list and the appointment holder's own copy of
       // the doctors.
       c.read(appointmentProvider).fetchDoctors();
     }},
    {"treatment_updated", "⚡ Real-time update: treatment_updated", false,
     [](state::Container& c, const json&) { c.read(treatmentProvider).fetchTreatments(); }},
    {"billing_updated", "⚡ Real-time update: billing_updated", false,
     [](state::Container& c, const json&) { c.read(billingProvider).fetchInvoices(); }},
    {"dashboard_updated", "⚡ Real-time update: dashboard_updated", false,
     [](state::Container& c, const json&) { c.read(dashboardProvider).fetchSummary(); }},
    {"notification_updated", "⚡ Real-time update: notification_updated", false,
     [](state::Container& c, const json&) { c.read(notificationProvider).fetchNotifications(); }},
};

}  // namespace

void SocketService::init() {
  qDebug().noquote() << "Initializing Socket Service for live real-time sync...";
  const QString serverUrl = ApiConstants::serverUrl();
  // The client is looked up by the server address alone, with no path or options, unlike the
  // notification service's call.
  socket_ = realtime::SocketIoClient::obtain(serverUrl);

  // The connection outlives the container in tests; a handler of a service
  // that is gone does nothing.
  QPointer<SocketService> self(this);
  socket_->onConnect([self, serverUrl] {
    if (self) qDebug().noquote() << "⚡ Connected to WebSocket server at " + serverUrl;
  });
  socket_->onDisconnect([self](const QString&) {
    if (self) qDebug().noquote() << "⚠️ Disconnected from WebSocket server, reconnecting...";
  });
  for (const Route& route : kRoutes) {
    // Each route is copied into its handler; its strings are literals, so the pointers stay valid.
    socket_->on(QString::fromLatin1(route.event), [self, route](const json& args) {
      if (!self) return;
      // An event with no arguments passes a null payload; patientNameOf() answers "New Patient"
      // for it.
      const json payload = args.empty() ? json() : args[0];
      QString line = QString::fromUtf8(route.logLine);
      // Only "new_appointment" has logsPayload set, so its log line ends with the whole payload as
      // JSON.
      if (route.logsPayload) line += QString::fromStdString(payload.dump());
      qDebug().noquote() << line;
      route.handle(self->container(), payload);
    });
  }
}
