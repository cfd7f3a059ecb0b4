/*
 * Runs a Node test server (server.js in the backend folder) as a child process and drives it over
 * blocking HTTP or HTTPS calls to its /__control endpoints. launch starts node and reads the
 * server's port from its first stdout line, sent as JSON, and only then keeps the process and
 * port. With TLS on, a throwaway CA and a server certificate are made once with the openssl tool
 * and shared between test processes through a folder renamed into place. The script, query and
 * emit helpers each build a JSON body for control and read one integer or list from its answer.
 */
#include "fake_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "test_paths.h"

namespace {

// kStartTimeoutMs bounds both node starting and the wait for its port line; kControlTimeoutMs is
// the transfer timeout of each control call.
constexpr int kStartTimeoutMs = 15000;
constexpr int kControlTimeoutMs = 10000;

struct TestCa {
  QString caCert;
  QString serverCert;
  QString serverKey;
};

// Channels are merged so that a failure log shows everything openssl printed. A crash, a nonzero
// exit or no finish within 30 seconds all count as failure.
bool runOpenssl(const QString& workDir, const QStringList& args) {
  QProcess openssl;
  openssl.setWorkingDirectory(workDir);
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start(QStringLiteral("openssl"), args);
  if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
    qWarning().noquote() << "FakeBackend: openssl" << args.join(' ') << "failed:" << openssl.readAll();
    return false;
  }
  return true;
}

