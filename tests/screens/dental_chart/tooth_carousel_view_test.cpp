// The carousel on the chart screen against the fake backend: each choice and
// each keystroke is one update and one request, in order; the shown tooth,
// the buttons and the ribbon follow the index; only the pages in view exist.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "chart_screen_fixture.h"
#include "screens/dental_chart/widgets/chart_text_field.h"
#include "screens/dental_chart/widgets/thumbnail_ribbon.h"
#include "screens/dental_chart/widgets/tooth_carousel_page.h"
#include "screens/dental_chart/widgets/tooth_carousel_view.h"
#include "ui/text_label.h"
#include "ui/theme.h"
#include "wcag_contrast.h"

using namespace chart_fixture;

// A Qt Test class that drives the chart screen's tooth carousel through the shared ChartFixture,
// which holds the window, the fake backend and the state holder. Each test opens the chart,
// reaches the carousel with openCarousel, moves to a tooth with showTooth and then clicks or types
// on that page. Results are read back from the backend's recorded requests and bodies and from the
// holder's state, then compared with what the page shows. The fixture is started once for the
// whole run, and init and cleanup wrap every test function. showTooth returns null when the slide
// does not arrive, so each caller checks it with QVERIFY.
class ToothCarouselViewTest : public QObject {
  Q_OBJECT

  ChartFixture f_;

  // Null while no screen is open, so QTRY_VERIFY can poll it before the screen exists.
  ToothCarouselView* carousel() const { return f_.screen ? f_.screen->carousel() : nullptr; }
  void openCarousel() {
    f_.open(amira());
    clickInView(f_.screen->findChild<QWidget*>("carouselButton"));
    // Waits for both a carousel and its visibility, so later clicks land on a shown view.
    QTRY_VERIFY(carousel() && carousel()->isVisible());
  }
  // Takes a 1-based tooth number; the carousel works with 0-based indexes, so tooth 20 is index
  // 19.
  ToothCarouselPage* showTooth(int number) {
    carousel()->_goToTooth(number - 1);
    // pagePosition is a real number during the slide, so the wait is for the exact index, at most
    // 5 s; a timeout gives nullptr for the caller's QVERIFY.
    if (!QTest::qWaitFor([&] { return carousel()->pagePosition() == number - 1.0; }, 5000)) return nullptr;
    return carousel()->page(number - 1);
  }
  void type(ToothCarouselPage* page, const QString& field, const QString& text) {
    // Focus goes to the inner editor before the keys, so every key lands there; keyClicks sends
    // one key event per character.
    QWidget* editor = page->findChild<ChartTextField*>(field)->editor();
    editor->setFocus();
    QTest::keyClicks(editor, text);
  }
  // "<condition>: <notes>" of the last write to `path`.
  QString lastToothWrite(const QString& path) {
    const QList<json> bodies = f_.bodies("PUT", path);
    // Empty while nothing has been written, so a QTRY_COMPARE keeps polling instead of reading
    // past an empty list.
    if (bodies.isEmpty()) return {};
    const json& last = bodies.back();
    return QString::fromStdString(last["condition"].get<std::string>() + ": " + last["notes"].get<std::string>());
  }
  // Text of the counter label, e.g. "TOOTH 20 OF 32" when index 19 is shown.
  QString counter() const { return carousel()->findChild<ui::TextLabel*>("toothCounter")->text(); }

 private slots:
  void initTestCase() { f_.start(); }
  void init() { f_.init(); }
  void cleanup() { f_.cleanup(); }

