// Fetches generated lists of 10,000 and 100,000 bookings from a server on
// loopback (on its own thread) through ApiService and reads them into records,
// once in place on the interface thread and once on the answer worker, while a
// 1 ms probe timer on the interface thread notes the longest gap between its
// turns: the longest stall a window (and the realtime heartbeat) would see.
// For comparison, "whole, at the end" takes the answer the way the client did
// before: a plain manager's reply read in one piece once it has finished.
// "through the holder" is what the window lives with: the appointment holder
// fetches the list again while it already holds one as long, so its state is
// copied, replaced and the previous records freed.
//
// Then small answers, as the live sync asks for them: bursts of five GETs
// (one booking's fetches) answered with "[]", each burst awaited before the
// next. Per burst, the longest gap of the probe; per request, the interface
// thread's CPU time. The REST client is set against two bare ways of using
// Qt's manager: one made per request and deleted on this thread (its
// destructor waits for its network thread to end), and one kept for the run.
//
//   bench_api_stall [runs per case, default 3] [--small-only [bursts, default 200]]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/models/appointment_model.h"
#include "core/models/record_decoding.h"
#include "core/providers/appointment_provider.h"
#include "core/services/answer_worker.h"
#include "core/services/api_service.h"
#include "state/state_container.h"

namespace {

// The booking shape of bench/records.
QByteArray bookings(int count) {
  QByteArray out = "[";
  out.reserve(qsizetype(count) * 600);
  char buffer[1024];
  for (int i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof buffer,
                  R"(%s{"_id":"65f1c2a9e4b0a1b2c%06d","name":"Patient %d","phone":"0300%07d",)"
                  R"("email":"p%d@mail.example","type":"Consultation","date":"2026-%02d-%02d",)"
                  R"("time":"%02d:%02d","status":"Scheduled","doctorName":"Dr. Sana",)"
                  R"("doctorId":"65f1c2a9e4b0a1b2c%06d","notes":"Cold pain",)"
                  R"("toothNumber":"%d","affectedArea":"Lower Left","painLocation":"Molar",)"
                  R"("painSeverity":"%d","attachedImage":"img/%05d.jpg",)"
                  R"("startTime":"2026-%02d-%02dT%02d:%02d:00.000Z","createdAt":"2026-01-02T09:12:44.123Z"})",
                  i == 0 ? "" : ",", i, i, 1000000 + i, i, 1 + i % 12, 1 + i % 28, 9 + i % 8, i % 60, i % 7, 1 + i % 32,
                  i % 10, i, 1 + i % 12, 1 + i % 28, 9 + i % 8, i % 60);
    out += buffer;
  }
  return out + "]";
}

// Answers every request with the same body; lives on its own thread so its
// writing never shows in the interface thread's figures.
class ListServer : public QTcpServer {
 public:
  explicit ListServer(QByteArray body)
      : answer_("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: ") {
    answer_ += QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    empty_ = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n[]";
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray head = socket->readAll();
          if (!head.contains("\r\n\r\n")) return;
          // The holder also asks for doctors and blocks: those answer an empty list.
          socket->write(head.contains(" /api/appointments ") ? answer_ : empty_);
          socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

 private:
  QByteArray answer_;
  QByteArray empty_;
};

enum class Reading { WholeAtTheEnd, ReceiveOnly, InPlace, OnTheWorker, ThroughTheHolder };

const char* nameOf(Reading reading) {
  switch (reading) {
    case Reading::WholeAtTheEnd: return "whole, at the end";
    case Reading::ReceiveOnly: return "receive only";
    case Reading::InPlace: return "read in place";
    case Reading::OnTheWorker: return "read on the worker";
    case Reading::ThroughTheHolder: return "through the holder";
  }
  return "";
}

struct Figures {
  qint64 totalMs = 0;
  qint64 longestStallMs = 0;
  size_t records = 0;
};

QCoro::Task<size_t> fetch(ApiService& api, Reading reading, AppointmentNotifier* holder) {
  if (reading == Reading::ThroughTheHolder) {
    co_await holder->fetchAppointments();
    co_return holder->state().appointments.size();
  }
  if (reading == Reading::WholeAtTheEnd) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(api.baseUrl() + QStringLiteral("/appointments"))));
    co_await qCoro(reply).waitForFinished();
    const QByteArray body = reply->readAll();
    co_return size_t(body.size() > 0);
  }
  const ApiResponse response = co_await api.get(QStringLiteral("/appointments"));
  if (reading == Reading::ReceiveOnly) co_return size_t(response.body.size() > 0);
  if (reading == Reading::InPlace) {
    co_return decodeList<Appointment>(std::string_view(response.body.constData(), size_t(response.body.size()))).size();
  }
  co_return (co_await answer_worker::decodeList<Appointment>(response.body)).size();
}

Figures measure(Reading reading, AppointmentNotifier* holder) {
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  ApiService api(ApiOptions{.timeoutMs = 120000});
  clock.start();
  probe.start();
  const size_t records = QCoro::waitFor(fetch(api, reading, holder));
  const qint64 total = clock.elapsed();
  probe.stop();
  longest = std::max(longest, clock.nsecsElapsed() - last);
  return {total, longest / 1000000, records};
}

enum class Small { Client, ManagerPerRequest, KeptManager };

const char* nameOf(Small way) {
  switch (way) {
    case Small::Client: return "REST client";
    case Small::ManagerPerRequest: return "manager per request";
    case Small::KeptManager: return "one kept manager";
  }
  return "";
}

