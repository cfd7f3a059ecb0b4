/*
 * Drives the treatment notifier against the shared fake backend. It covers the first load a fresh
 * notifier makes, how the error and loading flag move across later fetches, which fetch's answer
 * may land, and the add, update and delete calls. Answers are scripted per method and path before
 * the call that should receive them. As the expected ids show, each scripted answer serves one
 * request, and unscripted requests get the backend's own four treatments. Coroutines are run to
 * their end with QCoro::waitFor, and the requests the backend recorded are compared afterwards.
 */
#include <optional>

#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/treatment_provider.h"
#include "fake_backend.h"
#include "holder_fixture.h"

using namespace holder_fixture;

namespace {

using TreatmentText = std::optional<QString>;

QString shownTreatmentText(const TreatmentText& value) { return value ? u'\'' + *value + u'\'' : u"<none>"_qs; }

// The ids the fake backend lists when GET /api/treatments is not scripted.
const QStringList kTreatmentBackendIds = {"tr-401", "tr-402", "tr-403", "tr-404"};

// The payload for add and update; the changes case expects each request body to equal its toJson()
// exactly.
const Treatment kScaling(Treatment::Fields{.id = u"ignored"_qs,
                                           .name = u"Scaling"_qs,
                                           .description = u"Deep clean"_qs,
                                           .category = u"Preventive"_qs,
                                           .cost = 2500.5,
                                           .durationInMinutes = 45,
                                           .isActive = false});

}  // namespace

class TreatmentProviderTest : public HolderTest {
  Q_OBJECT

  TreatmentNotifier& freshTreatments(bool connected = true) { return freshLoaded(treatmentProvider, connected); }

