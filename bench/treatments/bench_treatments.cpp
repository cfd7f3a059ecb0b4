// The treatments page with 10,000 treatments (or `--records N`), measured beside a plain
// QTableView over a QAbstractTableModel and a QSortFilterProxyModel holding
// the same records, in the same run:
//   - from the holder's new state to the first painted frame of the list,
//   - from a search keystroke to the repainted list,
//   - resident memory added by each once the holder holds the records (each
//     in a child process of its own, `--memory page|baseline`).
// The page gets its treatments the way it does in use: from the backend
// (the fake one), through the treatments holder.
//
//   bench_treatments [--records N]                        timings and memory
//   bench_treatments --memory page|baseline [--records N]   (used by the first form)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <nlohmann/json.hpp>

#include "bench_support.h"

#include "core/constants/api_constants_testing.h"
#include "core/providers/treatment_provider.h"
#include "fake_backend.h"
#include "screens/treatments/treatments_page.h"
#include "screens/treatments/widgets/treatment_list_view.h"
#include "screens/treatments/widgets/treatments_header.h"
#include "state/state_container.h"
#include "tables/treatment_table_model.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using bench::median;
using bench::residentKb;

int gTreatments = 10000;
constexpr int kRuns = 5;
using Clock = std::chrono::steady_clock;

double ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

nlohmann::ordered_json catalogue() {
  static const char* kCategories[] = {"Preventive", "Endodontics", "Surgery", "Cosmetic", "Orthodontics"};
  auto list = nlohmann::ordered_json::array();
  for (int i = 0; i < gTreatments; ++i) {
    list.push_back({{"_id", "65f1c2a9e4b0a1b2c3d" + std::to_string(10000 + i)},
                    {"name", "Treatment " + std::to_string(i)},
                    {"description", "Standard clinical procedure number " + std::to_string(i)},
                    {"category", kCategories[i % 5]},
                    {"cost", 1000.5 + i},
                    {"durationInMinutes", 15 + i % 120},
                    {"isActive", i % 7 != 0}});
  }
  return list;
}

// Counts paints of one widget; the paint has run when the loop comes back.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Turns the event loop until `done`, without the pauses QTest::qWaitFor takes
// between turns (they would be counted into the figures).
bool waitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 30000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// The baseline: the page's six columns as text, the three the page searches first.
QString treatmentCell(const Treatment& t, int column) {
  switch (column) {
    case 0: return t.name();
    case 1: return t.category().toUpper();
    case 2: return t.id();
    case 3: return t.formattedDuration();
    case 4: return TreatmentTableModel::feeText(t.cost());
    default: return t.isActive() ? QStringLiteral("Active") : QStringLiteral("Inactive");
  }
}

struct Figures {
  double firstFrameMs = 0;
  double keystrokeMs = 0;
};

Figures measurePage(FakeBackend& backend, const nlohmann::ordered_json& body) {
  Figures figures;
  backend.reset();
  // Answered once the window is up, as the baseline's window is before its records come.
  backend.script("GET", "/api/treatments", 200, body, 500);
  state::Container container;
  state::Container::setCurrent(&container);
  TreatmentNotifier& holder = state::read(treatmentProvider);
  Clock::time_point newState;
  // Connected before the page, so it runs first on the state with the list.
  QObject::connect(&holder, &state::NotifierBase::changed, [&] {
    if (!holder.state().isLoading && holder.state().treatments.size() == std::size_t(gTreatments))
      newState = Clock::now();
  });
  auto frame = std::make_unique<ui::AppFrame>();
  frame->setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
  frame->setThemeMode(ui::ThemeMode::Light);
  frame->resize(1400, 900);
  auto* page = new TreatmentsPage();
  frame->setHome(page);
  frame->show();
  QTest::qWaitForWindowExposed(frame.get());
  std::unique_ptr<PaintCounter> counter;
  waitFor([&] {
    if (!counter && page->listView()) counter = std::make_unique<PaintCounter>(page->listView()->viewport());
    return counter && counter->paints > 0;
  });
  figures.firstFrameMs = ms(newState, Clock::now());
  waitFor([&] { return page->listView() && page->listView()->treatmentModel()->rowCount() == gTreatments; });

  QLineEdit* search = page->header()->searchField();
  QTest::qWait(200);  // let the fade-in run out of the way of the keystroke
  const int paintsBefore = counter->paints;
  const Clock::time_point key = Clock::now();
  QTest::keyClick(search, '7');
  waitFor([&] { return counter->paints > paintsBefore; });
  figures.keystrokeMs = ms(key, Clock::now());
  frame.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  state::Container::setCurrent(nullptr);
  return figures;
}

