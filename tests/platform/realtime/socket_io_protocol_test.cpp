// The client against a WebSocket server written here, so that every frame the
// client sees is chosen by the test.

#include <memory>
#include <vector>

#include <QHostInfo>
#include <QPointer>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>

#include "client_recorder.h"
#include "realtime/socket_io_client.h"

using realtime::SocketIoClient;
using realtime::SocketIoOptions;

namespace {

struct ServerConnection {
  QPointer<QWebSocket> socket;
  QUrl requestUrl;
  QStringList received;
  qint64 arrivedMs = 0;  // testClockMs() when the server took it in
  bool closed = false;
  int closeCode = -1;
};

class ScriptedServer : public QObject {
 public:
  enum class Answer { Accept, Refuse, Ignore };

  // Long enough that the server need not ping, unless a test shortens them.
  int pingIntervalMs = 10000;
  int pingTimeoutMs = 10000;
  int maxPayload = 100;
  bool sendOpen = true;
  Answer answer = Answer::Accept;
  // This many connections are closed by the server as soon as they arrive.
  int closeOnArrival = 0;

  ScriptedServer() : server_(QStringLiteral("scripted"), QWebSocketServer::NonSecureMode) {
    QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] {
      while (QWebSocket* socket = server_.nextPendingConnection()) accept(socket);
    });
  }

  QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  qsizetype count() const { return connections_.size(); }
  ServerConnection& at(qsizetype i) { return *connections_.at(i); }
  ServerConnection& last() { return *connections_.back(); }

  void send(const QByteArray& frame) {  // "t..." text or "b..." binary
    if (frame.startsWith('b')) {
      last().socket->sendBinaryMessage(frame.mid(1));
    } else {
      last().socket->sendTextMessage(QString::fromUtf8(frame.mid(1)));
    }
  }

 private:
  void accept(QWebSocket* socket) {
    auto connection = std::make_unique<ServerConnection>();
    ServerConnection* c = connection.get();
    c->socket = socket;
    c->requestUrl = socket->requestUrl();
    c->arrivedMs = testClockMs();
    const int number = int(connections_.size()) + 1;
    connections_.push_back(std::move(connection));
    QObject::connect(socket, &QWebSocket::disconnected, this, [c, socket] {
      c->closed = true;
      c->closeCode = socket->closeCode();
    });
    if (number <= closeOnArrival) {
      socket->close();
      return;
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this, c, socket, number](const QString& m) {
      c->received << m;
      if (!m.startsWith(QLatin1String("40")) || answer == Answer::Ignore) return;
      const QString space = m.mid(2);  // "" or "/name,"
      socket->sendTextMessage(answer == Answer::Accept ? "40" + space + QStringLiteral(R"({"sid":"ns-%1"})").arg(number)
                                                       : "44" + space + R"({"message":"not allowed"})");
    });
    if (sendOpen) {
      socket->sendTextMessage(
          QStringLiteral(R"(0{"sid":"eio-%1","upgrades":[],"pingInterval":%2,"pingTimeout":%3,"maxPayload":%4})")
              .arg(number)
              .arg(pingIntervalMs)
              .arg(pingTimeoutMs)
              .arg(maxPayload));
    }
  }

  // Declared first so that they outlive the server's sockets.
  std::vector<std::unique_ptr<ServerConnection>> connections_;
  QWebSocketServer server_;
};

SocketIoOptions fastProtocolOptions() { return quickReconnection(50, 200); }

// Counts the objects given to the watched one as children (its sockets).
class ChildCounter : public QObject {
 public:
  int added = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) ++added;
    return false;
  }
};

}  // namespace

class SocketIoProtocolTest : public QObject {
  Q_OBJECT

 private slots:
  void connectsAndKeepsTheHeartbeatFromTheOpenPacket();
  void serverDisconnectIsNotRetried();
  void refusedNamespaceIsReportedOnce();
  void malformedFramesCloseCleanly_data();
  void malformedFramesCloseCleanly();
  void lostTransportReconnects_data();
  void lostTransportReconnects();
  void reconnectionBacksOffAndResetsAfterSuccess();
  void silentServerTimesOut();
  void eventsReachHandlersInRegistrationOrder();
  void sameAddressAndNamespaceShareOneConnection();
  void secureAddressIsResolvedBeforeItsSocket();
};

