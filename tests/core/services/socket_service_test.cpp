// Live sync on the fake backend's real Socket.IO server: each event makes the
// listed holders fetch again, on the connection the notification service
// opened; a booking gives two toasts and one sound.
#include <algorithm>
#include <optional>

#include <QTest>

#include "core/providers/appointment_provider.h"
#include "core/providers/billing_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/doctors_provider.h"
#include "core/providers/notification_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/treatment_provider.h"
#include "core/services/socket_service.h"
#include "holder_fixture.h"
#include "realtime_fixture.h"

using namespace realtime_fixture;
using holder_fixture::ContainerScope;
using holder_fixture::LogCapture;

namespace {

const QString kAiTitle = u"🎉 New AI Appointment Booked!"_qs;
const QString kNoticeTitle = u"New Appointment Booked!"_qs;

std::optional<ToastNotice> toastTitled(const ToastLog& log, const QString& title) {
  for (const auto& toast : log.toasts) {
    if (toast.title == title) return toast;
  }
  return std::nullopt;
}

}  // namespace

class SocketServiceTest : public RealtimeServiceTest {
  Q_OBJECT

  std::optional<ContainerScope> _scope;
  static constexpr char kMarkerEvent[] = "test_marker";
  int _markers = 0;  // marker events the client has handled
  bool _markerHeard = false;

  // A fresh container whose live-sync service listens.
  state::Container& startSync() {
    _scope.emplace();
    _scope->container().read(socketServiceProvider).init();
    return _scope->container();
  }

  // "GET /api/..." of the requests after the first `from`, sorted: requests
  // sent together may arrive in any order.
  QStringList sentSince(qsizetype from) {
    QStringList lines = holder_fixture::sent(_backend).mid(from);
    lines.sort();
    return lines;
  }

  // Waits until `count` more requests arrived, then for a marker request:
  // an extra one, started with them, has arrived by the time it is answered.
  QStringList awaitRequests(qsizetype from, qsizetype count) {
    if (!QTest::qWaitFor([&] { return holder_fixture::sent(_backend).size() >= from + count; }, 15000)) {
      qWarning("fewer requests than expected arrived");
    }
    if (!barrier::passRequests()) qWarning("the marker request got no answer");
    return sentSince(from);
  }

  // Waits until the client has handled a marker event sent after everything
  // before it, then lets what those handlers set off run: the sound's call
  // and its answer are two hops, the toast after it follows at once.
  bool passRealtimeEvents() {
    if (!_markerHeard) {
      _markerHeard = true;
      _client->on(QString::fromLatin1(kMarkerEvent), [this](const json&) { ++_markers; });
    }
    const int before = _markers;
    if (_backend.emitEvent(kMarkerEvent) != 1) return false;
    return QTest::qWaitFor([&] { return _markers > before; }, barrier::kTimeoutMs) && barrier::passPostedEvents(3);
  }

 private slots:
  void init() { _audio->requests.clear(); }

