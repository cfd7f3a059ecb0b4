#pragma once

// Shared by the realtime client's tests: what a client reported, and a
// client that is open at the start of a test and closed at its end.

#include <algorithm>
#include <memory>

#include <QElapsedTimer>
#include <QStringList>
#include <QWebSocket>

#include "realtime/socket_io_client.h"

// One monotonic clock for every stamp a test takes, the client's and its
// server's alike, so that any two of them compare.
inline qint64 testClockMs() {
  static const QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

struct ClientRecorder {
  struct Reconnection {
    int delayMs;  // as the client planned it
    qint64 atMs;  // testClockMs() when it was planned
  };

  QStringList log;      // "connect", "disconnect:<reason>", "error:<message>"
  QList<qint64> times;  // testClockMs() of each entry
  QList<Reconnection> reconnections;

  void add(const QString& entry) {
    log << entry;
    times << testClockMs();
  }
  int errors() const {
    return int(std::count_if(log.begin(), log.end(), [](const QString& e) { return e.startsWith("error:"); }));
  }
  QList<int> delays() const {
    QList<int> planned;
    for (const Reconnection& r : reconnections) planned << r.delayMs;
    return planned;
  }
};

// Handlers share the recorder, so it outlives the test that made it.
inline std::shared_ptr<ClientRecorder> record(realtime::SocketIoClient* client) {
  auto recorder = std::make_shared<ClientRecorder>();
  client->onConnect([recorder] { recorder->add(QStringLiteral("connect")); });
  client->onDisconnect([recorder](const QString& reason) { recorder->add("disconnect:" + reason); });
  client->onConnectError([recorder](const QString& message) { recorder->add("error:" + message); });
  QObject::connect(client, &realtime::SocketIoClient::reconnectScheduled, client, [recorder](int delayMs) {
    recorder->reconnections << ClientRecorder::Reconnection{delayMs, testClockMs()};
  });
  return recorder;
}

// Reconnection quick enough for a test to wait through several attempts.
inline realtime::SocketIoOptions quickReconnection(int delayMs, int delayMaxMs) {
  realtime::SocketIoOptions options;
  options.reconnectionDelayMs = delayMs;
  options.reconnectionDelayMaxMs = delayMaxMs;
  return options;
}

// The client for `url`, connecting. ClosesClient deletes each test's client,
// so a port that comes back in a later test gets a new one with that test's
// options; open() matters only when a test obtains its closed client again.
inline realtime::SocketIoClient* obtainOpen(const QString& url, const realtime::SocketIoOptions& options,
                                            const QString& nsp = QStringLiteral("/")) {
  realtime::SocketIoClient* client = realtime::SocketIoClient::obtain(url, nsp, options);
  client->open();
  return client;
}

// True once the client has let go of every transport and no reconnection
// waits for its delay: nothing is left that could bring it back by itself.
inline bool staysAway(const realtime::SocketIoClient* client) {
  return !client->isAwaitingReconnect() && !client->isConnected() &&
         client->findChildren<QWebSocket*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Ends the client with the test. Closing alone would leave it registered
// for its address with this test's options, and a later test whose server
// got the same port would be handed it, timing and all.
struct ClosesClient {
  realtime::SocketIoClient* client;
  ~ClosesClient() {
    client->close();
    delete client;
  }
};
