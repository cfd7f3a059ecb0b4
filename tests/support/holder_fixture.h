// What the holder tests share: a fresh container per case, the requests the
// fake backend saw, the debug lines and toasts raised while a case runs.
#pragma once

#include <optional>
#include <vector>

#include <QHostAddress>
#include <QSignalSpy>
#include <QStringList>
#include <QTcpServer>
#include <QTest>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/services/toast_hub.h"
#include "fake_backend.h"
#include "request_barrier.h"
#include "state/state_container.h"

namespace holder_fixture {

using json = nlohmann::ordered_json;

// An address where nothing listens: a port the system handed out and took back.
inline QString closedServerUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return u"http://127.0.0.1:"_qs + QString::number(port);
}

// "METHOD /api/path" of every REST request, in arrival order.
inline QStringList sent(FakeBackend& backend) {
  QStringList lines;
  for (const auto& request : backend.requests()) lines.append(request.method + u' ' + request.path);
  return lines;
}

// The bodies of the requests to one method and path, parsed.
inline QList<json> bodiesOf(FakeBackend& backend, const QString& method, const QString& path) {
  QList<json> bodies;
  for (const auto& request : backend.requests()) {
    if (request.method == method && request.path == path) {
      bodies.append(request.body.isEmpty() ? json() : json::parse(request.body.toStdString()));
    }
  }
  return bodies;
}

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

// The ids of a holder's records, in order.
template <class Record>
QStringList idsOf(const std::vector<Record>& records) {
  QStringList ids;
  for (const Record& record : records) ids.append(record.id());
  return ids;
}

// The current container for one case, as main sets it up; holders made in it
// die with it.
class ContainerScope {
 public:
  ContainerScope() { state::Container::setCurrent(&_container); }
  ~ContainerScope() { state::Container::setCurrent(nullptr); }
  ContainerScope(const ContainerScope&) = delete;
  ContainerScope& operator=(const ContainerScope&) = delete;
  state::Container& container() { return _container; }

 private:
  state::Container _container;
};

// Debug lines written while it lives (still passed on to the test's output).
class LogCapture {
 public:
  LogCapture() {
    s_active = this;
    s_previous = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(s_previous);
    s_active = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const QStringList& lines() const { return _lines; }
  QStringList startingWith(const QString& prefix) const {
    QStringList matching;
    for (const QString& line : _lines) {
      if (line.startsWith(prefix)) matching.append(line);
    }
    return matching;
  }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg && s_active) s_active->_lines.append(message);
    if (s_previous) s_previous(type, context, message);
  }
  inline static LogCapture* s_active = nullptr;
  inline static QtMessageHandler s_previous = nullptr;
  QStringList _lines;
};

// Toasts raised while it lives, as "success: Title (3000 ms)".
class ToastRecorder {
 public:
  ToastRecorder() {
    _connection = QObject::connect(&ToastHub::instance(), &ToastHub::raised, [this](const ToastNotice& t) {
      const char* kind = t.kind == ToastKind::Success ? "success" : t.kind == ToastKind::Error ? "error" : "info";
      QString line = QStringLiteral("%1: %2 (%3 ms)").arg(QLatin1String(kind), t.title).arg(t.autoCloseMs);
      if (t.description) line += QStringLiteral(" - ") + *t.description;
      _toasts.append(line);
    });
  }
  ~ToastRecorder() { QObject::disconnect(_connection); }
  ToastRecorder(const ToastRecorder&) = delete;
  ToastRecorder& operator=(const ToastRecorder&) = delete;

  const QStringList& toasts() const { return _toasts; }

 private:
  QMetaObject::Connection _connection;
  QStringList _toasts;
};

// The holder tests that run without a stored token: one fake backend for the
// whole run, its recordings dropped before each case, a fresh container per
// case that dies after it.
class HolderTest : public QObject {
  Q_OBJECT

 protected:
  FakeBackend _backend;
  std::optional<ContainerScope> _scope;

  // A new container; without a connection the holders made in it talk to a
  // port where nothing listens.
  void freshScope(bool connected = true) {
    if (!connected) setServerUrlForTesting(closedServerUrl());
    _scope.emplace();
  }

  // A fresh holder whose first fetch has ended.
  template <class N>
  N& freshLoaded(const state::Provider<N>& provider, bool connected = true) {
    freshScope(connected);
    N& holder = state::read(provider);
    [&] { QTRY_VERIFY(!holder.state().isLoading); }();
    return holder;
  }

 private slots:
  void initTestCase() { QVERIFY(_backend.start()); }

  void init() {
    setServerUrlForTesting(_backend.serverUrl());
    _backend.reset();
  }

  void cleanup() { _scope.reset(); }
  void cleanupTestCase() { setServerUrlForTesting({}); }
};

// One fake backend for the whole run, its recordings dropped and a fresh
// container made before each case. init and cleanup stay callable so a case
// looping over several holders can start each one afresh.
class HolderTestCase : public QObject {
  Q_OBJECT

 protected:
  FakeBackend _backend;
  std::optional<ContainerScope> _scope;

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

}  // namespace holder_fixture

// Waits until a holder has replaced its state `n` times since `spy` was made.
#define WAIT_FOR_CHANGES(spy, n) QTRY_VERIFY_WITH_TIMEOUT((spy).count() >= (n), 10000)
