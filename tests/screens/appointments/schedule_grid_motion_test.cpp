// The schedule grid's moving parts against the fake backend in real windows:
// a card's hover growth, the live badge's pulse, a pull started over the grid,
// and the toolbar that turns sideways when the grid is narrow.
#include <memory>

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include "appointments_page_support.h"
#include "auth_test_support.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "fake_backend.h"
#include "page_test_case.h"
#include "screens/appointments/appointments_page.h"
#include "screens/appointments/widgets/appointments_table_desktop.h"
#include "screens/appointments/widgets/appointments_view_switch.h"
#include "screens/appointments/widgets/live_sync_badge.h"
#include "screens/appointments/widgets/schedule_grid_view.h"
#include "state/state_container.h"
#include "ui/app_frame.h"
#include "ui/icon_button.h"
#include "ui/ink_well.h"
#include "ui/navigator.h"

using json = nlohmann::ordered_json;
using Kind = ScheduleGridView::CellKind;

namespace {

// Thursday 17 December 2026: Saturday and Sunday are the third and fourth columns.
const QDateTime kMotionThursday(QDate(2026, 12, 17), QTime(10, 0));

json motionBooking(const std::string& id, const std::string& date, const std::string& doctorId) {
  return {{"_id", id},          {"patientName", "Oak Lane"}, {"type", "Filling"},    {"date", date},
          {"time", "10:00 AM"}, {"status", "Scheduled"},     {"doctorId", doctorId}, {"doctorName", "Auto"}};
}

json motionDoctors(int count) {
  json list = json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"_id", "d" + std::to_string(i)}, {"name", "Doc " + std::to_string(i)}});
  return list;
}

// A wheel turn as the window system delivers it: to the widget under `at`,
// passed on to its parents while nobody takes it.
void turnWheel(QWidget* target, QPoint at, QPoint angle) {
  QWheelEvent turn(at, target->mapToGlobal(at), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&turn);
  qApp->notify(target, &turn);  // sendEvent would mark it as the application's own
}

// The pointer moving to `at`, sent to the viewport itself: other windows on the
// same display (tests run side by side) cannot take it.
bool pointAt(QWidget* viewport, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  return true;
}

// The pixels of one column of `image` between two rows.
QList<QRgb> column(const QImage& image, int x, int top, int bottom) {
  QList<QRgb> out;
  for (int y = top; y <= bottom; ++y) out << image.pixel(x, y);
  return out;
}

}  // namespace

class ScheduleGridMotionTest : public QObject, PageTestCase {
  Q_OBJECT

  QPointer<AppointmentsPage> page_;

  void serve(const json& appointments, int doctorCount) {
    backend_.script("GET", "/api/appointments", 200, appointments, 0, 100);
    backend_.script("GET", "/api/doctors", 200, motionDoctors(doctorCount), 0, 100);
    backend_.script("GET", "/api/availability", 200, json::array(), 0, 100);
  }
  void waitForData(int bookings, int doctorRows) { appointments_page_test::waitForData(bookings, doctorRows); }
  ScheduleGridView* grid() const { return appointments_page_test::gridOf(page_); }

 private slots:
  void initTestCase() {
    QVERIFY(startBackend());
    AppointmentsTableDesktop::setClock([] { return kMotionThursday; });
  }
  void init() { beginCase(); }
  void cleanup() { endCase(); }