Figures measureBaseline(const std::vector<Treatment>& records) {
  Figures figures;
  bench::Baseline<Treatment> base(6, 3, treatmentCell, {1400, 900});
  base.window.show();
  QTest::qWaitForWindowExposed(&base.window);
  PaintCounter counter(base.view->viewport());
  const Clock::time_point newState = Clock::now();
  base.model.setRecords(records);
  waitFor([&] { return counter.paints > 0; });
  figures.firstFrameMs = ms(newState, Clock::now());
  const int paintsBefore = counter.paints;
  const Clock::time_point key = Clock::now();
  QTest::keyClick(base.search, '7');
  waitFor([&] { return counter.paints > paintsBefore; });
  figures.keystrokeMs = ms(key, Clock::now());
  return figures;
}

// The memory a list of the records adds once the holder holds them, in a
// process of its own: the page, or the baseline fed a copy of the holder's
// list (as the page's model is).
int memoryRun(FakeBackend& backend, const nlohmann::ordered_json& body, const QString& which) {
  backend.script("GET", "/api/treatments", 200, body);
  state::Container container;
  state::Container::setCurrent(&container);
  TreatmentNotifier& holder = state::read(treatmentProvider);
  waitFor([&] { return !holder.state().isLoading && holder.state().treatments.size() == std::size_t(gTreatments); });
  QTest::qWait(100);
  long added = 0;
  if (which == "page") {
    const long before = residentKb();
    auto frame = std::make_unique<ui::AppFrame>();
    frame->setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
    frame->setThemeMode(ui::ThemeMode::Light);
    frame->resize(1400, 900);
    auto* page = new TreatmentsPage();
    frame->setHome(page);
    frame->show();
    std::unique_ptr<PaintCounter> counter;
    waitFor([&] {
      if (!counter && page->listView()) counter = std::make_unique<PaintCounter>(page->listView()->viewport());
      return counter && counter->paints > 0;
    });
    const int paintsBefore = counter->paints;
    QTest::keyClick(page->header()->searchField(), '7');
    waitFor([&] { return counter->paints > paintsBefore; });
    bench::settleFades(*frame);
    added = residentKb() - before;
  } else {
    const long before = residentKb();
    bench::Baseline<Treatment> base(6, 3, treatmentCell, {1400, 900});
    base.window.show();
    QTest::qWaitForWindowExposed(&base.window);
    PaintCounter counter(base.view->viewport());
    base.model.setRecords(holder.state().treatments);
    waitFor([&] { return counter.paints > 0; });
    const int paintsBefore = counter.paints;
    QTest::keyClick(base.search, '7');
    waitFor([&] { return counter.paints > paintsBefore; });
    bench::settleFades(base.window);
    added = residentKb() - before;
  }
  std::printf("%ld\n", added);
  state::Container::setCurrent(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::registerFonts(TORAVIN_SOURCE_DIR "/assets/fonts");
  FakeBackend backend;
  if (!backend.start()) {
    std::fprintf(stderr, "the fake backend did not start\n");
    return 1;
  }
  setServerUrlForTesting(backend.serverUrl());
  QStringList args = app.arguments();
  gTreatments = bench::takeRecords(args, gTreatments);
  const nlohmann::ordered_json body = catalogue();
  if (args.size() >= 3 && args[1] == "--memory") {
    const int code = memoryRun(backend, body, args[2]);
    setServerUrlForTesting({});
    return code;
  }
  std::vector<Treatment> records;
  {
    // The same records, read as the holder reads them.
    state::Container container;
    state::Container::setCurrent(&container);
    backend.script("GET", "/api/treatments", 200, body);
    TreatmentNotifier& holder = state::read(treatmentProvider);
    waitFor([&] { return !holder.state().isLoading && !holder.state().treatments.empty(); });
    records = holder.state().treatments;
    state::Container::setCurrent(nullptr);
  }

  std::vector<double> pageFrame, pageKey, baseFrame, baseKey;
  for (int run = 0; run < kRuns; ++run) {
    const Figures base = measureBaseline(records);
    const Figures page = measurePage(backend, body);
    baseFrame.push_back(base.firstFrameMs);
    baseKey.push_back(base.keystrokeMs);
    pageFrame.push_back(page.firstFrameMs);
    pageKey.push_back(page.keystrokeMs);
  }
  const long pageKb = bench::childMemory(QStringLiteral("page"), bench::recordsArgs(gTreatments));
  const long baseKb = bench::childMemory(QStringLiteral("baseline"), bench::recordsArgs(gTreatments));
  std::printf("%d treatments, median of %d runs\n", gTreatments, kRuns);
  bench::reportTimes("page", "new state -> painted:", median(pageFrame), median(baseFrame));
  bench::reportTimes("page", "keystroke -> repainted:", median(pageKey), median(baseKey));
  bench::reportMemory("page", pageKb, baseKb);
  setServerUrlForTesting({});
  return 0;
}
