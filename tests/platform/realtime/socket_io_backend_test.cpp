// The client against the fake backend: a real Socket.IO server on 127.0.0.1.

#include <memory>

#include <QtTest>

#include "client_recorder.h"
#include "fake_backend.h"
#include "realtime/socket_io_client.h"

using realtime::SocketIoClient;
using realtime::SocketIoOptions;

namespace {

SocketIoOptions fastOptions() { return quickReconnection(200, 600); }

}  // namespace

class SocketIoBackendTest : public QObject {
  Q_OBJECT

 private slots:
  // First: it relies on the test CA not being trusted yet.
  void certificateIsCheckedAgainstTheDefaultConfiguration();
  void receivesEmittedEvents_data();
  void receivesEmittedEvents();
  void reconnectsWithinTheBackOff_data();
  void reconnectsWithinTheBackOff();
  void serverDisconnectIsNotRetried();
  void deletedClientReportsNothing();
  void refusalIsReportedOnce();
};

void SocketIoBackendTest::certificateIsCheckedAgainstTheDefaultConfiguration() {
  FakeBackend backend({.tls = true});
  QVERIFY(backend.start());
  SocketIoClient* client = obtainOpen(backend.serverUrl(), fastOptions());
  ClosesClient closer{client};
  auto events = record(client);

  QTRY_VERIFY(events->errors() >= 2);  // refused, and tried again
  QVERIFY(!events->log.contains("connect"));
  QCOMPARE(backend.connectionsEver(), 0);

  // Trusted from now on: the next attempt gets through.
  FakeBackend::trustTestCa();
  QTRY_VERIFY_WITH_TIMEOUT(client->isConnected(), 5000);
  QCOMPARE(backend.connectionsEver(), 1);
}

void SocketIoBackendTest::receivesEmittedEvents_data() {
  QTest::addColumn<bool>("tls");
  QTest::newRow("http") << false;
  QTest::newRow("https") << true;
}

void SocketIoBackendTest::receivesEmittedEvents() {
  QFETCH(bool, tls);
  FakeBackend::trustTestCa();
  // Short pings, with a time-out a loaded machine meets.
  FakeBackend backend({.tls = tls, .pingIntervalMs = 300, .pingTimeoutMs = 5000});
  QVERIFY(backend.start());
  SocketIoClient* client = obtainOpen(backend.serverUrl(), fastOptions());
  ClosesClient closer{client};
  auto events = record(client);
  auto received = std::make_shared<QList<nlohmann::ordered_json>>();
  client->on("new_appointment", [received](const nlohmann::ordered_json& args) { *received << args; });

  QTRY_COMPARE(events->log, QStringList{"connect"});
  QVERIFY(!client->id().isEmpty());
  // Several of the server's pings answered, and the server keeps us.
  const int pongsBefore = backend.pongs();
  QTRY_VERIFY_WITH_TIMEOUT(backend.pongs() >= pongsBefore + 3, 20000);
  QCOMPARE(events->log, QStringList{"connect"});
  QCOMPARE(backend.clients(), 1);
  QCOMPARE(backend.connectionsEver(), 1);

  const nlohmann::ordered_json args =
      nlohmann::ordered_json::array({{{"id", "ap-9"}, {"patientName", "Oak"}, {"toothNumber", 14}}, "second"});
  QCOMPARE(backend.emitEvent("new_appointment", args), 1);
  QTRY_COMPARE(received->size(), 1);
  QCOMPARE(received->first(), args);
}

void SocketIoBackendTest::reconnectsWithinTheBackOff_data() {
  QTest::addColumn<bool>("restart");
  QTest::newRow("server killed and restarted") << true;
  QTest::newRow("transport cut by the server") << false;
}

void SocketIoBackendTest::reconnectsWithinTheBackOff() {
  QFETCH(bool, restart);
  FakeBackend backend;
  QVERIFY(backend.start());
  const SocketIoOptions options = fastOptions();
  SocketIoClient* client = obtainOpen(backend.serverUrl(), options);
  ClosesClient closer{client};
  auto events = record(client);
  auto received = std::make_shared<int>(0);
  client->on("appointment_updated", [received](const nlohmann::ordered_json&) { ++*received; });
  QTRY_VERIFY(client->isConnected());

  if (restart) {
    backend.stop();
  } else {
    backend.disconnectAll("transport");
  }
  // Failed attempts may follow while the server is down.
  QTRY_VERIFY(events->log.size() >= 2);
  QCOMPARE(events->log.at(1), QStringLiteral("disconnect:transport close"));
  if (restart) QVERIFY(backend.restart());

  QTRY_VERIFY_WITH_TIMEOUT(client->isConnected(), 15000);
  const qint64 connectedAt = events->times.last();
  // Every planned delay within the policy: no shorter than the shortest
  // first delay, no longer than the maximum, however long the server was
  // away; and the attempt that connected waited its whole delay.
  const QList<int> delays = events->delays();
  QVERIFY(!delays.isEmpty());
  for (const int delay : delays) {
    QVERIFY2(delay >= options.reconnectionDelayMs / 2 && delay <= options.reconnectionDelayMaxMs,
             qPrintable(QString::number(delay)));
  }
  const ClientRecorder::Reconnection& last = events->reconnections.last();
  QVERIFY2(connectedAt - last.atMs >= last.delayMs,
           qPrintable(QStringLiteral("connected %1 ms after a %2 ms delay was planned")
                          .arg(connectedAt - last.atMs)
                          .arg(last.delayMs)));
  QCOMPARE(backend.clients(), 1);

  QCOMPARE(backend.emitEvent("appointment_updated"), 1);
  QTRY_COMPARE(*received, 1);
}

// The application deletes its clients after everything that registered a
// handler; a connected client must call none of them on its way out.
void SocketIoBackendTest::deletedClientReportsNothing() {
  FakeBackend backend;
  QVERIFY(backend.start());
  QPointer<SocketIoClient> client = obtainOpen(backend.serverUrl(), fastOptions());
  auto events = record(client);
  QTRY_VERIFY(client->isConnected());
  QTest::failOnWarning(QRegularExpression("."));
  delete client.data();
  QCOMPARE(events->log, QStringList{"connect"});
}

void SocketIoBackendTest::serverDisconnectIsNotRetried() {
  FakeBackend backend;
  QVERIFY(backend.start());
  SocketIoClient* client = obtainOpen(backend.serverUrl(), fastOptions());
  ClosesClient closer{client};
  auto events = record(client);
  QTRY_VERIFY(client->isConnected());

  backend.disconnectAll("server");
  QTRY_COMPARE(events->log, (QStringList{"connect", "disconnect:io server disconnect"}));
  QTRY_VERIFY_WITH_TIMEOUT(staysAway(client), 10000);
  QCOMPARE(events->log.size(), 2);
  QCOMPARE(backend.clients(), 0);
  QCOMPARE(backend.connectionsEver(), 1);
}

void SocketIoBackendTest::refusalIsReportedOnce() {
  FakeBackend backend;
  QVERIFY(backend.start());
  backend.setRefuse(true);
  SocketIoClient* client = obtainOpen(backend.serverUrl(), fastOptions());
  ClosesClient closer{client};
  auto errors = std::make_shared<QStringList>();
  client->onConnectError([errors](const QString& message) { *errors << message; });

  QTRY_COMPARE(errors->size(), 1);
  QVERIFY(!errors->first().isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(staysAway(client), 10000);
  QCOMPARE(errors->size(), 1);
  QVERIFY(!client->isConnected());
}

QTEST_MAIN(SocketIoBackendTest)
#include "socket_io_backend_test.moc"
