// The tooth diagnosis dialog in a real window: what a save hands over after a
// series of choices (conditions, surfaces, trimmed texts), that it hands it
// over once only, that every other way out changes nothing, and that the
// dialog grows to hold its sections with its actions in view.
#include <memory>
#include <optional>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "fake_backend.h"
#include "screens/billing/widgets/add_invoice_dialog.h"
#include "screens/dental_chart/widgets/chart_text_field.h"
#include "screens/dental_chart/widgets/diagnosis_chip.h"
#include "screens/dental_chart/widgets/tooth_diagnosis_dialog.h"
#include "state/state_container.h"
#include "table_types.h"
#include "ui/app_frame.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/text_label.h"
#include "user_actions.h"

// A Qt Test class that opens ToothDiagnosisDialog on a blank home widget in a fresh frame and
// records every value handed to its save callback. open resets the count and the last value,
// builds a 1000 by 900 frame, opens the dialog and waits until it is shown and its appearance
// reaches 1.0. run replays one scripted step at a time, finding each widget by object name through
// part. Before each test the backend is reset, its URL set and a new state container made current;
// cleanup undoes these in reverse order, frame first.
class ToothDiagnosisDialogTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::AppFrame> frame_;
  // Guarded pointers turn null when the dialog or its form is deleted, which is how tests see that
  // it has closed.
  QPointer<ui::ModalDialog> dialog_;
  QPointer<ToothDiagnosisDialog> form_;
  // Counts callback calls, so a second save would show as 2; saved_ keeps the last value handed
  // over.
  int saves_ = 0;
  std::optional<ToothDiagnosis> saved_;

  void open(const ToothRecord& tooth) {
    frame_ = makeFrame(1000, 900);
    frame_->setHome(new QWidget());
    saves_ = 0;
    saved_.reset();
    // The callback captures this, so every save bumps saves_ and replaces saved_.
    dialog_ = ToothDiagnosisDialog::open(frame_->home(), tooth, "Amira Khan", [this](const ToothDiagnosis& v) {
      ++saves_;
      saved_ = v;
    });
    QVERIFY(dialog_);
    form_ = qobject_cast<ToothDiagnosisDialog*>(dialog_->content());
    QVERIFY(form_);
    QTRY_VERIFY(form_->isVisible());
    QTRY_COMPARE(dialog_->appearance(), 1.0);
  }
  // Returns null once the form is gone, so lookups after closing do not touch a deleted form.
  template <class W = QWidget>
  W* part(const QString& name) const {
    return form_ ? form_->findChild<W*>(name) : nullptr;
  }
  // One step of a script: "cond:<name>", "surf:<code>", "notes:<text>",
  // "plan:<text>", or the way out: "save", "cancel", "close", "outside", "invoice".
  void run(const QString& step) {
    // Everything after the first colon; the way-out steps have no colon and are matched whole.
    const QString arg = step.section(':', 1);
    if (step.startsWith("cond:")) {
      clickInView(part("conditionChip_" + arg));
    } else if (step.startsWith("surf:")) {
      clickInView(part("surfaceChip_" + arg));
    } else if (step.startsWith("notes:")) {
      auto* edit = qobject_cast<QPlainTextEdit*>(part<ChartTextField>("notesField")->editor());
      edit->setFocus();
      // Selects all first, so the typed text replaces the old notes instead of adding to them.
      edit->selectAll();
      // Line breaks as the Return key.
      const QStringList lines = arg.split('\n');
      for (int i = 0; i < lines.size(); ++i) {
        // Return between lines, so "notes: \n " types a space, Return, then a space.
        if (i > 0) QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines[i]);
      }
    } else if (step.startsWith("plan:")) {
      auto* edit = qobject_cast<QLineEdit*>(part<ChartTextField>("plannedTreatmentField")->editor());
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, arg);
    } else if (step == "save") {
      clickInView(part("saveDiagnosisButton"));
    } else if (step == "cancel") {
      clickInView(part("cancelButton"));
    } else if (step == "close") {
      clickInView(part("closeDiagnosisButton"));
    } else if (step == "outside") {
      // A click at (5, 5) of the modal dialog is taken as a click outside the form.
      QTest::mouseClick(dialog_, Qt::LeftButton, {}, QPoint(5, 5));
    } else if (step == "invoice") {
      clickInView(part("createInvoiceButton"));
    } else {
      QFAIL(qPrintable("unknown step " + step));
    }
  }

 private slots:
  // Fonts are registered and the backend started once for the whole run.
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
  }
  void init() {
    backend_.reset();
    // Each test gets a reset backend, points the app at it, and makes a new container current.
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  void cleanup() {
    frame_.reset();
    // Flushes deferred deletes, so widgets queued for deletion by the frame go before the
    // container is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  void whatASaveHandsOver_data() {
    QTest::addColumn<ToothCondition>("start");
    QTest::addColumn<QStringList>("startSurfaces");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ToothCondition>("condition");
    QTest::addColumn<QStringList>("surfaces");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("plan");
    using C = ToothCondition;
    // Every row starts from tooth 14 with notes "old notes" and plan "old plan"; untouched texts
    // are handed back as they were.
    QTest::newRow("unchanged") << C::filled << QStringList{"M", "O"} << QStringList{"save"} << C::filled
                               << QStringList{"M", "O"} << "old notes"
                               << "old plan";
    // Surfaces keep the order they were clicked: D, then O.
    QTest::newRow("surfaces in the order chosen")
        << C::cavity << QStringList() << QStringList{"surf:D", "surf:O", "save"} << C::cavity << QStringList{"D", "O"}
        << "old notes"
        << "old plan";
    // D, O, then D again leaves only O.
    QTest::newRow("a chosen surface toggled off")
        << C::cavity << QStringList() << QStringList{"surf:D", "surf:O", "surf:D", "save"} << C::cavity
        << QStringList{"O"} << "old notes"
        << "old plan";
    // Healthy clears M and O, and choosing crown afterwards does not bring them back.
    QTest::newRow("healthy empties the surfaces")
        << C::cavity << QStringList{"M", "O"} << QStringList{"cond:healthy", "cond:crown", "save"} << C::crown
        << QStringList() << "old notes"
        << "old plan";
    QTest::newRow("missing keeps the surfaces") << C::cavity << QStringList{"M"} << QStringList{"cond:missing", "save"}
                                                << C::missing << QStringList{"M"} << "old notes"
                                                << "old plan";
    QTest::newRow("the selected chip does nothing")
        << C::cavity << QStringList{"M"} << QStringList{"cond:cavity", "save"} << C::cavity << QStringList{"M"}
        << "old notes"
        << "old plan";
    // Spaces and line breaks at both ends are trimmed; inner spaces stay.
    QTest::newRow("texts trimmed") << C::cavity << QStringList()
                                   << QStringList{"notes:  \n Deep fissure decay \n", "plan:  Composite  ", "save"}
                                   << C::cavity << QStringList() << "Deep fissure decay"
                                   << "Composite";
    // Texts of only spaces and line breaks are handed over as empty strings.
    QTest::newRow("blank texts saved empty")
        << C::rct << QStringList() << QStringList{"notes: \n ", "plan:   ", "save"} << C::rct << QStringList() << ""
        << "";
  }
  void whatASaveHandsOver() {
    QFETCH(ToothCondition, start);
    QFETCH(QStringList, startSurfaces);
    QFETCH(QStringList, steps);
    QFETCH(ToothCondition, condition);
    QFETCH(QStringList, surfaces);
    QFETCH(QString, notes);
    QFETCH(QString, plan);
    const ToothRecord tooth({.toothNumber = 14,
                             .condition = start,
                             .surfaces = startSurfaces,
                             .notes = "old notes",
                             .plannedTreatment = "old plan"});
    open(tooth);
    for (const QString& step : steps) run(step);
    // Waits until the dialog has been deleted before checking what was saved.
    QTRY_VERIFY(!dialog_);
    // Exactly one save, whatever steps came before.
    QCOMPARE(saves_, 1);
    QCOMPARE(int(saved_->condition), int(condition));
    QCOMPARE(saved_->surfaces, surfaces);
    QCOMPARE(saved_->notes, notes);
    QCOMPARE(saved_->plannedTreatment, plan);
  }

  // Two presses in a row (the second lands before the dialog has gone) save once.
  void savesOnceOnly() {
    // A default tooth 3; only the save count matters here.
    open(ToothRecord::defaultTooth(3));
    auto* save = part("saveDiagnosisButton");
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    if (save) QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    QTRY_VERIFY(!dialog_);
    QCOMPARE(saves_, 1);
  }

  void otherWaysOutSaveNothing_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("cancel") << QStringList{"cond:crown", "surf:O", "cancel"};
    QTest::newRow("close button") << QStringList{"cond:crown", "notes:x", "close"};
    QTest::newRow("tap outside") << QStringList{"cond:rct", "outside"};
    QTest::newRow("create invoice") << QStringList{"cond:crown", "surf:B", "invoice"};
  }
  void otherWaysOutSaveNothing() {
    QFETCH(QStringList, steps);
    // Tooth 30 as a cavity, so the surface chips and the invoice button are on show.
    open(ToothRecord({.toothNumber = 30, .condition = ToothCondition::cavity}));
    for (const QString& step : steps) run(step);
    QTRY_VERIFY(!dialog_);
    QCOMPARE(saves_, 0);
    // "Create Invoice" leads on to a blank new-invoice dialog.
    if (steps.last() == "invoice") {
      // findShown looks in the frame for a shown new-invoice dialog.
      QTRY_VERIFY(findShown<AddInvoiceDialog>(frame_.get()));
    } else {
      QVERIFY(!findShown<AddInvoiceDialog>(frame_.get()));
    }
  }

  // The surface section and "Create Invoice" follow the chosen condition, and
  // the header box takes its colour at once.
  void sectionsFollowTheCondition_data() {
    QTest::addColumn<ToothCondition>("start");
    QTest::addColumn<QString>("choose");  // empty: none
    QTest::addColumn<bool>("treatmentParts");
    // Healthy and missing hide the surface section and the invoice button; cavity and veneer show
    // them, and choosing missing after crown hides them again.
    QTest::newRow("opened healthy") << ToothCondition::healthy << "" << false;
    QTest::newRow("healthy, then decay") << ToothCondition::healthy << "cavity" << true;
    QTest::newRow("opened missing") << ToothCondition::missing << "" << false;
    QTest::newRow("veneer") << ToothCondition::veneer << "" << true;
    QTest::newRow("crown, then missing") << ToothCondition::crown << "missing" << false;
  }
  void sectionsFollowTheCondition() {
    QFETCH(ToothCondition, start);
    QFETCH(QString, choose);
    QFETCH(bool, treatmentParts);
    open(ToothRecord({.toothNumber = 8, .condition = start}));
    if (!choose.isEmpty()) run("cond:" + choose);
    QCOMPARE(part("surfaceSection")->isVisibleTo(form_), treatmentParts);
    QCOMPARE(part("createInvoiceButton")->isVisibleTo(form_), treatmentParts);
    // The expected condition is the starting one when nothing was chosen, otherwise the chosen one
    // parsed from its name.
    const ToothCondition shown = choose.isEmpty() ? start : ToothConditionExtension::fromString(choose);
    QCOMPARE(int(form_->selectedCondition()), int(shown));
    int selected = 0;
    // Counts selected condition chips; exactly one may be selected.
    for (auto* chip : form_->findChildren<DiagnosisChip*>()) {
      if (chip->objectName().startsWith("conditionChip_") && chip->isSelected()) ++selected;
    }
    QCOMPARE(selected, 1);
    QVERIFY(part<DiagnosisChip>("conditionChip_" + ToothConditionExtension::toString(shown))->isSelected());
    // Tooth 8 is expected as Upper Right Central Incisor, with the patient's name in the subtitle.
    QCOMPARE(part<ui::TextLabel>("toothSubtitle")->text(), u"Upper Right (UR) • Patient: Amira Khan"_qs);
    QCOMPARE(part<ui::TextLabel>("toothName")->text(), u"Upper Right Central Incisor"_qs);
    // The dialog grows to hold the sections shown; its actions stay in view below them.
    QTRY_COMPARE(part<QScrollArea>("diagnosisScroll")->verticalScrollBar()->maximum(), 0);
    QWidget* save = part("saveDiagnosisButton");
    // The save button's rect in frame coordinates must lie inside both the form and the frame.
    const QRect saveInFrame(save->mapTo(frame_.get(), QPoint(0, 0)), save->size());
    QVERIFY(form_->geometry().contains(saveInFrame));
    QVERIFY(frame_->rect().contains(saveInFrame));
  }
};

// QTEST_MAIN makes the application and runs the slots; the .moc include is needed because Q_OBJECT
// sits in a .cpp file.
QTEST_MAIN(ToothDiagnosisDialogTest)
#include "tooth_diagnosis_dialog_test.moc"
