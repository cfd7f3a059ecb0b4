// The appointments page against the fake backend in real windows: the filter,
// the layout of each width class, the week moves and range texts, the cells
// and what they open, the list, a refetch that keeps the grid's scroll
// positions, the pull that fetches again, and the back arrow when the page is
// a route of its own.
#include <memory>

#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "appointments_page_support.h"
#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "fake_backend.h"
#include "screens/appointments/appointments_page.h"
#include "screens/appointments/widgets/add_appointment_dialog.h"
#include "screens/appointments/widgets/all_appointments_list.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/appointments/widgets/appointment_row_delegate.h"
#include "screens/appointments/widgets/appointments_header.h"
#include "screens/appointments/widgets/appointments_table_desktop.h"
#include "screens/appointments/widgets/appointments_view_switch.h"
#include "screens/appointments/widgets/schedule_grid_view.h"
#include "state/state_container.h"
#include "tables/appointment_table_model.h"
#include "ui/app_frame.h"
#include "ui/icon_button.h"
#include "ui/ink_well.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/scroll_area.h"
#include "ui/text_style.h"
#include "user_actions.h"
#include "widgets/page_list_view.h"

using json = nlohmann::ordered_json;
using Kind = ScheduleGridView::CellKind;

namespace {

// Thursday 17 December 2026, mid-morning.
const QDateTime kThursday(QDate(2026, 12, 17), QTime(10, 0));

// Builds one booking the way the backend sends it. With the defaults the doctor id is empty, so
// the booking matches no doctor row; the status is Scheduled and the time is fixed.
json bookingJson(const std::string& id, const std::string& patient, const std::string& type, const std::string& date,
                 const std::string& doctorId = "", const std::string& doctorName = "Auto",
                 const std::string& status = "Scheduled", const std::string& time = "10:00 AM") {
  return {{"_id", id},
          {"patientName", patient},
          {"type", type},
          {"date", date},
          {"time", time},
          {"status", status},
          {"doctorId", doctorId},
          {"doctorName", doctorName},
          {"phoneNumber", "0300"},
          {"email", "p@example.com"}};
}

// Doctor ids run d0, d1 and so on in list order. The tests read grid row r as doctor dr, so a
// booking for d1 lands in row 1 and one for d40 in row 40.
json doctors(int count) {
  json list = json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"_id", "d" + std::to_string(i)}, {"name", "Doc " + std::to_string(i)}});
  return list;
}

// Keeps the list's own order, so a comparison against it checks the ordering as well as the
// members.
QStringList ids(const std::vector<Appointment>& list) {
  QStringList out;
  for (const auto& a : list) out << a.id();
  return out;
}

// Scans every widget for a visible modal dialog that holds a D and returns the first one found. It
// returns null when none is open, and the tests use that null to check that a dialog closed or
// never opened.
template <class D>
D* openDialog() {
  for (auto* dialog : qApp->allWidgets()) {
    auto* modal = qobject_cast<ui::ModalDialog*>(dialog);
    if (!modal || !modal->isVisible()) continue;
    if (auto* found = modal->findChild<D*>()) return found;
  }
  return nullptr;
}

}  // namespace

// One fake backend serves the whole run, but each slot builds its own frame and page. init and
// cleanup bracket every slot, so no provider state or window carries over from one slot to the
// next.
class AppointmentsPageTest : public QObject {
  Q_OBJECT

  FakeBackend backend_;
  // Replaced in every init and made current, so the appointment provider starts empty in each
  // slot.
  std::unique_ptr<state::Container> container_;
  // Owns the window, and resetting it in cleanup deletes the page with it.
  std::unique_ptr<ui::AppFrame> frame_;
  // Guarded pointer, because the frame owns the page and the page goes null once the frame
  // destroys it.
  QPointer<AppointmentsPage> page_;