void SocketIoProtocolTest::connectsAndKeepsTheHeartbeatFromTheOpenPacket() {
  // Windows a loaded machine meets: a ping late by more than a second still
  // arrives within interval + timeout.
  ScriptedServer server;
  server.pingIntervalMs = 1500;
  server.pingTimeoutMs = 1500;
  const qint64 pingGapMs = 1700;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  auto events = record(client);
  // What the client says of itself as each change is told: the state is
  // gone again once the next change has come.
  auto states = std::make_shared<QStringList>();
  const auto note = [client, states] {
    *states << (client->isConnected() ? QStringLiteral("connected ") : QStringLiteral("lost ")) + client->id();
  };
  client->onConnect(note);
  client->onDisconnect([note](const QString&) { note(); });

  QTRY_COMPARE(events->log, QStringList{"connect"});
  QCOMPARE(server.count(), 1);
  QCOMPARE(server.last().requestUrl.path(), QStringLiteral("/socket.io/"));
  QCOMPARE(server.last().requestUrl.query(), QStringLiteral("EIO=4&transport=websocket"));
  QCOMPARE(server.last().received, QStringList{"40"});
  QCOMPARE(client->id(), QStringLiteral("ns-1"));
  QVERIFY(client->isConnected());

  // Pings further apart than either value alone, closer than both together.
  qint64 lastPing = server.last().arrivedMs;  // the open packet went out then
  for (int i = 0; i < 3; ++i) {
    QVERIFY(QTest::qWaitFor([&] { return testClockMs() - lastPing >= pingGapMs; }, 10000));
    QCOMPARE(events->log, QStringList{"connect"});
    server.send("t2");
    lastPing = testClockMs();
  }
  QTRY_COMPARE(server.last().received, (QStringList{"40", "3", "3", "3"}));
  QCOMPARE(events->log, QStringList{"connect"});

  // Then silence: lost after interval + timeout, and connected again. The
  // new connection hears no pings either and is lost in turn, so the log
  // may have grown past these three entries by the time it is read.
  QTRY_VERIFY_WITH_TIMEOUT(events->log.size() >= 3, 15000);
  QCOMPARE(events->log.mid(0, 3), (QStringList{"connect", "disconnect:ping timeout", "connect"}));
  const qint64 silentMs = events->times.at(1) - lastPing;
  QVERIFY2(silentMs >= (server.pingIntervalMs + server.pingTimeoutMs) * 9 / 10, qPrintable(QString::number(silentMs)));
  QCOMPARE(states->mid(0, 3), (QStringList{"connected ns-1", "lost ", "connected ns-2"}));
  QVERIFY(server.count() >= 2);
}

void SocketIoProtocolTest::serverDisconnectIsNotRetried() {
  ScriptedServer server;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  auto events = record(client);
  QTRY_VERIFY(client->isConnected());

  server.send("t41");
  QTRY_COMPARE(events->log, (QStringList{"connect", "disconnect:io server disconnect"}));
  QTRY_VERIFY(server.last().closed);
  QCOMPARE(server.last().closeCode, int(QWebSocketProtocol::CloseCodeNormal));
  QTRY_VERIFY_WITH_TIMEOUT(staysAway(client), 10000);
  QCOMPARE(server.count(), 1);
}

void SocketIoProtocolTest::refusedNamespaceIsReportedOnce() {
  ScriptedServer server;
  server.answer = ScriptedServer::Answer::Refuse;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  auto events = record(client);

  QTRY_COMPARE(events->log, QStringList{"error:not allowed"});
  QTRY_VERIFY_WITH_TIMEOUT(staysAway(client), 10000);
  QCOMPARE(events->log, QStringList{"error:not allowed"});
  QCOMPARE(server.count(), 1);
  QTRY_VERIFY(server.last().closed);
}

void SocketIoProtocolTest::malformedFramesCloseCleanly_data() {
  QTest::addColumn<QByteArrayList>("frames");  // "t" text or "b" binary; maxPayload 100
  QTest::addColumn<int>("closeCode");
  QTest::addColumn<QString>("reason");

  const int protocolError = QWebSocketProtocol::CloseCodeProtocolError;
  const QString parseError = QStringLiteral("parse error");
  const QByteArray header = R"(t451-["x",{"_placeholder":true,"num":0}])";
  QTest::newRow("unknown packet type") << QByteArrayList{"t4abc"} << protocolError << parseError;
  QTest::newRow("event with object payload") << QByteArrayList{"t42{}"} << protocolError << parseError;
  QTest::newRow("stray binary frame") << QByteArrayList{"b\x01\x02"} << protocolError << parseError;
  QTest::newRow("bad ack id") << QByteArrayList{R"(t4299999999999999999999["x"])"} << protocolError << parseError;
  QTest::newRow("text while attachment expected")
      << QByteArrayList{header, R"(t42["x"])"} << protocolError << parseError;
  QTest::newRow("text above maxPayload") << QByteArrayList{R"(t42["x",")" + QByteArray(100, 'a') + R"("])"}
                                         << protocolError << parseError;
  QTest::newRow("binary above maxPayload")
      << QByteArrayList{header, "b" + QByteArray(101, 'a')} << protocolError << parseError;
  // Far beyond maxPayload the transport refuses the message before it is read.
  QTest::newRow("text far above maxPayload")
      << QByteArrayList{"t" + QByteArray(5000, 'a')} << int(QWebSocketProtocol::CloseCodeTooMuchData)
      << QStringLiteral("transport close");
}

