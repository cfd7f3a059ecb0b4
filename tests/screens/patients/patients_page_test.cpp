// The patients page against the fake backend in a real window: the progress
// gate, each width class, the search and its counts, the card entrance, and
// the card's and the table's actions on the wire.
#include <algorithm>
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "core/providers/patient_provider.h"
#include "page_test_case.h"
#include "screens/dental_chart/dental_chart_screen.h"
// The chart screen's header hands out its carousel as a pointer of that type.
#include "screens/dental_chart/widgets/tooth_carousel_view.h"
#include "screens/patients/layouts/patients_list_mobile.h"
#include "screens/patients/layouts/patients_table_desktop.h"
#include "screens/patients/patients_page.h"
#include "screens/patients/widgets/add_patient_dialog.h"
#include "screens/patients/widgets/animated_patient_list.h"
#include "screens/patients/widgets/patient_card_delegate.h"
#include "screens/patients/widgets/patient_summary_cards.h"
#include "screens/patients/widgets/patients_header.h"
#include "tables/patient_search_model.h"
#include "tables/patient_table_model.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "widgets/confirm_dialog.h"

using json = nlohmann::ordered_json;
using Action = PatientDelegate::Action;

namespace {

// A minimal patient record. The status defaults to "Active", which counts toward the active
// summary.
json patientJson(const std::string& id, const std::string& name, const std::string& phone,
                 const std::string& status = "Active") {
  return {{"_id", id}, {"name", name}, {"phone", phone}, {"status", status}};
}

// Reads IdRole from column 0 of each row of the page's shown model, in shown order. The same model
// feeds both the cards and the table, so this reads what either layout displays.
QStringList shownIds(const PatientsPage& page) {
  QStringList ids;
  const QAbstractItemModel* shown = page.shownPatients();
  for (int r = 0; r < shown->rowCount(); ++r) ids.append(shown->index(r, 0).data(PatientTableModel::IdRole).toString());
  return ids;
}

}  // namespace

// Runs on the backend_, frame_ and helpers it inherits from PageTestCase. Cases that script no
// patient list rely on the backend's default three patients: pt-101 Amira Khan, pt-102 Bilal Ahmed
// and pt-103 Sana, who is inactive.
class PatientsPageTest : public QObject, PageTestCase {
  Q_OBJECT

  QPointer<PatientsPage> page_;

