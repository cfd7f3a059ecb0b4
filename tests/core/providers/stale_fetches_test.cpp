/*
 * Checks that when two fetches of one holder's list overlap and the older one's answer arrives
 * last, the holder still shows the newer fetch's data, whether the older fetch fails with a 500,
 * times out or brings older data. Each entry of a static table pairs an endpoint with an older and
 * a newer answer, a fetch callback, and a callback that turns the holder's state into comparable
 * text. The data-driven test runs every entry against each of the three ways the older fetch can
 * end. The fake backend holds the older answer, answers the newer one at once, then releases the
 * held answer or never sends it. A second test races a settings update against the fetch made at
 * creation.
 */
#include <functional>

#include "core/providers/appointment_provider.h"
#include "core/providers/billing_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/dental_chart_provider.h"
#include "core/providers/doctors_provider.h"
#include "core/providers/notification_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/report_provider.h"
#include "core/providers/settings_provider.h"
#include "core/providers/treatment_provider.h"
#include "holder_fixture.h"

using namespace holder_fixture;

namespace {

// One list of a holder, as its fetch reads it and as the holder shows it.
struct StaleList {
  QString name;
  QString path;
  // True when reading the holder from the container starts a fetch by itself, so the test must let
  // that request happen before scripting its own answers.
  bool fetchedAtCreation;
  json older;  // what the older fetch's answer would put back
  json newer;
  // The text that shown must return once the newer answer is taken in; it is checked after the
  // newer fetch and again after the older one ends.
  QString newerShown;
  std::function<QCoro::Task<>(state::Container&)> fetch;  // also creates the holder
  std::function<QString(state::Container&)> shown;        // the list as shown, and whether it loads
};

// Appended to the shown text, so a holder still loading after both fetches would not match
// newerShown, which never carries the mark.
QString loadingMark(bool loading) { return loading ? u" (loading)"_qs : QString(); }

// Joins the ids of typed records with commas; a single record with id pt-new gives "pt-new".
template <class Record>
QString staleIds(const std::vector<Record>& records) {
  return holder_fixture::idsOf(records).join(u',');
}

// For holders that keep plain JSON objects, reads each object's _id, writing ? when the key is
// missing, so an object without an id still appears in the text.
QString rawIds(const std::vector<json>& objects) {
  QStringList ids;
  for (const json& object : objects) ids << QString::fromStdString(object.value("_id", "?"));
  return ids.join(u',');
}

// Builds a list answer from the given records, as the list endpoints return.
json staleRecords(std::initializer_list<json> records) { return json(records); }

// Built once on first call and shared by the data function and the test, which look entries up by
// name. The booking count and dental chart entries are not fetched at creation, so the test's two
// fetches are the only requests to their paths, and their answers are objects rather than lists.
const std::vector<StaleList>& staleLists() {
  static const std::vector<StaleList> lists = {
      {"patients", "/api/patients", true, staleRecords({{{"_id", "pt-old"}, {"name", "Old"}}}),
       staleRecords({{{"_id", "pt-new"}, {"name", "New"}}}), "pt-new",
       [](state::Container& c) { return c.read(patientProvider).fetchPatients(); },
       [](state::Container& c) {
         const PatientState& s = c.read(patientProvider).state();
         return staleIds(s.patients) + loadingMark(s.isLoading);
       }},
      {"treatments", "/api/treatments", true, staleRecords({{{"_id", "tr-old"}, {"name", "Old"}, {"cost", 1}}}),
       staleRecords({{{"_id", "tr-new"}, {"name", "New"}, {"cost", 2}}}), "tr-new",
       [](state::Container& c) { return c.read(treatmentProvider).fetchTreatments(); },
       [](state::Container& c) {
         const TreatmentState& s = c.read(treatmentProvider).state();
         // A lingering error text also makes the shown text differ from newerShown, so an older
         // 500 that sets an error after the newer success fails the check.
         return staleIds(s.treatments) + loadingMark(s.isLoading) + (s.error ? u" error"_qs : QString());
       }},
      {"bookings", "/api/appointments", true,
       staleRecords({{{"_id", "ap-old"}, {"patientName", "Old"}, {"date", "2026-05-11"}, {"time", "10:00 AM"}}}),
       staleRecords({{{"_id", "ap-new"}, {"patientName", "New"}, {"date", "2026-05-12"}, {"time", "11:00 AM"}}}),
       "ap-new", [](state::Container& c) { return c.read(appointmentProvider).fetchAppointments(); },
       [](state::Container& c) {
         const AppointmentState& s = c.read(appointmentProvider).state();
         return staleIds(s.appointments) + loadingMark(s.isLoading);
       }},
      {"booking count",
       "/api/appointments/count",
       false,
       {{"count", 3}},
       {{"count", 7}},
       "7",
       [](state::Container& c) { return c.read(appointmentProvider).fetchCount(); },
       [](state::Container& c) { return QString::number(c.read(appointmentProvider).state().appointmentCount); }},
      {"schedule doctors", "/api/doctors", true, staleRecords({{{"_id", "dr-old"}}}),
       staleRecords({{{"_id", "dr-new"}}}), "dr-new",
       [](state::Container& c) { return c.read(appointmentProvider).fetchDoctors(); },
       [](state::Container& c) { return rawIds(c.read(appointmentProvider).state().doctors); }},
      {"availability", "/api/availability", true, staleRecords({{{"_id", "av-old"}}}),
       staleRecords({{{"_id", "av-new"}}}), "av-new",
       [](state::Container& c) { return c.read(appointmentProvider).fetchAvailability(); },
       [](state::Container& c) { return rawIds(c.read(appointmentProvider).state().availability); }},
      {"doctors", "/api/doctors", true, staleRecords({{{"_id", "dr-old"}, {"name", "Dr. Old"}}}),
       staleRecords({{{"_id", "dr-new"}, {"name", "Dr. New"}}}), "dr-new",
       [](state::Container& c) { return c.read(doctorsProvider).refresh(); },
       [](state::Container& c) {
         const DoctorsState& s = c.read(doctorsProvider).state();
         // Shows the ids when there is a value, else only the loading mark, so a holder with
         // neither value nor loading shows empty text.
         return s.hasValue() ? staleIds(s.value()) : loadingMark(s.isLoading());
       }},
      {"invoices", "/api/billing", true, staleRecords({{{"_id", "inv-old"}, {"amount", 1}}}),
       staleRecords({{{"_id", "inv-new"}, {"amount", 2}}}), "inv-new",
       [](state::Container& c) { return c.read(billingProvider).fetchInvoices(); },
       [](state::Container& c) {
         const BillingState& s = c.read(billingProvider).state();
         return staleIds(s.invoices) + (s.error ? u" error"_qs : QString());
       }},
      {"dashboard",
       "/api/dashboard/summary",
       true,
       {{"totalAppointments", 1}, {"stats", staleRecords({{{"title", "Old"}}})}},
       {{"totalAppointments", 9}, {"stats", staleRecords({{{"title", "New"}}})}},
       "9 New",
       [](state::Container& c) { return c.read(dashboardProvider).fetchSummary(); },
       [](state::Container& c) {
         const DashboardState& s = c.read(dashboardProvider).state();
         QStringList titles;
         for (const json& stat : s.stats) titles << QString::fromStdString(stat.value("title", "?"));
         // Shows the total and the stat titles; the newer answer gives 9 and New, so "9 New".
         return QString::number(s.totalAppointments) + u' ' + titles.join(u',');
       }},
      {"report",
       "/api/reports/summary",
       true,
       {{"stats", staleRecords({{{"title", "Old"}, {"value", "1"}, {"trend", "+1%"}, {"isPositive", true}}})}},
       {{"stats", staleRecords({{{"title", "New"}, {"value", "2"}, {"trend", "+2%"}, {"isPositive", true}}})}},
       "New",
       [](state::Container& c) { return c.read(reportProvider).fetchReports(); },
       [](state::Container& c) {
         const ReportState& s = c.read(reportProvider).state();
         QStringList titles;
         for (const ReportSummary& stat : s.stats) titles << stat.title();
         return titles.join(u',') + (s.error ? u" error"_qs : QString());
       }},
      {"notifications", "/api/notifications", true,
       staleRecords({{{"_id", "nt-old"}, {"title", "Old"}, {"message", "m"}, {"type", "billing"}}}),
       staleRecords({{{"_id", "nt-new"}, {"title", "New"}, {"message", "m"}, {"type", "billing"}}}), "nt-new",
       [](state::Container& c) { return c.read(notificationProvider).fetchNotifications(); },
       [](state::Container& c) {
         const NotificationState& s = c.read(notificationProvider).state();
         return staleIds(s.notifications) + (s.error ? u" error"_qs : QString());
       }},
      {"dental chart",
       "/api/dental-chart/patient/pt-101",
       false,
       {{"_id", "dc-old"}, {"patientId", "pt-101"}, {"teeth", json::array()}},
       {{"_id", "dc-new"}, {"patientId", "pt-101"}, {"teeth", json::array()}},
       "dc-new",
       [](state::Container& c) { return c.read(dentalChartProvider).fetchChart("pt-101"); },
       [](state::Container& c) {
         const DentalChartState& s = c.read(dentalChartProvider).state();
         // A holder without a chart shows none, otherwise the chart's id.
         return (s.chart ? s.chart->id() : u"none"_qs) + loadingMark(s.isLoading);
       }},
  };
  return lists;
}

// Linear lookup by name; an unknown name ends the run through qFatal, since there is no entry to
// return.
const StaleList& staleList(const QString& name) {
  for (const StaleList& list : staleLists()) {
    if (list.name == name) return list;
  }
  qFatal("no list named %s", qPrintable(name));
}

}  // namespace