  // Steps: "surf:<code>", "cond:<name>", "notes:<text>", "plan:<text>".
  void oneRequestPerEdit_data() {
    // Each row gives a 1-based tooth of the sample chart, the steps to replay and the exact
    // bodies, compared as dumped text, so field order and spacing count too.
    QTest::addColumn<int>("tooth");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("bodies");  // the tooth's PUT bodies, in order
    QTest::newRow("a surface on a healthy tooth makes a cavity")
        << 2 << QStringList{"surf:O"}
        << QStringList{R"({"condition":"cavity","surfaces":["O"],"notes":"","plannedTreatment":""})"};
    // Tooth 3 starts as a cavity on O: D is appended after O, then clicking O removes it and
    // leaves D alone.
    QTest::newRow("surfaces toggled in turn")
        << 3 << QStringList{"surf:D", "surf:O"}
        << QStringList{
               R"({"condition":"cavity","surfaces":["O","D"],"notes":"Small occlusal lesion","plannedTreatment":"Filling"})",
               R"({"condition":"cavity","surfaces":["D"],"notes":"Small occlusal lesion","plannedTreatment":"Filling"})"};
    // Tooth 14 starts filled on M and O; healthy clears the surfaces, while missing in the next
    // row keeps them.
    QTest::newRow("healthy sends no surfaces")
        << 14 << QStringList{"cond:healthy"}
        << QStringList{R"({"condition":"healthy","surfaces":[],"notes":"Composite, 2024","plannedTreatment":""})"};
    QTest::newRow("missing keeps the surfaces")
        << 14 << QStringList{"cond:missing"}
        << QStringList{
               R"({"condition":"missing","surfaces":["M","O"],"notes":"Composite, 2024","plannedTreatment":""})"};
    // Clicking the chip that is already selected writes nothing, so no PUT is expected.
    QTest::newRow("the selected chip sends nothing") << 14 << QStringList{"cond:filled"} << QStringList{};
    // Tooth 1 is missing; a surface keeps it missing, unlike a healthy tooth, which becomes a
    // cavity.
    QTest::newRow("a surface on a missing tooth keeps it missing")
        << 1 << QStringList{"surf:M"}
        << QStringList{R"({"condition":"missing","surfaces":["M"],"notes":"","plannedTreatment":""})"};
    // Each keystroke is one PUT with the whole text so far: "a", "ab", "abc".
    QTest::newRow("three letters, three updates")
        << 2 << QStringList{"notes:abc"}
        << QStringList{R"({"condition":"healthy","surfaces":[],"notes":"a","plannedTreatment":""})",
                       R"({"condition":"healthy","surfaces":[],"notes":"ab","plannedTreatment":""})",
                       R"({"condition":"healthy","surfaces":[],"notes":"abc","plannedTreatment":""})"};
    // The plan is typed after the note, so each plan body keeps notes "x"; the leading space is
    // sent as typed, first alone, then as " y".
    QTest::newRow("untrimmed plan after a note")
        << 2 << QStringList{"notes:x", "plan: y"}
        << QStringList{R"({"condition":"healthy","surfaces":[],"notes":"x","plannedTreatment":""})",
                       R"({"condition":"healthy","surfaces":[],"notes":"x","plannedTreatment":" "})",
                       R"({"condition":"healthy","surfaces":[],"notes":"x","plannedTreatment":" y"})"};
  }
  void oneRequestPerEdit() {
    QFETCH(int, tooth);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, bodies);
    openCarousel();
    ToothCarouselPage* page = showTooth(tooth);
    QVERIFY(page);
    for (const QString& step : steps) {
      // section(':', 1) keeps everything after the first colon, so "plan: y" gives " y" with its
      // space.
      const QString arg = step.section(':', 1);
      if (step.startsWith("surf:")) clickInView(page->findChild<QWidget*>("surface_" + arg));
      if (step.startsWith("cond:")) clickInView(page->findChild<QWidget*>("conditionChip_" + arg));
      if (step.startsWith("notes:")) type(page, "notesField", arg);
      if (step.startsWith("plan:")) type(page, "plannedTreatmentField", arg);
    }
    // Path of this tooth's writes, e.g. chartPath("pt-101") + "/tooth/3".
    const QString path = chartPath("pt-101") + "/tooth/" + QString::number(tooth);
    QTRY_COMPARE_WITH_TIMEOUT(f_.requests("PUT", path).size(), bodies.size(), 10000);
    // Waits until the holder has stopped saving, so the last reply has been taken in before page
    // and holder are compared.
    QTRY_VERIFY(!f_.holder().state().isSaving);
    QStringList sent;
    for (const json& body : f_.bodies("PUT", path)) sent << QString::fromStdString(body.dump());
    QCOMPARE(sent, bodies);
    // The total count of PUTs matching this tooth's count shows that no write went to another
    // path.
    QCOMPARE(f_.requests("PUT").size(), bodies.size());
    // The page shows the holder's tooth, on the same tooth.
    QCOMPARE(carousel()->currentIndex(), tooth - 1);
    // The held tooth after the last reply; the page's tooth and the notes field must both match
    // it.
    const ToothRecord held = f_.holder().state().chart->getTooth(tooth);
    QCOMPARE(page->tooth().notes(), held.notes());
    QCOMPARE(page->tooth().surfaces(), held.surfaces());
    QCOMPARE(page->findChild<ChartTextField*>("notesField")->text(), held.notes());
  }

  // Typing keeps the field's focus and cursor while the page takes each new chart.
  void typingKeepsTheCursor() {
    openCarousel();
    ToothCarouselPage* page = showTooth(3);
    QVERIFY(page);
    auto* edit = qobject_cast<QLineEdit*>(page->findChild<ChartTextField*>("plannedTreatmentField")->editor());
    edit->setFocus();
    // Tooth 3's plan is "Filling"; with the cursor at 0, typing "Re-" must give "Re-Filling" with
    // the cursor after the 3 typed characters, even though each key brings a new chart.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "Re-");
    QTRY_COMPARE(f_.holder().state().chart->getTooth(3).plannedTreatment(), u"Re-Filling"_qs);
    QCOMPARE(edit->text(), u"Re-Filling"_qs);
    QCOMPARE(edit->cursorPosition(), 3);
    QCOMPARE(edit->window()->focusWidget(), edit);
    // The page at index 2 is still the same object as before the typing.
    QCOMPARE(carousel()->page(2), page);
  }

  // Reopened, the held chart is edited while it is fetched again: the late
  // answer (the teeth before the edits) undoes neither the chosen condition
  // nor the notes being typed, the field keeps its text and cursor, the next
  // keystroke sends the whole typed text, and "Save Chart" sends the edits.
  void lateAnswerKeepsTheEdits() {
    f_.open(amira());
    // Pops the chart screen and waits until it is gone, so it can be opened again with a held
    // answer.
    ui::Navigator::of(f_.frame->home())->pop();
    QTRY_VERIFY(!f_.screen);
    const QString path = chartPath("pt-101");
    // The held answer has only tooth 3, as a cavity with its old notes: the teeth as they were
    // before the edits.
    json teeth = json::array();
    teeth.push_back({{"toothNumber", 3}, {"condition", "cavity"}, {"notes", "Small occlusal lesion"}});
    // The backend keeps this GET answer back until releaseHeld is called.
    f_.backend.scriptHeld("GET", path, 200, {{"_id", "dc-801"}, {"patientId", "pt-101"}, {"teeth", teeth}});
    f_.open(amira(), false);
    // The second GET is the one being held; the edits below happen while it is pending.
    QTRY_COMPARE(f_.requests("GET", path).size(), 2);
    clickInView(f_.screen->findChild<QWidget*>("carouselButton"));
    QTRY_VERIFY(carousel() && carousel()->isVisible());
    ToothCarouselPage* page = showTooth(3);
    QVERIFY(page);
    clickInView(page->findChild<QWidget*>("conditionChip_crown"));
    auto* notes = qobject_cast<QPlainTextEdit*>(page->findChild<ChartTextField*>("notesField")->editor());
    notes->setFocus();
    // Cursor at the end, so " d" is appended and gives "Small occlusal lesion d".
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, " d");
    const QString typed = "Small occlusal lesion d";
    QTRY_COMPARE(f_.holder().state().chart->getTooth(3).notes(), typed);
    // The write carries crown as well, so both edits were sent before the late answer.
    QTRY_COMPARE(lastToothWrite(path + "/tooth/3"), "crown: " + typed);

    // Exactly one held answer is let go; the checks after it show that the stale teeth replaced
    // neither the condition nor the notes.
    QCOMPARE(f_.backend.releaseHeld(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!f_.holder().state().isLoading, 10000);
    QCOMPARE(int(f_.holder().state().chart->getTooth(3).condition()), int(ToothCondition::crown));
    QCOMPARE(notes->toPlainText(), typed);
    // The cursor stays at the end, 23 characters in.
    QCOMPARE(notes->textCursor().position(), int(typed.size()));
    QCOMPARE(notes->window()->focusWidget(), notes);
    QVERIFY(page->findChild<QWidget*>("conditionChip_crown"));

    // The next keystroke sends the whole typed text with "!", not the single character.
    QTest::keyClicks(notes, "!");
    QTRY_COMPARE(lastToothWrite(path + "/tooth/3"), "crown: " + typed + "!");
    QTRY_VERIFY(!f_.holder().state().isSaving);
    // Save Chart writes the whole chart to the chart path; teeth[2] is taken as tooth 3.
    clickInView(f_.screen->findChild<QWidget*>("saveChartButton"));
    QTRY_COMPARE(f_.requests("PUT", path).size(), 1);
    const json saved = f_.bodies("PUT", path).front()["teeth"][2];
    QCOMPARE(saved["condition"], "crown");
    QCOMPARE(QString::fromStdString(saved["notes"].get<std::string>()), typed + "!");
  }

  void buttonsAndCounter_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("quadrant");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    // Index is 0-based and the counter 1-based; these rows give index 0 as Upper Right, 8 as Upper
    // Left, and 24 and 31 as Lower Right.
    QTest::newRow("first") << 0 << "TOOTH 1 OF 32"
                           << "Upper Right (UR)" << false << true;
    QTest::newRow("ninth") << 8 << "TOOTH 9 OF 32"
                           << "Upper Left (UL)" << true << true;
    QTest::newRow("25th") << 24 << "TOOTH 25 OF 32"
                          << "Lower Right (LR)" << true << true;
    QTest::newRow("last") << 31 << "TOOTH 32 OF 32"
                          << "Lower Right (LR)" << true << false;
  }
  void buttonsAndCounter() {
    QFETCH(int, index);
    QFETCH(QString, counter);
    QFETCH(QString, quadrant);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    openCarousel();
    QVERIFY(showTooth(index + 1));
    QCOMPARE(carousel()->currentIndex(), index);
    QCOMPARE(this->counter(), counter);
    QCOMPARE(carousel()->findChild<ui::TextLabel*>("toothQuadrant")->text(), quadrant);
    QCOMPARE(carousel()->findChild<QWidget*>("previousToothButton")->isEnabled(), previous);
    QCOMPARE(carousel()->findChild<QWidget*>("nextToothButton")->isEnabled(), next);
    // Only the page in view is built once the slide is over.
    QCOMPARE(carousel()->builtPageCount(), 1);
    // Out-of-range steps do nothing.
    carousel()->_goToTooth(index == 0 ? -1 : 32);
    // For the first row the call asked for -1, for the others 32, one past the last index 31;
    // neither moves the index.
    QCOMPARE(carousel()->currentIndex(), index);
  }

  // The buttons and the thumbnails move the index; the ribbon follows it.
  void navigation() {
    openCarousel();
    clickInView(carousel()->findChild<QWidget*>("nextToothButton"));
    // Next slides by one page; the wait is for the position to reach exactly 1.0.
    QTRY_COMPARE(carousel()->pagePosition(), 1.0);
    QCOMPARE(carousel()->currentIndex(), 1);
    clickInView(carousel()->findChild<QWidget*>("previousToothButton"));
    QTRY_COMPARE(carousel()->pagePosition(), 0.0);

    ThumbnailRibbon* ribbon = carousel()->ribbon();
    QScrollBar* bar = ribbon->horizontalScrollBar();
    // end is the ribbon's scroll range; the expected offsets below are capped at it.
    const int end = bar->maximum();
    QVERIFY(end > 0);
    struct Jump {
      int index;
      int offset;
    };
    // Expected offsets: index 31 goes to 1524, index 2 and index 0 to 0, index 20 to 20 * 54 - 150
    // = 930, each capped at end.
    for (const Jump& jump :
         {Jump{31, std::min(1524, end)}, Jump{2, 0}, Jump{20, std::min(20 * 54 - 150, end)}, Jump{0, 0}}) {
      // Clicks the centre of the thumbnail's rect on the ribbon's inner widget.
      QTest::mouseClick(ribbon->widget(), Qt::LeftButton, {}, ribbon->thumbnailRect(jump.index).center());
      QTRY_COMPARE(carousel()->pagePosition(), qreal(jump.index));
      QCOMPARE(carousel()->currentIndex(), jump.index);
      QCOMPARE(ribbon->currentIndex(), jump.index);
      // The ribbon scrolls after the index moves, so its offset is polled.
      QTRY_COMPARE(bar->value(), jump.offset);
    }
  }

  // A new chart after an edit keeps the shown tooth.
  void indexSurvivesNewCharts() {
    openCarousel();
    ToothCarouselPage* page = showTooth(20);
    // Choosing crown on tooth 20 sends an edit, after which the holder takes a new chart.
    clickInView(page->findChild<QWidget*>("conditionChip_crown"));
    QTRY_COMPARE(int(f_.holder().state().chart->getTooth(20).condition()), int(ToothCondition::crown));
    // Index 19 is tooth 20, and the counter agrees.
    QCOMPARE(carousel()->currentIndex(), 19);
    QCOMPARE(counter(), u"TOOTH 20 OF 32"_qs);
    // Crown shows the invoice button, so the page reflects the new chart.
    QVERIFY(page->findChild<QWidget*>("carouselInvoiceButton")->isVisible());
  }

  // "Create Invoice For This Procedure" only for a tooth that needs treatment.
  void invoiceButton_data() {
    QTest::addColumn<int>("tooth");
    QTest::addColumn<bool>("offered");
    // Teeth of the sample chart: 1 missing, 2 healthy, 3 cavity, 30 rct.
    QTest::newRow("missing") << 1 << false;
    QTest::newRow("healthy") << 2 << false;
    QTest::newRow("cavity") << 3 << true;
    QTest::newRow("rct") << 30 << true;
  }
  void invoiceButton() {
    QFETCH(int, tooth);
    QFETCH(bool, offered);
    openCarousel();
    ToothCarouselPage* page = showTooth(tooth);
    QVERIFY(page);
    // isVisibleTo(page) checks visibility relative to the page, whatever the window's own state.
    QCOMPARE(page->findChild<QWidget*>("carouselInvoiceButton")->isVisibleTo(page), offered);
  }

  // The grey "EXTRACTED (MISSING)" of a missing tooth reads on the card in both themes.
  void extractedCaptionReads_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void extractedCaptionReads() {
    QFETCH(bool, dark);
    // The window is made in the chosen theme before the chart opens.
    f_.makeWindow(1400, 1000, dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    openCarousel();
    ToothCarouselPage* page = showTooth(1);  // missing in the sample chart
    QVERIFY(page);
    QWidget* visual = page->findChild<QWidget*>("largeToothVisual");
    const QImage image = page->grab().toImage();
    // The grab is in device pixels, so every logical point below is scaled by this ratio.
    const qreal dpr = image.devicePixelRatio();
    // Inside the 80 wide circle: blank above the two lines, the lines across the middle.
    const QColor fill = image.pixelColor(visual->mapTo(page, QPoint(40, 25)) * dpr);
    const QRect lines(visual->mapTo(page, QPoint(10, 40)) * dpr, QSize(60, 30) * dpr);
    // Highest contrast found in the box against the fill; it must reach kBodyText, and a failure
    // prints the fill and the ratio to two decimals.
    const double best = wcag::strongestContrastIn(image, lines, fill);
    QVERIFY2(best >= wcag::kBodyText, qPrintable(QStringLiteral("on %1: %2").arg(fill.name()).arg(best, 0, 'f', 2)));
  }
};

// QTEST_MAIN makes the application and runs the slots; the .moc include is needed because Q_OBJECT
// sits in a .cpp file.
QTEST_MAIN(ToothCarouselViewTest)
#include "tooth_carousel_view_test.moc"