 private slots:
  // An empty error column means no error is expected. "*" only demands some non-empty text other
  // than the status failure message, as for a body with a text cost or a backend that cannot be
  // reached.
  void firstFetch_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("status");  // 0: the backend's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("error");  // "*": some text of the failure itself
    QTest::newRow("backend list") << true << 0 << QByteArray() << kTreatmentBackendIds << QString();
    // A 200 with an empty array gives an empty list; no sample rows are put in its place.
    QTest::newRow("empty list: no samples") << true << 200 << QByteArray("[]") << QStringList() << QString();
    QTest::newRow("500") << true << 500 << QByteArray("[]") << QStringList() << u"Failed to fetch treatments"_qs;
    // A cost sent as text is expected to leave no rows and an error other than the fixed status
    // message.
    QTest::newRow("cost as a text") << true << 200 << QByteArray(R"([{"_id":"t1","cost":"12"}])") << QStringList()
                                    << u"*"_qs;
    QTest::newRow("no connection") << false << 0 << QByteArray() << QStringList() << u"*"_qs;
  }

  void firstFetch() {
    QFETCH(bool, connected);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    QFETCH(QString, error);
    // Scripted before the notifier exists, because its first fetch is made inside freshTreatments
    // and the state is read right after.
    if (status) _backend.scriptRaw("GET", "/api/treatments", status, body);
    TreatmentNotifier& treatments = freshTreatments(connected);
    const TreatmentState& s = treatments.state();
    QCOMPARE(idsOf(s.treatments), ids);
    if (error.isEmpty()) {
      QCOMPARE(shownTreatmentText(s.error), u"<none>"_qs);
    } else if (error == u"*") {
      QVERIFY(s.error && !s.error->isEmpty() && *s.error != u"Failed to fetch treatments");
    } else {
      QCOMPARE(shownTreatmentText(s.error), shownTreatmentText(error));
    }
  }

  // A fetch clears the error when it starts; a failed one keeps the list.
  void errorAcrossFetches() {
    // The first load fails with 500, leaving the fixed message for the next fetch to clear.
    _backend.scriptRaw("GET", "/api/treatments", 500, "[]");
    TreatmentNotifier& treatments = freshTreatments();
    QCOMPARE(shownTreatmentText(treatments.state().error), u"'Failed to fetch treatments'"_qs);

    // A 200 whose body is an object rather than an array is expected to fail with a text of its
    // own.
    _backend.scriptRaw("GET", "/api/treatments", 200, R"({"treatments":[]})");
    auto fetch = treatments.fetchTreatments();
    // While the fetch is in flight the flag is already set and the earlier error already gone.
    QVERIFY(treatments.state().isLoading);
    QCOMPARE(shownTreatmentText(treatments.state().error), u"<none>"_qs);
    QCoro::waitFor(std::move(fetch));
    const TreatmentText replaced = treatments.state().error;
    // The new failure's text takes the place of the earlier status message.
    QVERIFY(replaced && *replaced != u"Failed to fetch treatments");

    // Unscripted, so the backend's list comes back and the error clears.
    QCoro::waitFor(treatments.fetchTreatments());
    QCOMPARE(idsOf(treatments.state().treatments), kTreatmentBackendIds);
    QCOMPARE(shownTreatmentText(treatments.state().error), u"<none>"_qs);

    _backend.scriptRaw("GET", "/api/treatments", 503, "");
    QCoro::waitFor(treatments.fetchTreatments());
    // A 503 with an empty body leaves the last good list in place and reports only the fixed
    // message.
    QCOMPARE(idsOf(treatments.state().treatments), kTreatmentBackendIds);
    QCOMPARE(shownTreatmentText(treatments.state().error), u"'Failed to fetch treatments'"_qs);
    QVERIFY(!treatments.state().isLoading);
  }

  // Only the latest fetch started writes: an older one ending later leaves
  // neither its error nor its older list over the newer answer.
  void olderFetchEndingLaterChangesNothing_data() {
    QTest::addColumn<int>("olderStatus");
    QTest::newRow("older fails") << 500;
    QTest::newRow("older answers an older list") << 200;
  }
  void olderFetchEndingLaterChangesNothing() {
    QFETCH(int, olderStatus);
    TreatmentNotifier& treatments = freshTreatments();
    // Scripted before the older fetch starts, so that this request, and not the newer one,
    // receives the old list or the failure.
    _backend.script("GET", "/api/treatments", olderStatus,
                    json::array({{{"_id", "old"}, {"name", "Old"}, {"cost", 1}}}), 1500);
    auto older = treatments.fetchTreatments();
    // Two GETs: the fresh notifier's first load and the older fetch. Waiting for both makes sure
    // the newer fetch is sent after the older one.
    QTRY_COMPARE(holder_fixture::sent(_backend).count(u"GET /api/treatments"_qs), 2);
    // The newer fetch, unscripted, ends first with the backend's list.
    QCoro::waitFor(treatments.fetchTreatments());
    QCOMPARE(idsOf(treatments.state().treatments), kTreatmentBackendIds);
    // Once the older answer arrives, the list, error and loading flag must all still be those of
    // the newer fetch.
    QCoro::waitFor(std::move(older));
    QCOMPARE(idsOf(treatments.state().treatments), kTreatmentBackendIds);
    QCOMPARE(shownTreatmentText(treatments.state().error), u"<none>"_qs);
    QVERIFY(!treatments.state().isLoading);
  }

  // Each row names the operation and target id. It gives the scripted status of the first request
  // and of the re-fetch, the returned result, the expected error, and the exact requests recorded
  // after the initial load.
  void changes_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");         // 0: not scripted
    QTest::addColumn<int>("refetchStatus");  // 0: the backend's own list
    QTest::addColumn<bool>("result");
    QTest::addColumn<TreatmentText>("error");
    QTest::addColumn<QStringList>("sent");

    const TreatmentText none;
    const QStringList added = {"POST /api/treatments", "GET /api/treatments"};
    QTest::newRow("add 201") << u"add"_qs << QString() << 201 << 0 << true << none << added;
    // Add accepts only 201. A 200 counts as a refusal, so no re-fetch is sent.
    QTest::newRow("add 200 counts as refused")
        << u"add"_qs << QString() << 200 << 0 << false << TreatmentText(u"Failed to add treatment"_qs)
        << QStringList{"POST /api/treatments"};
    // The change itself succeeded, so the result stays true, while the failed re-fetch leaves its
    // own message.
    QTest::newRow("add 201, re-fetch fails")
        << u"add"_qs << QString() << 201 << 500 << true << TreatmentText(u"Failed to fetch treatments"_qs) << added;
    // The id is percent-encoded into the path: the blank becomes %20 and the slash %2F.
    QTest::newRow("update 200") << u"update"_qs << u"tr 1/x"_qs << 200 << 0 << true << none
                                << QStringList{"PUT /api/treatments/tr%201%2Fx", "GET /api/treatments"};
    // Update accepts 200 and refuses 201, the reverse of add.
    QTest::newRow("update 201 refused") << u"update"_qs << u"tr-401"_qs << 201 << 0 << false
                                        << TreatmentText(u"Failed to update treatment"_qs)
                                        << QStringList{"PUT /api/treatments/tr-401"};
    // An empty id sends nothing, returns false and sets no error; the same holds for delete.
    QTest::newRow("update empty id") << u"update"_qs << QString() << 0 << 0 << false << none << QStringList();
    QTest::newRow("delete 200") << u"delete"_qs << u"tr-401"_qs << 200 << 0 << true << none
                                << QStringList{"DELETE /api/treatments/tr-401", "GET /api/treatments"};
    QTest::newRow("delete 404 refused") << u"delete"_qs << u"tr-999"_qs << 404 << 0 << false
                                        << TreatmentText(u"Failed to delete treatment"_qs)
                                        << QStringList{"DELETE /api/treatments/tr-999"};
    QTest::newRow("delete empty id") << u"delete"_qs << QString() << 0 << 0 << false << none << QStringList();
  }

  void changes() {
    QFETCH(QString, operation);
    QFETCH(QString, id);
    QFETCH(int, status);
    QFETCH(int, refetchStatus);
    QFETCH(bool, result);
    QFETCH(TreatmentText, error);
    QFETCH(QStringList, sent);
    TreatmentNotifier& treatments = freshTreatments();
    // Drops the initial load's recording, so sent() holds only the change and its re-fetch.
    _backend.reset();
    if (status) {
      // Method and path are split off the first expected request; for example "PUT
      // /api/treatments/tr-401" gives "PUT" and "/api/treatments/tr-401".
      const QString method = sent[0].section(u' ', 0, 0);
      _backend.script(method, sent[0].section(u' ', 1), status, json::object());
    }
    if (refetchStatus) _backend.script("GET", "/api/treatments", refetchStatus, json::array());

    auto change = operation == u"add"      ? treatments.addTreatment(kScaling)
                  : operation == u"update" ? treatments.updateTreatment(id, kScaling)
                                           : treatments.deleteTreatment(id);
    // The loading flag is expected to be set as soon as the call returns whenever a request will
    // go out.
    if (!sent.isEmpty()) QVERIFY(treatments.state().isLoading);
    QCOMPARE(QCoro::waitFor(std::move(change)), result);
    // Success is reported after the re-fetch has ended.
    QCOMPARE(holder_fixture::sent(_backend), sent);
    QVERIFY(!treatments.state().isLoading);
    QCOMPARE(shownTreatmentText(treatments.state().error), shownTreatmentText(error));
    // With an unscripted re-fetch, a successful change leaves the backend's four ids in the list.
    if (result && !refetchStatus) QCOMPARE(idsOf(treatments.state().treatments), kTreatmentBackendIds);
    // Delete sends no body; for add and update exactly one body went to the first request's path.
    if (operation != u"delete" && !sent.isEmpty()) {
      const auto bodies = bodiesOf(_backend, sent[0].section(u' ', 0, 0), sent[0].section(u' ', 1));
      QCOMPARE(bodies.size(), 1);
      QCOMPARE(bodies[0].dump(), kScaling.toJson().dump());
    }
  }
};

QTEST_GUILESS_MAIN(TreatmentProviderTest)
#include "treatment_provider_test.moc"
