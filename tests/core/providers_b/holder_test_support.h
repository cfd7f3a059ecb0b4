// What the holder tests share: the fake backend, a fresh container per case
// and the requests it recorded.
#pragma once

#include <optional>

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "fake_backend.h"
#include "state/state_container.h"

using json = nlohmann::ordered_json;

// A container that is the current one for its life, as main sets it up.
class ScopedContainer {
 public:
  ScopedContainer() { state::Container::setCurrent(&container); }
  ~ScopedContainer() { state::Container::setCurrent(nullptr); }
  state::Container container;
};

// The backend's recorded requests with this method and raw path ("/api/...").
inline QList<FakeBackend::Request> requestsTo(FakeBackend& backend, const QString& method, const QString& path) {
  QList<FakeBackend::Request> matching;
  for (const auto& request : backend.requests()) {
    if (request.method == method && request.path == path) matching.append(request);
  }
  return matching;
}

// Runs the task to its end with the event loop turning.
template <class T>
T await(QCoro::Task<T> task) {
  return QCoro::waitFor(std::move(task));
}
inline void await(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

// Waits until `holder` has replaced its state `count` times since `spy` was made.
#define WAIT_FOR_CHANGES(spy, n) QTRY_VERIFY_WITH_TIMEOUT((spy).count() >= (n), 10000)

// One fake backend for the whole run, its recordings dropped and a fresh
// container made before each case. init and cleanup stay callable so a case
// looping over several holders can start each one afresh.
class HolderTestCase : public QObject {
  Q_OBJECT

 protected:
  FakeBackend _backend;
  std::optional<ScopedContainer> _scope;

 protected slots:
  void init() {
    setServerUrlForTesting(_backend.serverUrl());
    _backend.reset();
    _scope.emplace();
  }

  void cleanup() { _scope.reset(); }

 private slots:
  void initTestCase() { QVERIFY(_backend.start()); }
  void cleanupTestCase() { setServerUrlForTesting({}); }
};

// An address where nothing listens: every request fails without an answer.
inline QString deadServerUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}
