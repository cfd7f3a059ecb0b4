// The patients page with 10,000 patients (or `--records N`) against a plain QTableView over a
// QAbstractTableModel and a QSortFilterProxyModel holding the same patients:
// from a new holder state to the painted window, from a search keystroke to
// the repainted list, and the resident memory each adds with its window once
// the holder holds the patients (measured in child processes of this program,
// so neither sees the other's allocations). The
// page is measured at a desktop width (the table) and a tablet one (cards).
//
//   bench_patients [rounds] [width] [--records N]           timings and memory
//   bench_patients --memory page|baseline width [--records N]   (used by the first form)
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTest>

#include "bench_support.h"

#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/patient_provider.h"
#include "screens/patients/patients_page.h"
#include "screens/patients/widgets/patients_header.h"
#include "state/state_container.h"
#include "tables/patient_texts.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using bench::median;
using bench::residentKb;
using bench::settleAndPaint;
using bench::settleFades;

int gPatients = 10000;
int gWidth = 1300;  // desktop: the table; below 1200 the cards

std::vector<Patient> makePatients(int count, int seed) {
  static const QString names[] = {"Amira Khan",     "Bilal Ahmed",  "Sana Malik",   "Omar Farooq",
                                  "Layla Siddiqui", "Kamran Javed", "Hina Qureshi", "Zara Ali"};
  static const QString statuses[] = {"Active", "Inactive", "active", "On Hold"};
  std::vector<Patient> patients;
  patients.reserve(size_t(count));
  const QDateTime base(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
  for (int i = 0; i < count; ++i) {
    const QString name = names[i % 8] + QStringLiteral(" %1").arg(i % 97);
    patients.push_back(
        Patient(Patient::Fields{.id = QStringLiteral("pt-%1-%2").arg(seed).arg(i, 6, 10, QChar('0')),
                                .name = name,
                                .email = name.toLower().remove(' ') + QStringLiteral("@mail.example"),
                                .phone = QStringLiteral("+92 3%1 %2").arg(i % 50, 2, 10, QChar('0')).arg(5550000 + i),
                                .dateOfBirth = QDateTime(QDate(1960 + i % 50, 1, 1), QTime(0, 0)),
                                .gender = i % 2 ? QStringLiteral("Female") : QStringLiteral("Male"),
                                .status = statuses[i % 4],
                                .avatar = name.left(2).toUpper(),
                                .lastVisit = base.addSecs(qint64(i) * 3600)}));
  }
  return patients;
}

// Replaces the holder's state as its own fetch would.
struct PatientStateSetter : PatientNotifier {
  static void set(PatientNotifier& holder, std::vector<Patient> patients) {
    (holder.*
     (&PatientStateSetter::setState))(holder.state().copyWith({.patients = std::move(patients), .isLoading = false}));
  }
};

// The baseline: the same patients as six text columns, the first three searched.
QString patientCell(const Patient& p, int row, int column) {
  switch (column) {
    case 0: return p.name();
    case 1: return p.id();
    case 2: return p.phone();
    case 3: return patient_texts::rowNumber(row);
    case 4: return p.status().value_or(QString());
    default: return patient_texts::tableLastVisit(p.lastVisit());
  }
}

struct Baseline : bench::Baseline<Patient> {
  Baseline() : bench::Baseline<Patient>(6, 3, patientCell, {gWidth, 900}) {}
};

struct PageUnderTest {
  ui::AppFrame frame;
  PatientsPage* page;
  PageUnderTest() {
    frame.setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame.setThemeMode(ui::ThemeMode::Light);
    frame.resize(gWidth, 900);
    page = new PatientsPage();
    frame.setHome(page);
  }
};

// The memory the list adds once the holders hold their records, in a process
// of its own: the page with its window, or the baseline's window fed a copy
// of the holder's list (as the page's model is).
int memoryRun(const QString& which) {
  state::Container container;
  state::Container::setCurrent(&container);
  PatientNotifier& holder = state::read(patientProvider);
  const AppointmentNotifier& bookings = state::read(appointmentProvider);
  // The holders' own first fetches end (nothing answers) before the list comes.
  QTest::qWaitFor([&] { return !holder.state().isLoading && !bookings.state().isLoading; }, 60000);
  PatientStateSetter::set(holder, makePatients(gPatients, 1));
  QCoreApplication::processEvents();
  const QString keystrokes = "amira";
  long added = 0;
  if (which == "page") {
    const long before = residentKb();
    {
      PageUnderTest p;
      p.frame.show();
      QTest::qWaitForWindowExposed(&p.frame);
      settleAndPaint(p.frame);
      for (QChar c : keystrokes) QTest::keyClick(p.page->header()->searchField(), c.toLatin1());
      settleFades(p.frame);
      added = residentKb() - before;
    }
  } else {
    const long before = residentKb();
    {
      Baseline b;
      b.window.show();
      QTest::qWaitForWindowExposed(&b.window);
      b.model.setRecords(holder.state().patients);
      settleAndPaint(b.window);
      for (QChar c : keystrokes) QTest::keyClick(b.search, c.toLatin1());
      settleFades(b.window);
      added = residentKb() - before;
    }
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
  gPatients = bench::takeRecords(args, gPatients);
  if (args.size() >= 4 && args[1] == "--memory") {
    gWidth = args[3].toInt();
    return memoryRun(args[2]);
  }
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;
  if (args.size() >= 3) gWidth = std::max(400, args[2].toInt());

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<Patient> listA = makePatients(gPatients, 1);
  const std::vector<Patient> listB = makePatients(gPatients, 2);
  const QString keystrokes = "amira 4";

  PageUnderTest p;
  p.frame.show();
  QTest::qWaitForWindowExposed(&p.frame);
  Baseline b;
  b.window.show();
  QTest::qWaitForWindowExposed(&b.window);

  bench::Timings page, base;
  bench::timeInTurns(
      rounds, listA, listB, keystrokes, {p.frame, p.page->header()->searchField()},
      [](std::vector<Patient> list) { PatientStateSetter::set(state::read(patientProvider), std::move(list)); }, page,
      {b.window, b.search}, [&](const std::vector<Patient>& list) { b.model.setRecords(list); }, base);
  state::Container::setCurrent(nullptr);

  const QStringList width = QStringList{QString::number(gWidth)} + bench::recordsArgs(gPatients);
  const long pageKb = bench::childMemory(QStringLiteral("page"), width);
  const long baseKb = bench::childMemory(QStringLiteral("baseline"), width);
  std::printf("%d patients, %d rounds, window %d wide, medians\n", gPatients, rounds, gWidth);
  bench::reportTimes("page", "new state -> painted:", median(page.state), median(base.state));
  bench::reportTimes("page", "keystroke -> repainted:", median(page.key), median(base.key));
  bench::reportMemory("page", pageKb, baseKb);
  return 0;
}
