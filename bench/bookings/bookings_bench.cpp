// The appointments page's list of all bookings with 10,000 bookings (or
// `--records N`) against a plain QTableView over a QAbstractTableModel and a
// QSortFilterProxyModel holding the same bookings: from a new holder state to
// the painted window, from a search keystroke to the repainted list, and the
// resident memory each adds (measured in child processes of this program, so
// neither sees the other's allocations).
//
//   bench_bookings [rounds] [--records N]                 timings and memory
//   bench_bookings --memory page|baseline [--records N]   (used by the first form)
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "bench_support.h"

#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "screens/appointments/appointments_page.h"
#include "screens/appointments/widgets/appointments_header.h"
#include "screens/appointments/widgets/appointments_view_switch.h"
#include "state/state_container.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using bench::childMemory;
using bench::median;
using bench::residentKb;
using bench::settleAndPaint;
using bench::settleFades;

int gBookings = 10000;

std::vector<Appointment> makeBookings(int count, int seed) {
  static const QString names[] = {"Amira Khan",     "Bilal Ahmed",  "Sana Malik",   "Omar Farooq",
                                  "Layla Siddiqui", "Kamran Javed", "Hina Qureshi", "Zara Ali"};
  static const QString types[] = {"Consultation", "Root Canal", "Cleaning", "Follow-up", "Extraction"};
  // No completed booking: the page leaves those out and the baseline would not.
  static const QString statuses[] = {"Scheduled", "In Progress", "Cancelled", "Pending"};
  std::vector<Appointment> bookings;
  bookings.reserve(size_t(count));
  const QDate first(2026, 1, 1);
  for (int i = 0; i < count; ++i) {
    Appointment::Fields f;
    f.id = QStringLiteral("apt-%1-%2").arg(seed).arg(i, 6, 10, QChar('0'));
    f.patientName = names[i % 8] + QStringLiteral(" %1").arg(i % 97);
    f.phoneNumber = QStringLiteral("+92 3%1 %2").arg(i % 50, 2, 10, QChar('0')).arg(5550000 + i);
    f.email = f.patientName.toLower().remove(' ') + QStringLiteral("@mail.example");
    f.type = types[i % 5];
    f.date = first.addDays(i % 365).toString(Qt::ISODate);
    f.time = QStringLiteral("10:00 AM");
    f.status = statuses[i % 4];
    if (i % 3) f.doctorName = QStringLiteral("Dr. Doctor %1").arg(i % 40);
    bookings.push_back(Appointment(f));
  }
  return bookings;
}

// Replaces the holder's state as its own fetch would.
struct BookingsStateSetter : AppointmentNotifier {
  static void set(AppointmentNotifier& holder, std::vector<Appointment> bookings) {
    (holder.*(&BookingsStateSetter::setState))(holder.state().copyWith({.appointments = std::move(bookings)}));
  }
};

using Baseline = bench::Baseline<Appointment>;

// The baseline: the list's texts as six columns, the two the page searches first.
QString bookingCell(const Appointment& a, int column) {
  switch (column) {
    case 0: return a.patientName();
    case 1: return a.type();
    case 2: return a.phoneNumber();
    case 3: return a.email();
    case 4: return a.date();
    default: return a.status().toUpper();
  }
}

Baseline* makeBaseline() { return new Baseline(6, 2, bookingCell); }

struct PageUnderTest {
  ui::AppFrame frame;
  AppointmentsPage* page;
  PageUnderTest() {
    frame.setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame.setThemeMode(ui::ThemeMode::Light);
    frame.resize(1300, 900);
    page = new AppointmentsPage();
    frame.setHome(page);
    emit page->viewSwitch()->pillPressed(1);  // "All Bookings"
  }
  QLineEdit* search() const { return page->header()->searchField(); }
};

// The holder's own first fetches end (nothing answers) before the list comes.
void waitForFirstFetch() {
  const AppointmentNotifier& holder = state::read(appointmentProvider);
  if (!QTest::qWaitFor([&] { return !holder.state().isLoading; }, 60000)) std::fprintf(stderr, "no first fetch\n");
}

int memoryRun(const QString& which) {
  state::Container container;
  state::Container::setCurrent(&container);
  std::vector<Appointment> bookings = makeBookings(gBookings, 1);
  const QString keystrokes = "amira";
  long added = 0;
  if (which == "page") {
    PageUnderTest p;
    p.frame.show();
    if (!QTest::qWaitForWindowExposed(&p.frame)) return 2;
    waitForFirstFetch();
    settleFades(p.frame);
    const long before = residentKb();
    BookingsStateSetter::set(state::read(appointmentProvider), std::move(bookings));
    settleAndPaint(p.frame);
    for (QChar c : keystrokes) QTest::keyClick(p.search(), c.toLatin1());
    settleFades(p.frame);
    added = residentKb() - before;
  } else {
    std::unique_ptr<Baseline> b(makeBaseline());
    b->window.show();
    if (!QTest::qWaitForWindowExposed(&b->window)) return 2;
    settleFades(b->window);
    const long before = residentKb();
    b->model.setRecords(bookings);  // a copy, as fed from a holder that keeps its own
    settleAndPaint(b->window);
    for (QChar c : keystrokes) QTest::keyClick(b->search, c.toLatin1());
    settleFades(b->window);
    added = residentKb() - before;
  }
  std::printf("%ld\n", added);
  state::Container::setCurrent(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::registerFonts(TORAVIN_SOURCE_DIR "/assets/fonts");
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  QStringList args = app.arguments();
  gBookings = bench::takeRecords(args, gBookings);
  if (args.size() >= 3 && args[1] == "--memory") return memoryRun(args[2]);
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<Appointment> listA = makeBookings(gBookings, 1);
  const std::vector<Appointment> listB = makeBookings(gBookings, 2);
  const QString keystrokes = "amira 4";

  PageUnderTest p;
  p.frame.show();
  if (!QTest::qWaitForWindowExposed(&p.frame)) return 2;
  waitForFirstFetch();
  std::unique_ptr<Baseline> b(makeBaseline());
  b->window.show();
  if (!QTest::qWaitForWindowExposed(&b->window)) return 2;

  bench::Timings page, base;
  bench::timeInTurns(
      rounds, listA, listB, keystrokes, {p.frame, p.search()},
      [](std::vector<Appointment> list) {
        BookingsStateSetter::set(state::read(appointmentProvider), std::move(list));
      },
      page, {b->window, b->search}, [&](const std::vector<Appointment>& list) { b->model.setRecords(list); }, base);
  state::Container::setCurrent(nullptr);

  const long pageKb = childMemory("page", bench::recordsArgs(gBookings));
  const long baseKb = childMemory("baseline", bench::recordsArgs(gBookings));
  std::printf("%d bookings, %d rounds, medians\n", gBookings, rounds);
  bench::reportTimes("page", "new state -> painted:", median(page.state), median(base.state));
  bench::reportTimes("page", "keystroke -> repainted:", median(page.key), median(base.key));
  bench::reportMemory("page", pageKb, baseKb);
  return 0;
}
