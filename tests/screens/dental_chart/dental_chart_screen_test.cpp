// The dental chart screen against the fake backend: the chart gate (another
// patient's held chart, a failed fetch or a chart of someone else, a new
// chart after a 404), saving and resetting with their messages and once-only
// presses, a reset that is always sent, "Save Chart" busy while writes are
// queued, edits refused for another patient's chart, the counts, the arch
// rows and the selected tooth, whose button's white caption reads on its fill.
#include <QStackedWidget>

#include "chart_screen_fixture.h"
#include "request_barrier.h"
#include "screens/dental_chart/widgets/tooth_carousel_view.h"
#include "screens/dental_chart/widgets/tooth_diagnosis_dialog.h"
#include "screens/dental_chart/widgets/tooth_render_widget.h"
#include "ui/modal_dialog.h"
#include "ui/progress_indicator.h"
#include "ui/text_label.h"
#include "wcag_contrast.h"
#include "widgets/confirm_dialog.h"

using namespace chart_fixture;

class DentalChartScreenTest : public QObject {
  Q_OBJECT

  ChartFixture f_;

  bool spinnerShown() const {
    auto* body = f_.screen->findChild<QStackedWidget*>();
    return body && body->currentWidget()->objectName() == "chartLoading";
  }
  bool saveEnabled() const { return f_.screen->findChild<QWidget*>("saveChartButton")->isEnabled(); }
  bool resetEnabled() const { return f_.screen->findChild<QWidget*>("resetChartButton")->isEnabled(); }
  QString count(const QString& condition) const {
    return f_.screen->findChild<QWidget*>("kpi_" + condition)->findChild<ui::TextLabel*>("kpiCount")->text();
  }
  ConfirmDialog* confirm() const { return findShown<ConfirmDialog>(f_.frame.get()); }
  ToothDiagnosisDialog* diagnosis() const { return findShown<ToothDiagnosisDialog>(f_.frame.get()); }

 private slots:
  void initTestCase() { f_.start(); }
  void init() { f_.init(); }
  void cleanup() { f_.cleanup(); }