bool generateCa(const QString& dir) {
  QFile ext(dir + QStringLiteral("/server.ext"));
  if (!ext.open(QIODevice::WriteOnly)) return false;
  ext.write(
      "basicConstraints=critical,CA:FALSE\n"
      "keyUsage=critical,digitalSignature,keyEncipherment\n"
      "extendedKeyUsage=serverAuth\n"
      "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
  ext.close();
  // A random 64-bit value shifted right by one keeps the top bit clear, so the serial stays below
  // 2^63 and is never negative.
  const QString serial = QStringLiteral("0x%1").arg(QRandomGenerator::global()->generate64() >> 1, 0, 16);
  const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  return runOpenssl(dir, QStringList{"req", "-x509"} + ecKey +
                             QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "3650", "-subj",
                                         "/CN=Toravin Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                                         "-addext", "keyUsage=critical,keyCertSign,cRLSign"}) &&
         runOpenssl(dir, QStringList{"req"} + ecKey +
                             QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"}) &&
         runOpenssl(dir, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial",
                          serial, "-days", "3650", "-extfile", "server.ext", "-out", "server.pem"});
}

// Several test processes may ask at once: each generates into a folder of its
// own and renames it into place; the first rename wins, the others use it.
const TestCa& testCa() {
  // The mutex guards threads within one process; once caCert is set, later calls return the cached
  // paths without touching the disk.
  static QMutex mutex;
  static TestCa ca;
  QMutexLocker lock(&mutex);
  if (!ca.caCert.isEmpty()) return ca;
  const QString dir = QString::fromUtf8(test_paths::caDir());
  const auto complete = [&dir] {
    return QFileInfo::exists(dir + "/ca.pem") && QFileInfo::exists(dir + "/server.pem") &&
           QFileInfo::exists(dir + "/server.key");
  };
  // Generation is skipped when all three files are already there, whether from another process or
  // an earlier run.
  if (!complete()) {
    const QFileInfo target(dir);
    QDir().mkpath(target.absolutePath());
    // The scratch folder is a hidden sibling of the target, so the rename stays on one filesystem.
    QTemporaryDir scratch(target.absolutePath() + "/." + target.fileName() + "-XXXXXX");
    if (scratch.isValid() && generateCa(scratch.path())) {
      // The rename fails when another process already put the folder in place, and the scratch
      // folder is then removed automatically. On success, auto-removal is turned off so the moved
      // folder stays.
      if (QDir().rename(scratch.path(), dir)) scratch.setAutoRemove(false);
    }
    if (!complete()) qWarning() << "FakeBackend: could not create the test CA in" << dir;
  }
  // The paths are stored even after the warning above, so later calls return them without trying
  // again.
  ca = {dir + "/ca.pem", dir + "/server.pem", dir + "/server.key"};
  return ca;
}

// Returns an empty string when the key is missing or its value is not a string.
QString jsonText(const nlohmann::ordered_json& value, const char* key) {
  const auto it = value.find(key);
  return it != value.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// answerKey selects how the server treats the answer, for example "body" for JSON or "rawBody" for
// text.
nlohmann::ordered_json scriptEntry(const QString& method, const QString& path, int status, const char* answerKey,
                                   const nlohmann::ordered_json& answer, int delayMs, int times) {
  return {{"method", method.toStdString()},
          {"path", path.toStdString()},
          {"status", status},
          {answerKey, answer},
          {"delayMs", delayMs},
          {"times", times}};
}

// Returns -1 for a non-object, a missing key or a non-integer value. A failed control call yields
// null, so callers that read a count get -1.
int jsonInt(const nlohmann::ordered_json& value, const char* key) {
  const auto it = value.find(key);
  return value.is_object() && it != value.end() && it->is_number_integer() ? it->get<int>() : -1;
}

}  // namespace

FakeBackend::FakeBackend(FakeBackendOptions options) : options_(options) {}

FakeBackend::~FakeBackend() { stop(); }

bool FakeBackend::start() { return launch(options_.port); }

// If the server never started (port_ is 0), this is a plain start. Otherwise the same port is
// reused, so the URL clients were given stays valid, and launch is retried every 100 ms for up to
// 5 seconds.
bool FakeBackend::restart() {
  if (port_ == 0) return start();
  stop();
  // The old process's port can take a moment to be free again.
  const QDeadlineTimer deadline(5000);
  while (!launch(port_)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
  return true;
}

// The stop call first means at most one server process is held. A port of 0 lets the server pick
// one and report it.
bool FakeBackend::launch(int port) {
  stop();
  const QString dir = QString::fromUtf8(test_paths::backendDir());
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) {
    qWarning() << "FakeBackend: node is not on PATH";
    return false;
  }
  if (!QFileInfo::exists(dir + "/node_modules/socket.io")) {
    qWarning().noquote() << "FakeBackend: socket.io is missing; run npm ci in" << dir;
    return false;
  }
  QStringList args{dir + "/server.js",
                   "--port",
                   QString::number(port),
                   "--ping-interval",
                   QString::number(options_.pingIntervalMs),
                   "--ping-timeout",
                   QString::number(options_.pingTimeoutMs)};
  if (options_.tls) {
    const TestCa& ca = testCa();
    args << "--tls-cert" << ca.serverCert << "--tls-key" << ca.serverKey;
  }
  auto process = std::make_unique<QProcess>();
  process->setWorkingDirectory(dir);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(node, args);
  if (!process->waitForStarted(kStartTimeoutMs)) {
    qWarning() << "FakeBackend: node did not start:" << process->errorString();
    return false;
  }
  const QDeadlineTimer deadline(kStartTimeoutMs);
  // Stops waiting when the process exits or the deadline passes. The wait gets at least 1 ms so
  // that a remaining time of 0 is never passed on.
  while (!process->canReadLine()) {
    if (process->state() != QProcess::Running || deadline.hasExpired()) break;
    process->waitForReadyRead(qMax<qint64>(1, deadline.remainingTime()));
  }
  int found = 0;
  if (process->canReadLine()) {
    // Parsing without exceptions turns malformed output into a discarded value, which jsonInt
    // reads as -1.
    const auto line = nlohmann::ordered_json::parse(process->readLine().toStdString(), nullptr, false);
    found = jsonInt(line, "port");
  }
  if (found <= 0) {
    // Only a request for any port warns, because restart expects failures with a fixed port while
    // that port is still busy.
    if (port == 0) qWarning() << "FakeBackend: the server gave no port line";
    process->kill();
    process->waitForFinished(5000);
    return false;
  }
  // The process and port are committed only after a valid port line has arrived.
  process_ = std::move(process);
  port_ = found;
  return true;
}

// port_ is left as it was, so a later restart reuses the same port.
void FakeBackend::stop() {
  if (!process_) return;
  process_->kill();
  process_->waitForFinished(5000);
  process_.reset();
}

int FakeBackend::port() const { return port_; }

QString FakeBackend::serverUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(options_.tls ? "https" : "http").arg(port_);
}

// Blocks in a local event loop until the reply finishes. Any failure, non-200 status or unparsable
// body gives a null answer.
nlohmann::ordered_json FakeBackend::control(const QByteArray& verb, const QString& path,
                                            const nlohmann::ordered_json& body) {
  if (!network_) {
    network_ = std::make_unique<QNetworkAccessManager>();
    network_->setProxy(QNetworkProxy::NoProxy);
  }
  QNetworkRequest request(QUrl(serverUrl() + path));
  request.setTransferTimeout(kControlTimeoutMs);
  if (options_.tls) {
    // The test CA is trusted only for this request; trustTestCa changes the process default.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(caCertificatePath()));
    request.setSslConfiguration(ssl);
  }
  QByteArray payload;
  // A null body sends no payload and no content type.
  if (!body.is_null()) {
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    payload = QByteArray::fromStdString(body.dump());
  }
  QNetworkReply* reply = network_->sendCustomRequest(request, verb, payload);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A backup timer one second past the transfer timeout ends the loop even if finished never
  // fires.
  QTimer::singleShot(kControlTimeoutMs + 1000, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  nlohmann::ordered_json answer;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (!reply->isFinished() || status != 200) {
    qWarning().noquote() << "FakeBackend: control call" << verb << path << "failed:" << status << reply->errorString()
                         << reply->readAll();
  } else {
    answer = nlohmann::ordered_json::parse(reply->readAll().toStdString(), nullptr, false);
    if (answer.is_discarded()) answer = nullptr;
  }
  // Abort cancels a reply that is still running after the backup timer. deleteLater frees it once
  // control returns to the event loop.
  reply->abort();
  reply->deleteLater();
  return answer;
}

void FakeBackend::reset() { control("POST", "/__control/reset", nlohmann::ordered_json::object()); }

void FakeBackend::script(const QString& method, const QString& path, int status, const nlohmann::ordered_json& body,
                         int delayMs, int times) {
  control("POST", "/__control/script", scriptEntry(method, path, status, "body", body, delayMs, times));
}

void FakeBackend::scriptRaw(const QString& method, const QString& path, int status, const QByteArray& rawBody,
                            int delayMs, int times) {
  control("POST", "/__control/script",
          scriptEntry(method, path, status, "rawBody", QString::fromUtf8(rawBody).toStdString(), delayMs, times));
}

void FakeBackend::scriptHeld(const QString& method, const QString& path, int status, const nlohmann::ordered_json& body,
                             int times) {
  nlohmann::ordered_json entry = scriptEntry(method, path, status, "body", body, 0, times);
  entry["hold"] = true;
  control("POST", "/__control/script", entry);
}

// Returns the server's "released" count, or -1 when the call failed.
int FakeBackend::releaseHeld() {
  return jsonInt(control("POST", "/__control/release", nlohmann::ordered_json::object()), "released");
}

QList<FakeBackend::Request> FakeBackend::requests() {
  QList<Request> result;
  const auto list = control("GET", "/__control/requests");
  if (!list.is_array()) return result;
  // Missing fields become -1 or empty strings; headers whose values are not strings are dropped.
  for (const auto& item : list) {
    Request request;
    request.seq = jsonInt(item, "seq");
    request.method = jsonText(item, "method");
    request.path = jsonText(item, "path");
    // The server sends each body byte as one latin1 character.
    request.body = jsonText(item, "body").toLatin1();
    if (const auto headers = item.find("headers"); headers != item.end() && headers->is_object()) {
      for (const auto& [name, value] : headers->items()) {
        if (value.is_string()) {
          request.headers.insert(QString::fromStdString(name), QString::fromStdString(value.get<std::string>()));
        }
      }
    }
    result.append(request);
  }
  return result;
}

nlohmann::ordered_json FakeBackend::connections() {
  // Any non-array answer, including a failed call, becomes an empty array.
  nlohmann::ordered_json list = control("GET", "/__control/connections");
  return list.is_array() ? list : nlohmann::ordered_json::array();
}

int FakeBackend::emitEvent(const QString& event, const nlohmann::ordered_json& args) {
  // Returns the server's "clients" count for the emit, or -1 on failure.
  return jsonInt(control("POST", "/__control/emit", {{"event", event.toStdString()}, {"args", args}}), "clients");
}

void FakeBackend::disconnectAll(const QString& mode) {
  control("POST", "/__control/disconnect", {{"mode", mode.toStdString()}});
}

void FakeBackend::setRefuse(bool refuse) { control("POST", "/__control/refuse", {{"refuse", refuse}}); }

// clients, connectionsEver and pongs each read one field from the same endpoint, so each costs a
// round trip.
int FakeBackend::clients() { return jsonInt(control("GET", "/__control/clients"), "clients"); }

int FakeBackend::connectionsEver() { return jsonInt(control("GET", "/__control/clients"), "connections"); }

int FakeBackend::pongs() { return jsonInt(control("GET", "/__control/clients"), "pongs"); }

QString FakeBackend::caCertificatePath() { return testCa().caCert; }

// Adds the test CA to the process-wide default configuration, so connections set up after this
// call trust it. Certificates already known are skipped, so repeated calls do not add duplicates.
void FakeBackend::trustTestCa() {
  const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caCertificatePath());
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  const QList<QSslCertificate> known = ssl.caCertificates();
  for (const QSslCertificate& certificate : certificates) {
    if (!known.contains(certificate)) ssl.addCaCertificate(certificate);
  }
  QSslConfiguration::setDefaultConfiguration(ssl);
}