  void openPage(int width) { openHome(page_, width); }
  // An exact, ordered comparison, retried for up to 10 s.
  void waitForPatients(const QStringList& ids) { QTRY_COMPARE_WITH_TIMEOUT(shownIds(*page_), ids, 10000); }
  // Returns the table's view at desktop widths and the card list's view otherwise. It is null when
  // neither exists.
  PatientListView* shownList() {
    if (page_->table()) return page_->table()->view();
    return page_->cardList() ? page_->cardList()->view() : nullptr;
  }
  // Presses a control of the row of `id` in the list in place.
  void press(const QString& id, Action action) {
    PatientListView* list = shownList();
    QVERIFY(list);
    const int row = shownIds(*page_).indexOf(id);
    QVERIFY(row >= 0);
    QTRY_VERIFY(list->height() > 0);
    const QRect rect = list->actionRect(row, action);
    QVERIFY2(rect.isValid(), "the row has no such control");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  QString snackMessage() {
    ui::SnackBarHost* host = ui::SnackBarHost::of(page_);
    return host ? host->currentMessage() : QString();
  }

 private slots:
  void initTestCase() { QVERIFY(startBackend()); }
  void init() { beginCase(); }
  void cleanup() { endCase(); }

  // The first fetch is delayed, so the progress view replaces the header until the list arrives.
  void progressOnlyWhileTheFirstListLoads() {
    backend_.script("GET", "/api/patients", 200, json::array({patientJson("p1", "Oak Lane", "1")}), 1500);
    openPage(1000);
    QVERIFY(page_->isShowingProgress());
    QVERIFY(!page_->header()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!page_->isShowingProgress(), 10000);
    QTRY_VERIFY(page_->header()->isVisible());
    QCOMPARE(shownIds(*page_), QStringList{"p1"});
    // A refetch over a list already there keeps the content.
    backend_.script("GET", "/api/patients", 200, json::array({patientJson("p1", "Oak Lane", "1")}), 1500);
    // Called on the provider directly: loading is true again, yet the progress view stays hidden
    // because a list is already there.
    state::read(patientProvider).fetchPatients();
    QVERIFY(state::read(patientProvider).state().isLoading);
    QVERIFY(!page_->isShowingProgress());
  }

  void eachWidthClassHasItsLayout_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("table");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("compact");
    // Below 850 px there is one card per row and only the square add button, with compact cards at
    // 560. From 850 px there are two per row and the wide header controls. From 1200 px the table
    // replaces the cards and there are three per row.
    QTest::newRow("560") << 560 << false << 1 << false << true;
    QTest::newRow("700") << 700 << false << 1 << false << false;
    QTest::newRow("849") << 849 << false << 1 << false << false;
    QTest::newRow("850") << 850 << false << 2 << true << false;
    QTest::newRow("900") << 900 << false << 2 << true << false;
    QTest::newRow("1199") << 1199 << false << 2 << true << false;
    QTest::newRow("1200") << 1200 << true << 3 << true << false;
    QTest::newRow("1300") << 1300 << true << 3 << true << false;
  }
  void eachWidthClassHasItsLayout() {
    QFETCH(int, width);
    QFETCH(bool, table);
    QFETCH(int, perRow);
    QFETCH(bool, wide);
    QFETCH(bool, compact);
    openPage(width);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    QCOMPARE(page_->table() != nullptr, table);
    QCOMPARE(page_->cardList() != nullptr, !table);
    QCOMPARE(page_->summaryCards()->cardsPerRow(), perRow);
    QTRY_COMPARE(page_->findChild<QWidget*>("headerAddButton")->isVisible(), wide);
    QCOMPARE(page_->findChild<QWidget*>("headerFiltersPill")->isVisible(), wide);
    QCOMPARE(page_->findChild<QWidget*>("headerSquareAddButton")->isVisible(), !wide);
    if (page_->cardList()) {
      auto* cards = qobject_cast<PatientCardDelegate*>(page_->cardList()->view()->patientDelegate());
      QCOMPARE(cards->isCompact(), compact);
    }
    // Cards of one row share the width equally.
    const auto cards = page_->summaryCards()->findChildren<ui::Card*>(Qt::FindDirectChildrenOnly);
    QTRY_VERIFY(cards.size() == 3 && cards[0]->width() > 0);
    if (perRow > 1) QVERIFY(qAbs(cards[0]->width() - cards[1]->width()) <= 1);
  }

  void crossingDesktopSwapsCardsAndTableAndKeepsTheSearch() {
    openPage(1000);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    QLineEdit* field = page_->header()->searchField();
    field->setFocus();
    // "bilal" leaves only pt-102, and that filter must survive the swap to the table.
    QTest::keyClicks(field, "bilal");
    frame_->resize(1300, 900);
    QTRY_VERIFY(page_->table());
    QVERIFY(!page_->cardList());
    QCOMPARE(shownIds(*page_), QStringList{"pt-102"});
    // With one matching patient, the table's view is sized to that single row.
    QTRY_COMPARE(page_->table()->view()->height(), 72);
  }