qint64 threadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int threadCount() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("Threads:")) return line.mid(8).trimmed().toInt();
  }
  return -1;
}

QCoro::Task<> smallOne(Small way, ApiService& api, QNetworkAccessManager& kept, int* done) {
  const QString path = QStringLiteral("/doctors");
  if (way == Small::Client) {
    const ApiResponse response = co_await api.get(path);
    (void)response;
  } else {
    const bool own = way == Small::ManagerPerRequest;
    QNetworkAccessManager* manager = own ? new QNetworkAccessManager() : &kept;
    QNetworkRequest request(QUrl(api.baseUrl() + path));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = manager->get(request);
    co_await qCoro(reply).waitForFinished();
    (void)reply->readAll();
    reply->deleteLater();
    if (own) manager->deleteLater();
  }
  ++*done;
}

struct SmallFigures {
  std::vector<double> burstStallsMs;
  double cpuUsPerRequest = 0;
  int threadsAfter = 0;
};

SmallFigures measureSmall(Small way, int bursts) {
  constexpr int kBurst = 5;
  ApiService api;
  QNetworkAccessManager kept;
  SmallFigures figures;
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, &probe, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  clock.start();
  probe.start();
  qint64 cpu = 0;
  for (int burst = 0; burst < bursts; ++burst) {
    int done = 0;
    // Settled first: the previous burst's deletions are not counted into this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    last = clock.nsecsElapsed();
    longest = 0;
    const qint64 cpuStart = threadCpuNs();
    for (int i = 0; i < kBurst; ++i) smallOne(way, api, kept, &done);
    while (done < kBurst) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // What the requests leave behind runs on the next turns: counted too.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cpu += threadCpuNs() - cpuStart;
    longest = std::max(longest, clock.nsecsElapsed() - last);
    figures.burstStallsMs.push_back(double(longest) / 1e6);
  }
  probe.stop();
  figures.cpuUsPerRequest = double(cpu) / 1000.0 / (bursts * kBurst);
  figures.threadsAfter = threadCount();
  return figures;
}

// `body` served on a thread of its own, the backend's address while it lives.
class ServedList {
 public:
  explicit ServedList(const QByteArray& body) : server_(new ListServer(body)) {
    server_->moveToThread(&thread_);
    thread_.start();
    quint16 port = 0;
    QMetaObject::invokeMethod(
        server_,
        [this, &port] {
          server_->listen(QHostAddress::LocalHost);
          port = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
    setServerUrlForTesting("http://127.0.0.1:" + QString::number(port));
  }
  ~ServedList() {
    QMetaObject::invokeMethod(
        server_, [server = server_] { server->deleteLater(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
  }

 private:
  QThread thread_;
  ListServer* server_;
};

void runSmall(int runs, int bursts) {
  const ServedList served("[]");
  std::printf("\n%d bursts of 5 small GETs per run, %d runs per way\n", bursts, runs);
  std::printf("%-22s %30s %28s %8s\n", "way", "burst stall ms min/med/max", "CPU us per request min/med/max",
              "threads");
  for (const Small way : {Small::Client, Small::ManagerPerRequest, Small::KeptManager}) {
    std::vector<double> stalls;
    std::vector<double> cpu;
    int threads = 0;
    for (int run = 0; run < runs; ++run) {
      const SmallFigures figures = measureSmall(way, bursts);
      stalls.insert(stalls.end(), figures.burstStallsMs.begin(), figures.burstStallsMs.end());
      cpu.push_back(figures.cpuUsPerRequest);
      threads = figures.threadsAfter;
    }
    std::sort(stalls.begin(), stalls.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-22s %10.2f %8.2f %10.2f %12.1f %7.1f %7.1f %8d\n", nameOf(way), stalls.front(),
                stalls[stalls.size() / 2], stalls.back(), cpu.front(), cpu[cpu.size() / 2], cpu.back(), threads);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Without an engine the token is not found (a debug line per request): not printed, as it would be timed.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  if (argc > 2 && std::strcmp(argv[2], "--small-only") == 0) {
    runSmall(runs, argc > 3 ? std::max(1, atoi(argv[3])) : 200);
    return 0;
  }
  std::printf("%-8s %-20s %10s %12s %18s\n", "bookings", "reading", "MB", "total ms", "longest stall ms");
  for (const int count : {10000, 100000}) {
    const QByteArray body = bookings(count);
    const ServedList served(body);

    // A holder that already holds the list, as after the first fetch of a session.
    state::Container container;
    state::Container::setCurrent(&container);
    AppointmentNotifier& holder = container.read(appointmentProvider);
    QCoro::waitFor(holder.fetchAppointments());
    for (const Reading reading : {Reading::WholeAtTheEnd, Reading::ReceiveOnly, Reading::InPlace, Reading::OnTheWorker,
                                  Reading::ThroughTheHolder}) {
      std::vector<qint64> stalls;
      Figures figures;
      for (int run = 0; run < runs; ++run) {
        figures = measure(reading, &holder);
        stalls.push_back(figures.longestStallMs);
      }
      std::sort(stalls.begin(), stalls.end());
      std::printf("%-8d %-20s %10.1f %12lld %8lld (worst %lld)\n", count, nameOf(reading),
                  double(body.size()) / (1024 * 1024), static_cast<long long>(figures.totalMs),
                  static_cast<long long>(stalls[stalls.size() / 2]), static_cast<long long>(stalls.back()));
    }
    state::Container::setCurrent(nullptr);
  }
  runSmall(runs, 200);
  return 0;
}
