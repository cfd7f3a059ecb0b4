// The application left signed in under live traffic, as a clinic leaves it:
// the bundle's application library in the engine and a window (as the host
// program starts it), pointed at the fake backend, signed in with the
// backend's account, while the backend sends a live event every 200 ms (five
// a second), the eight kinds in turn. The driver (this program) starts the
// fake backend and the application (this program again, with --subject),
// emits the events for the given time, samples the application's resident
// memory, and at the end asks it what it received. It says whether the
// application crashed, how its memory grew against the booking notices the
// notification service keeps (the one list that only grows), and whether any
// event was lost: each one received by the application, one notice per
// booking, and at least the fetches each event asks for seen by the backend.
// All traffic stays on 127.0.0.1; the run is bounded by its event count and
// stops by itself.
//
//   tools/bench.sh bench_live_soak [minutes, default 20]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/services/notification_service.h"
#include "engine_embedding.h"
#include "fake_backend.h"
#include "native_plugins.h"
#include "realtime/socket_io_client.h"
#include "state/state_container.h"
#include "test_paths.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int kEventIntervalMs = 200;
constexpr double kDefaultMinutes = 20;
constexpr int kSampleMs = 10000;
// The fake backend's account (tests/backend/clinic.js).
constexpr char kEmail[] = "hina.qureshi@toravin.example";
constexpr char kPassword[] = "clinic-pass-901";

// The live sync's events in its order, with the REST paths each one asks for.
struct Kind {
  const char* event;
  std::vector<const char*> fetches;
};
const std::vector<Kind> kKinds = {
    {"appointment_updated", {"/api/appointments", "/api/doctors", "/api/availability", "/api/dashboard/summary"}},
    {"new_appointment",
     {"/api/appointments", "/api/doctors", "/api/availability", "/api/dashboard/summary", "/api/patients"}},
    {"patient_updated", {"/api/patients"}},
    {"doctor_updated", {"/api/doctors", "/api/doctors"}},
    {"treatment_updated", {"/api/treatments"}},
    {"billing_updated", {"/api/billing"}},
    {"dashboard_updated", {"/api/dashboard/summary"}},
    {"notification_updated", {"/api/notifications"}},
};

// ---- the application (--subject) ----

// Its own debug lines are counted, not printed (the live sync writes one per
// event); warnings and worse go to standard error, the first hundred of them.
int gDebugLines = 0;
int gErrorLines = 0;
int gWarnings = 0;
std::map<std::string, int> gErrorKinds;  // by their first words

void countMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) {
    ++gDebugLines;
    if (message.startsWith(u"Error")) {
      ++gErrorLines;
      ++gErrorKinds[message.left(32).toStdString()];
    }
    return;
  }
  if (++gWarnings <= 100) std::fprintf(stderr, "subject: %s\n", qPrintable(message));
}

class Subject : public QObject {
 public:
  void start() {
    // The application's entry has run once the container exists and the
    // stored session has been read.
    QTimer::singleShot(100, this, [this] {
      state::Container* container = state::Container::current();
      if (!container || container->read(authProvider).state().isInitializing) return start();
      realtime::SocketIoClient* socket = realtime::SocketIoClient::obtain(ApiConstants::serverUrl());
      for (const Kind& kind : kKinds) {
        const std::string event = kind.event;
        socket->on(QString::fromLatin1(kind.event), [this, event](const json&) { ++received_[event]; });
      }
      signIn();
    });
    input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, [this] { readCommands(); });
  }

 private:
  QCoro::Task<> signIn() {
    const bool ok =
        co_await state::read(authProvider).login(QString::fromLatin1(kEmail), QString::fromLatin1(kPassword));
    say(ok ? "signed-in" : "sign-in-failed");
  }

  void readCommands() {
    char buffer[256];
    const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (read <= 0) {
      input_->setEnabled(false);
      return;
    }
    pending_.append(buffer, size_t(read));
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      const std::string command = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (command == "report") report();
      // The run is over: the process ends here, without the teardown, which is not what is measured.
      if (command == "quit") {
        std::fflush(stdout);
        ::_exit(0);
      }
    }
  }

  void report() {
    json events = json::object();
    for (const Kind& kind : kKinds) events[kind.event] = received_[kind.event];
    const json figures = {
        {"events", events},
        {"notices", NotificationService::instance().notifications().size()},
        {"unread", NotificationService::instance().unreadCount()},
        {"signedIn", state::read(authProvider).state().isLoggedIn},
        {"debugLines", gDebugLines},
        {"errorLines", gErrorLines},
        {"errorKinds", gErrorKinds},
        {"warnings", gWarnings},
    };
    say("report " + figures.dump());
  }

  static void say(const std::string& line) {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  }

  QSocketNotifier* input_ = nullptr;
  std::string pending_;
  std::map<std::string, int> received_;
};

