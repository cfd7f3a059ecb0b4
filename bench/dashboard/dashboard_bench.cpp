// A new booking announced on the realtime connection while the dashboard is
// shown: from the event's arrival to the repainted dashboard (the live sync's
// fetches of bookings, doctors, availability, summary and patients, the
// holders' new states and the paint they cause), against the same five
// fetches made bare with the REST client, against the same fake backend in
// the same run.
// Also says whether the cards and the recent rows were kept rather than made
// anew, and how long a whole-window repaint takes, for scale.
//
// Each round starts from a settled dashboard without toasts, as a booking
// arriving seconds after the last one finds it. Waits turn the event loop
// without pauses, so neither side is rounded up to a polling step.
//
//   bench_dashboard [rounds]
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QCoro/QCoroTask>

#include "bench_support.h"
#include "fake_backend.h"

#include "core/constants/api_constants.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/appointment_provider.h"
#include "core/providers/dashboard_provider.h"
#include "core/providers/patient_provider.h"
#include "core/providers/treatment_provider.h"
#include "core/services/api_service.h"
#include "core/services/notification_service.h"
#include "core/services/socket_service.h"
#include "realtime/socket_io_client.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/layouts/dashboard_layout.h"
#include "screens/dashboard/widgets/recent_appointment_item.h"
#include "screens/dashboard/widgets/stat_card.h"
#include "screens/dashboard/widgets/transactions_section.h"
#include "state/state_container.h"
#include "theme/app_theme.h"
#include "ui/app_frame.h"

namespace {

using json = nlohmann::ordered_json;
using bench::median;

const QStringList kLiveSyncPaths{"/appointments", "/doctors", "/availability", "/dashboard/summary", "/patients"};

QCoro::Task<> fetchOne(ApiService& api, QString path, int* done) {
  const ApiResponse response = co_await api.get(path);
  (void)response;
  ++*done;
}

QCoro::Task<> postOne(ApiService& api, json body, int* done) {
  const ApiResponse response = co_await api.post(QStringLiteral("/appointments"), std::move(body));
  (void)response;
  ++*done;
}

// Turns the event loop until `condition`, without the pauses QTest::qWaitFor
// takes between turns (they would be counted into the figures).
bool waitFor(const std::function<bool()>& condition, int ms = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Delivered after the window's pending paint: Qt posts the paint of what
// became dirty as a low-priority event, and posted events of one priority
// come in order, so this one arrives once the paint that was due has been
// done and flushed.
class PaintMarker : public QObject {
 public:
  static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 71);
  bool arrived = false;
  void post() {
    arrived = false;
    QCoreApplication::postEvent(this, new QEvent(kType), Qt::LowEventPriority);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kType) return QObject::event(event);
    arrived = true;
    return true;
  }
};

// The layouts and deletions asked for meanwhile, then the paint due.
bool waitForPaint(PaintMarker& marker) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  marker.post();
  return waitFor([&marker] { return marker.arrived; });
}

// Closes the toasts shown, as their close buttons do, and waits until they
// have faded out.
void clearToasts(ui::AppFrame& frame) {
  for (auto* close : frame.findChildren<QToolButton*>("toastClose")) close->click();
  waitFor([&frame] { return frame.findChildren<QToolButton*>("toastClose").isEmpty(); });
}