  void searchFollowsTheFieldAndTheCounts_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("values");
    // The values are the three summary figures. The first two follow the search: the shown count
    // and how many of those are active. Sana is inactive, so the "sana" row gives 0. The third
    // stays 1 even with no match.
    QTest::newRow("empty") << "" << QStringList{"pt-101", "pt-102", "pt-103"} << QStringList{"3", "2", "1"};
    // Matching ignores case and covers the name, the identifier and the phone digits.
    QTest::newRow("name in capitals") << "AMIRA" << QStringList{"pt-101"} << QStringList{"1", "1", "1"};
    QTest::newRow("inactive patient") << "sana" << QStringList{"pt-103"} << QStringList{"1", "0", "1"};
    QTest::newRow("identifier") << "PT-102" << QStringList{"pt-102"} << QStringList{"1", "1", "1"};
    QTest::newRow("phone") << "5550103" << QStringList{"pt-103"} << QStringList{"1", "0", "1"};
    QTest::newRow("no match keeps completed") << "zzz" << QStringList{} << QStringList{"0", "0", "1"};
  }
  void searchFollowsTheFieldAndTheCounts() {
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, values);
    openPage(1000);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    QLineEdit* field = page_->header()->searchField();
    QCOMPARE(field->placeholderText(), u"Search by name, ID or phone..."_qs);
    field->setFocus();
    QTest::keyClicks(field, query);
    QCOMPARE(page_->searchQuery(), query);
    // Compared without retrying, so the filter applies as soon as the keys are typed; only the
    // summary figures are waited for.
    QCOMPARE(shownIds(*page_), shown);
    QTRY_COMPARE_WITH_TIMEOUT(page_->summaryCards()->values(), values, 10000);
    auto* cards = page_->cardList()->view();
    const int rowHeight =
        qobject_cast<PatientCardDelegate*>(cards->patientDelegate())->cardHeight() + PatientCardDelegate::kGap;
    // Each shown card takes its height plus the gap, so no match gives a list of zero height.
    QTRY_COMPARE(cards->height(), int(shown.size()) * rowHeight);
  }

  void entranceReplaysOnlyWhenTheCountChanges() {
    json five = json::array();
    for (const char* name : {"Ayla", "Aydin", "Ayse", "Bori", "Cemi"}) {
      five.push_back(patientJson(std::string("n-") + name, name, "1"));
    }
    backend_.script("GET", "/api/patients", 200, five);
    openPage(1000);
    QTRY_COMPARE_WITH_TIMEOUT(page_->shownPatients()->rowCount(), 5, 10000);
    AnimatedPatientList* list = page_->cardList()->view();
    QTRY_VERIFY(list->entranceRuns() >= 1);
    QTRY_VERIFY_WITH_TIMEOUT(!list->isAnimating(), 5000);
    const int runs = list->entranceRuns();
    QCOMPARE(list->controllerValue(), 1.0);
    QLineEdit* field = page_->header()->searchField();
    field->setFocus();
    // "y" keeps Ayla, Aydin and Ayse, so the shown count changes and the entrance replays exactly
    // once.
    QTest::keyClicks(field, "y");  // 5 -> 3
    QCOMPARE(page_->shownPatients()->rowCount(), 3);
    QCOMPARE(list->entranceRuns(), runs + 1);
    QVERIFY(list->isAnimating());
    // Staggered: a later card is never further in than an earlier one.
    QVERIFY(list->entrance(2) <= list->entrance(0));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isAnimating(), 5000);
    // selectAll followed by typing replaces the query with "i". It matches Aydin, Bori and Cemi:
    // still three rows, so no new run.
    field->selectAll();
    QTest::keyClicks(field, "i");  // "Aydin", "Bori", "Cemi": the same count
    QCOMPARE(page_->searchQuery(), u"i"_qs);
    QCOMPARE(page_->shownPatients()->rowCount(), 3);
    QCOMPARE(list->entranceRuns(), runs + 1);
  }

  // The small items under the name wrap onto further lines of a narrow card
  // instead of being left out, and the card grows by those lines.
  void cardItemsWrapAndTheCardGrows_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("260") << 260 << true;
    QTest::newRow("320") << 320 << true;
    QTest::newRow("1000") << 1000 << false;
  }
  void cardItemsWrapAndTheCardGrows() {
    QFETCH(int, width);
    QFETCH(bool, wraps);
    // A long name, a long id, a gender, a birth date and an inactive status give the first card
    // four chips that must wrap at narrow widths.
    json inactive = patientJson("65f2a9c1e4b7d8a0f1c2d3e4", "Noor Jahan Siddiqui", "1", "Inactive");
    inactive["gender"] = "Female";
    inactive["dateOfBirth"] = "1988-02-03";
    backend_.script("GET", "/api/patients", 200, json::array({inactive, patientJson("p2", "Al", "2")}));
    openPage(width);
    waitForPatients({"65f2a9c1e4b7d8a0f1c2d3e4", "p2"});
    AnimatedPatientList* list = page_->cardList()->view();
    auto* cards = qobject_cast<PatientCardDelegate*>(list->patientDelegate());
    QTRY_VERIFY_WITH_TIMEOUT(!list->isAnimating(), 5000);
    // A narrowed list lays its cards out again a little after the resize.
    QTRY_COMPARE(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width());
    // Each card: its items inside it, none over another, as tall as its lines.
    const auto linesOf = [&](int row) {
      const QModelIndex index = list->model()->index(row, 0);
      const QRect item = list->visualRect(index);
      const QRectF card(item.left(), item.top(), item.width(), item.height() - PatientCardDelegate::kGap);
      const std::vector<PatientCardDelegate::Chip> chips = cards->chips(item, index);
      QSet<int> tops;
      for (size_t i = 0; i < chips.size(); ++i) {
        if (chips[i].rect.right() > card.right() - 16 + 0.5) return -1;
        for (size_t j = 0; j < i; ++j) {
          if (chips[i].rect.intersects(chips[j].rect)) return -1;
        }
        tops.insert(int(chips[i].rect.top()));
      }
      return card.height() == cards->cardHeight(int(tops.size())) ? int(tops.size()) : -1;
    };
    const int lines = linesOf(0);
    QVERIFY(lines > 0);
    QVERIFY(linesOf(1) > 0);
    // At 260 and 320 px the first card needs more than one line; at 1000 px one line is enough.
    QCOMPARE(lines > 1, wraps);
    const QModelIndex first = list->model()->index(0, 0);
    const std::vector<PatientCardDelegate::Chip> chips = cards->chips(list->visualRect(first), first);
    QCOMPARE(int(chips.size()), 4);
    const auto status = std::find_if(chips.begin(), chips.end(), [](const PatientCardDelegate::Chip& chip) {
      return chip.kind == PatientCardDelegate::Chip::Kind::Status;
    });
    QVERIFY(status != chips.end());
    QCOMPARE(status->text, u"Inactive"_qs);
    // The cards follow one another; the list is as tall as both.
    const QRect one = list->visualRect(first);
    const QRect two = list->visualRect(list->model()->index(1, 0));
    // Cards follow with no space between their rectangles, and the list's height is their sum.
    QCOMPARE(two.top(), one.bottom() + 1);
    QTRY_COMPARE(list->height(), one.height() + two.height());
    // The red status text is painted where its badge was laid out.
    const QRect badge = status->rect.toAlignedRect().intersected(list->viewport()->rect());
    QVERIFY(!badge.isEmpty());
    const auto redIn = [&] {
      const QImage shot = list->viewport()->grab(badge).toImage();
      for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
          const QColor c = shot.pixelColor(x, y);
          // A pixel counts as the red status text when its red is above 190 and both its green and
          // its blue are below 120.
          if (c.red() > 190 && c.green() < 120 && c.blue() < 120) return true;
        }
      }
      return false;
    };
    QTRY_VERIFY(redIn());
  }

  void cardCompleteIgnoresPressesWhileItRuns() {
    // The PATCH answer is delayed, so the second press lands while the first is still running.
    backend_.script("PATCH", "/api/appointments/ap-301/complete", 200, json{{"message", "Appointment completed"}},
                    1500);
    openPage(1000);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    PatientListView* list = shownList();
    // Amira's open booking gives her card "Complete"; Bilal's "Confirmed" one does not.
    QTRY_VERIFY_WITH_TIMEOUT(list->actionRect(0, Action::Complete).isValid(), 10000);
    QVERIFY(!list->actionRect(1, Action::Complete).isValid());
    const int fetchesBefore = requestCount("GET", "/api/appointments");
    press("pt-101", Action::Complete);
    press("pt-101", Action::Complete);
    // Two presses give one PATCH, and a refetch of the bookings follows its answer.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("PATCH", "/api/appointments/ap-301/complete"), 1, 10000);
    // Its refetch of the bookings follows the answer.
    QTRY_VERIFY_WITH_TIMEOUT(requestCount("GET", "/api/appointments") > fetchesBefore, 10000);
    QCOMPARE(requestCount("PATCH", "/api/appointments/ap-301/complete"), 1);
  }

  void cardAndTableFindTheirOwnBooking_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<int>("patches");
    QTest::newRow("card: matched by name") << 1000 << QString() << 1;
    // The scripted booking's phone is not Bilal's. The card finds it by name and completes it; the
    // table finds none, shows a message and sends no PATCH.
    QTest::newRow("table: phone only") << 1300 << u"No active appointment found for this patient"_qs << 0;
  }
  void cardAndTableFindTheirOwnBooking() {
    QFETCH(int, width);
    QFETCH(QString, snack);
    QFETCH(int, patches);
    backend_.script("GET", "/api/appointments", 200,
                    json::array({{{"_id", "b1"},
                                  {"patientName", "Bilal Ahmed"},
                                  {"phoneNumber", "0999"},
                                  {"date", "2026-05-11"},
                                  {"status", "Scheduled"}}}),
                    0, 5);
    openPage(width);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    QTRY_VERIFY_WITH_TIMEOUT(requestCount("GET", "/api/appointments") > 0, 10000);
    // Only the card waits for its Complete control to appear once bookings match. In the table the
    // control is pressed as it stands, and the message shows the outcome.
    if (width < 1200) QTRY_VERIFY_WITH_TIMEOUT(shownList()->actionRect(1, Action::Complete).isValid(), 10000);
    press("pt-102", Action::Complete);
    if (!snack.isEmpty()) QTRY_COMPARE(snackMessage(), snack);
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("PATCH", "/api/appointments/b1/complete"), patches, 10000);
  }

  // Two patients of one name: the booking by that name alone is neither's;
  // the one with the second's phone is the second's.
  void sameNamePatientsKeepTheirOwnVisits() {
    backend_.script("GET", "/api/patients", 200,
                    json::array({patientJson("pt-102", "Bilal Ahmed", "+92 301 5550102"),
                                 patientJson("pt-108", "Bilal Ahmed", "+92 308 5550108")}),
                    0, 5);
    backend_.script("GET", "/api/appointments", 200,
                    json::array({{{"_id", "b1"},
                                  {"patientName", "Bilal Ahmed"},
                                  {"phoneNumber", "0999"},
                                  {"date", "2026-05-12"},
                                  {"status", "Scheduled"}},
                                 {{"_id", "b2"},
                                  {"patientName", "Bilal Ahmed"},
                                  {"phoneNumber", "+92 308 5550108"},
                                  {"date", "2026-05-11"},
                                  {"status", "Scheduled"}}}),
                    0, 5);
    openPage(1000);
    waitForPatients({"pt-102", "pt-108"});
    PatientListView* list = shownList();
    QTRY_VERIFY_WITH_TIMEOUT(list->actionRect(1, Action::Complete).isValid(), 10000);
    // Row 0 (pt-102) gets no Complete control, because b1 matches only by name, which both
    // patients share.
    QVERIFY(!list->actionRect(0, Action::Complete).isValid());
    press("pt-108", Action::Complete);
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("PATCH", "/api/appointments/b2/complete"), 1, 10000);
    QCOMPARE(requestCount("PATCH", "/api/appointments/b1/complete"), 0);
  }

  void deleteAsksWaitsOnceAndTells_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("card, deleted") << 1000 << 200 << u"Patient Amira Khan deleted"_qs
                                   << QStringList{"pt-102", "pt-103"};
    QTest::newRow("table, refused") << 1300 << 500 << u"Failed to delete patient"_qs
                                    << QStringList{"pt-101", "pt-102", "pt-103"};
  }
  void deleteAsksWaitsOnceAndTells() {
    QFETCH(int, width);
    QFETCH(int, status);
    QFETCH(QString, snack);
    QFETCH(QStringList, after);
    // The DELETE answer is held until releaseHeld, so the state while it is pending can be
    // checked.
    backend_.scriptHeld("DELETE", "/api/patients/pt-101", status, json{{"message", "x"}});
    openPage(width);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    press("pt-101", Action::Delete);
    QTRY_VERIFY(frame_->findChild<ConfirmDialog*>("deletePatientDialog"));
    auto* content = frame_->findChild<ConfirmDialog*>("deletePatientDialog");
    QCOMPARE(content->findChild<QLabel*>("confirmTitle")->text(), u"Delete Patient"_qs);
    QCOMPARE(content->findChild<QLabel*>("confirmMessage")->text(),
             u"Are you sure you want to delete Amira Khan? This action cannot be undone."_qs);
    QPointer<ui::ModalDialog> dialog = ui::ModalDialog::of(content);
    QTRY_VERIFY(content->findChild<QWidget*>("confirmAccept")->isVisible());
    click(content->findChild<QWidget*>("confirmAccept"));
    // A second accept while the delete is pending must not send another request.
    click(content->findChild<QWidget*>("confirmAccept"));
    // The dialog stays while the holder waits for the answer.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("DELETE", "/api/patients/pt-101"), 1, 10000);
    QVERIFY(dialog && !dialog->isClosed());
    QCOMPARE(snackMessage(), QString());
    // Releasing returns the number of held answers; exactly one is expected.
    QCOMPARE(backend_.releaseHeld(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(snackMessage(), snack, 10000);
    QVERIFY(!dialog || dialog->isClosed());
    // A 200 drops pt-101 from the shown list; a 500 leaves all three patients.
    QCOMPARE(shownIds(*page_), after);
    QCOMPARE(requestCount("DELETE", "/api/patients/pt-101"), 1);
  }

  void cancelDeletesNothing() {
    openPage(1000);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    press("pt-102", Action::Delete);
    QTRY_VERIFY(frame_->findChild<ConfirmDialog*>("deletePatientDialog"));
    auto* content = frame_->findChild<ConfirmDialog*>("deletePatientDialog");
    QPointer<ui::ModalDialog> dialog = ui::ModalDialog::of(content);
    QTRY_VERIFY(content->findChild<QWidget*>("confirmCancel")->isVisible());
    // Cancel closes the dialog without any DELETE request and leaves the list as it was.
    click(content->findChild<QWidget*>("confirmCancel"));
    QTRY_VERIFY(!dialog || dialog->isClosed());
    QCOMPARE(requestCount("DELETE", "/api/patients/pt-102"), 0);
    QCOMPARE(shownIds(*page_), (QStringList{"pt-101", "pt-102", "pt-103"}));
  }

  void chartOpensThePatientsChart_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("card") << 1000;
    QTest::newRow("table") << 1300;
  }
  void chartOpensThePatientsChart() {
    QFETCH(int, width);
    openPage(width);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    // In both layouts, Chart opens a dental chart screen inside the frame for the pressed patient.
    press("pt-102", Action::Chart);
    QTRY_VERIFY(frame_->findChild<DentalChartScreen*>());
    QCOMPARE(frame_->findChild<DentalChartScreen*>()->patient().id(), u"pt-102"_qs);
  }

  void addButtonsOpenTheDialog_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("button");
    // At 700 px only the square plus shows, and at 900 px only the wide button does, so each width
    // tests its own entry point.
    QTest::newRow("square plus") << 700 << "headerSquareAddButton";
    QTest::newRow("new patient") << 900 << "headerAddButton";
  }
  void addButtonsOpenTheDialog() {
    QFETCH(int, width);
    QFETCH(QString, button);
    openPage(width);
    waitForPatients({"pt-101", "pt-102", "pt-103"});
    click(page_->findChild<QWidget*>(button));
    QTRY_VERIFY(frame_->findChild<AddPatientDialog*>());
    QPointer<ui::ModalDialog> dialog = ui::ModalDialog::of(frame_->findChild<AddPatientDialog*>());
    QVERIFY(dialog && !dialog->isClosed());
    click(frame_->findChild<QWidget*>("closePatientDialog"));
    QTRY_VERIFY(!dialog || dialog->isClosed());
    // Closing the dialog without registering leaves the list unchanged.
    QCOMPARE(shownIds(*page_), (QStringList{"pt-101", "pt-102", "pt-103"}));
  }
};

QTEST_MAIN(PatientsPageTest)
#include "patients_page_test.moc"
