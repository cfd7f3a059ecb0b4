// The program as users get it, against the fake backend: a copy of the bundle
// that differs only in its backend host library ("localhost"), started on an
// Xvfb display of the test's own with a HOME of its own. It must open the realtime
// connection without credentials before anybody signs in, sign in through the
// real screen (typed with xdotool) keeping the token in the secret service
// only, and answer a "new_appointment" event with its toasts and fetches.
//
// The program runs in private mount and network namespaces, entered by this
// driver re-running itself under unshare: there the test CA joins the system
// certificates (a bind mount over /etc/ssl/certs) and the fake backend can
// take port 443 on a loopback of its own. Nothing outside changes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "e2e_support.h"
#include "fake_backend.h"
#include "test_paths.h"

using e2e::dieWithParent;
using e2e::run;
using e2e::Run;
using nlohmann::ordered_json;

namespace {

constexpr char kInsideVariable[] = "TORAVIN_E2E_CERTS";
constexpr char kSettingsLibrary[] = "libapp_build_settings.so";
// The fake backend's account (tests/backend/clinic.js), not a demo account, so
// the token can only have come from the backend's answer.
constexpr char kEmail[] = "hina.qureshi@toravin.example";
constexpr char kPassword[] = "clinic-pass-901";
constexpr char kToken[] = "token-usr-901";
constexpr int kWaitMs = 20000;
// The light theme's resting text-field edge, a mid grey the theme darkens
// until it stands out from its surfaces; matched within a few steps.
constexpr QRgb kRestingFieldEdge = 0xFF848484;
constexpr int kEdgeTolerance = 4;

// The attributes of the secure storage plugin's entries.
const QStringList kTokenEntry = {"server", "toravin_admin", "user", "auth_token"};

// /etc/ssl/certs as it is, plus the test CA (in the bundle file and under its
// hash, where OpenSSL's directory lookup finds it).
bool makeCertificateFolder(const QString& at, QString* why) {
  const QString ca = FakeBackend::caCertificatePath();
  QFile caFile(ca);
  if (!caFile.open(QIODevice::ReadOnly)) return *why = "no test CA at " + ca, false;
  const QByteArray pem = caFile.readAll();
  if (const Run copy = run("cp", {"-a", "/etc/ssl/certs", at}); copy.code != 0) {
    return *why = "cp -a /etc/ssl/certs: " + QString::fromUtf8(copy.out), false;
  }
  const Run hash = run("openssl", {"x509", "-hash", "-noout", "-in", ca});
  if (hash.code != 0) return *why = "openssl x509 -hash: " + QString::fromUtf8(hash.out), false;
  QDir dir(at);
  QFile own(dir.filePath("toravin-test-ca.pem"));
  if (!own.open(QIODevice::WriteOnly) || own.write(pem) != pem.size()) return *why = "cannot write the CA", false;
  own.close();
  int n = 0;
  const QString stem = QString::fromLatin1(hash.out.trimmed());
  while (QFileInfo::exists(dir.filePath(QStringLiteral("%1.%2").arg(stem).arg(n)))) ++n;
  if (!QFile::link("toravin-test-ca.pem", dir.filePath(QStringLiteral("%1.%2").arg(stem).arg(n)))) {
    return *why = "cannot link the CA under its hash", false;
  }
  QFile bundle(dir.filePath("ca-certificates.crt"));
  if (!bundle.open(QIODevice::Append) || bundle.write("\n" + pem) != pem.size() + 1) {
    return *why = "cannot extend ca-certificates.crt", false;
  }
  return true;
}

// Runs this same program again inside the namespaces and hands back its code.
int runInsideNamespaces(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (::geteuid() != 0) {
    std::fputs("bundle_against_backend_test: needs root for its private mount and network namespaces\n", stderr);
    return 1;
  }
  QTemporaryDir scratch;
  const QString certs = scratch.filePath("certs");
  QString why;
  if (!scratch.isValid() || !makeCertificateFolder(certs, &why)) {
    std::fprintf(stderr, "bundle_against_backend_test: %s\n", qPrintable(why));
    return 1;
  }
  // Private propagation (unshare's default) keeps the mounts in here.
  const QString inside = QStringLiteral(
                             "set -e; ip link set lo up; mount --bind \"$%1\" /etc/ssl/certs; "
                             "mount -o remount,bind,ro /etc/ssl/certs; exec \"$0\" \"$@\"")
                             .arg(QString::fromLatin1(kInsideVariable));
  QStringList args = {"--mount", "--net", "--", "/bin/sh", "-c", inside, QCoreApplication::applicationFilePath()};
  args += QCoreApplication::arguments().mid(1);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kInsideVariable), certs);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setInputChannelMode(QProcess::ForwardedInputChannel);
  child.setChildProcessModifier(dieWithParent);
  child.start("unshare", args);
  if (!child.waitForStarted(15000)) {
    std::fprintf(stderr, "bundle_against_backend_test: unshare: %s\n", qPrintable(child.errorString()));
    return 1;
  }
  child.waitForFinished(-1);
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

