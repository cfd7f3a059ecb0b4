/*
 * Exercises the billing, report, notification, dashboard and settings holders against a fake
 * backend, whose answers a test scripts before the holder is created or fetches again. A table of
 * the three list holders lets one loop test their first fetch, their failures and a closed server
 * alike. Those loops call init and cleanup themselves between holders, since QtTest only does so
 * around each test function. Other tests check how the report and dashboard read each member of an
 * answer and when the dashboard falls back to sample content. They also cover how invoice and
 * settings updates are sent and taken in, and that settings keep their defaults when the fetch
 * fails.
 */
#include <functional>

#include "core/providers/billing_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/notification_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/report_provider.h"
#include "core/providers/settings_provider.h"
#include "holder_fixture.h"

using namespace holder_fixture;

namespace {

// The three holders whose fetch keeps its list and reports failures as a text.
struct ListHolder {
  const char* name;
  QString path;
  // The fixed error text the holder sets when the backend answers with a status other than 200.
  QString refusal;
  std::size_t defaultCount;  // entries in the fake backend's default answer
  QByteArray wrongShape;     // valid JSON, but not what the holder reads
  // Reads the holder from the container, which creates it and queues its first fetch; returned as
  // the base type so a QSignalSpy can watch changed.
  std::function<state::NotifierBase&(state::Container&)> create;
  std::function<QCoro::Task<>(state::Container&)> fetch;
  std::function<std::size_t(state::Container&)> count;
  // The holder's error text, or nullopt when there is none.
  std::function<std::optional<QString>(state::Container&)> error;
};

// Built once; the default counts match the fake backend's default answers: 3 invoices, 4 report
// stats and 2 notifications.
const std::vector<ListHolder>& listHolders() {
  static const std::vector<ListHolder> holders = {
      {"invoices", "/api/billing", "Failed to fetch invoices", 3, R"({"invoices": []})",
       [](state::Container& c) -> state::NotifierBase& { return c.read(billingProvider); },
       [](state::Container& c) { return c.read(billingProvider).fetchInvoices(); },
       [](state::Container& c) { return c.read(billingProvider).state().invoices.size(); },
       [](state::Container& c) { return c.read(billingProvider).state().error; }},
      {"report", "/api/reports/summary", "Failed to fetch report data", 4, R"([])",
       [](state::Container& c) -> state::NotifierBase& { return c.read(reportProvider); },
       [](state::Container& c) { return c.read(reportProvider).fetchReports(); },
       [](state::Container& c) { return c.read(reportProvider).state().stats.size(); },
       [](state::Container& c) { return c.read(reportProvider).state().error; }},
      {"notifications", "/api/notifications", "Failed to fetch notifications", 2, R"({"items": []})",
       [](state::Container& c) -> state::NotifierBase& { return c.read(notificationProvider); },
       [](state::Container& c) { return c.read(notificationProvider).fetchNotifications(); },
       [](state::Container& c) { return c.read(notificationProvider).state().notifications.size(); },
       [](state::Container& c) { return c.read(notificationProvider).state().error; }},
  };
  return holders;
}

// Joins the dashboard stats' titles with commas, a missing title giving an empty entry; the
// fallback content gives three titles.
QString summaryTitles(const DashboardState& state) {
  QStringList titles;
  for (const json& stat : state.stats) titles << QString::fromStdString(stat.value("title", ""));
  return titles.join(',');
}

}  // namespace

class SummaryHoldersTest : public HolderTestCase {
  Q_OBJECT

  state::Container& container() { return _scope->container(); }

 private slots:
  // Creation returns the empty state; the queued first fetch then runs once.
  void listHoldersFetchOnceAfterCreation() {
    // init and cleanup run around each holder so every one starts from the same state a test
    // function starts from.
    for (const ListHolder& holder : listHolders()) {
      init();
      // Spying from creation on: no changed signal and an empty list show that the fetch was
      // queued, not run inside creation.
      QSignalSpy changes(&holder.create(container()), &state::NotifierBase::changed);
      QCOMPARE(changes.count(), 0);
      QCOMPARE(holder.count(container()), 0u);
      // The queued fetch then fills the list from the backend's default answer.
      QTRY_COMPARE_WITH_TIMEOUT(holder.count(container()), holder.defaultCount, 10000);
      QCOMPARE(holder.error(container()), std::nullopt);
      // Exactly one request, so creation fetched once and only once.
      QCOMPARE(requestsTo(_backend, "GET", holder.path).size(), 1);
      cleanup();
    }
  }