  // Scripts 200 answers for the three endpoints the page reads. Availability defaults to an empty
  // list, meaning no blocked days. Slots that change the answers partway through call
  // backend_.reset first, so the new scripts are the ones served.
  void serve(const json& appointments, const json& doctorList, const json& availability = json::array()) {
    backend_.script("GET", "/api/appointments", 200, appointments, 0, 100);
    backend_.script("GET", "/api/doctors", 200, doctorList, 0, 100);
    backend_.script("GET", "/api/availability", 200, availability, 0, 100);
  }
  // The width picks the page's width class: 849 and below is mobile and 850 up is not. Set as the
  // frame's home, the page is the base rather than a pushed route, so its back arrow stays hidden.
  void openPage(int width, int height = 900, ui::ThemeMode mode = ui::ThemeMode::Light) {
    frame_ = makeFrame(width, height, mode);
    page_ = new AppointmentsPage();
    frame_->setHome(page_);
    QTRY_VERIFY(page_->isVisible());
  }
  void waitForData(int bookings, int doctorRows) { appointments_page_test::waitForData(bookings, doctorRows); }
  ScheduleGridView* grid() const { return appointments_page_test::gridOf(page_); }

 private slots:
  // Runs once before all slots. It starts the fake backend and pins the grid's clock to the fixed
  // Thursday, so every week range, TODAY column and weekday position below is computed from that
  // one moment.
  void initTestCase() {
    registerAppFonts();
    QVERIFY(backend_.start());
    AppointmentsTableDesktop::setClock([] { return kThursday; });
  }
  // Before each slot: clears the backend's scripts and recorded requests, points the API at it and
  // installs a fresh state container.
  void init() {
    backend_.reset();
    setServerUrlForTesting(backend_.serverUrl());
    container_ = std::make_unique<state::Container>();
    state::Container::setCurrent(container_.get());
  }
  // Order matters here. The clock is put back because rangeTextAtMonthAndYearEnds moves it. The
  // frame goes first and deferred deletions are flushed, so widgets queued for deletion are
  // destroyed while the container they may read still exists. Only then is the container unset and
  // dropped and the server address emptied.
  void cleanup() {
    AppointmentsTableDesktop::setClock([] { return kThursday; });
    frame_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state::Container::setCurrent(nullptr);
    container_.reset();
    setServerUrlForTesting({});
  }

