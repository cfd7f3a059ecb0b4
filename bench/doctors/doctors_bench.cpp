// The doctors page with 10,000 doctors against a plain QTableView over a
// QAbstractTableModel and a QSortFilterProxyModel holding the same doctors:
// from a new holder state to the painted window, from a search keystroke to
// the repainted list, and the resident memory each adds (each measured in a
// child process of this program). The page runs at 1300 (table) and 1000
// (cards) logical pixels wide.
//
//   bench_doctors [rounds]                          timings and memory
//   bench_doctors --memory table|cards|baseline     (used by the first form)
#include <algorithm>
#include <cstdio>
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
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "core/app_theme.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/doctors_provider.h"
#include "screens/doctors/doctors_screen.h"
#include "screens/doctors/widgets/doctors_header.h"
#include "state/state_container.h"
#include "tables/doctor_table_model.h"
#include "ui/app_frame.h"

namespace {

constexpr int kDoctors = 10000;

std::vector<DoctorModel> makeDoctors(int count, int seed) {
  static const QString names[] = {"Ayesha Rahman", "Faisal Nadeem", "Mariam Haider", "Usman Tariq",
                                  "Layla Siddiqui", "Kamran Javed", "Hina Qureshi", "Zara Ali"};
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

// The baseline: the same doctors as six text columns.
class PlainDoctorModel : public QAbstractTableModel {
 public:
  void setDoctors(std::vector<DoctorModel> doctors) {
    beginResetModel();
    doctors_ = std::move(doctors);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(doctors_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const DoctorModel& d = doctors_[size_t(index.row())];
    switch (index.column()) {
      case 0: return d.name();
      case 1: return d.specialty();
      case 2: return d.id();
      case 3: return DoctorTableModel::tableExperience(d);
      case 4: return DoctorTableModel::feeText(d);
      default: return d.email();
    }
  }

 private:
  std::vector<DoctorModel> doctors_;
};

// Filters on the three searched columns, as the page does.
class PlainSearchProxy : public QSortFilterProxyModel {
 public:
  void setNeedle(const QString& needle) {
    needle_ = needle;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    for (int column = 0; column < 3; ++column) {
      if (sourceModel()->index(row, column, parent).data().toString().contains(needle_, Qt::CaseInsensitive)) {
        return true;
      }
    }
    return false;
  }

 private:
  QString needle_;
};

struct Baseline {
  QWidget window;
  QLineEdit* search;
  QTableView* view;
  PlainDoctorModel model;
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
    QObject::connect(search, &QLineEdit::textEdited, &proxy, [this](const QString& text) { proxy.setNeedle(text); });
    window.resize(1300, 900);
  }
};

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
};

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

const QString kKeystrokes = QStringLiteral("ayesha 4");

int memoryRun(const QString& which) {
  state::Container container;
  state::Container::setCurrent(&container);
  std::vector<DoctorModel> doctors = makeDoctors(kDoctors, 1);
  long added = 0;
  if (which == "baseline") {
    Baseline b;
    b.window.show();
    QTest::qWaitForWindowExposed(&b.window);
    settleAndPaint(b.window);
    const long before = residentKb();
    b.model.setDoctors(std::move(doctors));
    settleAndPaint(b.window);
    for (QChar c : kKeystrokes) QTest::keyClick(b.search, c.toLatin1());
    settleAndPaint(b.window);
    added = residentKb() - before;
  } else {
    PageUnderTest p(which == "cards" ? 1000 : 1300);
    p.frame.show();
    QTest::qWaitForWindowExposed(&p.frame);
    DoctorsStateSetter::set(state::read(doctorsProvider), {});
    settleAndPaint(p.frame);
    const long before = residentKb();
    DoctorsStateSetter::set(state::read(doctorsProvider), std::move(doctors));
    settleAndPaint(p.frame);
    for (QChar c : kKeystrokes) QTest::keyClick(p.search(), c.toLatin1());
    settleAndPaint(p.frame);
    added = residentKb() - before;
  }
  std::printf("%ld\n", added);
  state::Container::setCurrent(nullptr);
  return 0;
}

long childMemory(const QString& which) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--memory", which});
  child.waitForFinished(120000);
  return child.readAllStandardOutput().trimmed().toLong();
}