  // A booked card grows to 1.03 over its hover and shrinks back when the
  // pointer leaves; a free cell keeps its size (it shows "Book" instead).
  void hoverGrowsTheCardAndLeavingShrinksIt_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("hovered");
    QTest::newRow("booked") << 0 << int(Kind::Booked) << 1.03;
    QTest::newRow("free") << 1 << int(Kind::Free) << 1.0;
  }
  void hoverGrowsTheCardAndLeavingShrinksIt() {
    QFETCH(int, day);
    QFETCH(int, kind);
    QFETCH(double, hovered);
    serve(json::array({motionBooking("b1", "2026-12-17", "d0")}), 1);
    openHome(page_, 1300);
    waitForData(1, 1);
    QTRY_COMPARE(int(grid()->cellKind(0, day)), kind);
    QTRY_VERIFY(grid()->isVisible());
    QWidget* viewport = grid()->viewport();
    const QRect cell = grid()->cellRect(0, day);
    // Just left of the card's resting edge: the grown card covers it.
    const int edgeX = cell.left() + 7 - 2;
    const int top = cell.top() + 30, bottom = cell.bottom() - 30;
    const QList<QRgb> resting = column(viewport->grab().toImage(), edgeX, top, bottom);

    pointAt(viewport, cell.center());
    // It starts from its resting size: a transition, not a jump.
    QVERIFY(grid()->cardScale(0, day) < 1.015);
    // (Still pointing there: a leave from the window system, if another test's
    // window passed over, would have ended the hover.)
    QTRY_VERIFY(pointAt(viewport, cell.center()) && qFuzzyCompare(grid()->cardScale(0, day), hovered));
    const QList<QRgb> grown = column(viewport->grab().toImage(), edgeX, top, bottom);
    if (hovered > 1) {
      QVERIFY(grown != resting);
    } else {
      QCOMPARE(grown, resting);
    }

    // To a closed Saturday cell, which takes no hover.
    pointAt(viewport, grid()->cellRect(0, 2).center());
    if (hovered > 1) QVERIFY(grid()->cardScale(0, day) > 1.015);
    QTRY_COMPARE(grid()->cardScale(0, day), 1.0);
    QTRY_COMPARE(column(viewport->grab().toImage(), edgeX, top, bottom), resting);
  }

  // The dot pulses while the grid is shown, rests while something covers the
  // page, pulses again when it is back, and goes with the grid.
  void pulseRunsOnlyWhileShown() {
    serve(json::array(), 1);
    openHome(page_, 1300);
    waitForData(4, 1);
    QPointer<LiveSyncBadge> badge = page_->grid()->liveBadge();
    QTRY_VERIFY(badge->isVisible());
    QCOMPARE(badge->pulseAnimation().state(), QAbstractAnimation::Running);
    QCOMPARE(badge->pulseAnimation().loopCount(), -1);
    // What is painted follows the pulse: the glow beside the dot changes.
    const QPoint glow(14 + 9 + 3, badge->height() / 2);
    const QRgb first = badge->grab().toImage().pixel(glow);
    const qreal firstValue = badge->pulse();
    QTRY_VERIFY(badge->grab().toImage().pixel(glow) != first);
    QVERIFY(badge->pulse() != firstValue);

    ui::Navigator* nav = ui::Navigator::of(page_);
    QVERIFY(nav);
    auto* cover = new QWidget();
    nav->push(cover);
    QTRY_VERIFY(!badge->isVisible());
    QCOMPARE(badge->pulseAnimation().state(), QAbstractAnimation::Paused);
    const qreal rested = badge->pulse();
    nav->pop();
    QTRY_VERIFY(badge->isVisible());
    QCOMPARE(badge->pulseAnimation().state(), QAbstractAnimation::Running);
    QTRY_VERIFY(badge->pulse() != rested);

    // The list view has no grid, so no badge and no pulse.
    QTest::mouseClick(page_->viewSwitch(), Qt::LeftButton, {}, page_->viewSwitch()->pillRect(1).center());
    QTRY_VERIFY(!badge);
  }

  // Two notches up over the grid pull the page when the grid is at its top;
  // a grid scrolled down takes them itself, and one notch is not a pull.
  void wheelOverTheGridPullsOnlyAtItsTop_data() {
    QTest::addColumn<int>("scrolledRows");
    QTest::addColumn<int>("notches");
    QTest::addColumn<bool>("pulls");
    QTest::newRow("at the top, two notches") << 0 << 2 << true;
    QTest::newRow("at the top, one notch") << 0 << 1 << false;
    QTest::newRow("scrolled down, two notches") << 10 << 2 << false;
  }
  void wheelOverTheGridPullsOnlyAtItsTop() {
    QFETCH(int, scrolledRows);
    QFETCH(int, notches);
    QFETCH(bool, pulls);
    serve(json::array({motionBooking("b1", "2026-12-17", "d0")}), 30);
    openHome(page_, 1300);
    waitForData(1, 30);
    QTRY_VERIFY(grid()->isVisible() && grid()->verticalScrollBar()->maximum() > 0);
    QScrollBar* rows = grid()->verticalScrollBar();
    rows->setValue(scrolledRows * grid()->sizes().row);
    const int before = rows->value();
    // The holder's three first fetches and the page's three have all come in,
    // so a late one is never taken for part of the pull.
    QTRY_VERIFY_WITH_TIMEOUT(backend_.requests().size() >= 6, 15000);
    backend_.reset();
    serve(json::array({motionBooking("b1", "2026-12-17", "d0")}), 30);
    for (int i = 0; i < notches; ++i) turnWheel(grid()->viewport(), grid()->cellRect(0, 0).center(), {0, 120});
    QCOMPARE(page_->isRefreshing(), pulls);
    if (pulls) {
      QTRY_VERIFY(page_->findChild<QWidget*>("refreshIndicator")->isVisible());
      QTRY_VERIFY_WITH_TIMEOUT(!page_->isRefreshing(), 10000);
      QStringList asked;
      for (const auto& r : backend_.requests()) asked << r.method + " " + r.path.section('?', 0, 0);
      QCOMPARE(asked, (QStringList{"GET /api/appointments", "GET /api/doctors", "GET /api/availability"}));
    } else {
      if (scrolledRows > 0) {
        QVERIFY(rows->value() < before);  // the grid scrolled up instead
      } else {
        QCOMPARE(rows->value(), 0);
      }
      QVERIFY(!page_->findChild<QWidget*>("refreshIndicator")->isVisible());
    }
  }

  // A grid too narrow for its one-line toolbar: the bar turns sideways under a
  // plain wheel and every control can be brought into view and used.
  void narrowToolbarScrollsToEveryControl() {
    serve(json::array(), 1);
    frame_ = makeFrame(900);
    auto* home = new QWidget();
    auto* row = new QHBoxLayout(home);
    auto* table = new AppointmentsTableDesktop({}, home);
    table->setFixedWidth(420);
    row->addWidget(table);
    row->addStretch(1);
    frame_->setHome(home);
    QTRY_VERIFY(table->isVisible());
    QTest::mouseClick(table->nextButton(), Qt::LeftButton);  // "Today" shows too: the widest bar
    QTRY_VERIFY(table->todayButton()->isVisible());
    auto* scroller = table->findChild<QScrollArea*>("scheduleToolbarScroll");
    QVERIFY(scroller);
    QScrollBar* sideways = scroller->horizontalScrollBar();
    QTRY_VERIFY(sideways->maximum() > 0);
    QCOMPARE(sideways->value(), 0);
    const auto inView = [scroller](QWidget* w) {
      const QRect r(w->mapTo(scroller->viewport(), QPoint(0, 0)), w->size());
      return scroller->viewport()->rect().contains(r);
    };
    QVERIFY(inView(table->liveBadge()));
    QVERIFY(!inView(table->nextButton()));
    // Plain wheel turns down move the bar on to its far end.
    QWidget* range = table->findChild<QWidget*>("rangeBox");
    for (int i = 0; i < 40 && sideways->value() < sideways->maximum(); ++i) {
      turnWheel(range, range->rect().center(), {0, -120});
    }
    QCOMPARE(sideways->value(), sideways->maximum());
    for (QWidget* control :
         std::initializer_list<QWidget*>{range, table->previousButton(), table->todayButton(), table->nextButton()}) {
      QVERIFY2(inView(control), qPrintable(control->objectName()));
    }
    QTest::mouseClick(table->nextButton(), Qt::LeftButton);
    QTRY_COMPARE(table->weekOffset(), 2);
    // And back up to the badge.
    for (int i = 0; i < 40 && sideways->value() > 0; ++i) turnWheel(range, range->rect().center(), {0, 120});
    QCOMPARE(sideways->value(), 0);
    QVERIFY(inView(table->liveBadge()));
  }
};

QTEST_MAIN(ScheduleGridMotionTest)
#include "schedule_grid_motion_test.moc"