void showWindow(void* window) { EngineHostWindowShow(*static_cast<uintptr_t*>(window)); }

// As the host program starts the bundle, with the backend address pointed at the fake backend.
int runSubject(const QString& serverUrl) {
  qInstallMessageHandler(countMessages);
  setServerUrlForTesting(serverUrl);
  const QByteArray data = QByteArray(test_paths::bundleDir()) + "/data";
  const QByteArray assets = data + "/assets";
  const QByteArray icu = data + "/icudtl.dat";
  const QByteArray library = data + "/app.so";
  EngineProject project{};
  project.assets_path = assets.constData();
  project.icu_data_path = icu.constData();
  project.app_library_path = library.constData();
  project.entrypoint = "";
  constexpr int kWidth = 1280;
  constexpr int kHeight = 720;
  EngineRef engine = EngineCreate(&project);
  uintptr_t window = engine ? EngineHostWindowCreate("toravin_admin", 10, 10, kWidth, kHeight) : 0;
  EngineViewControllerRef controller = engine ? EngineViewControllerCreate(kWidth, kHeight, engine) : nullptr;
  if (!controller) {
    std::fputs("subject: the engine did not start\n", stderr);
    return 1;
  }
  engine = EngineViewControllerGetEngine(controller);
  AudioPlayerPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, AUDIO_PLAYER_PLUGIN_NAME));
  FileSelectorPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, FILE_SELECTOR_PLUGIN_NAME));
  SecureStoragePluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, SECURE_STORAGE_PLUGIN_NAME));
  UrlLauncherPluginRegisterWithRegistrar(EngineGetPluginRegistrar(engine, URL_LAUNCHER_PLUGIN_NAME));
  EngineHostWindowEmbed(window, EngineViewControllerGetView(controller));
  EngineSetNextFrameCallback(engine, showWindow, &window);
  EngineViewControllerForceRedraw(controller);
  Subject subject;
  subject.start();
  const int code = EngineRunLoop();
  EngineViewControllerDestroy(controller);
  return code;
}

// ---- the driver ----

long residentKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// The next line of the application's output that begins with `prefix`.
std::optional<QByteArray> lineFrom(QProcess& subject, const QByteArray& prefix, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    while (subject.canReadLine()) {
      const QByteArray line = subject.readLine().trimmed();
      if (line.startsWith(prefix)) return line;
    }
    if (subject.state() == QProcess::NotRunning) return std::nullopt;
    subject.waitForReadyRead(200);
  }
  return std::nullopt;
}

struct Sample {
  double minutes;
  long rssKb;
  int bookings;
};