// An older fetch of a list whose answer comes after a newer fetch's, failed,
// timed out or with older data, leaves the newer data shown: staff would
// otherwise book, complete or bill against samples or stale rows.
class StaleFetchesTest : public HolderTestCase {
  Q_OBJECT

  state::Container& container() { return _scope->container(); }

 private slots:
  // Runs every list against each of the three ends of the older fetch; each row carries only the
  // two names, and the test looks up the rest.
  void olderAnswerLeavesTheNewer_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("older");  // how the older fetch ends
    for (const StaleList& list : staleLists()) {
      for (const char* older : {"500", "time-out", "older data"}) {
        QTest::addRow("%s, older %s", qPrintable(list.name), older) << list.name << QString::fromLatin1(older);
      }
    }
  }

  void olderAnswerLeavesTheNewer() {
    QFETCH(QString, list);
    QFETCH(QString, older);
    const StaleList& stale = staleList(list);
    // Requests to the path already sent before the two fetches, so the wait below counts only the
    // older fetch's own request.
    int sentBefore = 0;
    if (stale.fetchedAtCreation) {
      // The creation's fetch takes the backend's own answer; it is older still.
      stale.shown(container());
      // Waits for the creation's request so it cannot take either of the answers scripted next.
      QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", stale.path).size(), 1, 10000);
      sentBefore = 1;
    }
    // Scripted in this order, the older fetch's request gets the held answer and the newer fetch's
    // request gets the immediate one.
    if (older == "500") {
      _backend.scriptHeld("GET", stale.path, 500, {{"error", "down"}});
    } else {
      _backend.scriptHeld("GET", stale.path, 200, stale.older);
    }
    _backend.script("GET", stale.path, 200, stale.newer);

    // Not awaited yet: the task is kept so the newer fetch can start and finish while the older
    // one waits on its held answer.
    QCoro::Task<> olderFetch = stale.fetch(container());
    // Waiting until the older request has reached the backend makes sure it was sent before the
    // newer one.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", stale.path).size(), sentBefore + 1, 10000);
    await(stale.fetch(container()));
    QCOMPARE(stale.shown(container()), stale.newerShown);

    // A held answer that is never sent ends the older fetch with the request's time-out.
    if (older != "time-out") QCOMPARE(_backend.releaseHeld(), 1);
    await(std::move(olderFetch));
    // Passing the answer worker's barrier lets any reading still queued there finish, so a late
    // apply of the older answer would show in the last check.
    QVERIFY(barrier::passAnswerWorker());
    QCOMPARE(stale.shown(container()), stale.newerShown);
  }

  // The settings are fetched once; an update's answer is newer than that
  // fetch's, whenever the fetch's answer comes.
  void settingsUpdateOutlivesTheFetch_data() {
    // The held fetch answer either fails or carries an old clinic name; either way it must not
    // overwrite the update.
    QTest::addColumn<int>("status");
    QTest::newRow("older fetch fails") << 500;
    QTest::newRow("older fetch reads the old settings") << 200;
  }

  void settingsUpdateOutlivesTheFetch() {
    QFETCH(int, status);
    // Scripted before the holder exists, so the creation's fetch is the request that gets the held
    // answer.
    _backend.scriptHeld("GET", "/api/settings", status, {{"clinicName", "Old Clinic"}});
    SettingsNotifier& settings = container().read(settingsProvider);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", "/api/settings").size(), 1, 10000);
    // The update finishes while the fetch still waits, so its answer is the newer one.
    QVERIFY(await(settings.updateSettings({{"clinicName", "North Clinic"}})));
    QCOMPARE(settings.state().settings.clinicName(), "North Clinic");

    // Releasing the held answer only now makes the fetch's answer arrive after the update's.
    QCOMPARE(_backend.releaseHeld(), 1);
    // The held answer goes before the marker's, and its reading before the marker's job.
    QVERIFY(barrier::passRequests());
    QCOMPARE(settings.state().settings.clinicName(), "North Clinic");
  }
};

QTEST_MAIN(StaleFetchesTest)
#include "stale_fetches_test.moc"
