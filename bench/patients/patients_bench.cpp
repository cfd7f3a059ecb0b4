// The patients page with 10,000 patients against a plain QTableView over a
// QAbstractTableModel and a QSortFilterProxyModel holding the same patients:
// from a new holder state to the painted window, from a search keystroke to
// the repainted list, and the resident memory each adds with its window once
// the holder holds the patients (measured in child processes of this program,
// so neither sees the other's allocations). The
// page is measured at a desktop width (the table) and a tablet one (cards).
//
//   bench_patients [rounds] [width]           timings and memory
//   bench_patients --memory page|baseline width   (used by the first form)
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "core/app_theme.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/patient_provider.h"
#include "screens/patients/patients_page.h"
#include "screens/patients/widgets/patients_header.h"
#include "state/state_container.h"
#include "tables/patient_texts.h"
#include "ui/app_frame.h"

namespace {

constexpr int kPatients = 10000;
int gWidth = 1300;  // desktop: the table; below 1200 the cards

std::vector<Patient> makePatients(int count, int seed) {
  static const QString names[] = {"Amira Khan", "Bilal Ahmed", "Sana Malik", "Omar Farooq", "Layla Siddiqui",
                                  "Kamran Javed", "Hina Qureshi", "Zara Ali"};
  static const QString statuses[] = {"Active", "Inactive", "active", "On Hold"};
  std::vector<Patient> patients;
  patients.reserve(size_t(count));
  const QDateTime base(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
  for (int i = 0; i < count; ++i) {
    const QString name = names[i % 8] + QStringLiteral(" %1").arg(i % 97);
    patients.push_back(Patient(Patient::Fields{
        .id = QStringLiteral("pt-%1-%2").arg(seed).arg(i, 6, 10, QChar('0')),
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
    (holder.*(&PatientStateSetter::setState))(
        holder.state().copyWith({.patients = std::move(patients), .isLoading = false}));
  }
};

// The baseline: the same patients as six text columns.
class PlainPatientModel : public QAbstractTableModel {
 public:
  void setPatients(std::vector<Patient> patients) {  // by value, as the page's model
    beginResetModel();
    patients_ = std::move(patients);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(patients_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const Patient& p = patients_[size_t(index.row())];
    switch (index.column()) {
      case 0: return p.name();
      case 1: return p.id();
      case 2: return p.phone();
      case 3: return patient_texts::rowNumber(index.row());
      case 4: return p.status().value_or(QString());
      default: return patient_texts::tableLastVisit(p.lastVisit());
    }
  }

 private:
  std::vector<Patient> patients_;
};

// Filters on the three searched columns, as the page does.
class PlainSearchProxy : public QSortFilterProxyModel {
 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QString needle = filterRegularExpression().pattern();
    for (int column = 0; column < 3; ++column) {
      if (sourceModel()->index(row, column, parent).data().toString().contains(needle, Qt::CaseInsensitive)) {
        return true;
      }
    }
    return false;
  }
};

struct Baseline {
  QWidget window;
  QLineEdit* search;
  QTableView* view;
  PlainPatientModel model;
  PlainSearchProxy proxy;
  Baseline() {
    auto* column = new QVBoxLayout(&window);
    search = new QLineEdit(&window);
    view = new QTableView(&window);
    column->addWidget(search);
    column->addWidget(view, 1);
    proxy.setSourceModel(&model);
    view->setModel(&proxy);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
    // The typed text itself (not escaped) is the needle filterAcceptsRow looks for.
    QObject::connect(search, &QLineEdit::textEdited, &proxy,
                     [this](const QString& text) { proxy.setFilterRegularExpression(QRegularExpression(text)); });
    window.resize(gWidth, 900);
  }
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

// Lets the posted layout work run, then paints the whole window.
void settleAndPaint(QWidget& window) {
  QCoreApplication::processEvents();
  window.repaint();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long residentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return 0;
}

void registerFonts() {
  QDirIterator files(TORAVIN_SOURCE_DIR "/assets/fonts", {"*.ttf"});
  while (files.hasNext()) QFontDatabase::addApplicationFont(files.next());
}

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
  PatientStateSetter::set(holder, makePatients(kPatients, 1));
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
      settleAndPaint(p.frame);
      added = residentKb() - before;
    }
  } else {
    const long before = residentKb();
    {
      Baseline b;
      b.window.show();
      QTest::qWaitForWindowExposed(&b.window);
      b.model.setPatients(holder.state().patients);
      settleAndPaint(b.window);
      for (QChar c : keystrokes) QTest::keyClick(b.search, c.toLatin1());
      settleAndPaint(b.window);
      added = residentKb() - before;
    }
  }
  std::printf("%ld\n", added);
  state::Container::setCurrent(nullptr);
  return 0;
}

long childMemory(const QString& which) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--memory", which, QString::number(gWidth)});
  child.waitForFinished(120000);
  return child.readAllStandardOutput().trimmed().toLong();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerFonts();
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  const QStringList args = app.arguments();
  if (args.size() >= 4 && args[1] == "--memory") {
    gWidth = args[3].toInt();
    return memoryRun(args[2]);
  }
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;
  if (args.size() >= 3) gWidth = std::max(400, args[2].toInt());

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<Patient> listA = makePatients(kPatients, 1);
  const std::vector<Patient> listB = makePatients(kPatients, 2);
  const QString keystrokes = "amira 4";

  PageUnderTest p;
  p.frame.show();
  QTest::qWaitForWindowExposed(&p.frame);
  Baseline b;
  b.window.show();
  QTest::qWaitForWindowExposed(&b.window);

  std::vector<double> pageState, baseState, pageKey, baseKey;
  QElapsedTimer clock;
  for (int round = 0; round < rounds; ++round) {
    // An empty list first, so every round fills 10,000 rows afresh.
    PatientStateSetter::set(state::read(patientProvider), {});
    settleAndPaint(p.frame);
    b.model.setPatients({});
    settleAndPaint(b.window);
    const std::vector<Patient>& list = round % 2 ? listB : listA;

    // The holder's new list exists before it is published, as after a fetch.
    std::vector<Patient> fetched = list;
    clock.start();
    PatientStateSetter::set(state::read(patientProvider), std::move(fetched));
    settleAndPaint(p.frame);
    pageState.push_back(clock.nsecsElapsed() / 1e6);

    // Fed by value from the list it is handed, as a model fed by a holder.
    clock.start();
    b.model.setPatients(list);
    settleAndPaint(b.window);
    baseState.push_back(clock.nsecsElapsed() / 1e6);

    for (QChar c : keystrokes) {
      clock.start();
      QTest::keyClick(p.page->header()->searchField(), c.toLatin1());
      settleAndPaint(p.frame);
      pageKey.push_back(clock.nsecsElapsed() / 1e6);

      clock.start();
      QTest::keyClick(b.search, c.toLatin1());
      settleAndPaint(b.window);
      baseKey.push_back(clock.nsecsElapsed() / 1e6);
    }
    p.page->header()->searchField()->clear();
    emit p.page->header()->searchField()->textEdited(QString());
    b.search->clear();
    emit b.search->textEdited(QString());
    settleAndPaint(p.frame);
    settleAndPaint(b.window);
  }
  state::Container::setCurrent(nullptr);

  const long pageKb = childMemory("page");
  const long baseKb = childMemory("baseline");
  const double s1 = median(pageState), s0 = median(baseState), k1 = median(pageKey), k0 = median(baseKey);
  std::printf("%d patients, %d rounds, window %d wide, medians\n", kPatients, rounds, gWidth);
  std::printf("new state -> painted:   page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", s1, s0, s0 > 0 ? s1 / s0 : 0);
  std::printf("keystroke -> repainted: page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", k1, k0, k0 > 0 ? k1 / k0 : 0);
  std::printf("resident memory added:  page %8ld kB   baseline %8ld kB   ratio %.2f\n", pageKb, baseKb,
              baseKb > 0 ? double(pageKb) / double(baseKb) : 0);
  return 0;
}
