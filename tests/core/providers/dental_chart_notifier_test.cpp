/*
 * Tests the dental chart holder read from dentalChartProvider, driving it against a scripted fake
 * backend and checking both its state() and the requests the backend recorded. Each test reads the
 * holder from the fixture scope's container, calls fetchChart, updateToothCondition,
 * saveEntireChart or resetToHealthy, awaits the returned coroutine tasks, and then compares the
 * results. Held answers stay back until releaseHeld, and delayed answers arrive late. Together
 * these let a test fix the order in which writes, fetches and answers happen. The file-local
 * helpers flatten a chart to text, recognise a blank 32-tooth chart, and pick out the PUT
 * requests.
 */
#include "core/providers/dental_chart_provider.h"
#include "holder_fixture.h"

using namespace holder_fixture;

namespace {

// Reduces a chart to "number:condition" pairs joined by spaces, in the chart's own tooth order.
// Surfaces, notes and planned treatments are ignored, so two charts compare equal here when only
// those fields differ.
QString conditions(const DentalChart& chart) {
  QStringList names;
  for (const ToothRecord& tooth : chart.teeth()) {
    names << QString::number(tooth.toothNumber()) + ":" + ToothConditionExtension::toString(tooth.condition());
  }
  return names.join(' ');
}

// Accepts only a chart of exactly 32 teeth where index i holds tooth i+1 (index 0 is tooth 1,
// index 31 is tooth 32). Each of those teeth must be healthy, with no surfaces, notes or planned
// treatment. The chart id and general notes are not checked.
bool allHealthy(const DentalChart& chart) {
  if (chart.teeth().size() != 32) return false;
  for (std::size_t i = 0; i < 32; ++i) {
    const ToothRecord& tooth = chart.teeth()[i];
    if (tooth.toothNumber() != std::int64_t(i) + 1 || tooth.condition() != ToothCondition::healthy ||
        !tooth.surfaces().isEmpty() || !tooth.notes().isEmpty() || !tooth.plannedTreatment().isEmpty()) {
      return false;
    }
  }
  return true;
}

// Lets tooth records be compared as dumped JSON strings, which shows every field at once when a
// comparison fails.
json toothJson(const ToothRecord& tooth) { return tooth.toJson(); }

}  // namespace

class DentalChartNotifierTest : public HolderTestCase {
  Q_OBJECT

  DentalChartNotifier& chart() { return _scope->container().read(dentalChartProvider); }

  // Collects every PUT in the order the backend received it, covering both per-tooth and
  // whole-chart paths. Tests use it to prove nothing was written, or to check the write order.
  QList<FakeBackend::Request> chartWrites() {
    QList<FakeBackend::Request> writes;
    for (const auto& request : _backend.requests()) {
      if (request.method == "PUT") writes.append(request);
    }
    return writes;
  }

 private slots:
  // Reading the holder alone must not start a fetch. The barrier lets any stray request arrive
  // before the empty check.
  void createdEmptyAndFetchesNothing() {
    DentalChartNotifier& holder = chart();
    QVERIFY(barrier::passRequests());
    QCOMPARE(holder.state().chart.has_value(), false);
    QCOMPARE(holder.state().isLoading, false);
    QVERIFY(_backend.requests().isEmpty());
  }

  void fetchReadsTheStoredChart() {
    DentalChartNotifier& holder = chart();
    // isLoading is already set when fetchChart returns its task, before the task is awaited.
    QCoro::Task<> fetch = holder.fetchChart("pt-101");
    QCOMPARE(holder.state().isLoading, true);
    await(std::move(fetch));
    QCOMPARE(holder.state().isLoading, false);
    QVERIFY(holder.state().chart);
    const DentalChart& stored = *holder.state().chart;
    // The fixture's stored chart for pt-101 has this id and these notes, one missing tooth, and
    // surfaces M and O on tooth 14.
    QCOMPARE(stored.id(), "dc-801");
    QCOMPARE(stored.patientId(), "pt-101");
    QCOMPARE(stored.generalNotes(), "Sensitive to cold on the upper left.");
    QCOMPARE(stored.missingCount(), 1);
    QCOMPARE(stored.getTooth(14).surfaces(), QStringList({"M", "O"}));
    QVERIFY(holder.isChartLoaded());
    QCOMPARE(requestsTo(_backend, "GET", "/api/dental-chart/patient/pt-101").size(), 1);
  }

