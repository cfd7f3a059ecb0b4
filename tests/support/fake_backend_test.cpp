// Checks the fake backend and its driver against real clients: Qt's HTTP client
// and a bare Socket.IO handshake over QWebSocket, over plain and TLS transports.

#include <algorithm>
#include <memory>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include "fake_backend.h"

using json = nlohmann::ordered_json;

namespace {

struct Answer {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Blocks on a local event loop until the reply finishes, with a fresh manager per call and no
// proxy, so requests go straight to 127.0.0.1. The 5 s transfer timeout makes a server that never
// answers end the loop with an error instead of hanging the test. The reply is read before it is
// deleted.
Answer send(const QString& url, const QByteArray& verb, const QByteArray& body = {},
            const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
  QNetworkAccessManager network;
  network.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request{QUrl(url)};
  request.setTransferTimeout(5000);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  // With no HTTP answer at all, such as a refused connection, the status attribute is invalid and
  // toInt() gives 0, so `error` is then the only useful field.
  Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error()};
  delete reply;
  return answer;
}

// Just enough of a Socket.IO v4 client to see what the server sends.
class RawSocketIo {
 public:
  // Answers each ping frame "2" with a pong "3" and keeps it out of `packets`. Answers the open
  // frame (starting with '0') with "40" to join the default namespace and still records it, so
  // `packets.first()` is the handshake.
  explicit RawSocketIo(const FakeBackend& backend) {
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
      if (text == "2") {
        socket_.sendTextMessage("3");
        return;
      }
      if (text.startsWith('0')) socket_.sendTextMessage("40");
      packets << text;
    });
    QString url = backend.serverUrl() + "/socket.io/?EIO=4&transport=websocket";
    url.replace(0, 4, "ws");  // http -> ws, https -> wss
    socket_.open(QUrl(url));
  }
  // A prefix match, because frames such as "40" (joined) or "44" (refused) can carry a payload
  // after the type digits.
  bool hasPacket(const QString& prefix) const {
    return std::any_of(packets.begin(), packets.end(), [&](const QString& p) { return p.startsWith(prefix); });
  }
  bool isOpen() const { return socket_.state() == QAbstractSocket::ConnectedState; }

  QStringList packets;

 private:
  QWebSocket socket_;
};

// Each data-driven test using these rows runs once over plain HTTP and once over TLS.
void addTransports() {
  QTest::addColumn<bool>("tls");
  QTest::newRow("http") << false;
  QTest::newRow("https") << true;
}

}  // namespace

class FakeBackendSelfTest : public QObject {
  Q_OBJECT

 private slots:
  // The test CA must be trusted before any "https" row runs, or every TLS request and websocket
  // would fail its certificate check.
  void initTestCase() { FakeBackend::trustTestCa(); }