void SocketIoProtocolTest::malformedFramesCloseCleanly() {
  QFETCH(QByteArrayList, frames);
  QFETCH(int, closeCode);
  QFETCH(QString, reason);

  ScriptedServer server;
  server.maxPayload = 100;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  auto events = record(client);
  auto delivered = std::make_shared<int>(0);
  client->on("x", [delivered](const nlohmann::ordered_json&) { ++*delivered; });
  QTRY_VERIFY(client->isConnected());

  for (const QByteArray& frame : frames) server.send(frame);
  // Then the client comes back and works.
  QTRY_COMPARE(events->log, (QStringList{"connect", "disconnect:" + reason, "connect"}));
  QVERIFY(server.at(0).closed);
  QCOMPARE(server.at(0).closeCode, closeCode);
  QCOMPARE(*delivered, 0);
  server.send(R"(t42["x"])");
  QTRY_COMPARE(*delivered, 1);
}

void SocketIoProtocolTest::lostTransportReconnects_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("engine close packet") << "engine";
  QTest::newRow("websocket closed by server") << "close";
  QTest::newRow("connection cut") << "abort";
}

void SocketIoProtocolTest::lostTransportReconnects() {
  QFETCH(QString, how);

  ScriptedServer server;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  auto events = record(client);
  QTRY_VERIFY(client->isConnected());

  if (how == "engine") {
    server.send("t1");
  } else if (how == "close") {
    server.last().socket->close();
  } else {
    server.last().socket->abort();
  }
  QTRY_COMPARE(events->log, (QStringList{"connect", "disconnect:transport close", "connect"}));
  QCOMPARE(server.count(), 2);
  QCOMPARE(client->id(), QStringLiteral("ns-2"));
}

void SocketIoProtocolTest::reconnectionBacksOffAndResetsAfterSuccess() {
  ScriptedServer server;
  server.closeOnArrival = 3;
  SocketIoOptions options;
  options.reconnectionDelayMs = 150;
  options.reconnectionDelayMaxMs = 500;
  options.randomizationFactor = 0;  // exact delays
  SocketIoClient* client = obtainOpen(server.url(), options);
  ClosesClient closer{client};
  auto events = record(client);

  // Three refused attempts, then one that connects.
  QTRY_VERIFY_WITH_TIMEOUT(client->isConnected(), 15000);
  QCOMPARE(server.count(), 4);
  QCOMPARE(events->log,
           (QStringList{"error:transport close", "error:transport close", "error:transport close", "connect"}));
  QCOMPARE(events->delays(), (QList<int>{150, 300, 500}));  // doubled, then capped

  // After a success the first delay applies again.
  server.last().socket->abort();
  QTRY_COMPARE_WITH_TIMEOUT(events->log.size(), 6, 15000);
  QCOMPARE(events->log.mid(4), (QStringList{"disconnect:transport close", "connect"}));
  QCOMPARE(server.count(), 5);
  QCOMPARE(events->delays(), (QList<int>{150, 300, 500, 150}));
  QVERIFY(client->isConnected());

  // No attempt came before its delay: each reached the server no sooner
  // than its delay after it was planned. A loaded machine only makes it
  // later, so there is no upper bound; the plans above are what is compared.
  for (qsizetype i = 0; i < events->reconnections.size(); ++i) {
    const ClientRecorder::Reconnection& plan = events->reconnections.at(i);
    const qint64 waited = server.at(i + 1).arrivedMs - plan.atMs;
    QVERIFY2(waited >= plan.delayMs,
             qPrintable(QStringLiteral("attempt %1 came %2 ms after its %3 ms delay was planned")
                            .arg(i + 2)
                            .arg(waited)
                            .arg(plan.delayMs)));
  }
}

void SocketIoProtocolTest::silentServerTimesOut() {
  ScriptedServer server;
  server.sendOpen = false;
  SocketIoOptions options = fastProtocolOptions();
  options.connectTimeoutMs = 200;
  SocketIoClient* client = obtainOpen(server.url(), options);
  ClosesClient closer{client};
  auto events = record(client);

  QTRY_COMPARE(events->log, QStringList{"error:timeout"});
  QTRY_COMPARE(server.count(), 2);  // and tries again
  QTRY_VERIFY(server.at(0).closed);
}

