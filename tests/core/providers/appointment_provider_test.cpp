/*
 * Drives the appointment holder against a fake backend and checks its state after each fetch or
 * change. Most tests get their holder through freshAppointments, which waits until the three lists
 * fetched on creation have arrived and then drops the recorded requests, so a test sees only the
 * requests its own calls send. Data-driven pairs script a status and raw body for one path, await
 * the coroutine with QCoro::waitFor, and compare the resulting ids, the toasts caught by
 * ToastRecorder and the log lines caught by LogCapture. Completing a booking also creates the
 * patient, billing and dashboard holders, whose creation order is checked.
 */
#include <optional>

#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/billing_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/doctors_provider.h"
#include "core/providers/patient_provider.h"
#include "fake_backend.h"
#include "holder_fixture.h"

using namespace holder_fixture;

namespace {

// Reads each object's "_id", writing "?" where it has none, so a list can be compared as text with
// QCOMPARE.
QStringList idsOf(const std::vector<json>& objects) {
  QStringList ids;
  for (const json& object : objects) ids.append(QString::fromStdString(object.value("_id", "?")));
  return ids;
}

// The ids the fake backend serves for bookings, and those of the sample bookings; the fetch rows
// expect the second wherever the backend's answer is not taken.
const QStringList kBackendIds = {"ap-301", "ap-302", "ap-303", "ap-304"};
const QStringList kSampleIds = {"apt-1", "apt-2", "apt-3", "apt-4"};

// The booking the add tests post; the request body must match it exactly, and "Sadia Noor" is the
// name checked on the appended booking.
const json kBooking = {{"patientName", "Sadia Noor"},
                       {"phoneNumber", "+92 300 7654000"},
                       {"email", ""},
                       {"type", "Teeth Cleaning"},
                       {"date", "2026-05-20"},
                       {"time", "10:30 AM"}};

}  // namespace

// Each test builds its holder through freshAppointments or _scope.emplace, so each case starts
// from a holder created for it.
class AppointmentProviderTest : public HolderTest {
  Q_OBJECT

  // A fresh holder whose three first fetches have ended, with the backend's
  // data; the recorded requests are dropped.
  AppointmentNotifier& freshAppointments(bool connected = true) {
    // Without a connection only the bookings list is waited for; the doctors and availability
    // lists are not required to fill.
    freshScope(connected);
    AppointmentNotifier& appointments = state::read(appointmentProvider);
    if (connected) {
      // QTRY_VERIFY returns from the enclosing function on failure with a plain return, which
      // cannot compile in a function returning a reference, so it runs inside a void lambda; a
      // failure then only ends the lambda while the test is still marked failed.
      [&] {
        QTRY_VERIFY(!appointments.state().appointments.empty() && !appointments.state().doctors.empty() &&
                    !appointments.state().availability.empty());
      }();
      _backend.reset();
    } else {
      [&] { QTRY_VERIFY(!appointments.state().appointments.empty()); }();
    }
    return appointments;
  }

 private slots:
  void creationFetchesThreeListsButNotTheCount() {
    _scope.emplace();
    AppointmentNotifier& appointments = state::read(appointmentProvider);
    QVERIFY(!appointments.state().isLoading);  // the fetches are only queued
    QVERIFY(appointments.state().appointments.empty());
    // QTRY_COMPARE keeps processing events until the queued fetches land, up to its timeout.
    QTRY_COMPARE(idsOf(appointments.state().availability), QStringList({"av-701", "av-702"}));
    QTRY_COMPARE(idsOf(appointments.state().doctors), QStringList({"dr-201", "dr-202", "dr-203"}));
    QTRY_COMPARE(idsOf(appointments.state().appointments), kBackendIds);
    QVERIFY(!appointments.state().isLoading);
    // The third backend booking is the one with a tooth number, "14".
    QCOMPARE(appointments.state().appointments[2].toothNumber(), u"14"_qs);
    // The count is not fetched on creation, so it stays at 0 and no count request appears below.
    QCOMPARE(appointments.state().appointmentCount, 0);
    QStringList requests = sent(_backend);
    // The test does not rely on the order in which the three fetches are sent, so the list is
    // sorted first.
    requests.sort();
    QCOMPARE(requests, QStringList({"GET /api/appointments", "GET /api/availability", "GET /api/doctors"}));
  }