  // While another patient's chart is held, B's page shows only a spinner and
  // offers neither save nor reset; B's teeth show once B's chart is held.
  void anotherPatientsChartIsNeverShown() {
    f_.open(amira());
    ui::Navigator::of(f_.frame->home())->pop();
    QTRY_VERIFY(!f_.screen);
    f_.backend.scriptRaw("GET", chartPath("pt-102"), 200, R"({"_id":"dc-9","patientId":"pt-102","teeth":[]})", 1500);
    f_.open(bilal(), false);
    QCOMPARE(f_.holder().state().chart->patientId(), u"pt-101"_qs);
    QVERIFY(!f_.screen->showsChart());
    QVERIFY(spinnerShown());
    QVERIFY(!saveEnabled());
    QVERIFY(!resetEnabled());
    QCOMPARE(f_.screen->findChild<ui::TextLabel*>("chartTitle")->text(), u"Dental Odontogram • Bilal Ahmed"_qs);
    // A press on the disabled buttons sends nothing.
    QTest::mouseClick(f_.screen->findChild<QWidget*>("saveChartButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(f_.screen->showsChart(), 10000);
    QVERIFY(!spinnerShown());
    QVERIFY(saveEnabled());
    QVERIFY(resetEnabled());
    QCOMPARE(count("healthy"), u"32"_qs);
    QVERIFY(f_.requests("PUT").isEmpty());
  }

  // Reopening the same patient: the held chart stays shown while it is fetched again.
  void sameChartStaysShownWhileFetchedAgain() {
    f_.open(amira());
    ui::Navigator::of(f_.frame->home())->pop();
    QTRY_VERIFY(!f_.screen);
    f_.backend.script("GET", chartPath("pt-101"), 404, {{"message", "gone"}}, 1500);
    f_.open(amira(), false);
    QVERIFY(f_.screen->showsChart());
    QTRY_VERIFY(f_.holder().state().isLoading);
    QVERIFY(!spinnerShown());
    QCOMPARE(count("missing"), u"1"_qs);
    // The answer, a 404, starts a new chart for the patient.
    QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isLoading, 10000);
    QCOMPARE(count("healthy"), u"32"_qs);
    QVERIFY(saveEnabled());
  }

  // A failed fetch holds a stand-in of 32 healthy teeth: it is shown, but
  // never saved or reset, so it cannot overwrite the stored chart. A chart of
  // another patient, or an answer that is no chart, is such a failure too
  // (not a spinner for ever). A 404 is a new chart, and a chart that leaves
  // the patient out is the patient's: both may be saved.
  void standInOfAFailedFetch_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("loaded");
    const QByteArray message = R"({"message":"no"})";
    QTest::newRow("500") << 500 << message << false;
    QTest::newRow("503") << 503 << message << false;
    QTest::newRow("another patient's chart")
        << 200 << QByteArray(R"({"_id":"dc-9","patientId":"pt-102","teeth":[{"toothNumber":3,"condition":"crown"}]})")
        << false;
    QTest::newRow("no patient") << 200 << QByteArray(R"({"_id":"dc-9","teeth":[]})") << true;
    QTest::newRow("200 without a chart") << 200 << message << false;
    QTest::newRow("404 starts a new chart") << 404 << message << true;
  }
  void standInOfAFailedFetch() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, loaded);
    f_.backend.scriptRaw("GET", chartPath("pt-101"), status, body);
    f_.open(amira());
    QVERIFY(!spinnerShown());
    QCOMPARE(count("healthy"), u"32"_qs);
    QCOMPARE(f_.part("chartNotLoaded") != nullptr, !loaded);
    QCOMPARE(saveEnabled(), loaded);
    QCOMPARE(resetEnabled(), loaded);
    clickInView(f_.screen->findChild<QWidget*>("saveChartButton"));
    if (loaded) {
      QTRY_COMPARE(f_.snack(), DentalChartScreen::kSaved);
      QCOMPARE(f_.requests("PUT", chartPath("pt-101")).size(), 1);
    } else {
      QTest::mouseClick(f_.screen->findChild<QWidget*>("resetChartButton"), Qt::LeftButton);
      QVERIFY(!confirm());
      QVERIFY(barrier::passRequests());
      QVERIFY(f_.requests("PUT").isEmpty());
    }
  }

  void saveChart_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<uint>("background");
    QTest::newRow("saved") << 200 << DentalChartScreen::kSaved << 0xFF4CAF50u;
    QTest::newRow("refused") << 500 << DentalChartScreen::kSaveFailed << 0xFFF44336u;
  }
  // One press, one request, however often it is pressed while it runs.
  void saveChart() {
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(uint, background);
    f_.open(amira());
    f_.backend.script("PUT", chartPath("pt-101"), status, {{"message", "x"}}, 600);
    auto* save = f_.screen->findChild<QWidget*>("saveChartButton");
    clickInView(save);
    QTRY_VERIFY(f_.holder().state().isSaving);
    QVERIFY(!save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(f_.snack(), message, 10000);
    QCOMPARE(f_.frame->snackBars()->current()->background->rgba(), QRgb(background));
    const QList<json> sent = f_.bodies("PUT", chartPath("pt-101"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.front()["patientId"], "pt-101");
    QCOMPARE(sent.front()["teeth"].size(), std::size_t(32));
    QTRY_VERIFY(save->isEnabled());
  }

  // The reset asks first; "Reset" sets every tooth healthy at once and saves
  // the whole chart; a refused save says so and keeps the teeth healthy.
  void resetToHealthy_data() {
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("status");
    QTest::newRow("cancelled") << false << 200;
    QTest::newRow("saved") << true << 200;
    QTest::newRow("refused") << true << 500;
  }
  void resetToHealthy() {
    QFETCH(bool, confirmed);
    QFETCH(int, status);
    f_.open(amira());
    if (status != 200) f_.backend.script("PUT", chartPath("pt-101"), status, {{"message", "x"}});
    clickInView(f_.screen->findChild<QWidget*>("resetChartButton"));
    QTRY_VERIFY(confirm());
    QCOMPARE(confirm()->findChild<ui::TextLabel*>("confirmTitle")->text(), u"Reset Dental Chart?"_qs);
    QCOMPARE(confirm()->findChild<ui::TextLabel*>("confirmMessage")->text(),
             u"This will reset all 32 teeth to Healthy state. Are you sure?"_qs);
    // Once asked, a second press does not ask again.
    QVERIFY(!resetEnabled());
    clickInView(confirm()->findChild<QWidget*>(confirmed ? "confirmAccept" : "confirmCancel"));
    QTRY_VERIFY(!confirm());
    if (!confirmed) {
      QCOMPARE(count("healthy"), u"27"_qs);
      QTRY_VERIFY(resetEnabled());
      QVERIFY(f_.requests("PUT").isEmpty());
      return;
    }
    QCOMPARE(count("healthy"), u"32"_qs);
    QTRY_COMPARE(f_.requests("PUT", chartPath("pt-101")).size(), 1);
    const json body = f_.bodies("PUT", chartPath("pt-101")).front();
    QCOMPARE(body["generalNotes"], "Sensitive to cold on the upper left.");
    for (const json& tooth : body["teeth"]) QCOMPARE(tooth["condition"], "healthy");
    if (status == 200) {
      QTRY_VERIFY(resetEnabled());
      QVERIFY(f_.snack().isEmpty());
    } else {
      QTRY_COMPARE(f_.snack(), DentalChartScreen::kSaveFailed);
      QCOMPARE(count("healthy"), u"32"_qs);
    }
  }

  // A confirmed reset always sends its one PUT, after the tooth writes queued
  // before it, whatever came before it or happens while it is asked; the
  // page keeps showing the healthy teeth it sent.
  void resetAlwaysSends_data() {
    QTest::addColumn<QString>("condition");
    QTest::newRow("after a refused save") << "refusedSave";
    QTest::newRow("on a new chart after a 404") << "notFound";
    QTest::newRow("behind a tooth write in flight") << "toothInFlight";
    QTest::newRow("a re-fetch fails while it is asked") << "refetchFails";
    QTest::newRow("a re-fetch answers after it") << "refetchAnswersLate";
  }
  void resetAlwaysSends() {
    QFETCH(QString, condition);
    const QString path = chartPath("pt-101");
    const QString tooth = path + "/tooth/5";
    QString notes = "Sensitive to cold on the upper left.";
    if (condition == "notFound") {
      f_.backend.script("GET", path, 404, {{"message", "none"}});
      notes.clear();
    }
    f_.open(amira());
    if (condition == "refusedSave") {
      f_.backend.script("PUT", path, 500, {{"message", "down"}});
      clickInView(f_.screen->findChild<QWidget*>("saveChartButton"));
      QTRY_COMPARE(f_.snack(), DentalChartScreen::kSaveFailed);
      QTRY_VERIFY(saveEnabled());
    }
    if (condition == "toothInFlight") {
      f_.backend.scriptHeld("PUT", tooth, 200, {{"message", "Tooth updated"}});
      f_.holder().updateToothCondition({.toothNumber = 5, .condition = ToothCondition::crown});
      QTRY_COMPARE(f_.requests("PUT", tooth).size(), 1);
    }
    if (condition.startsWith("refetch")) {
      // Reopened: the held chart shows and may be reset while it is fetched again.
      ui::Navigator::of(f_.frame->home())->pop();
      QTRY_VERIFY(!f_.screen);
      const bool fails = condition == "refetchFails";
      json teeth = json::array();
      teeth.push_back({{"toothNumber", 3}, {"condition", "crown"}});
      f_.backend.scriptHeld("GET", path, fails ? 500 : 200,
                            fails ? json{{"error", "down"}}
                                  : json{{"_id", "dc-801"},
                                         {"patientId", "pt-101"},
                                         {"teeth", teeth},
                                         {"generalNotes", notes.toStdString()}});
      f_.open(amira(), false);
      QTRY_COMPARE(f_.requests("GET", path).size(), 2);
      QVERIFY(f_.screen->showsChart());
    }
    const int putsBefore = f_.requests("PUT", path).size();
    clickInView(f_.screen->findChild<QWidget*>("resetChartButton"));
    QTRY_VERIFY(confirm());
    if (condition == "refetchFails") {
      QCOMPARE(f_.backend.releaseHeld(), 1);
      QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isLoading, 10000);
      QTRY_VERIFY(f_.part("chartNotLoaded"));
      QVERIFY(confirm());
    }
    clickInView(confirm()->findChild<QWidget*>("confirmAccept"));
    QTRY_VERIFY(!confirm());
    QCOMPARE(count("healthy"), u"32"_qs);
    if (condition == "toothInFlight") {
      // Waits for the tooth's answer.
      QVERIFY(barrier::passRequests());
      QCOMPARE(f_.requests("PUT", path).size(), putsBefore);
      QVERIFY(f_.holder().state().isSaving);
      QCOMPARE(f_.backend.releaseHeld(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(f_.requests("PUT", path).size(), putsBefore + 1, 10000);
    if (condition == "refetchAnswersLate") {
      QCOMPARE(f_.backend.releaseHeld(), 1);
      QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isLoading, 10000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isSaving, 10000);
    QTRY_VERIFY(resetEnabled() || condition == "refetchFails");

    const QList<FakeBackend::Request> puts = f_.requests("PUT");
    QCOMPARE(puts.back().path, path);
    const json body = json::parse(puts.back().body.toStdString());
    QCOMPARE(QString::fromStdString(body["generalNotes"].get<std::string>()), notes);
    QCOMPARE(body["teeth"].size(), std::size_t(32));
    for (const json& t : body["teeth"]) QCOMPARE(t["condition"], "healthy");
    QVERIFY(barrier::passRequests());
    QCOMPARE(f_.requests("PUT", path).size(), putsBefore + 1);
    QCOMPARE(count("healthy"), u"32"_qs);
    if (condition != "refusedSave") QVERIFY(f_.snack() != DentalChartScreen::kSaveFailed);
  }

  // "Save Chart" stays busy, and ignores presses, until every queued tooth write has its answer.
  void saveBusyUntilTheQueueIsEmpty() {
    f_.open(amira());
    const QString first = chartPath("pt-101") + "/tooth/5";
    const QString second = chartPath("pt-101") + "/tooth/3";
    f_.backend.scriptHeld("PUT", first, 200, {{"message", "Tooth updated"}});
    f_.backend.scriptHeld("PUT", second, 200, {{"message", "Tooth updated"}});
    f_.holder().updateToothCondition({.toothNumber = 5, .condition = ToothCondition::crown});
    f_.holder().updateToothCondition({.toothNumber = 3, .condition = ToothCondition::implant});
    auto* save = f_.screen->findChild<QWidget*>("saveChartButton");
    auto* spinner = save->findChild<ui::CircularProgressIndicator*>();
    QTRY_COMPARE(f_.requests("PUT", first).size(), 1);
    QVERIFY(!save->isEnabled());
    QCOMPARE(f_.backend.releaseHeld(), 1);
    // Between the two writes.
    QTRY_COMPARE(f_.requests("PUT", second).size(), 1);
    QVERIFY(!save->isEnabled());
    QVERIFY(spinner->isVisible());
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    QCOMPARE(f_.backend.releaseHeld(), 1);
    QTRY_VERIFY(save->isEnabled());
    QVERIFY(!spinner->isVisible());
    QVERIFY(barrier::passRequests());
    QVERIFY(f_.requests("PUT", chartPath("pt-101")).isEmpty());
  }

  // A tile opens the diagnosis; its save updates the tooth at once and sends
  // it. A refused update says so and keeps the change on the page.
  void diagnosisSave_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("accepted") << 200;
    QTest::newRow("refused") << 500;
  }
  void diagnosisSave() {
    QFETCH(int, status);
    f_.open(amira());
    if (status != 200) f_.backend.script("PUT", chartPath("pt-101") + "/tooth/5", status, {{"message", "x"}});
    clickInView(f_.screen->tile(5));
    QTRY_VERIFY(diagnosis());
    QCOMPARE(f_.holder().state().selectedToothNumber.value_or(0), 5);
    QTRY_VERIFY(f_.screen->tile(5)->isSelected());
    clickInView(diagnosis()->findChild<QWidget*>("conditionChip_crown"));
    clickInView(diagnosis()->findChild<QWidget*>("surfaceChip_B"));
    clickInView(diagnosis()->findChild<QWidget*>("saveDiagnosisButton"));
    QTRY_VERIFY(!diagnosis());
    QCOMPARE(int(f_.screen->tile(5)->tooth().condition()), int(ToothCondition::crown));
    QCOMPARE(count("crown"), u"2"_qs);
    QTRY_COMPARE(f_.requests("PUT", chartPath("pt-101") + "/tooth/5").size(), 1);
    const json body = f_.bodies("PUT", chartPath("pt-101") + "/tooth/5").front();
    QCOMPARE(body.dump(),
             json({{"condition", "crown"}, {"surfaces", {"B"}}, {"notes", ""}, {"plannedTreatment", ""}}).dump());
    if (status == 200) {
      QTRY_VERIFY(!f_.holder().state().isSaving);
      QVERIFY(f_.snack().isEmpty());
    } else {
      QTRY_COMPARE(f_.snack(), DentalChartScreen::kSaveFailed);
      QCOMPARE(int(f_.holder().state().chart->getTooth(5).condition()), int(ToothCondition::crown));
    }
    QCOMPARE(f_.part<ui::TextLabel>("selectedToothStatus")->text(), u"Status: Crown / Cap (Surfaces: B)"_qs);
  }

  // A dialog opened on A's page whose save comes after B's chart is held:
  // the tooth never lands in B's chart.
  void editNeverLandsInAnotherPatientsChart() {
    f_.open(amira());
    clickInView(f_.screen->tile(3));
    QTRY_VERIFY(diagnosis());
    QCoro::Task<> other = f_.holder().fetchChart("pt-102");
    QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isLoading, 10000);
    QCOMPARE(f_.holder().state().chart->patientId(), u"pt-102"_qs);
    QVERIFY(spinnerShown());
    clickInView(diagnosis()->findChild<QWidget*>("conditionChip_implant"));
    clickInView(diagnosis()->findChild<QWidget*>("saveDiagnosisButton"));
    QTRY_COMPARE(f_.snack(), DentalChartScreen::kSaveFailed);
    QCOMPARE(int(f_.holder().state().chart->getTooth(3).condition()), int(ToothCondition::healthy));
    QVERIFY(f_.requests("PUT").isEmpty());
    // The holder itself refuses such an update.
    QCoro::Task<bool> refused = f_.holder().updateToothCondition(
        {.toothNumber = 3, .condition = ToothCondition::cavity, .patientId = "pt-101"});
    QVERIFY(refused.isReady());
    QVERIFY(f_.requests("PUT").isEmpty());
  }

  // The selected tooth's panel: its status, its surfaces and its plan.
  void selectedToothPanel_data() {
    QTest::addColumn<int>("tooth");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("planned");  // empty: no line
    QTest::newRow("surfaces M and O") << 14 << "Status: Restored / Filled (Surfaces: M, O)"
                                      << "";
    QTest::newRow("no surfaces, a plan") << 30 << "Status: Root Canal (RCT) "
                                         << "Planned: Crown after root canal";
    QTest::newRow("healthy") << 2 << "Status: Healthy / Intact "
                             << "";
  }
  void selectedToothPanel() {
    QFETCH(int, tooth);
    QFETCH(QString, status);
    QFETCH(QString, planned);
    f_.holder().selectTooth(tooth);
    f_.open(amira());
    QTRY_VERIFY(f_.part("selectedToothPanel"));
    QCOMPARE(f_.part<ui::TextLabel>("selectedToothName")->text(),
             f_.holder().state().chart->getTooth(tooth).toothName());
    QCOMPARE(f_.part<ui::TextLabel>("selectedToothStatus")->text(), status);
    auto* plan = f_.part<ui::TextLabel>("selectedToothPlanned");
    QCOMPARE(plan ? plan->text() : QString(), planned);
    QVERIFY(f_.screen->tile(tooth)->isSelected());
    // "Edit Diagnosis" is white on the condition's colour: a shade it reads on.
    QWidget* edit = f_.part("editDiagnosisButton");
    QTRY_VERIFY(edit->isVisible() && edit->width() > 24);
    const QColor fill = edit->grab().toImage().pixelColor(12, edit->height() / 2);
    QVERIFY2(wcag::contrast(Qt::white, fill) >= wcag::kBodyText, qPrintable(fill.name()));
    clickInView(f_.part("editDiagnosisButton"));
    QTRY_VERIFY(diagnosis());
  }

  // Counts of the fake backend's chart; the lower row stands under the upper one, unmirrored.
  void countsAndRows() {
    f_.open(amira());
    QCOMPARE(count("healthy"), u"27"_qs);
    QCOMPARE(count("cavity"), u"1"_qs);
    QCOMPARE(count("filled"), u"1"_qs);
    QCOMPARE(count("crown"), u"1"_qs);
    QCOMPARE(count("missing"), u"1"_qs);
    QCOMPARE(count("rct"), u"1"_qs);
    QCOMPARE(count("implant"), u"0"_qs);
    for (const auto& [upper, lower] : {std::pair{1, 17}, {9, 25}, {16, 32}}) {
      const QPoint u = f_.screen->tile(upper)->mapTo(f_.screen, f_.screen->tile(upper)->rect().center());
      const QPoint l = f_.screen->tile(lower)->mapTo(f_.screen, f_.screen->tile(lower)->rect().center());
      QCOMPARE(l.x(), u.x());
      QVERIFY(l.y() > u.y());
    }
  }

  // The view switch: a new carousel at tooth 1 each time it is chosen.
  void viewSwitch() {
    f_.open(amira());
    QVERIFY(!f_.screen->carousel());
    clickInView(f_.screen->findChild<QWidget*>("carouselButton"));
    QTRY_VERIFY(f_.screen->carousel());
    QVERIFY(!f_.part("archView"));
    QVERIFY(!f_.part("legend"));
    f_.screen->carousel()->_goToTooth(9);
    QTRY_COMPARE(f_.screen->carousel()->currentIndex(), 9);
    clickInView(f_.screen->findChild<QWidget*>("sideBySideButton"));
    QTRY_VERIFY(!f_.screen->carousel());
    QVERIFY(f_.part("archView"));
    clickInView(f_.screen->findChild<QWidget*>("carouselButton"));
    QTRY_VERIFY(f_.screen->carousel());
    QCOMPARE(f_.screen->carousel()->currentIndex(), 0);
  }

  // A save whose answer comes after the page closed raises nothing.
  void answerAfterClose() {
    f_.open(amira());
    f_.backend.script("PUT", chartPath("pt-101"), 200, {{"message", "ok"}}, 800);
    clickInView(f_.screen->findChild<QWidget*>("saveChartButton"));
    QTRY_VERIFY(f_.holder().state().isSaving);
    ui::Navigator::of(f_.frame->home())->pop();
    QTRY_VERIFY(!f_.screen);
    QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isSaving, 10000);
    QCoreApplication::processEvents();
    QVERIFY(f_.snack().isEmpty());
  }
};

QTEST_MAIN(DentalChartScreenTest)
#include "dental_chart_screen_test.moc"