// Counts a holder's new states.
struct Changes {
  int count = 0;
  QMetaObject::Connection connection;
  explicit Changes(state::NotifierBase& holder) {
    connection = QObject::connect(&holder, &state::NotifierBase::changed, [this] { ++count; });
  }
  ~Changes() { QObject::disconnect(connection); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  bench::registerFonts(TORAVIN_SOURCE_DIR "/assets/fonts");

  FakeBackend backend;
  if (!backend.start()) {
    std::fprintf(stderr, "the fake backend did not start\n");
    return 1;
  }
  setServerUrlForTesting(backend.serverUrl());
  state::Container container;
  state::Container::setCurrent(&container);
  // The clock starts when the event reaches the app: this handler comes
  // before the services' own on the same connection. The control request
  // that makes the backend emit it is test plumbing, not the app's work.
  realtime::SocketIoClient* client = realtime::SocketIoClient::obtain(ApiConstants::serverUrl());
  QElapsedTimer eventClock;
  client->on(QStringLiteral("new_appointment"), [&eventClock](const json&) { eventClock.start(); });
  NotificationService::instance().init();
  container.read(socketServiceProvider).init();
  if (!waitFor([client] { return client->isConnected(); })) {
    std::fprintf(stderr, "no realtime connection\n");
    return 1;
  }

  ui::AppFrame frame;
  frame.setThemes(AppTheme::lightTheme(), AppTheme::darkTheme());
  frame.resize(1300, 900);
  frame.show();
  if (!QTest::qWaitForWindowExposed(&frame)) return 1;
  auto* screen = new DashboardScreen([](int) {});
  frame.setHome(screen);
  AppointmentNotifier& appointments = state::read(appointmentProvider);
  waitFor([&] { return !appointments.state().appointments.empty() && !appointments.state().isLoading; });
  waitFor([] { return !state::read(treatmentProvider).state().isLoading; });
  state::read(patientProvider);
  QTest::qWait(500);  // first fetches and fade-ins settle before measuring
  bench::settleAndPaint(frame);

  auto* layout = qobject_cast<DashboardLayout*>(screen->layoutShown());
  const std::array<StatCard*, 4> cardsBefore = layout->cards();
  const std::vector<RecentAppointmentItem*> rowsBefore = layout->recentAppointments()->items();

  ApiService api;
  PaintMarker marker;
  std::vector<double> bare, live, states, whole;
  for (int round = 0; round < rounds; ++round) {
    clearToasts(frame);
    waitForPaint(marker);
    // The bare fetches, side by side as the live sync starts them.
    {
      int done = 0;
      QElapsedTimer timer;
      timer.start();
      for (const QString& path : kLiveSyncPaths) fetchOne(api, path, &done);
      waitFor([&done] { return done == 5; });
      bare.push_back(timer.nsecsElapsed() / 1e6);
    }
    // A booking the backend now has, then its event.
    const QString name = QStringLiteral("Bench Patient %1").arg(round);
    json booking = {{"patientName", name.toStdString()},
                    {"phoneNumber", "0300-1"},
                    {"email", "b@x.pk"},
                    {"type", "Scaling"},
                    {"date", "2026-12-20"},
                    {"time", "11:00"},
                    {"status", "Scheduled"},
                    {"doctorName", "Auto"}};
    {
      int done = 0;
      postOne(api, booking, &done);
      waitFor([&done] { return done == 1; });
    }
    Changes appointmentStates(appointments);
    Changes summaryStates(state::read(dashboardProvider));
    Changes patientStates(state::read(patientProvider));
    TransactionsSection* recent = layout->recentAppointments();
    eventClock.invalidate();
    backend.emitEvent("new_appointment",
                      json::array({{{"id", "bench-" + std::to_string(round)}, {"patientName", name.toStdString()}}}));
    waitFor([&eventClock] { return eventClock.isValid(); });
    const QElapsedTimer& timer = eventClock;
    // Loading, list, doctors and availability; the summary; patients loading and list.
    waitFor([&] {
      return appointmentStates.count >= 4 && summaryStates.count >= 1 && patientStates.count >= 2 &&
             !recent->items().empty() && recent->items()[0]->patientName() == name;
    });
    states.push_back(timer.nsecsElapsed() / 1e6);
    waitForPaint(marker);
    live.push_back(timer.nsecsElapsed() / 1e6);
    QElapsedTimer wholeTimer;
    wholeTimer.start();
    frame.repaint();
    whole.push_back(wholeTimer.nsecsElapsed() / 1e6);
  }
  clearToasts(frame);

  const bool cardsKept = layout == screen->layoutShown() && layout->cards() == cardsBefore;
  const std::vector<RecentAppointmentItem*> rowsAfter = layout->recentAppointments()->items();
  bool rowsKept = rowsAfter.size() >= rowsBefore.size();
  for (size_t i = 0; rowsKept && i < rowsBefore.size(); ++i) rowsKept = rowsAfter[i] == rowsBefore[i];

  const double bareMs = median(bare);
  const double liveMs = median(live);
  std::printf("dashboard live event (%d rounds, medians)\n", rounds);
  std::printf("  bare fetches of the five holders: %8.2f ms\n", bareMs);
  std::printf("  event to the holders' new states: %8.2f ms\n", median(states));
  std::printf("  event to repainted dashboard:     %8.2f ms\n", liveMs);
  std::printf("  ratio: %.2f (target at most 1.50)\n", bench::ratio(liveMs, bareMs));
  std::printf("  a whole-window repaint, for scale:%8.2f ms\n", median(whole));
  std::printf("  cards kept: %s, recent rows kept: %s\n", cardsKept ? "yes" : "no", rowsKept ? "yes" : "no");
  frame.close();
  state::Container::setCurrent(nullptr);
  return 0;
}