  void eventsRefetchTheListedHolders_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("logLine");
    QTest::addColumn<QStringList>("requests");
    const QStringList bookings{"GET /api/appointments", "GET /api/availability", "GET /api/dashboard/summary",
                               "GET /api/doctors"};
    QTest::newRow("appointment_updated") << "appointment_updated"
                                         << "⚡ Real-time update received: appointment_updated" << bookings;
    QTest::newRow("new_appointment") << "new_appointment"
                                     << R"(⚡ Real-time AI appointment booked: {"id":"x"})"
                                     << bookings + QStringList{"GET /api/patients"};
    QTest::newRow("patient_updated") << "patient_updated"
                                     << "⚡ Real-time update: patient_updated" << QStringList{"GET /api/patients"};
    // Both the doctors page's list and the schedule grid's raw list.
    QTest::newRow("doctor_updated") << "doctor_updated"
                                    << "⚡ Real-time update: doctor_updated"
                                    << QStringList{"GET /api/doctors", "GET /api/doctors"};
    QTest::newRow("treatment_updated") << "treatment_updated"
                                       << "⚡ Real-time update: treatment_updated" << QStringList{"GET /api/treatments"};
    QTest::newRow("billing_updated") << "billing_updated"
                                     << "⚡ Real-time update: billing_updated" << QStringList{"GET /api/billing"};
    QTest::newRow("dashboard_updated") << "dashboard_updated"
                                       << "⚡ Real-time update: dashboard_updated"
                                       << QStringList{"GET /api/dashboard/summary"};
    QTest::newRow("notification_updated")
        << "notification_updated"
        << "⚡ Real-time update: notification_updated" << QStringList{"GET /api/notifications"};
  }
  void eventsRefetchTheListedHolders() {
    QFETCH(QString, event);
    QFETCH(QString, logLine);
    QFETCH(QStringList, requests);
    state::Container& holders = startSync();
    // Every holder exists and its first fetches are over.
    const qsizetype before = holder_fixture::sent(_backend).size();
    holders.read(appointmentProvider);
    holders.read(dashboardProvider);
    holders.read(patientProvider);
    holders.read(doctorsProvider);
    holders.read(treatmentProvider);
    holders.read(billingProvider);
    holders.read(notificationProvider);
    QCOMPARE(awaitRequests(before, 9).size(), 9);

    LogCapture log;
    const qsizetype from = holder_fixture::sent(_backend).size();
    QCOMPARE(_backend.emitEvent(event, json::array({{{"id", "x"}}})), 1);
    QCOMPARE(awaitRequests(from, requests.size()), requests);
    QCOMPARE(log.startingWith(u"⚡ Real-time"_qs), QStringList{logLine});
  }

  void notificationUpdateCreatesTheHolder() {
    state::Container& holders = startSync();
    const qsizetype from = holder_fixture::sent(_backend).size();
    QCOMPARE(_backend.emitEvent("notification_updated"), 1);
    // Its creation queues the first fetch; the event asks for another.
    QCOMPARE(awaitRequests(from, 2), (QStringList{"GET /api/notifications", "GET /api/notifications"}));
    QVERIFY(holders.exists(notificationProvider));
    QVERIFY(!holders.exists(appointmentProvider));
  }

  // Both services answer a booking: the live-sync toast names the patient
  // whatever the payload; the notice, its toast and the one sound need an object.
  void bookingToastsAndSound_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("noticed");
    QTest::newRow("object") << R"({"id":"ap-9","patientName":"Amira Khan"})"_qba
                            << "Amira Khan has booked an appointment via Velsora AI." << true;
    QTest::newRow("without patientName") << R"({"id":"ap-10"})"_qba
                                         << "New Patient has booked an appointment via Velsora AI." << true;
    QTest::newRow("null patientName") << R"({"patientName":null})"_qba
                                      << "New Patient has booked an appointment via Velsora AI." << true;
    QTest::newRow("text") << R"("Amira Khan")"_qba
                          << "New Patient has booked an appointment via Velsora AI." << false;
  }
  void bookingToastsAndSound() {
    QFETCH(QByteArray, payload);
    QFETCH(QString, description);
    QFETCH(bool, noticed);
    startSync();
    ToastLog toasts;
    const qsizetype notices = NotificationService::instance().notifications().size();

    QCOMPARE(_backend.emitEvent("new_appointment", json::array({json::parse(payload.toStdString())})), 1);
    QTRY_VERIFY(toastTitled(toasts, kAiTitle));
    if (noticed) QTRY_VERIFY(toastTitled(toasts, kNoticeTitle));
    if (noticed) QTRY_COMPARE(_audio->requests.size(), 1);
    QVERIFY(passRealtimeEvents());

    const ToastNotice ai = *toastTitled(toasts, kAiTitle);
    QCOMPARE(int(ai.kind), int(ToastKind::Success));
    QCOMPARE(int(ai.look), int(ToastLook::Filled));
    QCOMPARE(ai.description, std::optional<QString>(description));
    QCOMPARE(ai.autoCloseMs, 4000);
    QCOMPARE(ai.animationMs, 400);
    QCOMPARE(toasts.toasts.size(), noticed ? 2 : 1);
    QCOMPARE(_audio->requests.size(), noticed ? 1 : 0);
    QCOMPARE(NotificationService::instance().notifications().size(), notices + (noticed ? 1 : 0));
  }

  // Each service writes its own line when the connection goes and comes back;
  // the services of earlier cases, gone with their containers, write nothing.
  void connectionChangesAreLoggedByBothServices() {
    startSync();
    LogCapture log;
    _backend.disconnectAll(u"transport"_qs);
    const QStringList expected{
        "Disconnected from notification server",
        "⚠️ Disconnected from WebSocket server, reconnecting...",
        "Connected to notification server",
        "⚡ Connected to WebSocket server at " + _backend.serverUrl(),
    };
    QTRY_VERIFY_WITH_TIMEOUT(log.lines().contains(expected.last()), 5000);
    QStringList seen = log.lines();
    seen.removeIf([&](const QString& line) { return !expected.contains(line); });
    QCOMPARE(seen, expected);
  }
};

QTEST_MAIN(SocketServiceTest)
#include "socket_service_test.moc"