  void identifierIsOnePathSegment() {
    // The slash and question mark must reach the backend percent-encoded as %2F and %3F. This
    // answer is scripted only under the encoded path, so a raw path would not match it.
    _backend.script("GET", "/api/dental-chart/patient/pt%2F1%3Fx", 200, {{"patientId", "pt/1?x"}});
    await(chart().fetchChart("pt/1?x"));
    QCOMPARE(chart().state().chart->patientId(), "pt/1?x");
    QVERIFY(chart().isChartLoaded());
  }

  // 404: no chart yet. 32 healthy teeth for that patient, which may be saved as its new chart.
  void notFoundGivesANewChart() {
    DentalChartNotifier& holder = chart();
    // No chart is scripted for pt-999, so the fetch takes the 404 path and builds a blank chart.
    // That chart counts as loaded and may be written with one PUT.
    await(holder.fetchChart("pt-999"));
    QVERIFY(holder.state().chart);
    QCOMPARE(holder.state().chart->patientId(), "pt-999");
    QVERIFY(allHealthy(*holder.state().chart));
    QVERIFY(holder.isChartLoaded());
    await(holder.saveEntireChart());
    QCOMPARE(requestsTo(_backend, "PUT", "/api/dental-chart/patient/pt-999").size(), 1);
  }

  // A chart standing in for a failed fetch is shown but never saved whole,
  // nor reset: its general notes are unknown.
  void failedFetchIsNeverSavedWhole_data() {
    // Status 0 marks the row that points the holder at a closed server instead of scripting an
    // answer.
    QTest::addColumn<int>("status");  // 0: no connection
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("500") << 500 << QByteArray(R"({"error":"down"})");
    QTest::newRow("503") << 503 << QByteArray("busy");
    // Only status 200 counts as a successful read, even when the body would parse.
    QTest::newRow("201 is no success") << 201 << QByteArray(R"({"patientId":"pt-101","teeth":[]})");
    QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    QTest::newRow("teeth as text") << 200 << QByteArray(R"({"patientId":"pt-101","teeth":"all"})");
    // A readable chart, but not the one asked for, or naming nobody.
    QTest::newRow("another patient's chart")
        << 200 << QByteArray(R"({"_id":"dc-9","patientId":"pt-102","teeth":[{"toothNumber":3,"condition":"crown"}]})");
    QTest::newRow("neither patient nor teeth") << 200 << QByteArray(R"({"message":"no"})");
    QTest::newRow("empty patient") << 200 << QByteArray(R"({"patientId":"","teeth":[]})");
    QTest::newRow("null patient") << 200 << QByteArray(R"({"patientId":null,"teeth":[]})");
    QTest::newRow("no connection") << 0 << QByteArray();
  }

  void failedFetchIsNeverSavedWhole() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    if (status == 0) {
      // Every request in this row fails to connect, including the second fetch further down.
      setServerUrlForTesting(closedServerUrl());
    } else {
      _backend.scriptRaw("GET", "/api/dental-chart/patient/pt-101", status, body);
    }
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    QVERIFY(holder.state().chart);
    QCOMPARE(holder.state().chart->patientId(), "pt-101");
    // After any of these failures the holder shows a blank chart for the requested patient.
    // isChartLoaded stays false, and that flag is what blocks the whole-chart writes below.
    QVERIFY(allHealthy(*holder.state().chart));
    QCOMPARE(holder.state().isLoading, false);
    QVERIFY(!holder.isChartLoaded());

