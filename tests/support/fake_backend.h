#pragma once

// Test helper around the local fake backend (tests/backend/server.js): starts
// the Node process on 127.0.0.1 and drives it through its /__control endpoints.
// Every call blocks the test until the server answered.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>

class QNetworkAccessManager;
class QProcess;

struct FakeBackendOptions {
  bool tls = false;
  int pingIntervalMs = 25000;
  int pingTimeoutMs = 20000;
  int port = 0;  // 0: any free port
};

class FakeBackend {
 public:
  explicit FakeBackend(FakeBackendOptions options = {});
  ~FakeBackend();  // stops the process
  FakeBackend(const FakeBackend&) = delete;
  FakeBackend& operator=(const FakeBackend&) = delete;

  bool start();    // spawns node, waits (<=15 s) for the port line
  void stop();     // kills it (for reconnect tests)
  bool restart();  // starts again on the SAME port
  int port() const;
  QString serverUrl() const;  // "http://127.0.0.1:N" or "https://127.0.0.1:N"

  void reset();
  void script(const QString& method, const QString& path, int status, const nlohmann::ordered_json& body,
              int delayMs = 0, int times = 1);
  void scriptRaw(const QString& method, const QString& path, int status, const QByteArray& rawBody, int delayMs = 0,
                 int times = 1);
  // As script(), but the answer waits until releaseHeld(): a test acts while
  // the request is known to be unanswered, whatever the machine's speed.
  void scriptHeld(const QString& method, const QString& path, int status, const nlohmann::ordered_json& body,
                  int times = 1);
  // Sends every held answer; gives how many there were (-1 when the call failed).
  int releaseHeld();

  struct Request {
    QString method;
    QString path;                    // as received: percent-encoding kept, with the query
    QMap<QString, QString> headers;  // lower-case names
    QByteArray body;                 // the exact bytes received
    int seq = 0;                     // arrival order, shared with connections()
  };
  QList<Request> requests();
  // The accepted realtime connections in arrival order, each as its handshake
  // came: {"seq", "auth", "headers", "query", "url"}.
  nlohmann::ordered_json connections();

  int emitEvent(const QString& event, const nlohmann::ordered_json& args = nlohmann::ordered_json::array());
  void disconnectAll(const QString& mode);  // "server" | "transport"
  void setRefuse(bool refuse);
  int clients();
  int connectionsEver();
  // Heartbeat answers (pongs) received from realtime clients since the start.
  int pongs();

  // Test CA: generated once per build folder with the openssl CLI (CA + a server certificate for
  // 127.0.0.1 / localhost); trustTestCa() adds it to QSslConfiguration::defaultConfiguration().
  static QString caCertificatePath();
  static void trustTestCa();

 private:
  bool launch(int port);
  // One blocking control call; gives the answer's JSON, or null when it failed.
  nlohmann::ordered_json control(const QByteArray& verb, const QString& path,
                                 const nlohmann::ordered_json& body = nullptr);

  FakeBackendOptions options_;
  std::unique_ptr<QProcess> process_;
  std::unique_ptr<QNetworkAccessManager> network_;
  int port_ = 0;
};