  void fetchAppointments_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("logged");
    // Only a 200 with a non-empty list of readable bookings replaces the list; the second element
    // uses "id" instead of "_id" and still reads as b2. An empty list, another status, a body that
    // is not a list, one unreadable element or no connection all leave the sample bookings, and
    // only the last three log an error, so a 201 or 204 is dropped silently.
    QTest::newRow("backend list") << true << 200 << QByteArray(R"([{"_id":"a1"},{"id":"b2"}])")
                                  << QStringList{"a1", "b2"} << false;
    QTest::newRow("empty list") << true << 200 << QByteArray("[]") << kSampleIds << false;
    QTest::newRow("201") << true << 201 << QByteArray(R"([{"_id":"a1"}])") << kSampleIds << false;
    QTest::newRow("204") << true << 204 << QByteArray() << kSampleIds << false;
    QTest::newRow("not a list") << true << 200 << QByteArray(R"({"_id":"a1"})") << kSampleIds << true;
    QTest::newRow("unreadable element") << true << 200 << QByteArray(R"([{"_id":"a1"},{"name":5}])") << kSampleIds
                                        << true;
    QTest::newRow("no connection") << false << 0 << QByteArray() << kSampleIds << true;
  }

  void fetchAppointments() {
    QFETCH(bool, connected);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    QFETCH(bool, logged);
    // With no connection the status is 0, so nothing is scripted below.
    AppointmentNotifier& appointments = freshAppointments(connected);
    if (status) _backend.scriptRaw("GET", "/api/appointments", status, body);
    LogCapture log;
    auto fetch = appointments.fetchAppointments();
    // The flag is already set when the call returns, before the task is awaited.
    QVERIFY(appointments.state().isLoading);
    QCoro::waitFor(std::move(fetch));
    QVERIFY(!appointments.state().isLoading);
    QCOMPARE(idsOf(appointments.state().appointments), ids);
    QCOMPARE(log.startingWith("Error fetching appointments: ").size(), logged ? 1 : 0);
  }

  void rawLists_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");  // empty: unchanged
    QTest::addColumn<QString>("logged");   // the log line's beginning, empty for none
    // The same six rows are built for both raw lists and named after the path, such as "doctors
    // replaced".
    for (const QString& path : {u"doctors"_qs, u"availability"_qs}) {
      const QByteArray p = path.toUtf8();
      const QString line = u"Error fetching "_qs + path + u": "_qs;
      QTest::addRow("%s replaced", p.data())
          << path << 200 << QByteArray(R"([{"_id":"x1","extra":[1,{"a":null}]}])") << QStringList{"x1"} << QString();
      QTest::addRow("%s empty list", p.data()) << path << 200 << QByteArray("[]") << QStringList{} << QString();
      QTest::addRow("%s 201 kept", p.data())
          << path << 201 << QByteArray(R"([{"_id":"x1"}])") << QStringList{} << QString();
      // A 201 or 500 leaves the list as it was and logs nothing; only a 200 whose body is not a
      // list of objects, or not JSON at all, logs "Error fetching <path>: ".
      QTest::addRow("%s 500 kept", p.data()) << path << 500 << QByteArray() << QStringList{} << QString();
      QTest::addRow("%s not objects", p.data())
          << path << 200 << QByteArray(R"([{"_id":"x1"},2])") << QStringList{} << line;
      QTest::addRow("%s not JSON", p.data()) << path << 200 << QByteArray("[{") << QStringList{} << line;
    }
  }

  // The raw lists are kept unconverted and keep their value when a fetch fails.
  void rawLists() {
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    QFETCH(QString, logged);
    AppointmentNotifier& appointments = freshAppointments();
    const bool doctors = path == u"doctors";
    // Returns a reference to whichever list the row names, read afresh on each call so it sees the
    // state after the fetch.
    const auto& list = [&]() -> const std::vector<json>& {
      return doctors ? appointments.state().doctors : appointments.state().availability;
    };
    // Copied before the fetch so an unchanged list can be compared with it afterwards.
    const std::vector<json> before = list();
    _backend.scriptRaw("GET", u"/api/"_qs + path, status, body);
    LogCapture log;
    QCoro::waitFor(doctors ? appointments.fetchDoctors() : appointments.fetchAvailability());

    // An empty ids column means either an emptied list, when the body is "[]", or an unchanged
    // one; the body tells them apart.
    const bool emptyList = body == "[]";
    if (!ids.isEmpty()) {
      QCOMPARE(idsOf(list()), ids);
      // The stored first element must dump to exactly what the body held, nested values included.
      QCOMPARE(list()[0].dump(), json::parse(body.toStdString())[0].dump());
    } else if (emptyList) {
      QVERIFY(list().empty());
    } else {
      QCOMPARE(json(list()).dump(), json(before).dump());
    }
    // Exactly one "Error fetching" line in all, so the more specific line counted next is the only
    // one.
    QCOMPARE(log.startingWith("Error fetching").size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty()) QCOMPARE(log.startingWith(logged).size(), 1);
  }

  void fetchCount_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("logged");
    // Only an integer under "count" is taken, and a missing or null count reads as 0. Text, a real
    // such as 2.0 or a list is logged and keeps the earlier 4, while a 500 keeps 4 without a log
    // line.
    QTest::newRow("count") << 200 << QByteArray(R"({"count":12})") << 12 << false;
    QTest::newRow("no count") << 200 << QByteArray("{}") << 0 << false;
    QTest::newRow("null count") << 200 << QByteArray(R"({"count":null})") << 0 << false;
    QTest::newRow("count a text") << 200 << QByteArray(R"({"count":"12"})") << 4 << true;
    QTest::newRow("count a real") << 200 << QByteArray(R"({"count":2.0})") << 4 << true;
    QTest::newRow("a list") << 200 << QByteArray("[4]") << 4 << true;
    QTest::newRow("500") << 500 << QByteArray(R"({"count":12})") << 4 << false;
  }

  // Starts from the backend's count of 4.
  void fetchCount() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    QFETCH(bool, logged);
    AppointmentNotifier& appointments = freshAppointments();
    // The first fetch uses the backend's own answer and sets the starting 4 that the scripted
    // second fetch must change or keep.
    QCoro::waitFor(appointments.fetchCount());
    QCOMPARE(appointments.state().appointmentCount, 4);
    _backend.scriptRaw("GET", "/api/appointments/count", status, body);
    LogCapture log;
    QCoro::waitFor(appointments.fetchCount());
    QCOMPARE(appointments.state().appointmentCount, count);
    QCOMPARE(log.startingWith("Error fetching appointment count: ").size(), logged ? 1 : 0);
    QVERIFY(!appointments.state().isLoading);
  }

  void addAppointment_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("status");  // 0: the backend's own answer (201)
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("logged");
    // Toasts are recorded as kind, text and duration; in these rows success lasts 3000 ms and
    // errors 4000 ms.
    const QString added = u"success: Appointment Added Successfully! (3000 ms)"_qs;
    const QString noServer = u"error: Error connecting to server. (4000 ms)"_qs;
    QTest::newRow("201") << true << 0 << QByteArray() << true << added << false;
    QTest::newRow("200") << true << 200 << QByteArray(R"({"_id":"ap-9","name":"Sadia Noor"})") << true << added
                         << false;
    // A refusal from the server shows its own toast but logs nothing; only the failed connection
    // logs "Error adding appointment: ".
    QTest::newRow("500") << true << 500 << QByteArray(R"({"error":"down"})") << false
                         << u"error: Failed to add appointment. (4000 ms)"_qs << false;
    QTest::newRow("no connection") << false << 0 << QByteArray() << false << noServer << true;
  }

  // Before any count was fetched the count goes from 0 to 1.
  void addAppointment() {
    QFETCH(bool, connected);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QString, toast);
    QFETCH(bool, logged);
    AppointmentNotifier& appointments = freshAppointments(connected);
    const QStringList before = idsOf(appointments.state().appointments);
    // Status 0 leaves the backend's own 201 answer, which must still add a booking.
    if (status) _backend.scriptRaw("POST", "/api/appointments", status, body);
    ToastRecorder toasts;
    LogCapture log;

    auto add = appointments.addAppointment(kBooking);
    QVERIFY(appointments.state().isLoading);
    QCOMPARE(QCoro::waitFor(std::move(add)), result);
    QVERIFY(!appointments.state().isLoading);
    QCOMPARE(toasts.toasts(), QStringList{toast});
    QCOMPARE(log.startingWith("Error adding appointment: ").size(), logged ? 1 : 0);
    const auto& s = appointments.state();
    // The count was never fetched, so a success raises it from 0 to 1 and a failure leaves it at
    // 0.
    QCOMPARE(s.appointmentCount, result ? 1 : 0);
    // The new booking is appended: the earlier ids stay first in their order, and the list grows
    // by one only on success.
    QCOMPARE(idsOf(s.appointments).mid(0, before.size()), before);
    QCOMPARE(qsizetype(s.appointments.size()), before.size() + (result ? 1 : 0));
    if (result) QCOMPARE(s.appointments.back().patientName(), u"Sadia Noor"_qs);
    // Without a connection nothing reaches the backend, so there is no body to check.
    if (connected) {
      const auto bodies = bodiesOf(_backend, "POST", "/api/appointments");
      QCOMPARE(bodies.size(), 1);
      QCOMPARE(bodies[0].dump(), kBooking.dump());  // in the booking's key order
    }
  }

  // Stored by the backend, so a success: the list is fetched again instead of
  // a failure that would invite the same booking twice.
  void storedBookingWithUnreadableAnswer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // A 201 whose body is a list or not JSON, and a 200 whose body has a field of the wrong type
    // or nothing at all, all count as stored.
    QTest::newRow("201, a list") << 201 << QByteArray("[]");
    QTest::newRow("201, not JSON") << 201 << QByteArray("stored");
    QTest::newRow("200, a field of the wrong kind") << 200 << QByteArray(R"({"_id":"ap-9","patientName":5})");
    QTest::newRow("200, empty") << 200 << QByteArray();
  }
  void storedBookingWithUnreadableAnswer() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    AppointmentNotifier& appointments = freshAppointments();
    _backend.scriptRaw("POST", "/api/appointments", status, body);
    // Answers the re-fetch, so the final list is exactly these two ids rather than the earlier
    // four plus one.
    _backend.scriptRaw("GET", "/api/appointments", 200, R"([{"_id":"ap-301"},{"_id":"ap-9"}])");
    ToastRecorder toasts;
    LogCapture log;

    QVERIFY(QCoro::waitFor(appointments.addAppointment(kBooking)));
    QVERIFY(!appointments.state().isLoading);
    QCOMPARE(toasts.toasts(), QStringList{u"success: Appointment Added Successfully! (3000 ms)"_qs});
    QCOMPARE(log.startingWith("Error adding appointment: ").size(), 0);
    QCOMPARE(idsOf(appointments.state().appointments), QStringList({"ap-301", "ap-9"}));
    // The count is raised from 0 to 1 even though the new booking was not read from the answer.
    QCOMPARE(appointments.state().appointmentCount, 1);
    // Exactly two requests in this order, the post and then one re-fetch; no count request
    // follows.
    QCOMPARE(sent(_backend), QStringList({"POST /api/appointments", "GET /api/appointments"}));
  }

  void addAvailability_data() {
    QTest::addColumn<int>("status");  // 0: the backend's own answer (201)
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("logged");
    QTest::newRow("201") << 0 << QByteArray() << true << false;
    // With a 200 the answer's id "av-9" is appended, and with the backend's own 201 the appended
    // id is "av-1001". A 500 appends nothing and, unlike a failed booking, shows no toast.
    QTest::newRow("200") << 200 << QByteArray(R"({"_id":"av-9","doctorId":"dr-201"})") << true << false;
    QTest::newRow("500") << 500 << QByteArray(R"({"error":"down"})") << false << false;
  }

  // Never a toast nor the loading flag: the dialog tells the user.
  void addAvailability() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(bool, logged);
    AppointmentNotifier& appointments = freshAppointments();
    if (status) _backend.scriptRaw("POST", "/api/availability", status, body);
    // The null timeSlot must be sent as null, since the posted body is compared with this block.
    const json block = {{"doctorId", "dr-201"}, {"date", "2026-05-21"}, {"timeSlot", nullptr}, {"reason", "Leave"}};
    ToastRecorder toasts;
    LogCapture log;
    int loadingChanges = 0;
    // The connection uses guard as its context, so it is removed when guard goes out of scope at
    // the end of the test and can no longer reach the local counter.
    QObject guard;
    QObject::connect(&appointments, &state::NotifierBase::changed, &guard,
                     [&] { loadingChanges += appointments.state().isLoading; });

    QCOMPARE(QCoro::waitFor(appointments.addAvailability(block)), result);
    QCOMPARE(loadingChanges, 0);
    QCOMPARE(toasts.toasts(), QStringList());
    QCOMPARE(log.startingWith("Error adding availability: ").size(), logged ? 1 : 0);
    QStringList expected = {"av-701", "av-702"};
    if (result) expected.append(status ? u"av-9"_qs : u"av-1001"_qs);
    QCOMPARE(idsOf(appointments.state().availability), expected);
    // value(0) yields a null JSON when nothing was posted, so a missing request fails the
    // comparison instead of reading past the list.
    QCOMPARE(bodiesOf(_backend, "POST", "/api/availability").value(0).dump(), block.dump());
  }

  // Stored by the backend, so a success: the blocks are fetched again instead
  // of a failure that would invite a second block.
  void storedBlockWithUnreadableAnswer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Even a 201 with a list of ids is not read as the new block; the list is fetched again
    // instead.
    QTest::newRow("201, a list") << 201 << QByteArray(R"(["av-9"])");
    QTest::newRow("201, not JSON") << 201 << QByteArray("stored");
    QTest::newRow("200, empty") << 200 << QByteArray();
  }
  void storedBlockWithUnreadableAnswer() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    AppointmentNotifier& appointments = freshAppointments();
    _backend.scriptRaw("POST", "/api/availability", status, body);
    // The re-fetch answer ends with the stored block, so the list must end with it too.
    _backend.scriptRaw("GET", "/api/availability", 200,
                       R"([{"_id":"av-701"},{"_id":"av-702"},{"_id":"av-9","doctorId":"dr-201"}])");
    ToastRecorder toasts;
    LogCapture log;

    QVERIFY(QCoro::waitFor(appointments.addAvailability({{"doctorId", "dr-201"}, {"date", "2026-05-21"}})));
    QCOMPARE(toasts.toasts(), QStringList());
    QCOMPARE(log.startingWith("Error adding availability: ").size(), 0);
    QCOMPARE(idsOf(appointments.state().availability), QStringList({"av-701", "av-702", "av-9"}));
    QCOMPARE(sent(_backend), QStringList({"POST /api/availability", "GET /api/availability"}));
  }

  // The re-fetch is awaited; then the three other holders, created here,
  // start their fetches in order; then the toast.
  void completeRefreshesTheOtherHolders() {
    AppointmentNotifier& appointments = freshAppointments();
    QStringList timeline;
    ToastRecorder toasts;
    QObject guard;
    // At each creation the first booking's status is recorded, showing the re-fetch has already
    // landed, and no toast may exist yet.
    QObject::connect(&_scope->container(), &state::Container::holderCreated, &guard, [&](QObject* holder) {
      const Appointment& first = appointments.state().appointments.front();
      timeline.append(QString::fromLatin1(holder->metaObject()->className()) + u" after the booking was "_qs +
                      first.status());
      QCOMPARE(toasts.toasts(), QStringList());
    });

    auto complete = appointments.completeAppointment(u"ap-301"_qs);
    QVERIFY(appointments.state().isLoading);
    QVERIFY(QCoro::waitFor(std::move(complete)));
    QVERIFY(!appointments.state().isLoading);
    QCOMPARE(timeline, QStringList({"PatientNotifier after the booking was Completed",
                                    "BillingNotifier after the booking was Completed",
                                    "DashboardNotifier after the booking was Completed"}));
    QCOMPARE(toasts.toasts(), QStringList{"success: Appointment Completed & Billed! (3000 ms)"});
    // Only the first two requests have a fixed order; the other holders' fetches follow.
    QCOMPARE(sent(_backend).mid(0, 2),
             QStringList({"PATCH /api/appointments/ap-301/complete", "GET /api/appointments"}));
    // The complete request carries an empty JSON object as its body.
    QCOMPARE(bodiesOf(_backend, "PATCH", "/api/appointments/ap-301/complete").value(0).dump(), "{}");

    // Besides their own first fetches, each of the three was asked to fetch.
    auto count = [&](const QString& line) { return sent(_backend).count(line); };
    // QTRY_COMPARE waits for these fetches, which may still be running after completeAppointment
    // has returned.
    QTRY_COMPARE(count("GET /api/patients"), 2);
    QTRY_COMPARE(count("GET /api/billing"), 2);
    QTRY_COMPARE(count("GET /api/dashboard/summary"), 2);
    QCOMPARE(state::read(billingProvider).state().invoices.size(), std::size_t(4));  // the visit was billed
  }

  void completeFailures_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("logged");
    // apt-1 is a sample id the backend does not know, so the backend refuses it.
    QTest::newRow("refused (unknown booking)")
        << true << u"apt-1"_qs << QStringList{"PATCH /api/appointments/apt-1/complete"} << false;
    // The id is percent-encoded as one path segment: the blank becomes %20 and the slash %2F, so
    // it cannot add a path level.
    QTest::newRow("identifier as one segment")
        << true << u"ap 1/x"_qs << QStringList{"PATCH /api/appointments/ap%201%2Fx/complete"} << false;
    // An empty id sends no request at all, yet still fails with the same toast.
    QTest::newRow("empty identifier") << true << QString() << QStringList() << false;
    // Only the failed connection logs; the refusals and the empty id show the toast without a log
    // line.
    QTest::newRow("no connection") << false << u"ap-301"_qs << QStringList() << true;
  }

  void completeFailures() {
    QFETCH(bool, connected);
    QFETCH(QString, id);
    QFETCH(QStringList, sent);
    QFETCH(bool, logged);
    AppointmentNotifier& appointments = freshAppointments(connected);
    ToastRecorder toasts;
    LogCapture log;
    QVERIFY(!QCoro::waitFor(appointments.completeAppointment(id)));
    QVERIFY(!appointments.state().isLoading);
    // Qualified because the local sent column shadows the fixture function of the same name.
    QCOMPARE(holder_fixture::sent(_backend), sent);
    // The callers have closed or show nothing: the holder tells the user.
    QCOMPARE(toasts.toasts(), QStringList{u"error: Failed to complete appointment. (4000 ms)"_qs});
    QCOMPARE(log.startingWith("Error completing appointment: ").size(), logged ? 1 : 0);
    // A failed completion creates none of the other holders, so nothing is refreshed.
    QVERIFY(!_scope->container().exists(patientProvider));
    QVERIFY(!_scope->container().exists(billingProvider));
  }

  // The sample bookings are made by the sample patients, with sample doctors.
  void samplesAgreeWithTheOtherSamples() {
    const auto bookings = AppointmentNotifier::getSampleAppointments();
    const auto patients = PatientNotifier::getSamplePatients();
    const auto doctors = DoctorsNotifier::getSampleDoctors();
    QCOMPARE(idsOf(bookings), kSampleIds);
    QCOMPARE(bookings.size(), patients.size());
    const int doctorOf[] = {2, 0, 1, 2};  // index into the sample doctors
    // Sample bookings line up with sample patients by position, booking k with patient k.
    for (std::size_t k = 0; k < bookings.size(); ++k) {
      const Appointment& booking = bookings[k];
      QCOMPARE(booking.patientName(), patients[k].name());
      QCOMPARE(booking.phoneNumber(), patients[k].phone());
      // A patient's email may be absent; "?" makes an absent one fail against the booking's email.
      QCOMPARE(booking.email(), patients[k].email().value_or("?"));
      QCOMPARE(booking.doctorName(), doctors.at(doctorOf[k]).name());
      QVERIFY(booking.doctorName().startsWith(u"Dr. "));
      // The initial is the first character of the patient's name in upper case.
      QCOMPARE(booking.initial(), booking.patientName().left(1).toUpper());
      // Fields a sample booking leaves unset must read as empty text.
      for (const QString& empty : {booking.doctorId(), booking.toothNumber(), booking.affectedArea(),
                                   booking.painLocation(), booking.painSeverity(), booking.attachedImage()}) {
        QVERIFY(empty.isEmpty());
      }
    }
  }
};

QTEST_GUILESS_MAIN(AppointmentProviderTest)
#include "appointment_provider_test.moc"
