/*
 * Exercises ApiService against a scripted fake backend and against RawServer, a loopback socket
 * server controlled byte by byte. Together they cover headers, path joining, status pass-through,
 * time-outs, the answer size cap, dropped connections, identifier encoding, per-request
 * connections and which thread owns each OnceNetworkManager. send maps a verb to ApiService's
 * method, settle turns the task into an Outcome holding either the response or the ApiError's kind
 * and message, and call blocks on both. init points the service at the fake backend, clears its
 * record of requests and clears the stored token before every slot. Slots that use a RawServer
 * therefore set the server URL themselves, after init has run.
 */
#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include "core/constants/api_constants.h"
#include "core/constants/api_constants_testing.h"
#include "core/services/api_path.h"
#include "core/services/api_service.h"
#include "core/services/once_network_manager.h"
#include "core/services/storage_service.h"
#include "fake_backend.h"
#include "headless_engine.h"
#include "storage_fixture.h"

using json = nlohmann::ordered_json;

namespace {

// Holds either a response or an error kind; message is set only for an error.
struct Outcome {
  std::optional<ApiResponse> response;
  std::optional<ApiError::Kind> error;
  QString message;
};

// Only ApiError is caught; any other exception leaves waitFor and fails the slot.
QCoro::Task<Outcome> settle(QCoro::Task<ApiResponse> task) {
  Outcome outcome;
  try {
    outcome.response = co_await task;
  } catch (const ApiError& error) {
    outcome.error = error.kind();
    outcome.message = QString::fromUtf8(error.what());
  }
  co_return outcome;
}

// A verb that is not GET, POST, PUT or PATCH falls through to delete_, and only the three writing
// verbs pass the body on.
QCoro::Task<ApiResponse> send(ApiService& api, const QString& verb, const QString& path, const json& body) {
  if (verb == u"GET") return api.get(path);
  if (verb == u"POST") return api.post(path, body);
  if (verb == u"PUT") return api.put(path, body);
  if (verb == u"PATCH") return api.patch(path, body);
  return api.delete_(path);
}

// The body defaults to an empty JSON object, which GET and DELETE ignore.
Outcome call(ApiService& api, const QString& verb, const QString& path, const json& body = json::object()) {
  return QCoro::waitFor(settle(send(api, verb, path, body)));
}

// Used as the failure text of QVERIFY2, so a wrong outcome shows its status or its error message.
QByteArray describe(const Outcome& outcome) {
  if (outcome.response) return "status " + QByteArray::number(outcome.response->statusCode);
  return "error: " + outcome.message.toUtf8();
}

// Holds an accented letter, a character outside the BMP, a number, an array and a boolean.
// ordered_json keeps the keys in insertion order, so kBody.dump() can be compared byte for byte
// with the body sent.
const json kBody = {{"name", "Z\u00e9ynep \U0001F9B7"}, {"amount", 1500}, {"items", {1, 2}}, {"paid", false}};

// A bare HTTP/1.1 server on loopback. Once it has read a whole request it
// answers with the given bytes (and closes, if asked), closes, resets (RST)
// or holds the connection.
class RawServer {
 public:
  // Answer keeps the connection open after writing; AnswerAndClose also closes once the answer is
  // written; Hold never replies.
  enum class Act { Answer, AnswerAndClose, Close, Reset, Hold };