    // The refused save must not leave isSaving set.
    QCOMPARE(await(holder.saveEntireChart()), false);
    QCOMPARE(holder.state().isSaving, false);
    // The reset's save has ended, with anything it sent answered.
    QCOMPARE(await(holder.resetToHealthy()), false);
    // Neither the save nor the reset sent any PUT, whether per-tooth or whole-chart.
    QVERIFY(chartWrites().isEmpty());
    // With no connection, the following fetch would fail too, so this row ends here.
    if (status == 0) return;

    // Once the chart could be read, it may be saved again.
    await(holder.fetchChart("pt-101"));
    QVERIFY(holder.isChartLoaded());
    QCOMPARE(await(holder.saveEntireChart()), true);
  }

  // An answer that leaves the patient out is the chart asked for: shown,
  // saved and reset as the patient's, under the patient's path.
  void answerWithoutPatientIsTheAskedOne() {
    const QString chartPath = "/api/dental-chart/patient/pt-101";
    json teeth = json::array();
    teeth.push_back({{"toothNumber", 3}, {"condition", "crown"}});
    // The answer has no patientId. The holder takes the patient from the identifier it was asked
    // for.
    _backend.script("GET", chartPath, 200, {{"_id", "dc-9"}, {"teeth", teeth}, {"generalNotes", "Kept"}});
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    QVERIFY(holder.state().chart);
    QCOMPARE(holder.state().chart->id(), "dc-9");
    QCOMPARE(holder.state().chart->patientId(), "pt-101");
    QCOMPARE(int(holder.state().chart->getTooth(3).condition()), int(ToothCondition::crown));
    QVERIFY(holder.isChartLoaded());

    QCOMPARE(await(holder.saveEntireChart()), true);
    QCOMPARE(await(holder.resetToHealthy()), true);
    const auto writes = requestsTo(_backend, "PUT", chartPath);
    QCOMPARE(writes.size(), 2);
    const json saved = json::parse(writes[0].body.toStdString());
    QCOMPARE(saved["patientId"], "pt-101");
    // Teeth are sent in order from tooth 1, so index 2 is tooth 3.
    QCOMPARE(saved["teeth"][2]["condition"], "crown");
    const json reset = json::parse(writes[1].body.toStdString());
    // The reset overwrites every tooth but carries the answer's general notes into its write.
    QCOMPARE(reset["generalNotes"], "Kept");
    QCOMPARE(reset["teeth"][2]["condition"], "healthy");
  }

  // A write queued behind another ends (false, nothing sent) when its holder
  // ends before its turn came, and so does the task awaiting it.
  void queuedWriteEndsWithItsHolder() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    const QString first = "/api/dental-chart/patient/pt-101/tooth/5";
    const QString queued = "/api/dental-chart/patient/pt-101/tooth/3";
    // The answer to tooth 5's write is held, so the two writes after it must wait in the queue.
    _backend.scriptHeld("PUT", first, 200, {{"message", "Tooth updated"}});
    QCoro::Task<bool> sent = holder.updateToothCondition({.toothNumber = 5, .condition = ToothCondition::crown});
    QCoro::Task<bool> waiting = holder.updateToothCondition({.toothNumber = 3, .condition = ToothCondition::implant});
    // The whole-chart save joins the queue behind both tooth updates.
    QCoro::Task<bool> save = holder.saveEntireChart();
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", first).size(), 1, 5000);

    // Ending the scope ends the holder while tooth 5's write is still waiting for its answer.
    _scope.reset();
    QTRY_VERIFY_WITH_TIMEOUT(waiting.isReady() && save.isReady(), 5000);
    QCOMPARE(await(std::move(waiting)), false);
    QCOMPARE(await(std::move(save)), false);
    // Exactly one answer was held back. The first write reports false even after its answer
    // arrives, because its holder is gone.
    QCOMPARE(_backend.releaseHeld(), 1);
    QCOMPARE(await(std::move(sent)), false);
    QVERIFY(barrier::passRequests());
    // Neither the queued tooth write nor the whole-chart save ever reached the backend.
    QCOMPARE(requestsTo(_backend, "PUT", queued).size(), 0);
    QCOMPARE(requestsTo(_backend, "PUT", "/api/dental-chart/patient/pt-101").size(), 0);
  }

  // A's first answer is slow and a second fetch starts meanwhile, for patient
  // B or for A again: only the answer to the fetch started last may show.
  void olderAnswerIsDropped_data() {
    QTest::addColumn<QString>("second");
    QTest::newRow("another patient") << "pt-102";
    QTest::newRow("the same patient") << "pt-101";
  }
  void olderAnswerIsDropped() {
    QFETCH(QString, second);
    json oldTeeth = json::array();
    oldTeeth.push_back({{"toothNumber", 3}, {"condition", "crown"}});
    // The first answer is delayed by 1500 ms, long enough for the second fetch to finish before it
    // arrives.
    _backend.script("GET", "/api/dental-chart/patient/pt-101", 200,
                    {{"_id", "dc-old"}, {"patientId", "pt-101"}, {"teeth", oldTeeth}}, 1500);
    DentalChartNotifier& holder = chart();
    QCoro::Task<> first = holder.fetchChart("pt-101");
    // The second fetch starts only after the first GET has reached the backend, so the two
    // overlap.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", "/api/dental-chart/patient/pt-101").size(), 1, 5000);
    await(holder.fetchChart(second));
    QCOMPARE(holder.state().chart->patientId(), second);
    const QString shown = conditions(*holder.state().chart);
    QVERIFY(holder.state().chart->id() != "dc-old");

    // The stale answer arrives after the second fetch has finished. It must change neither the
    // chart nor the loading flag.
    await(std::move(first));
    QCOMPARE(holder.state().chart->patientId(), second);
    QVERIFY(holder.state().chart->id() != "dc-old");
    QCOMPARE(conditions(*holder.state().chart), shown);
    QCOMPARE(holder.state().isLoading, false);
    QVERIFY(holder.isChartLoaded());
  }

  // A tooth edited while a fetch runs, or whose write had no answer when the
  // fetch began, keeps its edited record when the answer comes; the answer's
  // other teeth are taken. The next whole-chart save sends the edit.
  void lateAnswerKeepsEditedTeeth_data() {
    QTest::addColumn<bool>("answerHeld");  // the edit is made while the fetch's answer is held back
    QTest::addColumn<bool>("writeHeld");   // the edit's write waits for its answer as the fetch begins
    QTest::addColumn<int>("status");
    QTest::newRow("edit while the answer is on its way") << true << false << 200;
    QTest::newRow("write unanswered as the fetch begins") << false << true << 200;
    // A failing answer still keeps the edit. The chart then stays unloaded and is never saved
    // whole.
    QTest::newRow("edit while a failing fetch runs") << true << false << 500;
  }
  void lateAnswerKeepsEditedTeeth() {
    QFETCH(bool, answerHeld);
    QFETCH(bool, writeHeld);
    QFETCH(int, status);
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    const QString chartPath = "/api/dental-chart/patient/pt-101";
    const QString toothPath = chartPath + "/tooth/3";
    // The backend's chart as the fetch reads it: tooth 3 still a cavity, tooth 20 changed elsewhere.
    json teeth = json::array();
    teeth.push_back({{"toothNumber", 3}, {"condition", "cavity"}});
    teeth.push_back({{"toothNumber", 20}, {"condition", "veneer"}});
    // The answer also carries new general notes, which the test expects to be taken alongside
    // tooth 20.
    const json answer = {{"_id", "dc-801"}, {"patientId", "pt-101"}, {"teeth", teeth}, {"generalNotes", "Read"}};
    if (answerHeld) {
      _backend.scriptHeld("GET", chartPath, status, answer);
    } else {
      _backend.script("GET", chartPath, status, answer);
    }
    if (writeHeld) _backend.scriptHeld("PUT", toothPath, 200, {{"message", "Tooth updated"}});
    const ToothUpdate crown{.toothNumber = 3, .condition = ToothCondition::crown, .notes = "Crowned"};

    std::optional<QCoro::Task<bool>> update;
    if (writeHeld) {
      // Here the edit's write goes out and waits for its held answer before the fetch begins.
      update.emplace(holder.updateToothCondition(crown));
      QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", toothPath).size(), 1, 5000);
    }
    QCoro::Task<> fetch = holder.fetchChart("pt-101");
    if (answerHeld) {
      // Two GETs are expected because the setup fetch above already made one.
      QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", chartPath).size(), 2, 5000);
      // In this row the PUT is not held, so the edit is answered while the fetch's answer is still
      // held.
      QCOMPARE(await(holder.updateToothCondition(crown)), true);
    } else {
      await(std::move(fetch));
    }
    // Depending on the row this releases the held GET, the held PUT, or both.
    QVERIFY(_backend.releaseHeld() >= 1);
    if (update) QCOMPARE(await(std::move(*update)), true);
    if (answerHeld) await(std::move(fetch));

    QCOMPARE(holder.state().isLoading, false);
    const ToothRecord tooth = holder.state().chart->getTooth(3);
    QCOMPARE(int(tooth.condition()), int(ToothCondition::crown));
    QCOMPARE(tooth.notes(), u"Crowned"_qs);
    // The edited tooth survives in every row, but only a 200 answer makes the chart loaded.
    QCOMPARE(holder.isChartLoaded(), status == 200);
    if (status != 200) return;
    QCOMPARE(int(holder.state().chart->getTooth(20).condition()), int(ToothCondition::veneer));
    QCOMPARE(holder.state().chart->generalNotes(), u"Read"_qs);

    QCOMPARE(await(holder.saveEntireChart()), true);
    const auto saves = requestsTo(_backend, "PUT", chartPath);
    QCOMPARE(saves.size(), 1);
    const json sent = json::parse(saves[0].body.toStdString());
    // Index 2 is tooth 3 (the kept edit), and index 19 is tooth 20 (taken from the answer).
    QCOMPARE(sent["teeth"][2]["condition"], "crown");
    QCOMPARE(sent["teeth"][19]["condition"], "veneer");
  }

  // A fetch for another patient never takes the edited teeth of the held chart.
  void editedTeethStayWithTheirPatient() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    // The answer for pt-102 names the patient but has no teeth, and it is held until after the
    // edit.
    _backend.scriptHeld("GET", "/api/dental-chart/patient/pt-102", 200, {{"patientId", "pt-102"}});
    QCoro::Task<> fetch = holder.fetchChart("pt-102");
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "GET", "/api/dental-chart/patient/pt-102").size(), 1, 5000);
    // The edit lands on pt-101's chart while the fetch for pt-102 is still waiting.
    QCOMPARE(await(holder.updateToothCondition({.toothNumber = 5, .condition = ToothCondition::implant})), true);
    QCOMPARE(_backend.releaseHeld(), 1);
    await(std::move(fetch));
    QCOMPARE(holder.state().chart->patientId(), u"pt-102"_qs);
    // pt-102's chart is entirely blank, so the edit to tooth 5 stayed with pt-101.
    QVERIFY(allHealthy(*holder.state().chart));
  }

  // isSaving stays set from the first queued write until the last one has its answer.
  void busyUntilTheQueueIsEmpty() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    const QString first = "/api/dental-chart/patient/pt-101/tooth/5";
    const QString second = "/api/dental-chart/patient/pt-101/tooth/3";
    _backend.scriptHeld("PUT", first, 200, {{"message", "Tooth updated"}});
    _backend.scriptHeld("PUT", second, 200, {{"message", "Tooth updated"}});
    QCoro::Task<bool> a = holder.updateToothCondition({.toothNumber = 5, .condition = ToothCondition::crown});
    QCoro::Task<bool> b = holder.updateToothCondition({.toothNumber = 3, .condition = ToothCondition::implant});
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", first).size(), 1, 5000);
    // Only tooth 5's write has gone out, so one release answers just that write.
    QCOMPARE(_backend.releaseHeld(), 1);
    QCOMPARE(await(std::move(a)), true);
    // The second write is still waiting for its answer.
    QCOMPARE(holder.state().isSaving, true);
    // The second write is sent only after the first one has its answer.
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", second).size(), 1, 5000);
    QCOMPARE(holder.state().isSaving, true);
    QCOMPARE(_backend.releaseHeld(), 1);
    QCOMPARE(await(std::move(b)), true);
    QCOMPARE(holder.state().isSaving, false);
  }

  void updateWithoutChartSendsNothing() {
    DentalChartNotifier& holder = chart();
    // With no chart loaded, each write returns false at once and sends nothing.
    QCOMPARE(await(holder.updateToothCondition({.toothNumber = 5, .condition = ToothCondition::cavity})), false);
    QCOMPARE(await(holder.saveEntireChart()), false);
    QCOMPARE(await(holder.resetToHealthy()), false);
    QVERIFY(barrier::passRequests());
    QVERIFY(!holder.state().chart);
    QVERIFY(_backend.requests().isEmpty());
  }

  void updateChangesOnlyThatTooth() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    // A copy is taken so the later comparison is against the chart as it stood before the edit.
    const DentalChart before = *holder.state().chart;

    QCoro::Task<bool> update = holder.updateToothCondition({.toothNumber = 5,
                                                            .condition = ToothCondition::rct,
                                                            .surfaces = {"O", "B"},
                                                            .notes = "Deep decay",
                                                            .plannedTreatment = "Root canal"});
    // Shown at once, before any answer.
    QCOMPARE(holder.state().isSaving, true);
    // The tooth is changed in state before the backend answers.
    QCOMPARE(holder.state().chart->getTooth(5).condition(), ToothCondition::rct);
    QCOMPARE(await(std::move(update)), true);
    QCOMPARE(holder.state().isSaving, false);

    const DentalChart& after = *holder.state().chart;
    QCOMPARE(after.id(), before.id());
    QCOMPARE(after.generalNotes(), before.generalNotes());
    QCOMPARE(after.teeth().size(), 32u);
    for (std::size_t i = 0; i < 32; ++i) {
      // Index 4 is tooth 5, the only record allowed to differ.
      if (i == 4) continue;
      QCOMPARE(toothJson(after.teeth()[i]).dump(), toothJson(before.teeth()[i]).dump());
    }
    QCOMPARE(
        toothJson(after.teeth()[4]).dump(),
        R"({"toothNumber":5,"condition":"rct","surfaces":["O","B"],"notes":"Deep decay","plannedTreatment":"Root canal"})");

    const auto writes = requestsTo(_backend, "PUT", "/api/dental-chart/patient/pt-101/tooth/5");
    QCOMPARE(writes.size(), 1);
    // The tooth number is not in the body, because the path already carries it.
    QCOMPARE(
        writes[0].body,
        QByteArray(R"({"condition":"rct","surfaces":["O","B"],"notes":"Deep decay","plannedTreatment":"Root canal"})"));
    QCOMPARE(writes[0].headers.value("content-type"), "application/json");
  }

  // The backend refused: false, and the change stays shown until the next fetch.
  void refusedUpdateKeepsTheChange() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    // This single answer refuses the write. The stored chart is left untouched.
    _backend.script("PUT", "/api/dental-chart/patient/pt-101/tooth/3", 500, {{"error", "down"}});
    QCOMPARE(await(holder.updateToothCondition({.toothNumber = 3, .condition = ToothCondition::crown})), false);
    QCOMPARE(holder.state().isSaving, false);
    QCOMPARE(holder.state().chart->getTooth(3).condition(), ToothCondition::crown);
    await(holder.fetchChart("pt-101"));
    // A fresh fetch replaces the unsaved change with the stored condition, which for tooth 3 is
    // cavity.
    QCOMPARE(holder.state().chart->getTooth(3).condition(), ToothCondition::cavity);
  }

  // One request per keystroke: the second waits for the first's answer, so the
  // backend keeps the newest text.
  void toothUpdatesGoOutInOrder() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    const QString path = "/api/dental-chart/patient/pt-101/tooth/3";
    // Answers on this path are delayed by 1500 ms, so the second edit is made while the first
    // write is unanswered.
    _backend.script("PUT", path, 200, {{"message", "Tooth updated"}}, 1500);

    QCoro::Task<bool> first = holder.updateToothCondition({.toothNumber = 3, .notes = "Sm"});
    QCoro::Task<bool> second = holder.updateToothCondition({.toothNumber = 3, .notes = "Small"});
    // The newest text shows at once, even though neither write has been answered.
    QCOMPARE(holder.state().chart->getTooth(3).notes(), "Small");
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", path).size(), 1, 5000);
    // A marker sent now comes back long before the first answer's 1.5 s.
    QVERIFY(barrier::passRequests());
    // Even after the marker round trip, the second write has not been sent, because it waits for
    // the first answer.
    QCOMPARE(requestsTo(_backend, "PUT", path).size(), 1);

    QCOMPARE(await(std::move(first)), true);
    QCOMPARE(await(std::move(second)), true);
    const auto writes = requestsTo(_backend, "PUT", path);
    QCOMPARE(writes.size(), 2);
    QVERIFY(writes[0].body.contains("\"notes\":\"Sm\""));
    QVERIFY(writes[1].body.contains("\"notes\":\"Small\""));
    await(holder.fetchChart("pt-101"));
    // The backend holds the text that was sent last, so the writes arrived in order.
    QCOMPARE(holder.state().chart->getTooth(3).notes(), "Small");
  }

  void saveSendsTheWholeChart() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    await(holder.updateToothCondition({.toothNumber = 8, .condition = ToothCondition::veneer}));
    QCoro::Task<bool> save = holder.saveEntireChart();
    QCOMPARE(holder.state().isSaving, true);
    QCOMPARE(await(std::move(save)), true);
    QCOMPARE(holder.state().isSaving, false);
    const auto writes = requestsTo(_backend, "PUT", "/api/dental-chart/patient/pt-101");
    QCOMPARE(writes.size(), 1);
    // The body is exactly the held chart's JSON, including the veneer on tooth 8.
    QCOMPARE(writes[0].body, QByteArray::fromStdString(holder.state().chart->toJson().dump()));

    // As with fetches, a 201 answer counts as a failed save.
    _backend.script("PUT", "/api/dental-chart/patient/pt-101", 201, {{"message", "saved"}});
    QCOMPARE(await(holder.saveEntireChart()), false);
  }

  // A whole-chart write made while tooth updates still wait for their turn
  // goes out after them, so none of them lands on top of it.
  void wholeChartWaitsBehindToothUpdates_data() {
    QTest::addColumn<bool>("reset");
    QTest::newRow("save") << false;
    QTest::newRow("reset") << true;
  }
  void wholeChartWaitsBehindToothUpdates() {
    QFETCH(bool, reset);
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    const QString chartPath = "/api/dental-chart/patient/pt-101";
    const QString slowTooth = chartPath + "/tooth/5";
    const QString waitingTooth = chartPath + "/tooth/3";
    // The first update's answer is slow, so the second one waits in the queue.
    _backend.script("PUT", slowTooth, 200, {{"message", "Tooth updated"}}, 1500);
    QCoro::Task<bool> first = holder.updateToothCondition({.toothNumber = 5, .condition = ToothCondition::crown});
    QCoro::Task<bool> second = holder.updateToothCondition({.toothNumber = 3, .condition = ToothCondition::implant});
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", slowTooth).size(), 1, 5000);

    std::optional<QCoro::Task<bool>> save;
    if (reset) {
      // The reset is not awaited here. Its write is found below by polling the request log.
      holder.resetToHealthy();
    } else {
      save.emplace(holder.saveEntireChart());
    }
    QCOMPARE(holder.state().isSaving, true);
    // The conditions are captured after the whole-chart write was queued, so they are what that
    // write must carry.
    const QString shown = conditions(*holder.state().chart);
    QCOMPARE(await(std::move(first)), true);
    QCOMPARE(await(std::move(second)), true);
    if (save) QCOMPARE(await(std::move(*save)), true);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", chartPath).size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(holder.state().isSaving, false, 5000);

    QStringList writes;
    for (const auto& request : chartWrites()) writes << request.path;
    // Both tooth writes come first and the whole-chart write last, so neither tooth write can
    // overwrite it.
    QCOMPARE(writes, QStringList({slowTooth, waitingTooth, chartPath}));
    // The backend ends with what the screen showed when the chart was written.
    await(holder.fetchChart("pt-101"));
    // A fresh fetch shows what the backend ended with, which must match the captured conditions.
    QCOMPARE(conditions(*holder.state().chart), shown);
  }

  void resetKeepsNotesAndSavesOnce() {
    DentalChartNotifier& holder = chart();
    await(holder.fetchChart("pt-101"));
    holder.resetToHealthy();
    // The reset appears in state at once, before its write is answered, and it keeps the chart's
    // id and notes.
    QVERIFY(allHealthy(*holder.state().chart));
    QCOMPARE(holder.state().chart->generalNotes(), "Sensitive to cold on the upper left.");
    QCOMPARE(holder.state().chart->id(), "dc-801");
    QTRY_COMPARE_WITH_TIMEOUT(holder.state().isSaving, false, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(requestsTo(_backend, "PUT", "/api/dental-chart/patient/pt-101").size(), 1, 5000);
    // After the marker, the request log still holds a single write, so the reset saved only once.
    QVERIFY(barrier::passRequests());
    QCOMPARE(chartWrites().size(), 1);
    const json sent = json::parse(chartWrites()[0].body.toStdString());
    QCOMPARE(sent["generalNotes"].get<std::string>(), "Sensitive to cold on the upper left.");
    QCOMPARE(sent["teeth"].size(), 32u);

    await(holder.fetchChart("pt-101"));
    // What the backend stored now reads back the same as a blank chart for the patient.
    QCOMPARE(conditions(*holder.state().chart), conditions(DentalChart::empty("pt-101")));
  }

  void selectedTooth() {
    DentalChartNotifier& holder = chart();
    // A tooth can be selected before any chart exists. selectedTooth() stays empty until a chart
    // arrives.
    holder.selectTooth(14);
    QCOMPARE(holder.state().selectedToothNumber, 14);
    QVERIFY(!holder.state().selectedTooth());
    await(holder.fetchChart("pt-101"));
    QCOMPARE(holder.state().selectedToothNumber, 14);
    QVERIFY(holder.state().selectedTooth());
    // Tooth 14 in the stored chart is filled, and the selection carries over the fetch.
    QCOMPARE(holder.state().selectedTooth()->condition(), ToothCondition::filled);
    // A selection can change but not be cleared by copyWith.
    QCOMPARE(holder.state().copyWith().selectedToothNumber, 14);
  }

  // An empty patient identifier is no address: nothing goes out.
  void emptyPatientSendsNothing() {
    DentalChartNotifier& holder = chart();
    // Fetching with an empty identifier sends nothing, yet still leaves a blank chart with loading
    // cleared.
    await(holder.fetchChart(""));
    QVERIFY(holder.state().chart);
    QCOMPARE(holder.state().chart->patientId(), "");
    QCOMPARE(holder.state().isLoading, false);
    QCOMPARE(await(holder.updateToothCondition({.toothNumber = 2, .condition = ToothCondition::missing})), false);
    // Unlike a refused write, this update is rejected before it changes the shown tooth.
    QCOMPARE(holder.state().chart->getTooth(2).condition(), ToothCondition::healthy);
    QCOMPARE(await(holder.saveEntireChart()), false);
    QVERIFY(_backend.requests().isEmpty());
  }
};

// QTEST_MAIN supplies main and runs every private slot as a test.
QTEST_MAIN(DentalChartNotifierTest)
#include "dental_chart_notifier_test.moc"
