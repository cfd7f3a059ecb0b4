// The doctors page with 10,000 doctors (or `--records N`) against a plain QTableView over a
// QAbstractTableModel and a QSortFilterProxyModel holding the same doctors:
// from a new holder state to the painted window, from a search keystroke to
// the repainted list, and the resident memory each adds (each measured in a
// child process of this program). The page runs at 1300 (table) and 1000
// (cards) logical pixels wide; its rounds alternate with the baseline's.
//
//   bench_doctors [rounds] [--records N]                          timings and memory
//   bench_doctors --memory table|cards|baseline [--records N]     (used by the first form)
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "bench_support.h"

#include "core/constants/api_constants_testing.h"
#include "core/providers/doctors_provider.h"
#include "screens/doctors/doctors_screen.h"
#include "screens/doctors/widgets/doctors_header.h"
#include "state/state_container.h"
#include "tables/doctor_table_model.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using bench::childMemory;
using bench::median;
using bench::residentKb;
using bench::settleAndPaint;
using bench::settleFades;

int gDoctors = 10000;

std::vector<DoctorModel> makeDoctors(int count, int seed) {
  static const QString names[] = {"Ayesha Rahman",  "Faisal Nadeem", "Mariam Haider", "Usman Tariq",
                                  "Layla Siddiqui", "Kamran Javed",  "Hina Qureshi",  "Zara Ali"};
  static const QString specialties[] = {"BDS, FCPS - Orthodontics", "BDS, MDS - Endodontics", "BDS",
                                        "DMD - Oral Surgery", "BDS, RDS - General Dentistry"};
  std::vector<DoctorModel> doctors;
  doctors.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    DoctorModel::Fields f;
    f.id = QStringLiteral("65f1c2ab9d3e%1%2").arg(seed).arg(i, 11, 10, QChar('0'));
    f.name = QStringLiteral("Dr. ") + names[i % 8] + QStringLiteral(" %1").arg(i % 97);
    f.email = QStringLiteral("doctor%1@clinic.example").arg(i);
    if (i % 3) f.phoneNumber = QStringLiteral("+92 300 %1").arg(1000000 + i);
    f.specialty = specialties[i % 5];
    f.experience = i % 30;
    f.consultationFee = 500 + (i * 37) % 5000;
    doctors.push_back(DoctorModel(f));
  }
  return doctors;
}

// Replaces the holder's state as its own fetch would.
struct DoctorsStateSetter : DoctorsNotifier {
  static void set(DoctorsNotifier& holder, std::vector<DoctorModel> doctors) {
    (holder.*(&DoctorsStateSetter::setState))(DoctorsState::data(std::move(doctors)));
  }
};

using Baseline = bench::Baseline<DoctorModel>;

// The baseline: the same doctors as six text columns, the first three searched.
QString doctorCell(const DoctorModel& d, int column) {
  switch (column) {
    case 0: return d.name();
    case 1: return d.specialty();
    case 2: return d.id();
    case 3: return DoctorTableModel::tableExperience(d);
    case 4: return DoctorTableModel::feeText(d);
    default: return d.email();
  }
}

Baseline* makeBaseline() { return new Baseline(6, 3, doctorCell); }

struct PageUnderTest {
  ui::AppFrame frame;
  DoctorsScreen* page;
  explicit PageUnderTest(int width) {
    frame.setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame.setThemeMode(ui::ThemeMode::Light);
    frame.resize(width, 900);
    page = new DoctorsScreen();
    frame.setHome(page);
  }
  QLineEdit* search() const { return page->header()->searchField(); }
  // The holder's own first fetch finds no server and ends in its samples;
  // until then it could replace the list set here at any turn of the loop.
  void waitForFirstFetch() {
    const DoctorsNotifier& holder = state::read(doctorsProvider);
    if (!QTest::qWaitFor([&] { return holder.state().hasValue(); }, 10000)) std::fprintf(stderr, "no first fetch\n");
  }
};

const QString kKeystrokes = QStringLiteral("ayesha 4");