  explicit RawServer(Act act, QByteArray answer = {}) : act_(act), answer_(std::move(answer)) {
    // Several connections may be pending when the signal fires, so the loop drains them all.
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
    });
  }

  // Loopback, on a port chosen by the system; url() reads the port back from serverPort.
  bool listen() { return server_.listen(QHostAddress::LocalHost); }
  QString url() const { return "http://127.0.0.1:" + QString::number(server_.serverPort()); }
  int requests() const { return requests_; }
  const QList<QTcpSocket*>& connections() const { return connections_; }
  // The head of every request read, in arrival order.
  const QList<QByteArray>& heads() const { return heads_; }

  // Answers every connection held so far, and closes it.
  void answerAll(const QByteArray& answer) {
    for (QTcpSocket* socket : connections_) {
      socket->write(answer);
      socket->disconnectFromHost();
    }
  }

 private:
  // Each socket gets its own buffer, held by a shared pointer so it lives as long as the
  // connection's handler rather than this call.
  void accept(QTcpSocket* socket) {
    connections_.append(socket);
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      received->append(socket->readAll());
      // Reads arrive in pieces, so bytes accumulate until a whole request is there.
      if (!isWhole(*received)) return;
      // The head is stored without the blank line. The buffer is then cleared so that a further
      // request on the same connection is read from its start.
      heads_.append(received->left(received->indexOf("\r\n\r\n")));
      received->clear();
      ++requests_;
      act(socket);
    });
  }

  // A request is whole once its head has ended and Content-Length more bytes follow it. For
  // example, a head ending at index 100 with Content-Length 20 needs 124 bytes. A missing header
  // counts as length zero, so the head alone is whole. The prefix "content-length:" is 15
  // characters, and trimmed() removes the '\r' left by splitting on '\n'.
  static bool isWhole(const QByteArray& received) {
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0) return false;
    qsizetype length = 0;
    for (const QByteArray& line : received.left(end).split('\n')) {
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    return received.size() >= end + 4 + length;
  }

  void act(QTcpSocket* socket) {
    switch (act_) {
      case Act::Answer: socket->write(answer_); break;
      case Act::AnswerAndClose:
        socket->write(answer_);
        socket->disconnectFromHost();  // once the answer is written
        break;
      case Act::Close: socket->disconnectFromHost(); break;
      case Act::Reset: {
        const linger abortive{1, 0};  // closing sends RST, not FIN
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        socket->abort();
        break;
      }
      case Act::Hold: break;
    }
  }

  QTcpServer server_;
  Act act_;
  QByteArray answer_;
  int requests_ = 0;
  QList<QTcpSocket*> connections_;
  QList<QByteArray> heads_;
};