  // A failed fetch keeps the list and leaves a text; the next fetch clears it
  // as soon as it starts, and a successful one leaves none.
  void listHolderFailures_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");  // empty: the holder's wrong-shape body
    QTest::addColumn<bool>("refusal");     // the holder's fixed text, else the error's own
    QTest::newRow("500") << 500 << QByteArray(R"({"error":"down"})") << true;
    // For a list fetch, 201 counts as a failure just like 500 and 404, so it gets the fixed
    // refusal text.
    QTest::newRow("201 is no success") << 201 << QByteArray("[]") << true;
    QTest::newRow("404") << 404 << QByteArray(R"({"error":"Not found"})") << true;
    // A body that is not JSON, or JSON of the wrong shape, gets the decoder's own message, which
    // must be non-empty and differ from the refusal.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false;
    QTest::newRow("wrong shape") << 200 << QByteArray() << false;
  }

  void listHolderFailures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, refusal);
    for (const ListHolder& holder : listHolders()) {
      init();
      holder.create(container());
      QTRY_COMPARE_WITH_TIMEOUT(holder.count(container()), holder.defaultCount, 10000);

      // An empty body column picks the holder's own wrong-shape body, since each holder reads a
      // different shape.
      _backend.scriptRaw("GET", holder.path, status, body.isEmpty() ? holder.wrongShape : body);
      await(holder.fetch(container()));
      const std::optional<QString> error = holder.error(container());
      QVERIFY2(error.has_value(), holder.name);
      if (refusal) {
        QCOMPARE(*error, holder.refusal);
      } else {
        QVERIFY2(!error->isEmpty() && *error != holder.refusal, qPrintable(*error));
      }
      // The failed fetch keeps the list it had, at the default count.
      QCOMPARE(holder.count(container()), holder.defaultCount);

      // Starting the next fetch must clear the error at once, before its answer comes, so the
      // check runs before awaiting.
      QCoro::Task<> again = holder.fetch(container());
      QCOMPARE(holder.error(container()), std::nullopt);
      await(std::move(again));
      QCOMPARE(holder.error(container()), std::nullopt);
      cleanup();
    }
  }

  // A closed server makes the creation's fetch fail with no answer: the error has text, and the
  // list stays empty since nothing was fetched before. _scope is replaced for each holder so each
  // is created anew.
  void listHoldersWithoutConnection() {
    setServerUrlForTesting(closedServerUrl());
    for (const ListHolder& holder : listHolders()) {
      _scope.emplace();
      holder.create(container());
      QTRY_VERIFY_WITH_TIMEOUT(holder.error(container()).has_value(), 10000);
      QVERIFY(!holder.error(container())->isEmpty());
      QCOMPARE(holder.count(container()), 0u);
    }
  }

  // Builds answers from one stat, one trend point and one slice so each member's count is known; a
  // missing or null member reads as empty. For example, the "without trends" row gives 1 stat, 0
  // trends and 2 slices.
  void reportMembers_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("stats");
    QTest::addColumn<int>("trends");
    QTest::addColumn<int>("distribution");
    const QByteArray stat = R"({"title":"Revenue","value":"PKR 10","trend":"+1%","isPositive":true})";
    const QByteArray point = R"({"month":"Jan","revenue":1200})";
    const QByteArray slice = R"({"name":"Cleaning","value":40,"color":"#1E88E5"})";
    QTest::newRow("without trends") << "{\"stats\":[" + stat + "],\"distribution\":[" + slice + "," + slice + "]}" << 1
                                    << 0 << 2;
    QTest::newRow("null members") << QByteArray(R"({"stats":null,"trends":null,"distribution":null})") << 0 << 0 << 0;
    QTest::newRow("all three") << "{\"stats\":[" + stat + "],\"trends\":[" + point + "," + point + "," + point +
                                      "],\"distribution\":[" + slice + "]}"
                               << 1 << 3 << 1;
  }

  void reportMembers() {
    QFETCH(QByteArray, body);
    QFETCH(int, stats);
    QFETCH(int, trends);
    QFETCH(int, distribution);
    _backend.scriptRaw("GET", "/api/reports/summary", 200, body);
    ReportNotifier& report = container().read(reportProvider);
    QSignalSpy changes(&report, &state::NotifierBase::changed);
    // Waits for two changed signals from creation, after which the answer has been read.
    WAIT_FOR_CHANGES(changes, 2);
    QCOMPARE(report.state().error, std::nullopt);
    QCOMPARE(int(report.state().stats.size()), stats);
    QCOMPARE(int(report.state().trends.size()), trends);
    QCOMPARE(int(report.state().distribution.size()), distribution);
  }

  // A member that cannot be read fails the whole answer: nothing is half-replaced.
  void reportUnreadableMemberKeepsAll() {
    ReportNotifier& report = container().read(reportProvider);
    // The default answer gives 4 stats, 6 trend points and 4 slices; waiting on the trends makes
    // sure it was taken in.
    QTRY_COMPARE_WITH_TIMEOUT(report.state().trends.size(), 6u, 10000);
    _backend.scriptRaw("GET", "/api/reports/summary", 200,
                       R"({"stats":[],"trends":[{"month":"Jan","revenue":"1200"}],"distribution":[]})");
    await(report.fetchReports());
    QVERIFY(report.state().error.has_value());
    QCOMPARE(report.state().stats.size(), 4u);
    QCOMPARE(report.state().trends.size(), 6u);
    QCOMPARE(report.state().distribution.size(), 4u);
  }

  // Only the fake backend's own 201 stores the invoice, so the list fetched after success has 4
  // entries. A scripted 200 also counts as success but stores nothing, leaving 3. Unlike a list
  // fetch, an invoice creation accepts 201.
  void addInvoice_data() {
    QTest::addColumn<int>("status");  // 0: the fake backend's own answer (201)
    QTest::addColumn<bool>("ok");
    QTest::addColumn<std::size_t>("invoicesAfter");
    QTest::newRow("stored, 201") << 0 << true << std::size_t(4);
    QTest::newRow("200") << 200 << true << std::size_t(3);
    QTest::newRow("400") << 400 << false << std::size_t(3);
    QTest::newRow("500") << 500 << false << std::size_t(3);
  }

  void addInvoice() {
    QFETCH(int, status);
    QFETCH(bool, ok);
    QFETCH(std::size_t, invoicesAfter);
    BillingNotifier& billing = container().read(billingProvider);
    QTRY_COMPARE_WITH_TIMEOUT(billing.state().invoices.size(), 3u, 10000);
    // Scripted only for the non-default rows, each with the same error body, so success rests on
    // the status alone.
    if (status != 0) _backend.script("POST", "/api/billing", status, {{"error", "no"}});

    const json invoice = {{"patientId", "pt-102"},
                          {"patientName", "Bilal Ahmed"},
                          {"treatmentName", "Filling"},
                          {"amount", 4500},
                          {"status", "pending"},
                          {"paymentMethod", "cash"},
                          {"dueDate", "2026-06-01T00:00:00.000"},
                          {"invoiceDate", "2026-05-20T00:00:00.000"}};
    QCOMPARE(await(billing.addInvoice(invoice)), ok);

    // A success has fetched the list again before it returns.
    QCOMPARE(billing.state().invoices.size(), invoicesAfter);
    // A failure sets the fixed text; a success leaves none.
    QCOMPARE(billing.state().error, ok ? std::nullopt : std::optional<QString>("Failed to create invoice"));
    const auto posts = requestsTo(_backend, "POST", "/api/billing");
    QCOMPARE(posts.size(), 1);
    // The invoice is sent as its JSON dump, unchanged.
    QCOMPARE(posts[0].body, QByteArray::fromStdString(invoice.dump()));
    // A success is followed by one more GET of the list; a failure sends none.
    QCOMPARE(requestsTo(_backend, "GET", "/api/billing").size(), ok ? 2 : 1);
  }

  void addInvoiceWithoutConnection() {
    setServerUrlForTesting(closedServerUrl());
    BillingNotifier& billing = container().read(billingProvider);
    // With no server, the creation fails and sets an error with text.
    QVERIFY(!await(billing.addInvoice({{"patientName", "Bilal Ahmed"}, {"amount", 10}})));
    QVERIFY(billing.state().error.has_value());
    QVERIFY(!billing.state().error->isEmpty());
  }

  // Any member of the wrong JSON type, a top-level list, undecodable JSON or a status other than
  // 200 makes the holder show its fallback content. An empty object or null members read as zeros
  // and empty lists, and revenue may be an integer or a real.
  void dashboardSummary_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<int>("appointments");
    QTest::addColumn<int>("patients");
    QTest::addColumn<double>("revenue");
    QTest::newRow("count as text") << 200 << QByteArray(R"({"totalAppointments":"12","totalPatients":3})") << true << 0
                                   << 0 << 0.0;
    // 3.0 parses as a real, not an integer, so the count has the wrong type and the fallback is
    // shown.
    QTest::newRow("count as real") << 200 << QByteArray(R"({"totalAppointments":3.0})") << true << 0 << 0 << 0.0;
    QTest::newRow("revenue as text") << 200 << QByteArray(R"({"totalRevenue":"100"})") << true << 0 << 0 << 0.0;
    QTest::newRow("stats not a list") << 200 << QByteArray(R"({"stats":{}})") << true << 0 << 0 << 0.0;
    QTest::newRow("a list, not an object") << 200 << QByteArray("[]") << true << 0 << 0 << 0.0;
    QTest::newRow("not JSON") << 200 << QByteArray("{") << true << 0 << 0 << 0.0;
    QTest::newRow("500") << 500 << QByteArray(R"({"totalAppointments":4})") << true << 0 << 0 << 0.0;
    QTest::newRow("201 is no success") << 201 << QByteArray(R"({"totalAppointments":4})") << true << 0 << 0 << 0.0;
    QTest::newRow("empty object") << 200 << QByteArray("{}") << false << 0 << 0 << 0.0;
    QTest::newRow("null members") << 200 << QByteArray(R"({"totalAppointments":null,"stats":null})") << false << 0 << 0
                                  << 0.0;
    QTest::newRow("integer revenue") << 200
                                     << QByteArray(R"({"totalAppointments":4,"totalPatients":3,"totalRevenue":12000})")
                                     << false << 4 << 3 << 12000.0;
    QTest::newRow("real revenue") << 200 << QByteArray(R"({"totalRevenue":12.5})") << false << 0 << 0 << 12.5;
  }

  void dashboardSummary() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, fallback);
    QFETCH(int, appointments);
    QFETCH(int, patients);
    QFETCH(double, revenue);
    _backend.scriptRaw("GET", "/api/dashboard/summary", status, body);
    DashboardNotifier& dashboard = container().read(dashboardProvider);
    QSignalSpy changes(&dashboard, &state::NotifierBase::changed);
    WAIT_FOR_CHANGES(changes, 1);
    const DashboardState& state = dashboard.state();
    // The fallback content is the same in every such row: 12 appointments, 18 patients, a revenue
    // of 2450.0 and three titles.
    if (fallback) {
      QCOMPARE(state.totalAppointments, 12);
      QCOMPARE(state.totalPatients, 18);
      QCOMPARE(state.totalRevenue, 2450.0);
      QCOMPARE(summaryTitles(state), "Appointments,Patients,Revenue");
    } else {
      QCOMPARE(state.totalAppointments, appointments);
      QCOMPARE(state.totalPatients, patients);
      QCOMPARE(state.totalRevenue, revenue);
      QVERIFY(state.stats.empty());
      QVERIFY(state.recentAppointments.empty());
    }
  }

  // The objects are kept as received, whatever keys they carry.
  void dashboardKeepsObjectsAsReceived() {
    // An extra member holding a mixed array checks that each object is kept whole, not reduced to
    // known keys.
    const json recent = json::array({{{"_id", "ap-1"}, {"name", "Amira"}, {"extra", {1, 2.5}}}});
    const json stats =
        json::array({{{"title", "Revenue"}, {"value", "PKR 1,000"}, {"trend", "-2%"}, {"isPositive", false}}});
    _backend.script("GET", "/api/dashboard/summary", 200, {{"recentAppointments", recent}, {"stats", stats}});
    DashboardNotifier& dashboard = container().read(dashboardProvider);
    QSignalSpy changes(&dashboard, &state::NotifierBase::changed);
    WAIT_FOR_CHANGES(changes, 1);
    // Comparing dumps checks every key and value, including their order.
    QCOMPARE(json(dashboard.state().recentAppointments).dump(), recent.dump());
    QCOMPARE(json(dashboard.state().stats).dump(), stats.dump());
  }

  void dashboardFallbackContent() {
    // With no server, the fetch fails and the holder falls back to its sample content.
    setServerUrlForTesting(closedServerUrl());
    DashboardNotifier& dashboard = container().read(dashboardProvider);
    QSignalSpy changes(&dashboard, &state::NotifierBase::changed);
    WAIT_FOR_CHANGES(changes, 1);
    const DashboardState& state = dashboard.state();
    QCOMPARE(state.stats.size(), 3u);
    // The revenue's value is a text, the other two are integers.
    QCOMPARE(json(state.stats).dump(), R"([{"title":"Appointments","value":12,"trend":"Confirmed","isPositive":true},)"
                                       R"({"title":"Patients","value":18,"trend":"Active","isPositive":true},)"
                                       R"({"title":"Revenue","value":"$2,450","trend":"+14%","isPositive":true}])");
    QStringList recent;
    for (const json& booking : state.recentAppointments) {
      // Each recent booking is an object of 7 members, all of them texts.
      QVERIFY(booking.is_object());
      QCOMPARE(booking.size(), 7u);
      for (const auto& [key, value] : booking.items()) QVERIFY2(value.is_string(), key.c_str());
      recent << QString::fromStdString(booking["_id"].get<std::string>() + " " + booking["status"].get<std::string>() +
                                       " " + booking["time"].get<std::string>() + " " +
                                       booking["date"].get<std::string>());
    }
    QCOMPARE(recent, QStringList({"rec-1 scheduled 10:00 AM 2026-09-30", "rec-2 confirmed 11:30 AM 2026-09-30",
                                  "rec-3 completed 02:00 PM 2026-09-29"}));
    // Booked by the first three sample patients.
    const auto patients = PatientNotifier::getSamplePatients();
    // The names and phones follow the sample patients in order, so changing the sample patients
    // changes this content.
    for (std::size_t i = 0; i < 3; ++i) {
      QCOMPARE(QString::fromStdString(state.recentAppointments[i]["name"]), patients[i].name());
      QCOMPARE(QString::fromStdString(state.recentAppointments[i]["phone"]), patients[i].phone());
    }
  }

  void settingsFetchedAtCreation() {
    SettingsNotifier& settings = container().read(settingsProvider);
    // Creation shows the built-in defaults at once; the fetched settings then replace them, with
    // one request only.
    QCOMPARE(settings.state().settings.clinicName(), "Calvenna Clinic");
    QTRY_COMPARE_WITH_TIMEOUT(settings.state().settings.clinicName(), "Toravin Dental Care", 10000);
    QCOMPARE(settings.state().settings.workingDays(), QStringList({"Mon", "Tue", "Wed", "Thu", "Fri"}));
    QCOMPARE(requestsTo(_backend, "GET", "/api/settings").size(), 1);
  }

  // A failing status, an undecodable body or a member of the wrong type each leave the defaults in
  // place.
  void settingsFetchFailureKeepsDefaults_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("500") << 500 << QByteArray(R"({"clinicName":"Elsewhere"})");
    QTest::newRow("not JSON") << 200 << QByteArray("clinic");
    QTest::newRow("working days as text") << 200 << QByteArray(R"({"clinicName":"X","workingDays":"Mon-Fri"})");
  }

  void settingsFetchFailureKeepsDefaults() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    _backend.scriptRaw("GET", "/api/settings", status, body);
    SettingsNotifier& settings = container().read(settingsProvider);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", "/api/settings").size(), 1, 10000);
    // The answer left before the marker's, so the holder has taken it in.
    QVERIFY(barrier::passRequests());
    // Both the name and the phone of the defaults remain, so no member of the answer was applied.
    QCOMPARE(settings.state().settings.clinicName(), "Calvenna Clinic");
    QCOMPARE(settings.state().settings.phone(), "+92 300 1234567");
  }

  // On success, the holder takes its settings from the answer's settings member, or from the whole
  // answer when that member is missing or null. Members the answer lacks fall back to the
  // defaults, not the earlier stored values, as the phone shows. A settings member that is not an
  // object, an undecodable body or a status other than 200 fails and keeps the stored settings.
  void updateSettings_data() {
    QTest::addColumn<int>("status");  // 0: the fake backend's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("clinicName");
    QTest::addColumn<QString>("phone");
    const QString stored = "Toravin Dental Care";
    const QString storedPhone = "+92 42 3577 1100";
    const QString defaultPhone = "+92 300 1234567";
    // The fake backend's own answer carries the sent values, so both the name and the phone are
    // the update's.
    QTest::newRow("stored") << 0 << QByteArray() << true << "North Clinic"
                            << "+92 42 000";
    QTest::newRow("partial settings member")
        << 200 << QByteArray(R"({"settings":{"clinicName":"North Clinic"}})") << true << "North Clinic" << defaultPhone;
    QTest::newRow("no settings member") << 200 << QByteArray(R"({"clinicName":"South Clinic"})") << true
                                        << "South Clinic" << defaultPhone;
    QTest::newRow("null settings member")
        << 200 << QByteArray(R"({"settings":null,"clinicName":"West"})") << true << "West" << defaultPhone;
    QTest::newRow("settings member not an object")
        << 200 << QByteArray(R"({"settings":"saved"})") << false << stored << storedPhone;
    QTest::newRow("undecodable answer") << 200 << QByteArray("saved") << false << stored << storedPhone;
    QTest::newRow("201 is no success") << 201 << QByteArray(R"({"settings":{"clinicName":"X"}})") << false << stored
                                       << storedPhone;
    QTest::newRow("refused") << 400 << QByteArray(R"({"error":"Invalid settings"})") << false << stored << storedPhone;
  }

  void updateSettings() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, clinicName);
    QFETCH(QString, phone);
    SettingsNotifier& settings = container().read(settingsProvider);
    // Waits for the fetched settings first, so a failing update is seen to keep them rather than
    // the defaults.
    QTRY_COMPARE_WITH_TIMEOUT(settings.state().settings.clinicName(), "Toravin Dental Care", 10000);
    if (status != 0) _backend.scriptRaw("PUT", "/api/settings", status, body);

    const json update = {{"clinicName", "North Clinic"},  {"address", "1 Mall Road"},  {"phone", "+92 42 000"},
                         {"email", "desk@north.example"}, {"openingTime", "08:00 AM"}, {"closingTime", "06:00 PM"}};
    QCOMPARE(await(settings.updateSettings(update)), ok);
    QCOMPARE(settings.state().settings.clinicName(), clinicName);
    QCOMPARE(settings.state().settings.phone(), phone);
    const auto puts = requestsTo(_backend, "PUT", "/api/settings");
    QCOMPARE(puts.size(), 1);
    // The update is sent as its JSON dump, unchanged.
    QCOMPARE(puts[0].body, QByteArray::fromStdString(update.dump()));
  }

  // The first "notification_updated" both creates the holder and fetches.
  void notificationHolderCreatedByAFetch() {
    NotificationNotifier& notifications = container().read(notificationProvider);
    QCoro::Task<> fetch = notifications.fetchNotifications();
    await(std::move(fetch));
    // Two GETs in all: the one queued at creation and the one from the awaited fetch.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", "/api/notifications").size(), 2, 10000);
    QCOMPARE(notifications.state().notifications.size(), 2u);
    // The default answer's first notification is unread.
    QCOMPARE(notifications.state().notifications[0].id(), "nt-601");
    QVERIFY(!notifications.state().notifications[0].isRead());
  }
};

QTEST_MAIN(SummaryHoldersTest)
#include "summary_holders_test.moc"