int memoryRun(const QString& which) {
  state::Container container;
  state::Container::setCurrent(&container);
  std::vector<DoctorModel> doctors = makeDoctors(gDoctors, 1);
  long added = 0;
  if (which == "baseline") {
    std::unique_ptr<Baseline> b(makeBaseline());
    b->window.show();
    QTest::qWaitForWindowExposed(&b->window);
    settleFades(b->window);
    const long before = residentKb();
    b->model.setRecords(doctors);  // a copy, as fed from a holder that keeps its own
    settleAndPaint(b->window);
    for (QChar c : kKeystrokes) QTest::keyClick(b->search, c.toLatin1());
    settleFades(b->window);
    added = residentKb() - before;
  } else {
    PageUnderTest p(which == "cards" ? 1000 : 1300);
    p.frame.show();
    QTest::qWaitForWindowExposed(&p.frame);
    p.waitForFirstFetch();
    DoctorsStateSetter::set(state::read(doctorsProvider), {});
    settleFades(p.frame);
    const long before = residentKb();
    DoctorsStateSetter::set(state::read(doctorsProvider), std::move(doctors));
    settleAndPaint(p.frame);
    for (QChar c : kKeystrokes) QTest::keyClick(p.search(), c.toLatin1());
    settleFades(p.frame);
    added = residentKb() - before;
  }
  std::printf("%ld\n", added);
  state::Container::setCurrent(nullptr);
  return 0;
}

struct Timings {
  std::vector<double> state, key;
};

// One round on a window: the doctors arrive, then the search is typed.
template <class Fill, class Type>
void timeRound(QWidget& window, const Fill& fill, const Type& type, QLineEdit* search, Timings& t,
               const std::vector<DoctorModel>& list) {
  QElapsedTimer clock;
  fill(std::vector<DoctorModel>());
  settleAndPaint(window);
  clock.start();
  fill(list);
  settleAndPaint(window);
  t.state.push_back(clock.nsecsElapsed() / 1e6);
  for (QChar c : kKeystrokes) {
    clock.start();
    type(c);
    settleAndPaint(window);
    t.key.push_back(clock.nsecsElapsed() / 1e6);
  }
  search->clear();
  emit search->textEdited(QString());
  settleAndPaint(window);
}

// `rounds` rounds of the page at `width`, each right after one of the
// baseline, so both see the same load on the machine.
void timePageAndBaseline(int width, int rounds, const std::vector<DoctorModel>& a, const std::vector<DoctorModel>& b,
                         Timings& page, Timings& base) {
  std::unique_ptr<Baseline> baseline(makeBaseline());
  baseline->window.show();
  QTest::qWaitForWindowExposed(&baseline->window);
  PageUnderTest p(width);
  p.frame.show();
  QTest::qWaitForWindowExposed(&p.frame);
  p.waitForFirstFetch();
  DoctorsNotifier& holder = state::read(doctorsProvider);
  for (int round = 0; round < rounds; ++round) {
    const std::vector<DoctorModel>& list = round % 2 ? b : a;
    timeRound(
        baseline->window, [&](const std::vector<DoctorModel>& d) { baseline->model.setRecords(d); },
        [&](QChar c) { QTest::keyClick(baseline->search, c.toLatin1()); }, baseline->search, base, list);
    timeRound(
        p.frame, [&](const std::vector<DoctorModel>& d) { DoctorsStateSetter::set(holder, d); },
        [&](QChar c) { QTest::keyClick(p.search(), c.toLatin1()); }, p.search(), page, list);
  }
}

void report(const char* what, const Timings& page, const Timings& base) {
  bench::reportTimes(what, "new state -> painted:", median(page.state), median(base.state));
  bench::reportTimes(what, "keystroke -> repainted:", median(page.key), median(base.key));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::registerFonts(TORAVIN_SOURCE_DIR "/assets/fonts");
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  QStringList args = app.arguments();
  gDoctors = bench::takeRecords(args, gDoctors);
  if (args.size() >= 3 && args[1] == "--memory") return memoryRun(args[2]);
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<DoctorModel> listA = makeDoctors(gDoctors, 1);
  const std::vector<DoctorModel> listB = makeDoctors(gDoctors, 2);
  Timings table, tableBase, cards, cardsBase;
  timePageAndBaseline(1300, rounds, listA, listB, table, tableBase);
  timePageAndBaseline(1000, rounds, listA, listB, cards, cardsBase);
  state::Container::setCurrent(nullptr);

  std::printf("%d doctors, %d rounds, medians\n", gDoctors, rounds);
  report("table", table, tableBase);
  report("cards", cards, cardsBase);
  const long baseKb = childMemory("baseline", bench::recordsArgs(gDoctors));
  for (const char* which : {"table", "cards"}) {
    bench::reportMemory(which, childMemory(which, bench::recordsArgs(gDoctors)), baseKb);
  }
  return 0;
}
