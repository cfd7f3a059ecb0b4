#pragma once

// Shared by the realtime client's tests: what a client reported, and a
// client that is open at the start of a test and closed at its end.

#include <algorithm>
#include <memory>

#include <QElapsedTimer>
#include <QStringList>
#include <QWebSocket>

#include "realtime/socket_io_client.h"

struct ClientRecorder {
  QStringList log;  // "connect", "disconnect:<reason>", "error:<message>"
  QElapsedTimer clock;
  qint64 lastAt = 0;     // ms on `clock` of the latest entry
  QList<qint64> times;   // ms on `clock` of each entry

  void add(const QString& entry) {
    log << entry;
    lastAt = clock.elapsed();
    times << lastAt;
  }
  int errors() const {
    return int(std::count_if(log.begin(), log.end(), [](const QString& e) { return e.startsWith("error:"); }));
  }
};

// Handlers share the recorder, so it outlives the test that made it.
inline std::shared_ptr<ClientRecorder> record(realtime::SocketIoClient* client) {
  auto recorder = std::make_shared<ClientRecorder>();
  recorder->clock.start();
  client->onConnect([recorder] { recorder->add(QStringLiteral("connect")); });
  client->onDisconnect([recorder](const QString& reason) { recorder->add("disconnect:" + reason); });
  client->onConnectError([recorder](const QString& message) { recorder->add("error:" + message); });
  return recorder;
}

// Reconnection quick enough for a test to wait through several attempts.
inline realtime::SocketIoOptions quickReconnection(int delayMs, int delayMaxMs) {
  realtime::SocketIoOptions options;
  options.reconnectionDelayMs = delayMs;
  options.reconnectionDelayMaxMs = delayMaxMs;
  return options;
}

// A port can come back in a later test, and with it a client closed there:
// open() starts that one again (and is a no-op on a new one).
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

// Closes the client at the end of a test so that it stops reconnecting.
struct ClosesClient {
  realtime::SocketIoClient* client;
  ~ClosesClient() { client->close(); }
};
