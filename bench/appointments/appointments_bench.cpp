// 1. Matching 5,000 bookings into 50 doctors x 7 days: the indexed matcher
//    against the per-cell scan that applies the rules to every booking for
//    every cell (their results compared as well).
// 2. From the appointment holder's new state (one booking more, as after a
//    live event) to the repainted appointments page, against a plain
//    QTableView showing a 50 x 7 model of the same cell texts.
//
//   bench_appointments [rounds] [repaint]   ("repaint": the second part only)
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "bench_support.h"

#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "core/schedule/schedule_maps.h"
#include "core/schedule/schedule_matcher.h"
#include "screens/appointments/appointments_page.h"
#include "screens/appointments/widgets/appointments_table_desktop.h"
#include "screens/appointments/widgets/schedule_grid_view.h"
#include "state/state_container.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using bench::median;
using bench::settleAndPaint;
using json = nlohmann::ordered_json;

constexpr int kDoctors = 50;
constexpr int kBookings = 5000;
// A fixed "now" keeps every run the same, because the week's days, the booking dates, the
// availability dates and the table's clock are all taken from it.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 0));

// Builds 50 doctor rows with ids doc-1000 to doc-1049, in the map form the holder and
// schedule_maps read.
std::vector<json> makeDoctors() {
  std::vector<json> maps;
  for (int i = 0; i < kDoctors; ++i) {
    maps.push_back({{"_id", "doc-" + std::to_string(1000 + i)},
                    {"name", "Doctor " + std::to_string(1000 + i)},
                    {"specialty", "Orthodontics"}});
  }
  return maps;
}

// Each booking's date falls from 7 days before kNow to 13 days after, since bounded's upper end is
// exclusive. The date gets one of four suffixes: none, a UTC time, a +05:00 time or a space and a
// time. The doctor is given by id, by name or as "Auto".
Appointment makeBooking(int i, QRandomGenerator& random) {
  static const char* const times[] = {"", "T09:30:00.000Z", "T14:00:00+05:00", " 10:00"};
  Appointment::Fields f;
  f.id = QStringLiteral("apt-%1").arg(i);
  f.patientName = QStringLiteral("Patient %1").arg(i);
  f.type = QStringLiteral("Consultation");
  f.time = QStringLiteral("10:00 AM");
  f.status = QStringLiteral("Scheduled");
  const QDate day = kNow.date().addDays(random.bounded(-7, 14));
  f.date = day.toString(Qt::ISODate) + QString::fromLatin1(times[random.bounded(4)]);
  // Numbers 0 to 54 are drawn, so about one booking in eleven names doc-1050 to doc-1054, which
  // have no row.
  const int doctor = int(random.bounded(kDoctors + 5));
  switch (random.bounded(3)) {
    case 0: f.doctorId = QStringLiteral("doc-%1").arg(1000 + doctor); break;
    case 1: f.doctorName = QStringLiteral("Dr. Doctor %1").arg(1000 + doctor); break;
    default: f.doctorName = QStringLiteral("Auto");
  }
  return Appointment(f);
}

// Deriving from AppointmentNotifier lets this code take a member pointer to setState and call it
// on the real holder, so a state can be published from outside as the holder's own fetch would.
struct StateSetter : AppointmentNotifier {
  static void set(AppointmentNotifier& holder, AppointmentState next) {
    (holder.*(&StateSetter::setState))(std::move(next));
  }
};