void SocketIoProtocolTest::eventsReachHandlersInRegistrationOrder() {
  ScriptedServer server;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  auto calls = std::make_shared<QStringList>();
  client->on("new_appointment",
             [calls](const nlohmann::ordered_json& args) { *calls << "first " + QString::fromStdString(args.dump()); });
  client->on("other",
             [calls](const nlohmann::ordered_json& args) { *calls << "other " + QString::fromStdString(args.dump()); });
  client->on("new_appointment", [calls](const nlohmann::ordered_json& args) {
    *calls << "second " + QString::fromStdString(args.dump());
  });
  QTRY_VERIFY(client->isConnected());

  server.send(R"(t42["new_appointment",{"patientName":"Ann","id":7},2])");
  server.send(R"(t42/admin,["new_appointment","for another namespace"])");
  server.send(R"(t42["unheard",1])");
  server.send(R"(t451-["other",{"_placeholder":true,"num":0}])");
  server.send("b\x05\x06");
  server.send(R"(t429["new_appointment","asks for an ack"])");
  QTRY_COMPARE(calls->size(), 5);
  QCOMPARE(*calls, (QStringList{
                       R"(first [{"patientName":"Ann","id":7},2])",
                       R"(second [{"patientName":"Ann","id":7},2])",
                       R"(other [{"bytes":[5,6],"subtype":null}])",
                       R"(first ["asks for an ack"])",
                       R"(second ["asks for an ack"])",
                   }));
  QVERIFY(client->isConnected());
}

void SocketIoProtocolTest::sameAddressAndNamespaceShareOneConnection() {
  ScriptedServer server;
  SocketIoClient* client = obtainOpen(server.url(), fastProtocolOptions());
  ClosesClient closer{client};
  QCOMPARE(SocketIoClient::obtain(server.url()), client);
  QCOMPARE(SocketIoClient::obtain(server.url() + "/", ""), client);
  QCOMPARE(client->webSocketUrl().toString(),
           server.url().replace("http://", "ws://") + "/socket.io/?EIO=4&transport=websocket");

  SocketIoClient* admin = obtainOpen(server.url(), fastProtocolOptions(), "admin");
  ClosesClient adminCloser{admin};
  QVERIFY(admin != client);
  QCOMPARE(SocketIoClient::obtain(server.url(), "/admin"), admin);
  QCOMPARE(admin->nsp(), QStringLiteral("/admin"));
  QTRY_VERIFY(client->isConnected() && admin->isConnected());
  QCOMPARE(server.count(), 2);
  QStringList joins{server.at(0).received.value(0), server.at(1).received.value(0)};
  joins.sort();
  QCOMPARE(joins, (QStringList{"40", "40/admin,"}));

  // The secure address maps to the secure transport on the default port.
  SocketIoClient* secure = SocketIoClient::obtain("https://127.0.0.1");
  ClosesClient secureCloser{secure};
  QCOMPARE(secure->webSocketUrl().toString(), QStringLiteral("wss://127.0.0.1/socket.io/?EIO=4&transport=websocket"));
  QCOMPARE(SocketIoClient::obtain("HTTPS://127.0.0.1:443/"), secure);
}

void SocketIoProtocolTest::secureAddressIsResolvedBeforeItsSocket() {
  // A name that does not resolve fails as the socket's own lookup would, with
  // no socket made (and so no TLS loaded), and is tried again.
  {
    SocketIoClient* client = SocketIoClient::obtain("https://nothing-here.invalid", "/", fastProtocolOptions());
    ClosesClient closer{client};
    auto events = record(client);
    ChildCounter children;
    client->installEventFilter(&children);
    client->open();
    // Generous: a resolver that is slow to say no may take seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!events->log.isEmpty(), 30000);
    QCOMPARE(events->log.first(), QStringLiteral("error:Host not found"));
    QVERIFY(!events->reconnections.isEmpty());
    QCOMPARE(children.added, 0);
  }
  // A name that resolves goes on to the socket, which reaches the server.
  {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    SocketIoClient* client =
        obtainOpen(QStringLiteral("https://localhost:%1").arg(server.serverPort()), fastProtocolOptions());
    ClosesClient closer{client};
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 10000);
  }
  // Closed while the lookup runs: its answer opens nothing.
  {
    SocketIoClient* client = obtainOpen("https://closed-meanwhile.invalid", fastProtocolOptions());
    ClosesClient closer{client};
    auto events = record(client);
    QCoreApplication::sendPostedEvents();  // the first attempt starts its lookup, whose answer is queued
    client->close();
    // A second lookup of the name is answered after the client's (it waits
    // for the running one, or finds its answer), so once it is in, the
    // client's answer has been delivered too.
    bool answered = false;
    QHostInfo::lookupHost(QStringLiteral("closed-meanwhile.invalid"), client,
                          [&](const QHostInfo&) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 30000);
    QCoreApplication::sendPostedEvents();
    QVERIFY(events->log.isEmpty());
    QVERIFY(events->reconnections.isEmpty());
    QVERIFY(staysAway(client));
  }
}

QTEST_MAIN(SocketIoProtocolTest)
#include "socket_io_protocol_test.moc"