struct Timings {
  std::vector<double> state, key;
};

// `rounds` times: 10,000 doctors arrive, then the search is typed.
Timings timePage(int width, int rounds, const std::vector<DoctorModel>& a, const std::vector<DoctorModel>& b) {
  PageUnderTest p(width);
  p.frame.show();
  QTest::qWaitForWindowExposed(&p.frame);
  Timings t;
  QElapsedTimer clock;
  DoctorsNotifier& holder = state::read(doctorsProvider);
  for (int round = 0; round < rounds; ++round) {
    DoctorsStateSetter::set(holder, {});
    settleAndPaint(p.frame);
    clock.start();
    DoctorsStateSetter::set(holder, round % 2 ? b : a);
    settleAndPaint(p.frame);
    t.state.push_back(clock.nsecsElapsed() / 1e6);
    for (QChar c : kKeystrokes) {
      clock.start();
      QTest::keyClick(p.search(), c.toLatin1());
      settleAndPaint(p.frame);
      t.key.push_back(clock.nsecsElapsed() / 1e6);
    }
    p.search()->clear();
    emit p.search()->textEdited(QString());
    settleAndPaint(p.frame);
  }
  return t;
}

Timings timeBaseline(int rounds, const std::vector<DoctorModel>& a, const std::vector<DoctorModel>& b) {
  Baseline base;
  base.window.show();
  QTest::qWaitForWindowExposed(&base.window);
  Timings t;
  QElapsedTimer clock;
  for (int round = 0; round < rounds; ++round) {
    base.model.setDoctors({});
    settleAndPaint(base.window);
    clock.start();
    base.model.setDoctors(round % 2 ? b : a);
    settleAndPaint(base.window);
    t.state.push_back(clock.nsecsElapsed() / 1e6);
    for (QChar c : kKeystrokes) {
      clock.start();
      QTest::keyClick(base.search, c.toLatin1());
      settleAndPaint(base.window);
      t.key.push_back(clock.nsecsElapsed() / 1e6);
    }
    base.search->clear();
    emit base.search->textEdited(QString());
    settleAndPaint(base.window);
  }
  return t;
}

void report(const char* what, const Timings& page, const Timings& base) {
  const double s1 = median(page.state), s0 = median(base.state), k1 = median(page.key), k0 = median(base.key);
  std::printf("%-6s new state -> painted:   page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", what, s1, s0,
              s0 > 0 ? s1 / s0 : 0);
  std::printf("%-6s keystroke -> repainted: page %8.2f ms   baseline %8.2f ms   ratio %.2f\n", what, k1, k0,
              k0 > 0 ? k1 / k0 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerFonts();
  setServerUrlForTesting(QStringLiteral("http://127.0.0.1:9"));  // nothing answers; the state is set here
  const QStringList args = app.arguments();
  if (args.size() >= 3 && args[1] == "--memory") return memoryRun(args[2]);
  const int rounds = args.size() >= 2 ? std::max(1, args[1].toInt()) : 7;

  state::Container container;
  state::Container::setCurrent(&container);
  const std::vector<DoctorModel> listA = makeDoctors(kDoctors, 1);
  const std::vector<DoctorModel> listB = makeDoctors(kDoctors, 2);
  const Timings base = timeBaseline(rounds, listA, listB);
  const Timings table = timePage(1300, rounds, listA, listB);
  const Timings cards = timePage(1000, rounds, listA, listB);
  state::Container::setCurrent(nullptr);

  std::printf("%d doctors, %d rounds, medians\n", kDoctors, rounds);
  report("table", table, base);
  report("cards", cards, base);
  const long baseKb = childMemory("baseline");
  for (const char* which : {"table", "cards"}) {
    const long kb = childMemory(which);
    std::printf("%-6s resident memory added:  page %8ld kB   baseline %8ld kB   ratio %.2f\n", which, kb, baseKb,
                baseKb > 0 ? double(kb) / double(baseKb) : 0);
  }
  return 0;
}