  void scriptedAnswerIsDelayedAndRequestRecorded_data() { addTransports(); }
  void scriptedAnswerIsDelayedAndRequestRecorded() {
    QFETCH(bool, tls);
    FakeBackend backend({.tls = tls});
    QVERIFY(backend.start());
    QVERIFY(backend.serverUrl().startsWith(tls ? "https://127.0.0.1:" : "http://127.0.0.1:"));
    // The path keeps "%2F" encoded, and the answer waits 400 ms before it is sent.
    backend.script("POST", "/api/doctors/a%2Fb", 503, {{"error", "busy"}}, 400);

    // Bytes that only survive when the body is carried without re-encoding.
    const QByteArray body = QByteArray("{\"name\":\"Zoë\"}\r\n") + char(0xff) + char(0x00) + char(0x80);
    QElapsedTimer clock;
    clock.start();
    const Answer scripted = send(backend.serverUrl() + "/api/doctors/a%2Fb?full=1", "POST", body,
                                 {{"X-Probe", "Yes"}, {"Content-Type", "multipart/form-data; boundary=x"}});
    // The elapsed time includes the scripted 400 ms delay, so a shorter wait means the delay was
    // ignored.
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(scripted.status, 503);
    QCOMPARE(scripted.body, QByteArray(R"({"error":"busy"})"));

    // Used once: the next request gets the default answer again.
    QCOMPARE(send(backend.serverUrl() + "/api/doctors/a%2Fb", "POST", body).status, 404);

    // Two requests in arrival order: the recorded path keeps its query and encoding, header names
    // come back lower-cased, and the body matches byte for byte.
    const QList<FakeBackend::Request> requests = backend.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].method, QString("POST"));
    QCOMPARE(requests[0].path, QString("/api/doctors/a%2Fb?full=1"));
    QCOMPARE(requests[0].headers.value("x-probe"), QString("Yes"));
    QCOMPARE(requests[0].headers.value("content-type"), QString("multipart/form-data; boundary=x"));
    QCOMPARE(requests[0].body, body);
    QCOMPARE(requests[1].path, QString("/api/doctors/a%2Fb"));
  }

  void scriptQueueAndRawBody() {
    FakeBackend backend;
    QVERIFY(backend.start());
    const QString url = backend.serverUrl() + "/api/patients";
    // Answers queue per method and path. The first two GETs take this script (times = 2), and the
    // third takes the raw 500, even with "?page=2" added.
    backend.script("GET", "/api/patients", 200, json::array({{{"_id", "first"}}}), 0, 2);
    backend.scriptRaw("GET", "/api/patients", 500, "<html>down</html>");
    backend.script("GET", "/api/patients?x=1", 418, nullptr);  // the query is never part of a match

    for (int i = 0; i < 2; ++i) QCOMPARE(send(url, "GET").body, QByteArray(R"([{"_id":"first"}])"));
    const Answer raw = send(url + "?page=2", "GET");
    QCOMPARE(raw.status, 500);
    QCOMPARE(raw.body, QByteArray("<html>down</html>"));
    // The fourth GET gets the seeded default, because the 418 script was keyed with a query and
    // never matched.
    QVERIFY(send(url, "GET").body.startsWith(R"([{"_id":"pt-101")"));

    // times = -1 keeps the answer for every matching request, here three in a row. reset() drops
    // it along with the recordings, so the default 200 returns.
    backend.script("GET", "/api/settings", 204, nullptr, 0, -1);
    for (int i = 0; i < 3; ++i) QCOMPARE(send(backend.serverUrl() + "/api/settings", "GET").status, 204);
    backend.reset();
    QVERIFY(backend.requests().isEmpty());
    QCOMPARE(send(backend.serverUrl() + "/api/settings", "GET").status, 200);
  }

  // A held answer goes only when the test releases it, after later requests have had theirs.
  void heldAnswerWaitsForRelease() {
    FakeBackend backend;
    QVERIFY(backend.start());
    backend.scriptHeld("GET", "/api/patients", 201, {{"held", true}});
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request{QUrl(backend.serverUrl() + "/api/patients")};
    // Longer than `send`'s 5 s, so the held request cannot time out before it is released.
    request.setTransferTimeout(10000);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    // Waits until the backend has recorded the request, so it is known to be waiting on the
    // server.
    QTRY_COMPARE(backend.requests().size(), 1);
    // Another path is still answered while the first request is held. processEvents() then
    // delivers any reply signal already due before the reply is checked as unfinished.
    QCOMPARE(send(backend.serverUrl() + "/api/__barrier", "GET").status, 200);
    QCoreApplication::processEvents();
    QVERIFY(!reply->isFinished());
    // Release gives the number of answers sent: 1 here, and 0 on the second call below, since
    // nothing is left.
    QCOMPARE(backend.releaseHeld(), 1);
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    QCOMPARE(reply->readAll(), QByteArray(R"({"held":true})"));
    QCOMPARE(backend.releaseHeld(), 0);
  }

  // Each row sends one request to the shared backend and compares the status and one member of the
  // JSON answer, picked by a JSON pointer and compared as its dumped text.
  void defaultAnswers_data() {
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("member");    // a JSON pointer into the answer
    QTest::addColumn<QString>("expected");  // its JSON text

    QTest::newRow("patients") << QByteArray("GET") << "/api/patients" << QByteArray() << 200 << "/0/_id"
                              << "\"pt-101\"";
    QTest::newRow("count") << QByteArray("GET") << "/api/appointments/count" << QByteArray() << 200 << "/count"
                           << "4";
    QTest::newRow("login") << QByteArray("POST") << "/api/auth/login"
                           << QByteArray(R"({"email":"hina.qureshi@toravin.example","password":"clinic-pass-901"})")
                           << 200 << "/user/_id"
                           << "\"usr-901\"";
    QTest::newRow("login refused") << QByteArray("POST") << "/api/auth/login"
                                   << QByteArray(R"({"email":"hina.qureshi@toravin.example","password":"x"})") << 401
                                   << "/error"
                                   << "\"Invalid email or password\"";
    QTest::newRow("register taken") << QByteArray("POST") << "/api/auth/register"
                                    << QByteArray(R"({"name":"H","email":"FRONTDESK@toravin.example",)"
                                                  R"("password":"p","role":"doctor"})")
                                    << 409 << "/error"
                                    << "\"Email already exists\"";
    QTest::newRow("treatment added") << QByteArray("POST") << "/api/treatments"
                                     << QByteArray(R"({"name":"Scaling","cost":2500.5})") << 201 << "/cost"
                                     << "2500.5";
    // A percent-encoded identifier in the path must still find the record.
    QTest::newRow("encoded identifier") << QByteArray("DELETE") << "/api/treatments/tr%2D401" << QByteArray() << 200
                                        << "/message"
                                        << "\"Treatment deleted\"";
    QTest::newRow("unknown patient") << QByteArray("DELETE") << "/api/patients/pt-999" << QByteArray() << 404
                                     << "/error"
                                     << "\"Patient not found\"";
    QTest::newRow("tooth out of range") << QByteArray("PUT") << "/api/dental-chart/patient/pt-101/tooth/33"
                                        << QByteArray(R"({"condition":"crown"})") << 400 << "/error"
                                        << "\"Tooth number must be 1 to 32\"";
    QTest::newRow("chart") << QByteArray("GET") << "/api/dental-chart/patient/pt-101" << QByteArray() << 200
                           << "/teeth/2/condition"
                           << "\"cavity\"";
    QTest::newRow("no route") << QByteArray("GET") << "/api/nothing" << QByteArray() << 404 << "/error"
                              << "\"Not found\"";
    QTest::newRow("outside the api") << QByteArray("GET") << "/patients" << QByteArray() << 404 << "/error"
                                     << "\"Not found\"";
  }
  void defaultAnswers() {
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, member);
    QFETCH(QString, expected);
    // The shared backend starts on the first row and serves every later one. reset() keeps one
    // row's changes, such as a deletion, out of the next.
    if (shared_.port() == 0) QVERIFY(shared_.start());
    shared_.reset();
    const Answer answer = send(shared_.serverUrl() + path, verb, body, {{"Content-Type", "application/json"}});
    QCOMPARE(answer.status, status);
    const json value = json::parse(answer.body.toStdString());
    // dump() gives the JSON text, so strings compare with their quotes and numbers as written,
    // e.g. "2500.5".
    QCOMPARE(QString::fromStdString(value.at(json::json_pointer(member.toStdString())).dump()), expected);
  }

  // Changes persist across requests: the first DELETE gives 200 and the second 404, and the list
  // goes from 3 seeded records to 2 until reset() restores the seed.
  void changesLastUntilReset() {
    FakeBackend backend;
    QVERIFY(backend.start());
    const QString url = backend.serverUrl() + "/api/patients";
    QCOMPARE(send(url + "/pt-101", "DELETE").status, 200);
    QCOMPARE(send(url + "/pt-101", "DELETE").status, 404);
    QCOMPARE(json::parse(send(url, "GET").body.toStdString()).size(), size_t(2));
    backend.reset();
    QCOMPARE(json::parse(send(url, "GET").body.toStdString()).size(), size_t(3));
  }

  void realtimeEventsAndDisconnects_data() { addTransports(); }
  void realtimeEventsAndDisconnects() {
    QFETCH(bool, tls);
    // Short heartbeat settings, so pings and pongs happen within the test's waits.
    FakeBackend backend({.tls = tls, .pingIntervalMs = 700, .pingTimeoutMs = 600});
    QVERIFY(backend.start());
    {
      RawSocketIo client(backend);
      QTRY_VERIFY_WITH_TIMEOUT(client.hasPacket("40"), 5000);
      // The first recorded packet is the open handshake, which must carry the configured ping
      // interval.
      QVERIFY(client.packets.first().contains("\"pingInterval\":700"));
      QCOMPARE(backend.clients(), 1);
      QCOMPARE(backend.connectionsEver(), 1);

      // emitEvent gives the number of clients reached. The argument array is spread after the
      // event name in the "42" packet.
      QCOMPARE(backend.emitEvent("new_appointment", json::array({{{"patientName", "Oak"}}, 2})), 1);
      QTRY_VERIFY_WITH_TIMEOUT(client.packets.contains(R"(42["new_appointment",{"patientName":"Oak"},2])"), 5000);

      // "server" mode sends the namespace disconnect "41". "transport" mode closes the socket
      // without it, which the second block checks.
      backend.disconnectAll("server");
      QTRY_VERIFY_WITH_TIMEOUT(client.packets.contains("41"), 5000);
      QTRY_COMPARE_WITH_TIMEOUT(backend.clients(), 0, 5000);
    }
    {
      RawSocketIo client(backend);
      QTRY_VERIFY_WITH_TIMEOUT(client.hasPacket("40"), 5000);
      backend.disconnectAll("transport");
      QTRY_VERIFY_WITH_TIMEOUT(!client.isOpen(), 5000);
      QVERIFY(!client.packets.contains("41"));
      QTRY_COMPARE_WITH_TIMEOUT(backend.clients(), 0, 5000);
    }
    // While refusing, a handshake is answered with "44" and no client is counted.
    backend.setRefuse(true);
    {
      RawSocketIo client(backend);
      QTRY_VERIFY_WITH_TIMEOUT(client.hasPacket("44"), 5000);
      QCOMPARE(backend.clients(), 0);
    }
    backend.reset();  // also lets connections in again
    RawSocketIo client(backend);
    QTRY_VERIFY_WITH_TIMEOUT(client.hasPacket("40"), 5000);
    // Three accepted connections in all; the refused handshake is not counted.
    QCOMPARE(backend.connectionsEver(), 3);
  }

  void restartKeepsThePort_data() { addTransports(); }
  // Between stop() and restart() the port refuses connections. After restart() the same port
  // serves again, so clients kept from before can reconnect.
  void restartKeepsThePort() {
    QFETCH(bool, tls);
    FakeBackend backend({.tls = tls});
    QVERIFY(backend.start());
    const int port = backend.port();
    const QString url = backend.serverUrl() + "/api/appointments/count";
    QCOMPARE(send(url, "GET").status, 200);
    backend.stop();
    QCOMPARE(send(url, "GET").error, QNetworkReply::ConnectionRefusedError);
    QVERIFY(backend.restart());
    QCOMPARE(backend.port(), port);
    QCOMPARE(send(url, "GET").status, 200);
  }

 private:
  // Built with the test object but started lazily by the first defaultAnswers row.
  FakeBackend shared_;  // for the table of default answers
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(FakeBackendSelfTest)
#include "fake_backend_test.moc"