// The real bundle's files, linked; only the backend host library is the test's.
bool makeBundle(const QString& at, QString* why) {
  const QDir real(QString::fromUtf8(test_paths::bundleDir()));
  QDir dir(at);
  if (!QFile::copy(real.filePath("toravin_admin"), dir.filePath("toravin_admin"))) {
    return *why = "cannot copy the program", false;
  }
  for (const QString sub : {"lib", "data"}) {
    if (!dir.mkdir(sub)) return *why = "cannot make " + sub, false;
    const QDir from(real.filePath(sub));
    for (const QString& name : from.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
      const QString target = sub == QLatin1String("lib") && name == QLatin1String(kSettingsLibrary)
                                 ? QStringLiteral(E2E_SETTINGS_LIBRARY)
                                 : from.filePath(name);
      if (!QFile::link(target, dir.filePath(sub + "/" + name))) return *why = "cannot link " + name, false;
    }
  }
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("lib/") + kSettingsLibrary))) {
    return *why = "the real bundle has no " + QString::fromLatin1(kSettingsLibrary), false;
  }
  return true;
}

// Long runs of (nearly) one colour along rows: the 1 px resting borders of text fields.
struct Run1D {
  int y, x0, x1;
};
QList<QRect> fieldBoxes(const QImage& image, QRgb border, int minLength) {
  QList<Run1D> runs;
  for (int y = 0; y < image.height(); ++y) {
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
      const QRgb p = x < image.width() ? image.pixel(x, y) : 0;
      const bool on = x < image.width() && qAbs(qRed(p) - qRed(border)) <= kEdgeTolerance &&
                      qAbs(qGreen(p) - qGreen(border)) <= kEdgeTolerance &&
                      qAbs(qBlue(p) - qBlue(border)) <= kEdgeTolerance;
      if (on && start < 0) start = x;
      if (!on && start >= 0) {
        if (x - start >= minLength) runs.append({y, start, x - 1});
        start = -1;
      }
    }
  }
  // A box is a top and a bottom run over the same columns.
  QList<QRect> boxes;
  QList<bool> used(runs.size(), false);
  for (qsizetype i = 0; i < runs.size(); ++i) {
    if (used[i]) continue;
    for (qsizetype j = i + 1; j < runs.size(); ++j) {
      if (used[j] || runs[j].y - runs[i].y < 20) continue;
      if (qAbs(runs[j].x0 - runs[i].x0) <= 2 && qAbs(runs[j].x1 - runs[i].x1) <= 2) {
        boxes.append(QRect(QPoint(runs[i].x0, runs[i].y), QPoint(runs[i].x1, runs[j].y)));
        used[i] = used[j] = true;
        break;
      }
    }
  }
  return boxes;
}

// Pixels of exactly one colour inside a rectangle.
int countColour(const QImage& image, const QRect& area, QRgb colour) {
  int count = 0;
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) count += image.pixel(x, y) == colour;
  }
  return count;
}