  // Matching is on patient name or type, ignoring case, and a booking with a completed status
  // never shows. The blank in " oak" is not trimmed, so it matches only a name with a space before
  // Oak: a2, but not a1, whose name begins with it.
  void searchKeepsOpenBookingsByNameOrType_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty keeps all but completed") << "" << QStringList{"a1", "a2", "a3"};
    QTest::newRow("type") << "check" << QStringList{"a3"};
    QTest::newRow("name, any case") << "OAK" << QStringList{"a1", "a2"};
    QTest::newRow("leading blank kept") << " oak" << QStringList{"a2"};
    QTest::newRow("completed never") << "cedar" << QStringList{};
  }
  void searchKeepsOpenBookingsByNameOrType() {
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    // None of these has a doctor id, so they all share the first grid row. They fall on the
    // Thursday, the Friday and the following Monday (columns 0, 1 and 4), all inside the week
    // shown. a4 is dropped because of its COMPLETED status.
    serve(json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-17"),
                       bookingJson("a2", "Blue Oak", "Scaling", "2026-12-18"),
                       bookingJson("a3", "Pine Row", "General Checkup", "2026-12-21"),
                       bookingJson("a4", "Cedar Hill", "Filling", "2026-12-17", "", "Auto", "COMPLETED")}),
          doctors(2));
    openPage(1300);
    waitForData(4, 2);
    QTest::keyClicks(page_->header()->searchField(), query);
    QTRY_COMPARE(ids(page_->shownAppointments()), QStringList(shown));
    // The grid has just those.
    const auto inGrid = [this] {
      // Walks every row and the seven day columns, then sorts, because the grid yields bookings in
      // row and day order rather than in the list's order.
      QStringList found;
      for (int r = 0; r < grid()->rowCount(); ++r) {
        for (int d = 0; d < 7; ++d) {
          for (const auto& a : grid()->cellBookings(r, d)) found << a.id();
        }
      }
      found.sort();
      return found;
    };
    QTRY_COMPARE(inGrid(), QStringList(shown));
  }

  // The two widths sit on either side of the mobile boundary.
  void widthClasses_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("mobile");
    QTest::newRow("849") << 849 << true;
    QTest::newRow("850") << 850 << false;
  }
  void widthClasses() {
    QFETCH(int, width);
    QFETCH(bool, mobile);
    serve(json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-17")}), doctors(3));
    openPage(width);
    waitForData(1, 3);
    QTRY_COMPARE(page_->widthClass() == Responsive::WidthClass::Mobile, mobile);
    AppointmentsHeader* header = page_->header();
    QCOMPARE(header->findChild<QWidget*>("mobileBookButton")->isVisible(), mobile);
    QCOMPARE(header->findChild<QWidget*>("bookAppointmentButton")->isVisible(), !mobile);
    QCOMPARE(header->findChild<QWidget*>("filtersChip")->isVisible(), !mobile);
    QCOMPARE(header->searchField()->placeholderText(), mobile ? "Search..." : "Search appointments...");
    QCOMPARE(page_->bannerText(), mobile ? "Sat & Sun are marked OFF by default."
                                         : "Clinic Policy: Saturdays & Sundays are marked as OFF by default.");
    // Mobile uses smaller cells. The desktop row height of 120 is also the figure
    // refetchKeepsScrollPositions scrolls by.
    const ScheduleGridView::Sizes sizes = grid()->sizes();
    QCOMPARE(sizes.doctorColumn, mobile ? 125 : 260);
    QCOMPARE(sizes.dayColumn, mobile ? 135 : 230);
    QCOMPARE(sizes.row, mobile ? 85 : 120);
    QCOMPARE(sizes.header, mobile ? 54 : 90);
    // The narrow range text drops the second month name and the year.
    QCOMPARE(page_->grid()->rangeText(),
             mobile ? QString::fromUtf8("Dec 17 – 23") : QString::fromUtf8("Dec 17 – Dec 23, 2026"));
    // Mobile gives the grid a fixed height. Desktop lets it reach the page's bottom, within 60
    // pixels.
    if (mobile) {
      QTRY_COMPARE(page_->grid()->height(), AppointmentsPage::kMobileGridHeight);
    } else {
      // It fills the height below the banner.
      QTRY_VERIFY(page_->grid()->mapTo(page_, QPoint(0, page_->grid()->height())).y() > page_->height() - 60);
    }
    // Pill 1 is the list view. The banner text follows the view as well as the width.
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(1).center());
    QTRY_COMPARE(page_->viewIndex(), 1);
    QCOMPARE(page_->bannerText(), mobile
                                      ? "Showing active appointments."
                                      : "Showing all active appointments. Treatment type is shown for each booking.");
  }

  // A week that crosses into a new year shows the end year on wide layouts only. A week that
  // crosses a month names both months at every width.
  void rangeTextAtMonthAndYearEnds_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    const QDateTime dec28(QDate(2026, 12, 28), QTime(9, 0)), nov26(QDate(2026, 11, 26), QTime(9, 0));
    QTest::newRow("year end, 849") << dec28 << 849 << QString::fromUtf8("Dec 28 – Jan 3");
    QTest::newRow("year end, 850") << dec28 << 850 << QString::fromUtf8("Dec 28 – Jan 3, 2027");
    QTest::newRow("month end, 849") << nov26 << 849 << QString::fromUtf8("Nov 26 – Dec 2");
    QTest::newRow("month end, 1400") << nov26 << 1400 << QString::fromUtf8("Nov 26 – Dec 2, 2026");
  }
  void rangeTextAtMonthAndYearEnds() {
    QFETCH(QDateTime, now);
    QFETCH(int, width);
    // cleanup puts back the clock set here.
    AppointmentsTableDesktop::setClock([now] { return now; });
    serve(json::array(), doctors(1));
    openPage(width);
    QFETCH(QString, text);
    // There is no wait for data, because the range text only needs the grid to exist.
    QTRY_VERIFY(page_->grid());
    QCOMPARE(page_->grid()->rangeText(), text);
  }

  // The week starts at the pinned Thursday, so offsets count whole weeks from it.
  void weekMovesAndToday() {
    serve(json::array(), doctors(2));
    openPage(1300);
    waitForData(4, 2);  // an empty answer gives the four samples
    AppointmentsTableDesktop* table = page_->grid();
    // The Today button stays hidden while the current week is shown.
    QVERIFY(!table->todayButton()->isVisible());
    // Thursday first, headed TODAY; Saturday and Sunday closed in every row.
    QCOMPARE(grid()->days().front(), kThursday.date());
    // With Thursday as column 0, columns 2 and 3 are Saturday and Sunday.
    for (int r = 0; r < grid()->rowCount(); ++r) {
      QCOMPARE(grid()->cellKind(r, 2), Kind::Blocked);
      QCOMPARE(grid()->cellKind(r, 3), Kind::Blocked);
      QCOMPARE(grid()->cellKind(r, 0), Kind::Free);
    }
    // Three steps back give offset -3, which moves the first day 3 × 7 = 21 days earlier.
    for (int i = 0; i < 3; ++i) click(table->previousButton());
    QTRY_COMPARE(table->weekOffset(), -3);
    QCOMPARE(grid()->days().front(), kThursday.date().addDays(-21));
    QTRY_VERIFY(table->todayButton()->isVisible());
    click(table->todayButton());
    QTRY_COMPARE(table->weekOffset(), 0);
    QTRY_VERIFY(!table->todayButton()->isVisible());
    // Two weeks on, to the list and back: the current week again.
    click(table->nextButton());
    click(table->nextButton());
    QTRY_COMPARE(table->weekOffset(), 2);
    // Leaving for the list destroys the grid widget. Coming back builds a new one at offset 0,
    // scrolled to the left.
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(1).center());
    QTRY_VERIFY(!page_->grid());
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(0).center());
    QTRY_VERIFY(page_->grid());
    QCOMPARE(page_->grid()->weekOffset(), 0);
    QCOMPARE(page_->grid()->grid()->horizontalScrollBar()->value(), 0);
    // The pill already shown does nothing.
    QPointer<AppointmentsTableDesktop> same = page_->grid();
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(0).center());
    // A rebuilt grid would have deleted the old widget, leaving the guarded pointer null and the
    // comparison false.
    QCOMPARE(page_->grid(), same.data());
  }

  void cellsAndWhatTheyOpen() {
    // b1 to b3 are d1's bookings on the Thursday, one of them written with a time of day. b4 is
    // d1's on the Saturday. b5 is d0's on the Friday, the same day d0's availability entry blocks.
    serve(json::array({bookingJson("b1", "Oak Lane", "Filling", "2026-12-17", "d1", "Doc 1", "Scheduled", "09:00 AM"),
                       bookingJson("b2", "Blue Oak", "Scaling", "2026-12-17", "d1", "Doc 1"),
                       bookingJson("b3", "Pine Row", "Crown", "2026-12-17T11:00:00.000Z", "d1", "Doc 1"),
                       bookingJson("b4", "Weekend", "Crown", "2026-12-19", "d1", "Doc 1"),
                       bookingJson("b5", "Blocked", "Crown", "2026-12-18", "d0", "Doc 0")}),
          doctors(2), json::array({{{"doctorId", "d0"}, {"date", "2026-12-18"}, {"timeSlot", "10:30 AM"}}}));
    openPage(1300);
    waitForData(5, 2);
    // Row 1 is d1 and column 0 is the Thursday, so its three bookings make one Booked cell.
    QTRY_COMPARE(grid()->cellKind(1, 0), Kind::Booked);
    const std::vector<Appointment> cell = grid()->cellBookings(1, 0);
    QCOMPARE(ids(cell), (QStringList{"b1", "b2", "b3"}));
    QCOMPARE(grid()->cellKind(1, 2), Kind::Blocked);      // a Saturday hides its booking
    QTRY_COMPARE(grid()->cellKind(0, 1), Kind::Blocked);  // the doctor's blocked day, once the blocks have come
    QCOMPARE(grid()->cellKind(0, 0), Kind::Free);
    // The hidden ones stay in the list.
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(1).center());
    QTRY_VERIFY(page_->list());
    // The list holds all five, including b4 and b5, which the grid hides.
    QCOMPARE(page_->list()->model()->rowCount(), 5);
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(0).center());
    QTRY_VERIFY(grid());

    QTRY_VERIFY(grid()->isVisible());
    // A booked cell opens the booking's details. That dialog sits on the navigator, so popping it
    // closes it.
    clickAt(grid()->viewport(), grid()->cellRect(1, 0).center());
    QTRY_VERIFY(openDialog<AppointmentDetailsDialog>());
    ui::Navigator::of(page_)->pop();
    QTRY_VERIFY(!openDialog<AppointmentDetailsDialog>());
    // A free cell opens the add dialog instead.
    clickAt(grid()->viewport(), grid()->cellRect(0, 0).center());
    QTRY_VERIFY(openDialog<AddAppointmentDialog>());
    ui::Navigator::of(page_)->pop();
    QTRY_VERIFY(!openDialog<AddAppointmentDialog>());
    clickAt(grid()->viewport(), grid()->cellRect(0, 1).center());  // blocked: nothing, at once
    QVERIFY(!openDialog<AddAppointmentDialog>() && !openDialog<AppointmentDetailsDialog>());
  }

  // The holder's later doctors or blocks alone, with the bookings unchanged, reach the grid.
  void laterDoctorsAndBlocksReachTheGrid() {
    // Only d0 exists at first, so the booking for d1 falls to row 0.
    const json bookings = json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-17", "d1", "Doc 1")});
    serve(bookings, doctors(1));
    openPage(1300);
    waitForData(1, 1);
    QTRY_COMPARE(grid()->cellKind(0, 0), Kind::Booked);  // no row claims it: the first takes it
    backend_.reset();
    serve(bookings, doctors(2), json::array({{{"doctorId", "d1"}, {"date", "2026-12-22"}}}));
    state::read(appointmentProvider).fetchDoctors();
    // Fetching doctors alone rebuilds the rows: the booking moves to d1's row 1 and row 0 becomes
    // free.
    QTRY_COMPARE(grid()->rowCount(), 2);
    QCOMPARE(grid()->cellKind(1, 0), Kind::Booked);
    QCOMPARE(grid()->cellKind(0, 0), Kind::Free);
    // This is checked right after the rows change, before fetchAvailability is called. The block
    // is for the Tuesday, five days after the Thursday, in column 5.
    QCOMPARE(grid()->cellKind(1, 5), Kind::Free);
    state::read(appointmentProvider).fetchAvailability();
    // The block reaches the grid only after the availability fetch.
    QTRY_COMPARE(grid()->cellKind(1, 5), Kind::Blocked);
  }

  // One width for each layout class, plus the dark theme at the widest.
  void thinBarsBesideTheFrozenColumn_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dark");
    QTest::newRow("849") << 849 << false;
    QTest::newRow("1000") << 1000 << false;
    QTest::newRow("1400") << 1400 << false;
    QTest::newRow("1400, dark") << 1400 << true;
  }
  // The lists' thin bars; the sideways one starts right of the doctor column,
  // which never scrolls sideways; the frame's bottom corners stay round.
  void thinBarsBesideTheFrozenColumn() {
    QFETCH(int, width);
    QFETCH(bool, dark);
    // Thirty doctors make the grid overflow downward. The wait still expects four bookings,
    // because the empty answer yields them.
    serve(json::array(), doctors(30));
    openPage(width, 900, dark ? ui::ThemeMode::Dark : ui::ThemeMode::Light);
    waitForData(4, 30);
    ScheduleGridView* g = grid();
    QScrollBar* across = g->horizontalScrollBar();
    QScrollBar* down = g->verticalScrollBar();
    QTRY_VERIFY(across->isVisible() && down->isVisible());
    // A plain ui::ScrollArea is the reference for bar thickness.
    ui::ScrollArea list;
    QCOMPARE(across->sizeHint().height(), list.horizontalScrollBar()->sizeHint().height());
    QCOMPARE(down->sizeHint().width(), list.verticalScrollBar()->sizeHint().width());
    // The horizontal bar begins exactly at the doctor column's right edge and ends inside the
    // grid.
    QCOMPARE(across->mapTo(g, QPoint(0, 0)).x(), g->sizes().doctorColumn);
    QVERIFY(across->mapTo(g, QPoint(across->width(), 0)).x() <= g->width());
    QVERIFY(across->width() > 0);

    QWidget* card = page_->grid()->findChild<QWidget*>("scheduleFrame");
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    // Maps a point in the card to frame coordinates, because the frame is what gets grabbed.
    const auto at = [this, card](int x, int y) { return card->mapTo(frame_.get(), QPoint(x, y)); };
    // Just above the sideways bar, outside the round edge of the bottom-left corner.
    const int bottom = card->height() - 1;
    // Pixels just inside the card's bottom-left edge must match pixels four to the left, outside
    // the card. If the bar or the cells filled the rounded corner, the two would differ.
    const QList<QPoint> corners{at(1, bottom - 10), at(2, bottom - 9)};
    const QList<QPoint> beside{at(-4, bottom - 10), at(-4, bottom - 9)};
    const auto shown = [this](const QList<QPoint>& points) {
      // The frame is grabbed again on each call, so QTRY waits through repaints.
      const QImage image = frame_->grab().toImage();
      QList<QColor> out;
      for (const QPoint& p : points) out << image.pixelColor(p);
      return out;
    };
    QTRY_COMPARE(shown(corners), shown(beside));
  }

  // With no doctors the grid has no rows, but it still shows its seven days and its range. The
  // wait is on bookings arriving, not on a doctor count.
  void emptyGridStillShowsItsFrame() {
    serve(json::array(), json::array());
    openPage(1300);
    QTRY_VERIFY(!state::read(appointmentProvider).state().appointments.empty());
    QCOMPARE(grid()->rowCount(), 0);
    QCOMPARE(int(grid()->days().size()), 7);
    QCOMPARE(page_->grid()->rangeText(), QString::fromUtf8("Dec 17 – Dec 23, 2026"));
  }

  // a1 has an empty doctor name. a2 has a date string that is no calendar date and a status in
  // mixed case.
  void listAndItsEmptyView() {
    serve(json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-14", "", ""),
                       bookingJson("a2", "Blue Oak", "Scaling", "next Monday", "", "Auto", "In Progress")}),
          doctors(1));
    openPage(1000);
    waitForData(2, 1);
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(1).center());
    QTRY_VERIFY(page_->list());
    const AppointmentTableModel* model = page_->list()->model();
    // The readable date is reformatted, and the unreadable one is shown as given.
    QCOMPARE(model->index(0).data(AppointmentTableModel::DateTextRole).toString(), "Dec 14, 2026");
    QCOMPARE(model->index(1).data(AppointmentTableModel::DateTextRole).toString(), "next Monday");
    // An empty doctor name reads Unassigned, and the status is shown in capitals.
    QCOMPARE(model->index(0).data(AppointmentTableModel::DoctorTextRole).toString(), "Unassigned");
    QCOMPARE(model->index(1).data(AppointmentTableModel::StatusTextRole).toString(), "IN PROGRESS");
    // A row opens its booking.
    PageListView* rows = page_->list()->view();
    QTRY_VERIFY(rows->isVisible());
    // Clicks the centre of row 1 in the list's viewport.
    clickAt(rows->viewport(), rows->visualRect(model->index(1)).center());
    QTRY_VERIFY(openDialog<AppointmentDetailsDialog>());
    ui::Navigator::of(page_)->pop();
    QTRY_VERIFY(!openDialog<AppointmentDetailsDialog>());
    // Nothing matches: the list gives way to "No bookings found"; the grid stays.
    QTest::keyClicks(page_->header()->searchField(), "zzz");
    QTRY_VERIFY(page_->showsNoBookings());
    QVERIFY(page_->findChild<QWidget*>("noBookingsFound")->isVisible());
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(0).center());
    QTRY_VERIFY(grid());
    // With one doctor the grid keeps its single row even while the list shows nothing.
    QCOMPARE(grid()->rowCount(), 1);
    QCOMPARE(grid()->cellKind(0, 0), Kind::Free);
  }

  // Below the desktop width a row stacks its fields two by two, so the date,
  // time, phone and doctor keep their whole text at 700 and 1000; from 1200
  // a row is one line. Crossing 1200 measures the rows again.
  void listRowsStackBelowTheDesktop_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compact");
    QTest::newRow("700") << 700 << true;
    QTest::newRow("1000") << 1000 << true;
    QTest::newRow("1400") << 1400 << false;
  }
  // The booking has a long phone number, e-mail, type and doctor name, so the compact columns are
  // checked against real text widths.
  void listRowsStackBelowTheDesktop() {
    QFETCH(int, width);
    QFETCH(bool, compact);
    json booking = bookingJson("a1", "Amira Khan", "Orthodontic Assessment", "2026-12-17", "d0", "Dr. Amna Siddiqui",
                               "In Progress", "11:30 AM");
    booking["phoneNumber"] = "+92 300 1234501";
    booking["email"] = "amira@example.com";
    serve(json::array({booking}), doctors(1));
    openPage(width);
    waitForData(1, 1);
    clickAt(page_->viewSwitch(), page_->viewSwitch()->pillRect(1).center());
    QTRY_VERIFY(page_->list());
    PageListView* rows = page_->list()->view();
    QTRY_VERIFY(rows->isVisible());
    const QModelIndex first = page_->list()->model()->index(0);
    // A row's height in the view is the delegate's row height plus the gap between rows.
    const auto rowHeight = [](bool stacked) {
      return (stacked ? AppointmentRowDelegate::kCompactRowHeight : AppointmentRowDelegate::kRowHeight) +
             AppointmentRowDelegate::kGap;
    };
    QCOMPARE(page_->list()->delegate()->isCompact(), compact);
    QTRY_COMPARE(rows->visualRect(first).height(), rowHeight(compact));
    // Laid out across the list's whole width, the page's less its margins.
    QTRY_VERIFY2(
        rows->viewport()->width() >= page_->width() - 100 &&
            rows->visualRect(first).width() >= rows->viewport()->width() - 2,
        qPrintable(QStringLiteral("%1 of %2").arg(rows->visualRect(first).width()).arg(rows->viewport()->width())));
    if (compact) {
      // The rect is shrunk by half a pixel on each side and by the gap at the bottom before
      // compactColumns splits it. parts[1] holds the phone and e-mail, parts[2] the date and time,
      // and parts[3] the doctor and status.
      const QRectF row = QRectF(rows->visualRect(first)).adjusted(0.5, 0.5, -0.5, -AppointmentRowDelegate::kGap - 0.5);
      const std::array<QRectF, 4> parts = AppointmentRowDelegate::compactColumns(row);
      const auto fits = [](const QString& text, const ui::TextStyle& style, qreal room) {
        return QFontMetricsF(ui::fontFor(style)).horizontalAdvance(text) <= room;
      };
      // 22 pixels of the phone and e-mail column are kept back from the text.
      const qreal iconRoom = 22;
      QVERIFY2(fits("+92 300 1234501", {13}, parts[1].width() - iconRoom),
               qPrintable(QStringLiteral("phone %1 in %2 of %3")
                              .arg(QFontMetricsF(ui::fontFor({13})).horizontalAdvance("+92 300 1234501"))
                              .arg(parts[1].width() - iconRoom)
                              .arg(row.width())));
      QVERIFY2(fits("amira@example.com", {13}, parts[1].width() - iconRoom), "e-mail");
      QVERIFY2(fits("Dec 17, 2026", {13.5, QFont::DemiBold}, parts[2].width()), "date");
      QVERIFY2(fits("11:30 AM", {12.5}, parts[2].width()), "time");
      QVERIFY2(fits("Dr. Amna Siddiqui", {13.5, QFont::Medium}, parts[3].width()), "doctor");
      // The status text gets 20 pixels less than the doctor column.
      QVERIFY2(fits("IN PROGRESS", {10.5, QFont::Bold, 0.5}, parts[3].width() - 20), "status");
      QVERIFY(parts[3].right() <= row.right());
    }
    // Crosses the 1200 boundary the other way: to 1400 from a compact width, or to 1000 from the
    // wide one.
    frame_->resize(compact ? 1400 : 1000, 900);
    QTRY_COMPARE(page_->list() && page_->list()->delegate()->isCompact(), !compact);
    QTRY_COMPARE(page_->list()->view()->visualRect(page_->list()->model()->index(0)).height(), rowHeight(!compact));
  }

  // Fifty doctors in a 900 by 700 window overflow both ways. 900 is above the mobile boundary, so
  // rows are 120 high and 40 × 120 scrolls toward d40's row.
  void refetchKeepsScrollPositions() {
    json bookings = json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-17", "d40", "Doc 40")});
    serve(bookings, doctors(50));
    openPage(900, 700);
    waitForData(1, 50);
    QTRY_VERIFY(grid()->verticalScrollBar()->maximum() > 0 && grid()->horizontalScrollBar()->maximum() > 0);
    grid()->verticalScrollBar()->setValue(40 * 120);
    grid()->horizontalScrollBar()->setValue(200);
    const int v = grid()->verticalScrollBar()->value(), h = grid()->horizontalScrollBar()->value();
    QVERIFY(v > 0 && h > 0);
    // Only the cells in view are painted.
    QTRY_VERIFY(grid()->lastPaintedCells() > 0);
    // 50 × 7 / 4 is 87 in integer arithmetic, a quarter of the 350 cells.
    QVERIFY(grid()->lastPaintedCells() < 50 * 7 / 4);
    // a2 is d41's booking on the Monday, column 4 from the Thursday, so it lands at row 41, column
    // 4.
    bookings.push_back(bookingJson("a2", "New One", "Crown", "2026-12-21", "d41", "Doc 41"));
    backend_.reset();
    serve(bookings, doctors(50));
    state::read(appointmentProvider).fetchAppointments();
    QTRY_COMPARE(grid()->cellKind(41, 4), Kind::Booked);
    // The refetch must leave both bars where they were.
    QCOMPARE(grid()->verticalScrollBar()->value(), v);
    QCOMPARE(grid()->horizontalScrollBar()->value(), h);
  }

  void pullRefetchesInTurn_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("mobile") << 849;
    QTest::newRow("desktop") << 1300;
  }
  // The delays make the order visible: the bookings answer takes 1500 and the other two 300.
  void pullRefetchesInTurn() {
    QFETCH(int, width);
    serve(json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-17")}), doctors(1));
    openPage(width);
    waitForData(1, 1);
    backend_.reset();
    // The bookings' answer takes its time: the doctors may only be asked after it.
    backend_.script("GET", "/api/appointments", 200,
                    json::array({bookingJson("a1", "Oak Lane", "Filling", "2026-12-17"),
                                 bookingJson("a2", "Blue Oak", "Scaling", "2026-12-18")}),
                    1500);
    backend_.script("GET", "/api/doctors", 200, doctors(2), 300);
    backend_.script("GET", "/api/availability", 200, json::array(), 300);
    // Paths without their query strings, in the order they were requested.
    const auto asked = [this] {
      QStringList paths;
      for (const auto& r : backend_.requests()) {
        if (r.method == "GET") paths << r.path.section('?', 0, 0);
      }
      return paths;
    };
    // Two notches up at the top of the page pull it.
    for (int i = 0; i < 2; ++i) {
      // Each event carries 120 units of upward angle delta, one notch, and is sent straight to the
      // page near its top-left.
      QWheelEvent turn(QPointF(20, 20), page_->mapToGlobal(QPointF(20, 20)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
      QApplication::sendEvent(page_, &turn);
    }
    // This is checked at once: the pull starts on the events themselves.
    QVERIFY(page_->isRefreshing());
    QWidget* indicator = page_->findChild<QWidget*>("refreshIndicator");
    QTRY_VERIFY(indicator->isVisible());
    // While the bookings are pending, only their request may be recorded.
    QTRY_COMPARE(asked(), QStringList{"/api/appointments"});
    QVERIFY(!asked().contains("/api/doctors"));
    QTRY_VERIFY_WITH_TIMEOUT(!page_->isRefreshing(), 10000);
    QVERIFY(!indicator->isVisible());
    // Once the bookings arrive, doctors and then availability are asked for, each once.
    QCOMPARE(asked(), (QStringList{"/api/appointments", "/api/doctors", "/api/availability"}));
    QCOMPARE(int(state::read(appointmentProvider).state().appointments.size()), 2);
    QCOMPARE(int(state::read(appointmentProvider).state().doctors.size()), 2);
  }

  // A page placed inside the home widget is no route of its own and shows no back arrow. A page
  // pushed on the navigator shows it, and clicking it pops the page, leaving the stack empty.
  void backArrowOnlyWhenPushed() {
    serve(json::array(), doctors(1));
    frame_ = makeFrame(1300, 900);
    auto* home = new QWidget();
    frame_->setHome(home);
    QTRY_VERIFY(home->isVisible());
    auto* inHome = new AppointmentsPage(home);
    inHome->show();
    QTRY_VERIFY(inHome->isVisible());
    QVERIFY(!inHome->header()->backButton()->isVisible());

    ui::Navigator* nav = ui::Navigator::of(home);
    QVERIFY(nav);
    QPointer<AppointmentsPage> pushed = new AppointmentsPage();
    nav->push(pushed);
    QTRY_VERIFY(pushed && pushed->header()->backButton()->isVisible());
    click(pushed->header()->backButton());
    // The pop may delete the page, so the guarded pointer is tested before the navigator is asked.
    QTRY_VERIFY(!pushed || !nav->contains(pushed));
    QCOMPARE(nav->depth(), 0);
  }
};

// Creates the application and runs the slots. The moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_MAIN(AppointmentsPageTest)
#include "appointments_page_test.moc"