// This thread's CPU time, in ms: on a busy machine it leaves out the time the
// thread waited for a core, which wall time does not.
double cpuMs() {
  // Seconds and nanoseconds are folded into ms; for example, 2 s and 500000 ns give 2000 + 0.5 =
  // 2000.5 ms.
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A blocked cell wins over its bookings. Otherwise the text is the first booking's time, patient
// and type on three lines, with " +N" for the rest; for example, 3 bookings add " +2".
// cell.bookings holds indices into `bookings`.
QString cellText(const ScheduleCell& cell, const std::vector<Appointment>& bookings) {
  if (cell.blocked) return QStringLiteral("OFF / CLOSED");
  if (cell.bookings.empty()) return QStringLiteral("\u00B7\u00B7\u00B7");
  const Appointment& first = bookings[size_t(cell.bookings.front())];
  QString text = first.time() + "\n" + first.patientName() + "\n" + first.type();
  if (cell.bookings.size() > 1) text += QStringLiteral(" +%1").arg(cell.bookings.size() - 1);
  return text;
}

// The two measured paths, kept out of line so a profiler can be told to count only them.
[[gnu::noinline]] void publishAndRepaint(AppointmentNotifier& holder, AppointmentState next, QWidget* viewport,
                                         const QElapsedTimer& clock, double& setMs, double& eventsMs) {
  // setMs is the publish alone, and eventsMs adds the queued work it posted. The viewport's
  // repaint() then paints at once instead of waiting for a later turn of the loop.
  StateSetter::set(holder, std::move(next));
  setMs = clock.nsecsElapsed() / 1e6;
  QCoreApplication::processEvents();
  eventsMs = clock.nsecsElapsed() / 1e6;
  // The grid alone, as the table view alone.
  viewport->repaint();
}

// Writes all 350 cells in row-major order; the index r * 7 + d matches the order in which main
// builds `texts`.
[[gnu::noinline]] void feedAndRepaint(QStandardItemModel& model, const std::vector<QString>& texts, QWidget* viewport) {
  for (int r = 0; r < kDoctors; ++r) {
    for (int d = 0; d < 7; ++d) model.setData(model.index(r, d), texts[size_t(r * 7 + d)]);
  }
  QCoreApplication::processEvents();
  viewport->repaint();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::registerFonts(TORAVIN_SOURCE_DIR "/assets/fonts");
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  const QStringList args = app.arguments();
  // Any first argument that is not a number counts as 0 and so as one round. For example,
  // `bench_appointments repaint` gives rounds = 1 and three repaint rounds.
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;
  const bool repaintOnly = args.contains(QStringLiteral("repaint"));

  // 1. Matching.
  QRandomGenerator random(7);
  const std::vector<json> doctorMaps = makeDoctors();
  const std::vector<ScheduleDoctor> rows = schedule_maps::doctorsFromMaps(doctorMaps);
  const std::vector<QDate> days = schedule_rules::weekDays(kNow, 0);
  std::vector<Appointment> bookings;
  for (int i = 0; i < kBookings; ++i) bookings.push_back(makeBooking(i, random));
  std::vector<json> availability;
  // Forty blocked days for existing doctors within kNow's week; the same doctor and day can be
  // drawn twice.
  for (int i = 0; i < 40; ++i) {
    availability.push_back({{"doctorId", "doc-" + std::to_string(1000 + int(random.bounded(kDoctors)))},
                            {"date", kNow.date().addDays(random.bounded(7)).toString(Qt::ISODate).toStdString()}});
  }
  const std::vector<ScheduleBlock> blocks = schedule_maps::blocksFromMaps(availability);
  const ScheduleInput input{rows, days, blocks, bookings, kNow};
  std::vector<double> indexedMs, scanMs;
  QElapsedTimer clock;
  bool same = true;
  // In repaint mode no round runs, and `same` stays true.
  for (int round = 0; round < (repaintOnly ? 0 : rounds); ++round) {
    clock.start();
    const ScheduleCells indexed = ScheduleMatcher::match(input);
    indexedMs.push_back(clock.nsecsElapsed() / 1e6);
    clock.start();
    const ScheduleCells scanned = ScheduleMatcher::matchByScan(input);
    scanMs.push_back(clock.nsecsElapsed() / 1e6);
    // One differing round is enough to make the exit code 1.
    same = same && indexed == scanned;
  }
  std::printf("%d doctors x 7 days x %d bookings, %d rounds, medians\n", kDoctors, kBookings, rounds);
  if (!repaintOnly)
    std::printf("  matching: indexed %.2f ms, per-cell scan %.2f ms, scan/indexed %.1fx, results %s\n",
                median(indexedMs), median(scanMs), median(scanMs) / std::max(1e-6, median(indexedMs)),
                same ? "identical" : "DIFFER");

  // 2. Repaint after a new holder state.
  state::Container container;
  // state::read resolves holders through this container. It is cleared before the container goes
  // out of scope at the end of main.
  state::Container::setCurrent(&container);
  // The table then judges days against kNow rather than the real date.
  AppointmentsTableDesktop::setClock([] { return kNow; });
  AppointmentNotifier& holder = state::read(appointmentProvider);
  // The holder is filled before the page exists, so the page's first paint already shows the 5,000
  // bookings and the blocked days.
  StateSetter::set(
      holder, holder.state().copyWith({.appointments = bookings, .doctors = doctorMaps, .availability = availability}));
  ui::AppFrame frame;
  frame.setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
  frame.setThemeMode(ui::ThemeMode::Light);
  frame.resize(1300, 900);
  auto* page = new AppointmentsPage();
  frame.setHome(page);
  frame.show();
  // Exit code 2 means the window was never exposed, so nothing could be timed.
  if (!QTest::qWaitForWindowExposed(&frame)) return 2;
  settleAndPaint(frame);

  // The plain view in a window of the same size, its headers and cells sized
  // and placed as the grid's, so both show the same cells.
  ScheduleGridView* gridView = page->grid()->grid();
  const ScheduleGridView::Sizes sizes = gridView->sizes();
  QWidget baseWindow;
  auto* table = new QTableView(&baseWindow);
  QStandardItemModel model(kDoctors, 7);
  table->setModel(&model);
  table->setFrameShape(QFrame::NoFrame);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height, doctor column, day width and header height are copied from the grid so both
  // views lay out the same cells.
  table->verticalHeader()->setDefaultSectionSize(sizes.row);
  table->verticalHeader()->setFixedWidth(sizes.doctorColumn);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setDefaultSectionSize(sizes.dayColumn);
  table->horizontalHeader()->setFixedHeight(sizes.header);
  baseWindow.resize(frame.size());
  // The table takes the grid's position and size within a window as large as the frame.
  table->setGeometry(QRect(gridView->mapTo(&frame, QPoint(0, 0)), gridView->size()));
  baseWindow.show();
  if (!QTest::qWaitForWindowExposed(&baseWindow)) return 2;
  settleAndPaint(baseWindow);
  // The grid's viewport includes its doctor column and header, while the table's headers lie
  // outside its viewport; subtracting them makes the two printed areas comparable.
  const QSize gridBody = gridView->viewport()->size() - QSize(sizes.doctorColumn, sizes.header);
  std::printf("  cells' area in view: grid %dx%d, table %dx%d\n", gridBody.width(), gridBody.height(),
              table->viewport()->width(), table->viewport()->height());

  std::vector<double> pageMs, gridMs, baseMs, baseGridMs, gridCpuMs, baseGridCpuMs;
  std::vector<Appointment> current = bookings;
  // Each round adds one booking, so the list grows by one. The day cycles through the week and the
  // doctor through the 50 rows, which spreads the changes over the cells.
  for (int round = 0; round < rounds * 3; ++round) {
    Appointment::Fields f;
    f.id = QStringLiteral("live-%1").arg(round);
    f.patientName = QStringLiteral("Live %1").arg(round);
    f.date = kNow.date().addDays(round % 7).toString(Qt::ISODate);
    f.doctorId = QStringLiteral("doc-%1").arg(1000 + round % kDoctors);
    f.time = QStringLiteral("11:00 AM");
    current.push_back(Appointment(f));
    // The holder's new list exists before it is published, as after a fetch.
    AppointmentState next = holder.state().copyWith({.appointments = current});
    clock.start();
    double cpuStart = cpuMs();
    double setMs = 0, eventsMs = 0;
    publishAndRepaint(holder, std::move(next), gridView->viewport(), clock, setMs, eventsMs);
    // gridMs covers publishing, the queued work and the grid's repaint, while pageMs further down
    // adds the rest of the window's paint.
    gridMs.push_back(clock.nsecsElapsed() / 1e6);
    gridCpuMs.push_back(cpuMs() - cpuStart);
    settleAndPaint(frame);
    pageMs.push_back(clock.nsecsElapsed() / 1e6);
    if (qEnvironmentVariableIsSet("BENCH_DETAIL"))
      std::printf("    set %.1f, events %.1f, grid painted %.1f, window %.1f\n", setMs, eventsMs, gridMs.back(),
                  pageMs.back());

    // The same cell texts, as the plain view would be fed them.
    const ScheduleCells cells = ScheduleMatcher::match({rows, days, blocks, current, kNow});
    std::vector<QString> texts;
    for (int r = 0; r < kDoctors; ++r) {
      for (int d = 0; d < 7; ++d) texts.push_back(cellText(cells.at(r, d), current));
    }
    clock.start();
    cpuStart = cpuMs();
    feedAndRepaint(model, texts, table->viewport());
    baseGridMs.push_back(clock.nsecsElapsed() / 1e6);
    baseGridCpuMs.push_back(cpuMs() - cpuStart);
    settleAndPaint(baseWindow);
    baseMs.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::printf("  new holder state -> repainted grid %.2f ms, plain 50x7 table view %.2f ms, grid/table %.2fx\n",
              median(gridMs), median(baseGridMs), median(gridMs) / std::max(1e-6, median(baseGridMs)));
  std::printf("    the same in this thread's CPU time: grid %.2f ms, table view %.2f ms, %.2fx\n", median(gridCpuMs),
              median(baseGridCpuMs), median(gridCpuMs) / std::max(1e-6, median(baseGridCpuMs)));
  std::printf("  new holder state -> repainted window %.2f ms (whole page), table window %.2f ms, %.2fx\n",
              median(pageMs), median(baseMs), median(pageMs) / std::max(1e-6, median(baseMs)));
  state::Container::setCurrent(nullptr);
  // A nonzero exit code tells a script that the two matchers disagreed.
  return same ? 0 : 1;
}