// The tallest column of one colour, at most `width` pixels wide, in an area.
int tallestBar(const QImage& image, const QRect& area, QRgb colour) {
  int best = 0;
  const QRect clipped = area.intersected(image.rect());
  for (int x = clipped.left(); x <= clipped.right(); ++x) {
    int length = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
      length = image.pixel(x, y) == colour ? length + 1 : 0;
      best = qMax(best, length);
    }
  }
  return best;
}

QString headerOf(const ordered_json& object, const char* name) {
  const auto headers = object.find("headers");
  if (headers == object.end() || !headers->is_object()) return {};
  const auto value = headers->find(name);
  return value != headers->end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

}  // namespace

// The cases run in order, on one program run: each goes on from where the
// previous one left the program.
class BundleAgainstBackendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "needs the session's secret service");
    QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "needs xdotool");
    QVERIFY2(!QStandardPaths::findExecutable("secret-tool").isEmpty(), "needs secret-tool");
    QVERIFY(bundle_.isValid() && home_.isValid());
    QString why;
    QVERIFY2(makeBundle(bundle_.path(), &why), qPrintable(why));
    // No token of an earlier run in the session's keyring.
    run("secret-tool", QStringList{"clear"} + kTokenEntry);
    QVERIFY2(backend_.start(), "the fake backend did not start on port 443");
  }

  void cleanupTestCase() {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished(5000);
    }
    run("secret-tool", QStringList{"clear"} + kTokenEntry);
  }

  void realtimeConnectionOpensWithoutCredentialsBeforeSignIn() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QDir home(home_.path());
    for (const char* sub : {".config", ".local/share", ".local/state", ".cache", "run"}) home.mkpath(sub);
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_STATE_HOME", home.filePath(".local/state"));
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    program_.setProcessEnvironment(env);
    program_.setWorkingDirectory(home.path());
    program_.setProcessChannelMode(QProcess::MergedChannels);
    program_.setChildProcessModifier(dieWithParent);
    connect(&program_, &QProcess::readyRead, this, [this] { log_ += program_.readAll(); });
    program_.start(bundle_.filePath("toravin_admin"), {});
    QVERIFY2(program_.waitForStarted(), qPrintable(program_.errorString()));

    // The copy's host library is the one in use.
    const QString maps = QStringLiteral("/proc/%1/maps").arg(program_.processId());
    const QString ours = QFileInfo(QStringLiteral(E2E_SETTINGS_LIBRARY)).canonicalFilePath();
    // (A library of the real bundle that finds it by an absolute run path
    // would bring the real host in instead.)
    QTRY_VERIFY2_WITH_TIMEOUT(readAll(maps).contains(ours.toUtf8()), qPrintable(loadedSettingsLibraries(maps)),
                              kWaitMs);

    QTRY_VERIFY_WITH_TIMEOUT(backend_.connections().size() == 1, kWaitMs);
    const ordered_json connection = backend_.connections().at(0);
    QCOMPARE(QString::fromStdString(connection.value("auth", ordered_json::object()).dump()), "{}");
    for (const char* header : {"authorization", "cookie"}) {
      QVERIFY2(headerOf(connection, header).isEmpty(), header);
    }
    QCOMPARE(QString::fromStdString(connection.value("query", ordered_json::object()).value("transport", "")),
             "websocket");
    QVERIFY2(!QString::fromStdString(connection.value("url", "")).contains(kToken), "token in the address");
    QVERIFY(backend_.requests().isEmpty());  // nobody signed in, nothing asked yet
    connectionSeq_ = connection.value("seq", 0);
    QTRY_VERIFY_WITH_TIMEOUT(log_.contains("⚡ Connected to WebSocket server at https://localhost\n") &&
                                 log_.contains("Connected to notification server\n"),
                             kWaitMs);

    QTRY_VERIFY_WITH_TIMEOUT(!(window_ = findWindow()).isEmpty(), kWaitMs);
  }

  void signInThroughTheScreen() {
    QVERIFY(!window_.isEmpty());
    // The sign-in screen shows its two fields, e-mail then password; the
    // lowest resting edge is the password field's (the e-mail field shows
    // the focus edge instead once the window is active).
    QList<QRect> fields;
    QTRY_VERIFY2_WITH_TIMEOUT(!(fields = fieldBoxes(grab(), kRestingFieldEdge, 150)).isEmpty(), qPrintable(seen()),
                              kWaitMs);
    const QPoint password = fields.last().center();
    QVERIFY((xdotool({"mousemove", "--window", window_, QString::number(password.x()), QString::number(password.y()),
                      "click", "1"})));
    // Back to the e-mail field, which starts with the first demo address:
    // replace it. Enter moves on to the password field, and Enter there signs in.
    QVERIFY((xdotool({"key", "--clearmodifiers", "shift+Tab"})));
    QVERIFY((xdotool({"key", "--clearmodifiers", "ctrl+a"})));
    QVERIFY((xdotool({"type", "--delay", "15", kEmail})));
    QVERIFY((xdotool({"key", "Return"})));
    QVERIFY((xdotool({"type", "--delay", "15", kPassword})));
    QVERIFY((xdotool({"key", "Return"})));

    QList<FakeBackend::Request> requests;
    QTRY_VERIFY_WITH_TIMEOUT(!(requests = backend_.requests()).isEmpty(), kWaitMs);
    const FakeBackend::Request& login = requests.first();
    QCOMPARE(login.method, "POST");
    QCOMPARE(login.path, "/api/auth/login");
    const QByteArray typed = QByteArray::fromStdString(ordered_json{{"email", kEmail}, {"password", kPassword}}.dump());
    QCOMPARE(login.body, typed);
    QVERIFY(!login.headers.contains("authorization"));
    QVERIFY(login.seq > connectionSeq_);

    // Signed in: the backend's token is in the secret service and the sign-in
    // screen is gone.
    QTRY_VERIFY2_WITH_TIMEOUT(run("secret-tool", QStringList{"lookup"} + kTokenEntry).out == kToken, qPrintable(seen()),
                              kWaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(fieldBoxes(grab(), kRestingFieldEdge, 150).isEmpty(), qPrintable(seen()), kWaitMs);

    // Neither it nor the password is in a file under HOME, where the
    // preferences (the stored user) are, nor in the program's log.
    QTRY_VERIFY2_WITH_TIMEOUT(!filesHolding(home_.path(), kEmail).isEmpty(), "no stored user under HOME", kWaitMs);
    for (const char* secret : {kToken, kPassword}) {
      const QStringList holders = filesHolding(home_.path(), secret);
      QVERIFY2(holders.isEmpty(), qPrintable(secret + QStringLiteral(" in ") + holders.join(", ")));
      QVERIFY2(!log_.contains(secret), secret);
    }
  }

  void newAppointmentEventGivesToastsAndFetches() {
    const QString bearer = QStringLiteral("Bearer ") + kToken;
    const QStringList expected = {"/api/appointments", "/api/doctors", "/api/availability", "/api/dashboard/summary",
                                  "/api/patients"};
    // A first event is answered only after everything the program had to do
    // before it, the screens' own first fetches included: what comes after
    // its answer is the booking's doing.
    const int before = lastSeq();
    QCOMPARE(backend_.emitEvent("treatment_updated"), 1);
    QTRY_VERIFY2_WITH_TIMEOUT(authorisedGets(bearer, before).contains("/api/treatments"), qPrintable(seen()), kWaitMs);
    const int mark = lastSeq();

    const ordered_json payload = {{"id", "e2e-booking-1"}, {"patientName", "Zara Aslam"}};
    QCOMPARE(backend_.emitEvent("new_appointment", ordered_json::array({payload})), 1);

    QTRY_VERIFY2_WITH_TIMEOUT(containsAll(authorisedGets(bearer, mark), expected), qPrintable(seen()), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        log_.contains(QByteArray("⚡ Real-time AI appointment booked: ") + payload.dump().c_str() + "\n"), kWaitMs);

    // Both toasts at the top right, each fully shown at some moment: the live
    // sync's filled success card and the notification service's card with its
    // info bar. The second waits for the sound, so they need not overlap.
    bool success = false;
    bool info = false;
    QImage shot;
    const auto toastsShown = [&] {
      shot = grab();
      const QRect corner(shot.width() - 16 - 360, 16, 360, 320);
      success = success || countColour(shot, corner, 0xFF157839) > 360 * 30;
      info = info || tallestBar(shot, corner, 0xFF3B82F6) >= 20;
      return success && info;
    };
    const bool shown = QTest::qWaitFor(toastsShown, kWaitMs);
    if (!shot.isNull()) shot.save(QStringLiteral(E2E_ARTIFACT_DIR "/toasts.png"));
    QVERIFY2(success, "no booking toast of the live sync at the top right (see toasts.png)");
    QVERIFY2(info, "no booking toast of the notification service at the top right (see toasts.png)");
    QVERIFY(shown);
  }

 private:
  QString findWindow() {
    const Run found = run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(program_.processId())});
    return found.code == 0 ? QString::fromLatin1(found.out).split('\n', Qt::SkipEmptyParts).value(0) : QString();
  }

  QImage grab() { return e2e::grabWindow(window_); }

  // What the backend saw and the program wrote, for failure messages.
  QString seen() {
    QStringList lines;
    for (const FakeBackend::Request& request : backend_.requests()) {
      lines << QStringLiteral("%1 %2 %3 [%4]")
                   .arg(request.seq)
                   .arg(request.method, request.path, request.headers.value("authorization"));
    }
    if (!window_.isEmpty()) grab().save(QStringLiteral(E2E_ARTIFACT_DIR "/last.png"));
    return "requests:\n" + lines.join('\n') + "\nprogram's log:\n" + QString::fromUtf8(log_) +
           "\nwindow: " E2E_ARTIFACT_DIR "/last.png";
  }

  bool xdotool(const QStringList& args) {
    const Run done = run("xdotool", args);
    if (done.code != 0) qWarning().noquote() << "xdotool" << args.join(' ') << "failed:" << done.out;
    return done.code == 0;
  }

  // Paths of the GET requests after `after` that carried this bearer value.
  QStringList authorisedGets(const QString& bearer, int after = 0) {
    QStringList paths;
    for (const FakeBackend::Request& request : backend_.requests()) {
      if (request.seq > after && request.method == QLatin1String("GET") &&
          request.headers.value("authorization") == bearer) {
        paths << request.path;
      }
    }
    return paths;
  }

  int lastSeq() {
    int last = 0;
    for (const FakeBackend::Request& request : backend_.requests()) last = qMax(last, request.seq);
    return last;
  }

  static bool containsAll(const QStringList& have, const QStringList& wanted) {
    for (const QString& path : wanted) {
      if (!have.contains(path)) return false;
    }
    return true;
  }

  static QString loadedSettingsLibraries(const QString& maps) {
    QStringList found;
    for (const QByteArray& line : readAll(maps).split('\n')) {
      if (line.contains(kSettingsLibrary)) found << QString::fromUtf8(line.mid(line.indexOf('/')));
    }
    found.removeDuplicates();
    return "loaded instead: " + (found.isEmpty() ? QStringLiteral("none") : found.join(", "));
  }

  static QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Files under a folder that hold a text, as UTF-8 or as UTF-16.
  static QStringList filesHolding(const QString& folder, const QString& text) {
    QStringList found;
    const QByteArray utf8 = text.toUtf8();
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QByteArray bytes = readAll(path);
      if (bytes.contains(utf8) || bytes.contains(utf16)) found << path;
    }
    return found;
  }

  FakeBackend backend_{{.tls = true, .port = 443}};
  QTemporaryDir bundle_;
  QTemporaryDir home_;
  QProcess program_;
  QByteArray log_;
  QString window_;
  int connectionSeq_ = 0;
};

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet(kInsideVariable)) return runInsideNamespaces(argc, argv);
  return e2e::onOwnDisplay("bundle_against_backend_test", "1600x900x24", [&] {
    QApplication app(argc, argv);
    BundleAgainstBackendTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
  });
}

#include "bundle_against_backend_test.moc"