// For example, "[]" gives "Content-Length: 2" and then the two bytes.
QByteArray answerOf(const QByteArray& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// The size is written in hexadecimal, as chunked encoding requires: 600 bytes gives "258", 700
// gives "2bc".
QByteArray chunk(const QByteArray& bytes) { return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n"; }

}  // namespace

// Lets both enums be used as QTest data columns.
Q_DECLARE_METATYPE(ApiError::Kind)
Q_DECLARE_METATYPE(RawServer::Act)

class ApiServiceTest : public QObject {
  Q_OBJECT

  std::optional<HeadlessEngine> _engine;
  // One backend lives for the whole run; init resets its record of requests before every slot.
  FakeBackend _backend;
  StorageService _storage;

  // Filters the backend's record of requests to those made to one path, in arrival order.
  QList<FakeBackend::Request> requestsTo(const QString& path) {
    QList<FakeBackend::Request> matching;
    for (const auto& request : _backend.requests()) {
      if (request.path == path) matching.append(request);
    }
    return matching;
  }

 private slots:
  void initTestCase() {
    _engine.emplace();
    QVERIFY(_engine->ok());
    QVERIFY(_backend.start());
  }

  // The URL is reset first, because earlier slots leave it pointing at their own servers.
  void init() {
    setServerUrlForTesting(_backend.serverUrl());
    _backend.reset();
    QCoro::waitFor(_storage.clearAuthData());
  }

  void cleanupTestCase() {
    QCoro::waitFor(_storage.clearAuthData());
    // An empty URL hands the server root back to ApiConstants' own value.
    setServerUrlForTesting({});
  }

  // The token is read afresh for every request, by the same client.
  void headersAndBody_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("sendsBody");
    QTest::newRow("GET") << u"GET"_qs << false;
    QTest::newRow("DELETE") << u"DELETE"_qs << false;
    QTest::newRow("POST") << u"POST"_qs << true;
    QTest::newRow("PUT") << u"PUT"_qs << true;
    QTest::newRow("PATCH") << u"PATCH"_qs << true;
  }

  // Three calls on one ApiService, made with no token, a saved token and then a cleared one. Only
  // the middle request carries Authorization, so the client does not keep the token it first saw.
  void headersAndBody() {
    QFETCH(QString, verb);
    QFETCH(bool, sendsBody);
    ApiService api;
    const QString path = u"/treatments/t-1"_qs;

    QVERIFY(call(api, verb, path, kBody).response);
    QCoro::waitFor(_storage.saveToken("tok-1"));
    QVERIFY(call(api, verb, path, kBody).response);
    QCoro::waitFor(_storage.clearAuthData());
    QVERIFY(call(api, verb, path, kBody).response);

    const auto requests = requestsTo("/api" + path);
    QCOMPARE(requests.size(), 3);
    const QStringList authorization = {requests[0].headers.value("authorization", "<none>"),
                                       requests[1].headers.value("authorization", "<none>"),
                                       requests[2].headers.value("authorization", "<none>")};
    QCOMPARE(authorization, QStringList({"<none>", "Bearer tok-1", "<none>"}));
    for (const auto& request : requests) {
      QCOMPARE(request.method, verb);
      QCOMPARE(request.headers.value("content-type"), u"application/json"_qs);
      QCOMPARE(request.headers.value("connection"), u"close"_qs);
      // GET and DELETE must send an empty body; the writing verbs send kBody exactly as dumped.
      QCOMPARE(request.body, sendsBody ? QByteArray::fromStdString(kBody.dump()) : QByteArray());
    }
  }

  void pathsJoinTheRestRoot_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("patients") << u"/patients"_qs;
    QTest::newRow("nested") << u"/dashboard/summary"_qs;
    QTest::newRow("with query") << u"/appointments?date=2026-12-14"_qs;
  }

  void pathsJoinTheRestRoot() {
    QFETCH(QString, path);
    ApiService api;
    // The REST root is the server URL with "/api" appended; the path is joined after it unchanged,
    // query included.
    QCOMPARE(api.baseUrl(), _backend.serverUrl() + "/api");
    QVERIFY(call(api, "GET", path).response);
    const auto requests = _backend.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].path, "/api" + path);
  }

  // Whatever the status, the answer comes back as it was sent.
  void everyStatusIsAnAnswer_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("200") << 200 << QByteArray(R"([{"id":"p1","name":"A\u00e9"}])") << 0;
    QTest::newRow("201") << 201 << QByteArray(R"({"id":"n1"})") << 0;
    QTest::newRow("204 empty") << 204 << QByteArray() << 0;
    QTest::newRow("400") << 400 << QByteArray(R"({"error":"Bad"})") << 0;
    QTest::newRow("401") << 401 << QByteArray(R"({"error":"Invalid credentials"})") << 0;
    QTest::newRow("404") << 404 << QByteArray(R"({"error":"Not found"})") << 0;
    QTest::newRow("409 not json") << 409 << QByteArray("conflict, plain text") << 0;
    QTest::newRow("500 within the time-out") << 500 << QByteArray(R"({"error":"boom"})") << 1500;
    QTest::newRow("503") << 503 << QByteArray("<html>down</html>") << 0;
  }

  void everyStatusIsAnAnswer() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    // scriptRaw returns the body as given, so even text that is not JSON must come back byte for
    // byte. The 500 row waits 1.5 s, which is still inside the five-second limit.
    _backend.scriptRaw("POST", "/api/billing", status, body, delayMs);
    ApiService api;
    const Outcome outcome = call(api, "POST", "/billing", kBody);
    QVERIFY2(outcome.response, describe(outcome));
    QCOMPARE(outcome.response->statusCode, status);
    QCOMPARE(outcome.response->body, body);
  }

  // The one test of the real limit; the others take a short one.
  void theRealTimeOutIsFiveSeconds() {
    // The backend waits nine seconds, so the five-second limit fires first.
    _backend.script("GET", "/api/patients", 200, json::array(), 9000);
    ApiService api;
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = call(api, "GET", "/patients");
    QVERIFY2(outcome.error == ApiError::Kind::Timeout, describe(outcome));
    QVERIFY2(clock.elapsed() >= 5000, QByteArray::number(clock.elapsed()));
    QVERIFY2(outcome.message.endsWith("no answer within 5 s"), qPrintable(outcome.message));
    // One request only: a time-out is not retried.
    QCOMPARE(requestsTo("/api/patients").size(), 1);
  }

  // The request is not cancelled; its late answer is taken in and dropped,
  // and the connection then closes. A late answer past the cap ends the
  // request before its end (the server would otherwise keep it open).
  void aLateAnswerIsATimeoutAndIsDropped_data() {
    QTest::addColumn<QByteArray>("lateAnswer");
    QTest::newRow("whole") << answerOf("[]");
    // Declares a million bytes but sends 5000. That passes the 1000-byte cap set below while the
    // answer is still unfinished.
    QTest::newRow("past the cap, unfinished")
        << "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n" + QByteArray(5000, 'x');
  }

  void aLateAnswerIsATimeoutAndIsDropped() {
    QFETCH(QByteArray, lateAnswer);
    RawServer server(RawServer::Act::Hold);
    QVERIFY(server.listen());
    setServerUrlForTesting(server.url());
    // A short limit and a small cap keep the slot quick; the message shows the limit in seconds,
    // 300 ms giving "0.3 s".
    ApiService api(ApiOptions{.timeoutMs = 300, .maxAnswerBytes = 1000});
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = call(api, "GET", "/patients");
    QVERIFY2(outcome.error == ApiError::Kind::Timeout, describe(outcome));
    QVERIFY2(clock.elapsed() >= 300, QByteArray::number(clock.elapsed()));
    QVERIFY2(outcome.message.endsWith("no answer within 0.3 s"), qPrintable(outcome.message));
    QCOMPARE(server.connections().size(), 1);
    QTcpSocket* connection = server.connections().first();
    // Still connected after the time-out, so the request was not aborted when the time-out was
    // reported.
    QCOMPARE(connection->state(), QAbstractSocket::ConnectedState);

    connection->write(lateAnswer);
    // The client must close this connection itself once the late answer is taken in, or once it
    // passes the cap.
    QTRY_COMPARE_WITH_TIMEOUT(connection->state(), QAbstractSocket::UnconnectedState, 10000);
    QCOMPARE(server.requests(), 1);
  }

  // A connection that drops once the server has read the request ends it
  // with an error: the request is never sent a second time.
  void aDroppedConnectionIsNotResent_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<RawServer::Act>("act");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("POST, closed") << u"POST"_qs << RawServer::Act::Close << QByteArray();
    QTest::newRow("POST, reset") << u"POST"_qs << RawServer::Act::Reset << QByteArray();
    QTest::newRow("PATCH, closed") << u"PATCH"_qs << RawServer::Act::Close << QByteArray();
    QTest::newRow("PATCH, reset") << u"PATCH"_qs << RawServer::Act::Reset << QByteArray();
    QTest::newRow("PUT, closed") << u"PUT"_qs << RawServer::Act::Close << QByteArray();
    QTest::newRow("GET, closed") << u"GET"_qs << RawServer::Act::Close << QByteArray();
    QTest::newRow("GET, reset") << u"GET"_qs << RawServer::Act::Reset << QByteArray();
    QTest::newRow("DELETE, reset") << u"DELETE"_qs << RawServer::Act::Reset << QByteArray();
    // Headers and part of the body, then the close.
    QTest::newRow("POST, closed inside the answer")
        << u"POST"_qs << RawServer::Act::AnswerAndClose
        << QByteArray("HTTP/1.1 201 Created\r\nContent-Length: 40\r\n\r\n{\"id\"");
  }

  void aDroppedConnectionIsNotResent() {
    QFETCH(QString, verb);
    QFETCH(RawServer::Act, act);
    QFETCH(QByteArray, answer);
    RawServer server(act, answer);
    QVERIFY(server.listen());
    setServerUrlForTesting(server.url());
    // Both the token and the body contain "secret", so the check on the message shows that neither
    // reaches the error text.
    QCoro::waitFor(_storage.saveToken("secret-token-77"));

    ApiService api(ApiOptions{.timeoutMs = 3000});
    const json body = {{"name", "secret-body"}};
    const Outcome outcome = call(api, verb, "/billing", body);
    QVERIFY2(outcome.error == ApiError::Kind::Network, describe(outcome));
    QVERIFY(!outcome.message.contains("secret"));
    // The text is checked only where nothing was answered; a partial answer may end with another
    // message.
    if (answer.isEmpty()) {
      QVERIFY2(outcome.message.endsWith("the connection closed before the answer"), qPrintable(outcome.message));
    }
    // One request on one connection: a request is not sent again after a drop.
    QCOMPARE(server.requests(), 1);
    QCOMPARE(server.connections().size(), 1);
  }

  // The doctors holder's multipart forms go the same way: the form is
  // streamed whole, a dropped connection does not send it again, and the
  // answer has the same cap as every other.
  void aFormGoesOutOnce_data() {
    QTest::addColumn<RawServer::Act>("act");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("outcome");  // a status, or the error kind
    QTest::newRow("answered") << RawServer::Act::Answer
                              << QByteArray("HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}") << u"201"_qs;
    QTest::newRow("closed") << RawServer::Act::Close << QByteArray() << u"network"_qs;
    QTest::newRow("reset") << RawServer::Act::Reset << QByteArray() << u"network"_qs;
    // The declared length is one byte past the real cap, and no body follows.
    QTest::newRow("answer past the cap") << RawServer::Act::Answer
                                         << "HTTP/1.1 201 Created\r\nContent-Length: " +
                                                QByteArray::number(ApiService::kMaxAnswerBytes + 1) + "\r\n\r\n"
                                         << u"too large"_qs;
  }

  void aFormGoesOutOnce() {
    QFETCH(RawServer::Act, act);
    QFETCH(QByteArray, answer);
    QFETCH(QString, outcome);
    RawServer server(act, answer);
    QVERIFY(server.listen());
    // The form is handed over by unique_ptr and moved into sendForm, which then owns it.
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart field;
    field.setRawHeader("Content-Disposition", R"(form-data; name="name")");
    field.setBody("Dr. Sana");
    form->append(field);
    QHttpPart file;
    file.setRawHeader("Content-Disposition", R"(form-data; name="nicImage"; filename="nic.png")");
    // A large file part makes the form body far bigger than its head.
    file.setBody(QByteArray(300000, 'p'));
    form->append(file);

    // sendForm takes the full URL and the token directly, not the server root or the stored token.
    const Outcome sent =
        QCoro::waitFor(settle(ApiService::sendForm("POST", server.url() + "/api/doctors", "tok-9", std::move(form))));
    QCOMPARE(server.requests(), 1);
    QCOMPARE(server.connections().size(), 1);
    // Heads are stored as received, so the header is matched as the client wrote it.
    QVERIFY(server.heads().first().contains("Authorization: Bearer tok-9"));
    if (outcome == u"201") {
      QVERIFY2(sent.response, describe(sent));
      QCOMPARE(sent.response->statusCode, 201);
      QCOMPARE(sent.response->body, QByteArray("{}"));
    } else if (outcome == u"network") {
      QVERIFY2(sent.error == ApiError::Kind::Network, describe(sent));
    } else {
      QVERIFY2(sent.error == ApiError::Kind::TooLarge, describe(sent));
      QCOMPARE(sent.message, u"POST /api/doctors: the answer is too large"_qs);
      // After a refusal the client drops the connection, though the server never closes it.
      QTRY_COMPARE_WITH_TIMEOUT(server.connections().first()->state(), QAbstractSocket::UnconnectedState, 10000);
    }
  }

  // An answer past the cap fails as soon as its declared length or its
  // received bytes pass it, without waiting for the rest; the connection is dropped.
  void anAnswerPastTheCapIsRefused_data() {
    // Zero leaves ApiOptions' own cap in place, because the option is set only when cap is
    // non-zero.
    QTest::addColumn<qint64>("cap");  // 0: the real one
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("refused");
    const QByteArray atCap(1000, 'x');
    // 1001 bytes are declared against a cap of 1000. Only the head is sent and the server holds
    // the connection, so the refusal must come from the declared length alone.
    QTest::newRow("declared past the cap, body held back")
        << qint64(1000) << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n") << true;
    QTest::newRow("declared past the real cap")
        << qint64(0)
        << "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(ApiService::kMaxAnswerBytes + 1) + "\r\n\r\n"
        << true;
    // 600 + 600 = 1200 bytes pass the cap at the second chunk. No terminating chunk follows, so
    // only the cap can end the request.
    QTest::newRow("undeclared, streamed past the cap, never ending")
        << qint64(1000)
        << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(QByteArray(600, 'a')) +
               chunk(QByteArray(600, 'b'))
        << true;
    // The cap holds for an error status as well.
    QTest::newRow("error status past the cap")
        << qint64(1000) << "HTTP/1.1 401 Unauthorized\r\nContent-Length: 5000\r\n\r\n" + QByteArray(5000, 'e') << true;
    // An answer of exactly the cap is accepted, so the limit includes its own value.
    QTest::newRow("exactly the cap") << qint64(1000) << answerOf(atCap) << false;
    // 700 + 300 bytes, then the zero-size chunk that ends the answer.
    QTest::newRow("undeclared, exactly the cap") << qint64(1000)
                                                 << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                                        chunk(atCap.left(700)) + chunk(atCap.mid(700)) + "0\r\n\r\n"
                                                 << false;
  }

  void anAnswerPastTheCapIsRefused() {
    QFETCH(qint64, cap);
    QFETCH(QByteArray, answer);
    QFETCH(bool, refused);
    RawServer server(RawServer::Act::Answer, answer);
    QVERIFY(server.listen());
    setServerUrlForTesting(server.url());
    // A sixty-second limit, so a refusal here cannot be a time-out.
    ApiOptions options{.timeoutMs = 60000};
    if (cap) options.maxAnswerBytes = cap;
    ApiService api(options);

    const Outcome outcome = call(api, "GET", "/appointments");
    if (!refused) {
      QVERIFY2(outcome.response, describe(outcome));
      // Both accepted rows carry the same 1000 'x' bytes, whether declared or chunked.
      QCOMPARE(outcome.response->body, QByteArray(1000, 'x'));
      return;
    }
    QVERIFY2(outcome.error == ApiError::Kind::TooLarge, describe(outcome));
    QCOMPARE(outcome.message, u"GET /appointments: the answer is too large"_qs);
    QCOMPARE(server.connections().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(server.connections().first()->state(), QAbstractSocket::UnconnectedState, 10000);
  }

  void failures_data() {
    QTest::addColumn<QString>("serverUrl");  // empty: the fake backend; "closed-port": nobody listens
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<ApiError::Kind>("kind");
    QTest::newRow("connection refused") << u"closed-port"_qs << u"GET"_qs << u"/patients"_qs << ApiError::Kind::Network;
    QTest::newRow("unparsable address") << u"https://bad host"_qs << u"GET"_qs << u"/patients"_qs
                                        << ApiError::Kind::BadAddress;
    QTest::newRow("dot segments") << QString() << u"DELETE"_qs << u"/patients/../doctors"_qs
                                  << ApiError::Kind::BadAddress;
    QTest::newRow("encoded dot segments")
        << QString() << u"DELETE"_qs << u"/patients/%2E%2E"_qs << ApiError::Kind::BadAddress;
    QTest::newRow("body not encodable") << QString() << u"POST"_qs << u"/patients"_qs << ApiError::Kind::Encoding;
  }

  void failures() {
    QFETCH(QString, serverUrl);
    QFETCH(QString, verb);
    QFETCH(QString, path);
    QFETCH(ApiError::Kind, kind);
    // The probe listens only to get a free port and is destroyed when this block ends, so nobody
    // listens and the connection is refused.
    if (serverUrl == u"closed-port") {
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost));
      serverUrl = "http://127.0.0.1:" + QString::number(probe.serverPort());
    }
    if (!serverUrl.isEmpty()) setServerUrlForTesting(serverUrl);
    QCoro::waitFor(_storage.saveToken("secret-token-77"));
    // Invalid UTF-8 inside a text cannot become JSON text.
    const json body = kind == ApiError::Kind::Encoding ? json{{"name", "secret-\xff"}} : json{{"name", "secret-body"}};

    ApiService api;
    const Outcome outcome = call(api, verb, path, body);
    QVERIFY2(outcome.error == kind, describe(outcome));
    QVERIFY(!outcome.message.isEmpty());
    QVERIFY(!outcome.message.contains("secret"));
    // The backend URL is restored. The empty record then shows that no failing request reached the
    // fake backend in the rows that use it.
    setServerUrlForTesting(_backend.serverUrl());
    QVERIFY(_backend.requests().isEmpty());
  }

  // Each identifier stays one segment on the wire, also with a segment after it.
  void identifiersStayOneSegment_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("segment");  // empty: no path
    QTest::newRow("plain") << u"64f1c2ab9e"_qs << u"64f1c2ab9e"_qs;
    // Unreserved characters stay as they are. Every other character is percent-encoded from its
    // UTF-8 bytes, and '%' itself is encoded, so "50%2F" becomes "50%252F".
    QTest::newRow("unreserved kept") << u"a.b-c_d~e"_qs << u"a.b-c_d~e"_qs;
    QTest::newRow("slash") << u"a/b"_qs << u"a%2Fb"_qs;
    QTest::newRow("climbing") << u"../doctors"_qs << u"..%2Fdoctors"_qs;
    QTest::newRow("query") << u"a?b=c"_qs << u"a%3Fb%3Dc"_qs;
    QTest::newRow("fragment") << u"a#b"_qs << u"a%23b"_qs;
    QTest::newRow("percent") << u"50%2F"_qs << u"50%252F"_qs;
    QTest::newRow("blanks") << u" two words "_qs << u"%20two%20words%20"_qs;
    QTest::newRow("sub-delimiters") << u"+&;=,!$'()*@:"_qs << u"%2B%26%3B%3D%2C%21%24%27%28%29%2A%40%3A"_qs;
    QTest::newRow("backslash") << u"a\\b"_qs << u"a%5Cb"_qs;
    QTest::newRow("accents") << u"Z\u00e9ynep"_qs << u"Z%C3%A9ynep"_qs;
    QTest::newRow("outside the BMP") << u"\U0001F9B7"_qs << u"%F0%9F%A6%B7"_qs;
    // Three dots are allowed; only the empty text, "." and ".." give no segment.
    QTest::newRow("three dots") << u"..."_qs << u"..."_qs;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("dot") << u"."_qs << QString();
    QTest::newRow("dot dot") << u".."_qs << QString();
  }

  void identifiersStayOneSegment() {
    QFETCH(QString, id);
    QFETCH(QString, segment);
    // pathWithId yields nothing when the identifier has no segment, so no request can be built
    // from it.
    const std::optional<QString> path = pathWithId(u"/appointments", id, u"/complete");
    if (segment.isEmpty()) {
      QVERIFY(!pathSegment(id));
      QVERIFY(!path);
      return;
    }
    QCOMPARE(pathSegment(id).value_or("<none>"), segment);
    QVERIFY(path);
    ApiService api;
    const Outcome outcome = call(api, "PATCH", *path);
    QVERIFY2(outcome.response, describe(outcome));
    const auto requests = _backend.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].path, "/api/appointments/" + segment + "/complete");
  }

  // Requests run side by side and finish in any order; none needs its client to stay.
  void independentRequests() {
    // The slow answer waits 800 ms; the fast one answers at once.
    _backend.script("GET", "/api/patients", 200, json::array({"slow"}), 800);
    _backend.script("GET", "/api/doctors", 200, json::array({"fast"}));
    auto slowApi = std::make_unique<ApiService>();
    ApiService fastApi;
    QCoro::Task<Outcome> slow = settle(slowApi->get("/patients"));
    // The slow request's client is destroyed while the request is pending; its task must still
    // finish.
    slowApi.reset();
    const Outcome fast = QCoro::waitFor(settle(fastApi.get("/doctors")));
    // The fast call finished while the slow one was still pending, so requests are not run one
    // after another.
    QVERIFY(!slow.isReady());
    const Outcome late = QCoro::waitFor(slow);
    QVERIFY2(fast.response && late.response, describe(fast) + " / " + describe(late));
    QCOMPARE(fast.response->body, QByteArray(R"(["fast"])"));
    QCOMPARE(late.response->body, QByteArray(R"(["slow"])"));
  }

  // A keep-alive server: the client still opens a connection per request and
  // closes it when the request ends.
  void aConnectionPerRequest() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> connections;
    connect(&server, &QTcpServer::newConnection, this, [&] {
      QTcpSocket* socket = server.nextPendingConnection();
      connections.append(socket);
      connect(socket, &QTcpSocket::readyRead, socket, [socket] {
        // The answer is written once the head is seen; a GET without a body is whole at that
        // point.
        if (!socket->readAll().contains("\r\n\r\n")) return;
        socket->write("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\n{}");
      });
    });
    setServerUrlForTesting("http://127.0.0.1:" + QString::number(server.serverPort()));
    ApiService api;
    for (int round = 1; round <= 2; ++round) {
      const Outcome outcome = call(api, "GET", "/patients");
      QVERIFY2(outcome.response, describe(outcome));
      // One new connection per round: the kept-alive connection from round one is not reused.
      QCOMPARE(connections.size(), round);
      // Long before an idle kept connection would expire (two minutes).
      QTRY_COMPARE_WITH_TIMEOUT(connections.last()->state(), QAbstractSocket::UnconnectedState, 15000);
    }
  }

  // More requests at once than one manager has connections to a host: all
  // reach the server together, each on a connection of its own that it asks
  // the server to close.
  void manyRequestsAtOnce() {
    RawServer server(RawServer::Act::Hold);
    QVERIFY(server.listen());
    setServerUrlForTesting(server.url());
    ApiService api(ApiOptions{.timeoutMs = 30000});
    // More requests than two managers' worth of connections to one host.
    constexpr int kAtOnce = 2 * OnceNetworkManager::kConnectionsPerHost + 1;
    std::vector<QCoro::Task<Outcome>> calls;
    for (int i = 0; i < kAtOnce; ++i) calls.push_back(settle(api.get("/patients")));
    // Every request arrives before any answer is written, so none waited for a free connection.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests(), kAtOnce, 20000);
    // Writes the answer to every held socket and closes each one.
    server.answerAll(answerOf(R"(["ok"])"));
    for (auto& call : calls) {
      const Outcome outcome = QCoro::waitFor(call);
      QVERIFY2(outcome.response, describe(outcome));
      QCOMPARE(outcome.response->body, QByteArray(R"(["ok"])"));
    }
    QCOMPARE(server.connections().size(), kAtOnce);
    for (const QByteArray& head : server.heads()) QVERIFY2(head.contains("\r\nConnection: close"), head.constData());
  }

  // Whatever a request's end, its reply goes and its manager stays where it
  // was made: on this thread, for the next requests. (Moving a used manager
  // to another thread while its network thread posts to it crashed.)
  void managersStayOnTheirThread_data() {
    QTest::addColumn<RawServer::Act>("act");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("lateAnswer");  // written after the time-out
    QTest::newRow("answered") << RawServer::Act::Answer << answerOf("[]") << QByteArray();
    QTest::newRow("error status") << RawServer::Act::Answer
                                  << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\n\r\n{}")
                                  << QByteArray();
    QTest::newRow("too large") << RawServer::Act::Answer << answerOf(QByteArray(2000, 'x')) << QByteArray();
    QTest::newRow("closed") << RawServer::Act::Close << QByteArray() << QByteArray();
    QTest::newRow("timed out, answered late") << RawServer::Act::Hold << QByteArray() << answerOf("[]");
  }

  void managersStayOnTheirThread() {
    QFETCH(RawServer::Act, act);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, lateAnswer);
    RawServer server(act, answer);
    QVERIFY(server.listen());
    setServerUrlForTesting(server.url());
    // available() returns this thread's manager; the later checks show it is the same object on
    // every round.
    OnceNetworkManager* const manager = &OnceNetworkManager::available();
    ApiService api(ApiOptions{.timeoutMs = 500, .maxAnswerBytes = 1000});
    for (int round = 1; round <= 2; ++round) {
      call(api, "GET", "/patients");
      // Written to the held connection after the call has timed out.
      if (!lateAnswer.isEmpty()) server.connections().last()->write(lateAnswer);
      // No reply is left under the manager, whatever the round's outcome was.
      QTRY_COMPARE_WITH_TIMEOUT(manager->findChildren<QNetworkReply*>().size(), 0, 10000);
      QCOMPARE(manager->running(), 0);
      QCOMPARE(&OnceNetworkManager::available(), manager);
      QCOMPARE(manager->thread(), QThread::currentThread());
    }
    // One request per round: nothing was sent again.
    QCOMPARE(server.requests(), 2);
  }

  // A thread's managers end with it, on it.
  void aThreadsManagersEndWithIt() {
    RawServer server(RawServer::Act::AnswerAndClose, answerOf("[]"));
    QVERIFY(server.listen());
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);
    // Written on the worker thread and read here, so each is atomic.
    std::atomic<QThread*> madeOn = nullptr;
    std::atomic<QThread*> deletedOn = nullptr;
    std::atomic<bool> answered = false;
    const QUrl url(server.url() + "/api/patients");
    // The lambda runs on the worker thread, because onWorker lives there, so available() is called
    // on that thread.
    QMetaObject::invokeMethod(&onWorker, [url, &madeOn, &deletedOn, &answered] {
      OnceNetworkManager& manager = OnceNetworkManager::available();
      madeOn = manager.thread();
      QObject::connect(&manager, &QObject::destroyed, [&deletedOn] { deletedOn = QThread::currentThread(); });
      QNetworkReply* reply = manager.get(QNetworkRequest(url));
      QObject::connect(reply, &QNetworkReply::finished, [reply, &answered] {
        answered = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
      });
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered.load(), 10000);
    QCOMPARE(madeOn.load(), &worker);
    // The worker's manager is still alive while its thread runs.
    QVERIFY(!deletedOn.load());
    worker.quit();
    QVERIFY(worker.wait(10000));
    // The manager was destroyed on the worker thread once that thread finished.
    QCOMPARE(deletedOn.load(), &worker);
  }

  void https() {
    FakeBackend tlsBackend(FakeBackendOptions{.tls = true});
    QVERIFY(tlsBackend.start());
    setServerUrlForTesting(tlsBackend.serverUrl());
    QVERIFY(tlsBackend.serverUrl().startsWith(u"https://"));
    // The default SSL configuration is saved so it can be put back after the trusted call.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();

    {
      ApiService api;
      const Outcome untrusted = call(api, "GET", "/patients");
      // Before the test CA is trusted, the certificate check fails and is reported as a network
      // error.
      QVERIFY2(untrusted.error == ApiError::Kind::Network, describe(untrusted));
    }
    FakeBackend::trustTestCa();
    // The untrusted connection's settings would otherwise serve the next
    // request to the same host if it came within the moment it is kept idle.
    OnceNetworkManager::available().clearConnectionCache();
    ApiService api;
    const Outcome trusted = call(api, "GET", "/patients");
    // Restored before the checks, so a failing check cannot leave the trusted configuration in
    // place for later slots.
    QSslConfiguration::setDefaultConfiguration(saved);
    QVERIFY2(trusted.response, describe(trusted));
    QCOMPARE(trusted.response->statusCode, 200);
    const auto requests = tlsBackend.requests();
    QCOMPARE(requests.size(), 1);  // the untrusted attempt never got through
    QCOMPARE(requests[0].path, u"/api/patients"_qs);
  }
};

QTEST_MAIN(ApiServiceTest)
#include "api_service_test.moc"