int runDriver(double minutes) {
  const int total = std::max(1, int(minutes * 60 * 1000 / kEventIntervalMs));
  FakeBackend backend;
  if (!backend.start()) {
    std::fputs("the fake backend did not start\n", stderr);
    return 2;
  }
  QProcess subject;
  subject.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  subject.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--subject"), backend.serverUrl()});
  if (!subject.waitForStarted(15000)) {
    std::fputs("the application did not start\n", stderr);
    return 2;
  }
  const std::optional<QByteArray> signedIn = lineFrom(subject, "sign", 60000);
  if (signedIn != QByteArray("signed-in") || backend.clients() < 1) {
    std::fprintf(stderr, "the application did not sign in (%s, %d realtime clients)\n",
                 signedIn ? signedIn->constData() : "no answer", backend.clients());
    subject.kill();
    subject.waitForFinished(5000);
    return 2;
  }
  // The main layout's first fetches settle.
  QEventLoop settle;
  QTimer::singleShot(3000, &settle, &QEventLoop::quit);
  settle.exec();

  std::printf("%d events, one every %d ms (%.1f minutes), the eight kinds in turn\n", total, kEventIntervalMs,
              total * kEventIntervalMs / 60000.0);
  std::printf("%8s %10s %9s\n", "minutes", "RSS kB", "bookings");
  std::map<std::string, int> emitted;
  int sent = 0;
  int bookings = 0;
  int undelivered = 0;  // emitted while no realtime client was connected
  std::vector<Sample> samples;
  QElapsedTimer clock;
  clock.start();
  auto sample = [&] {
    samples.push_back({clock.elapsed() / 60000.0, residentKb(subject.processId()), bookings});
    const Sample& last = samples.back();
    std::printf("%8.1f %10ld %9d\n", last.minutes, last.rssKb, last.bookings);
    std::fflush(stdout);
  };
  sample();

  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(kEventIntervalMs);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (sent == total || subject.state() == QProcess::NotRunning) return loop.quit();
    const Kind& kind = kKinds[size_t(sent % int(kKinds.size()))];
    const QString id = QStringLiteral("soak-%1").arg(sent);
    json payload = {{"id", id.toStdString()}};
    if (std::string(kind.event) == "new_appointment") {
      payload["patientName"] = "Soak Patient " + std::to_string(sent);
      ++bookings;
    }
    if (backend.emitEvent(QString::fromLatin1(kind.event), json::array({payload})) < 1) ++undelivered;
    ++emitted[kind.event];
    ++sent;
  });
  QTimer sampler;
  sampler.setInterval(kSampleMs);
  QObject::connect(&sampler, &QTimer::timeout, &loop, sample);
  QObject::connect(&subject, &QProcess::finished, &loop, &QEventLoop::quit);
  tick.start();
  sampler.start();
  loop.exec();
  tick.stop();
  sampler.stop();

  bool crashed = subject.state() == QProcess::NotRunning;
  std::optional<json> report;
  if (!crashed) {
    // The last events' fetches land.
    QEventLoop quiet;
    QTimer::singleShot(8000, &quiet, &QEventLoop::quit);
    QObject::connect(&subject, &QProcess::finished, &quiet, &QEventLoop::quit);
    quiet.exec();
    sample();
    subject.write("report\n");
    if (const auto line = lineFrom(subject, "report ", 15000)) {
      report = json::parse(line->mid(7).toStdString(), nullptr, false);
    }
    subject.write("quit\n");
    if (!subject.waitForFinished(15000)) subject.kill();
    subject.waitForFinished(5000);
  }
  crashed = crashed || subject.exitStatus() != QProcess::NormalExit || subject.exitCode() != 0;

  // Requests the backend saw, against what the events ask for.
  std::map<std::string, int> expected;
  for (const Kind& kind : kKinds) {
    for (const char* path : kind.fetches) expected[path] += emitted[kind.event];
  }
  std::map<std::string, int> seen;
  for (const FakeBackend::Request& request : backend.requests()) {
    if (request.method == u"GET") seen[request.path.section(u'?', 0, 0).toStdString()] += 1;
  }

  std::printf("\napplication: %s (exit %s %d)\n", crashed ? "CRASHED" : "no crash",
              subject.exitStatus() == QProcess::NormalExit ? "code" : "by signal", subject.exitCode());
  bool lost = undelivered > 0;
  std::printf("events emitted %d, while no client was connected %d\n", sent, undelivered);
  if (report && report->is_object()) {
    std::printf("%-22s %8s %9s\n", "event", "emitted", "received");
    for (const Kind& kind : kKinds) {
      const int got = (*report)["events"].value(kind.event, -1);
      lost = lost || got != emitted[kind.event];
      std::printf("%-22s %8d %9d\n", kind.event, emitted[kind.event], got);
    }
    const int notices = (*report).value("notices", -1);
    lost = lost || notices != bookings;
    std::printf("booking notices %d of %d; debug lines %d, of them \"Error...\" %d; warnings %d; signed in %s\n",
                notices, bookings, (*report).value("debugLines", -1), (*report).value("errorLines", -1),
                (*report).value("warnings", -1), (*report).value("signedIn", false) ? "yes" : "no");
    for (const auto& [line, count] : (*report)["errorKinds"].items()) {
      std::printf("  %5d x \"%s...\"\n", count.get<int>(), line.c_str());
    }
  } else {
    lost = true;
    std::printf("no report from the application\n");
  }
  std::printf("%-24s %9s %9s\n", "fetch", "expected", "seen");
  for (const auto& [path, count] : expected) {
    lost = lost || seen[path] < count;
    std::printf("%-24s %9d %9d\n", path.c_str(), count, seen[path]);
  }
  // Memory from the first minute on (start-up's allocations settled) to the end.
  const auto warm = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.minutes >= 1.0; });
  if (warm != samples.end() && samples.back().rssKb > 0 && warm != samples.end() - 1) {
    const long growth = samples.back().rssKb - warm->rssKb;
    const int added = samples.back().bookings - warm->bookings;
    std::printf("RSS %ld kB at %.1f min, %ld kB at the end: %+ld kB over %d booking notices (%.2f kB each)\n",
                warm->rssKb, warm->minutes, samples.back().rssKb, growth, added,
                added > 0 ? double(growth) / added : 0.0);
  }
  std::printf("events lost: %s\n", lost ? "YES" : "none");
  return crashed || lost ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--subject") return runSubject(QString::fromLocal8Bit(argv[2]));
  QCoreApplication app(argc, argv);
  const double minutes = argc > 1 ? std::atof(argv[1]) : kDefaultMinutes;
  if (!(minutes > 0) || minutes > 24 * 60) {
    std::fputs("usage: bench_live_soak [minutes, more than 0, at most a day; default 20]\n", stderr);
    return 2;
  }
  return runDriver(minutes);
}
