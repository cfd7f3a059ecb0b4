// The run command's local clinic, as a newcomer meets it: tools/local_clinic.sh
// starts this build's bundle against the seeded fake backend, the sign-in
// screen's first demo chip and its button sign in, and the dashboard then shows
// the seeded clinic's figures. The window is read back as text (tesseract), so
// the test sees what a person would, not what the program meant to draw.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "e2e_support.h"
#include "test_paths.h"

using nlohmann::ordered_json;

namespace {

constexpr int kLocalClinicWaitMs = 90000;

struct Word {
  QString text;
  QRect box;
};

// A setting of the build the bundle comes from.
QString buildSetting(const QString& name) {
  QFile cache(QDir(QString::fromUtf8(test_paths::bundleDir())).filePath("../CMakeCache.txt"));
  if (!cache.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : cache.readAll().split('\n')) {
    if (line.startsWith(name.toUtf8() + ':')) return QString::fromUtf8(line.mid(line.indexOf('=') + 1));
  }
  return {};
}

// The words tesseract reads in an image, with their boxes in its pixels.
QList<Word> readWords(const QImage& image, const QString& scratch) {
  // Twice the size: the interface's small text reads far better so.
  const QString png = scratch + "/ocr.png";
  image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(png);
  const e2e::Run ocr = e2e::run("tesseract", {png, "-", "--psm", "11", "tsv"});
  QList<Word> words;
  if (ocr.code != 0) return words;
  for (const QByteArray& line : ocr.out.split('\n')) {
    const QList<QByteArray> cells = line.split('\t');
    if (cells.size() < 12 || cells[0] != "5" || cells[11].trimmed().isEmpty()) continue;
    const QRect box(cells[6].toInt() / 2, cells[7].toInt() / 2, cells[8].toInt() / 2, cells[9].toInt() / 2);
    words.append({QString::fromUtf8(cells[11].trimmed()), box});
  }
  return words;
}

QString joined(const QList<Word>& words) {
  QStringList texts;
  for (const Word& word : words) texts << word.text;
  return texts.join(' ');
}

// One request to the backend's control socket; its JSON answer.
ordered_json control(const QString& socketPath, const QByteArray& method, const QByteArray& path) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(5000)) return nullptr;
  socket.write(method + ' ' + path + " HTTP/1.0\r\nHost: control\r\nContent-Length: 0\r\n\r\n");
  QByteArray answer;
  while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000)) answer += socket.readAll();
  answer += socket.readAll();
  const qsizetype body = answer.indexOf("\r\n\r\n");
  return body < 0 ? nullptr : ordered_json::parse(answer.mid(body + 4).toStdString(), nullptr, false);
}

}  // namespace

class LocalClinicTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(::geteuid() == 0, "the local clinic needs root for its private namespaces");
    for (const char* tool : {"tesseract", "xdotool", "unshare", "node"}) {
      QVERIFY2(!QStandardPaths::findExecutable(tool).isEmpty(), tool);
    }
    QVERIFY(scratch_.isValid() && home_.isValid());
    email_ = buildSetting("TORAVIN_DEMO_ACCOUNTS").section(';', 0, 0).section(':', 0, 0);
    QVERIFY2(!email_.isEmpty(), "no demo account in the build settings");

    const QDir home(home_.path());
    for (const char* sub : {".config", ".local/share", ".cache", "run", "tmp"}) home.mkpath(sub);
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    env.insert("TMPDIR", home.filePath("tmp"));  // where the run keeps its control socket
    env.insert("QT_QPA_PLATFORM", "xcb");
    runDir_ = home.filePath("tmp");
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so the end of the test reaches the program and the
    // backend the run started too.
    program_.setChildProcessModifier([] {
      ::setpgid(0, 0);
      e2e::dieWithParent();
    });
    connect(&program_, &QProcess::readyRead, this, [this] { log_ += program_.readAll(); });
    const QString script = QDir(QString::fromUtf8(test_paths::sourceDir())).filePath("tools/local_clinic.sh");
    const QString build = QDir(QString::fromUtf8(test_paths::bundleDir())).filePath("..");
    program_.start("bash", {script, build});
    QVERIFY2(program_.waitForStarted(), qPrintable(program_.errorString()));
  }

  void cleanupTestCase() {
    if (program_.state() == QProcess::NotRunning) return;
    // The program ending ends the run, and the run stops its backend.
    ::kill(-static_cast<pid_t>(program_.processId()), SIGTERM);
    if (!program_.waitForFinished(20000)) ::kill(-static_cast<pid_t>(program_.processId()), SIGKILL);
  }

  void signedInDashboardShowsTheSeededClinic() {
    QTRY_VERIFY2_WITH_TIMEOUT(!(window_ = findWindow()).isEmpty(), qPrintable(log_), kLocalClinicWaitMs);
    // The sign-in screen names the account: its chip fills both fields, and
    // the e-mail field below it takes the keys that sign in.
    QList<Word> words;
    const auto occurrences = [&words](const QString& text) {
      QList<QPoint> at;
      for (const Word& word : words) {
        if (word.text.contains(text)) at << word.box.center();
      }
      std::sort(at.begin(), at.end(), [](const QPoint& a, const QPoint& b) { return a.y() < b.y(); });
      return at;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        (words = readWords(e2e::grabWindow(window_), scratch_.path()), occurrences(email_).size() >= 2),
        qPrintable(joined(words)), kLocalClinicWaitMs);
    for (const QPoint& at : occurrences(email_)) click(at);

    // The seeded clinic's own figures, not the built-in summary's.
    const ordered_json summary = seededSummary();
    QVERIFY2(summary.is_object(), "the seeded clinic's summary could not be computed");
    QString revenue;
    for (const ordered_json& stat : summary["stats"]) {
      if (stat.value("title", "") == "Revenue") revenue = QString::fromStdString(stat.value("value", ""));
    }
    const QString figure = revenue.section(' ', -1);  // "18,500" of "PKR 18,500"
    QVERIFY(!figure.isEmpty());
    // Return until the sign-in screen is gone (the first may only move on to
    // the password field, and presses while signing in are ignored).
    const auto signedInWithFigures = [&] {
      words = readWords(e2e::grabWindow(window_), scratch_.path());
      const QString text = joined(words);
      if (text.contains("Email Address")) e2e::run("xdotool", {"key", "--window", window_, "Return"});
      return text.contains(figure) && !text.contains("2,450");
    };
    QTRY_VERIFY2_WITH_TIMEOUT(signedInWithFigures(),
                              qPrintable("read: " + joined(words) + "\nlog:\n" + QString::fromUtf8(log_)),
                              kLocalClinicWaitMs);
    e2e::grabWindow(window_).save(QStringLiteral(E2E_ARTIFACT_DIR "/local_clinic_dashboard.png"));

    // Those figures came from the backend to the session the sign-in opened.
    const QStringList sockets = QDir(runDir_).entryList({"toravin-local-clinic.*"}, QDir::Dirs);
    QCOMPARE(sockets.size(), 1);
    const ordered_json requests =
        control(QDir(runDir_).filePath(sockets.first() + "/control.sock"), "GET", "/__control/requests");
    QVERIFY(requests.is_array());
    bool signedIn = false;
    bool summaryFetched = false;
    for (const ordered_json& request : requests) {
      const std::string path = request.value("path", "");
      signedIn = signedIn || path == "/api/auth/login";
      const std::string bearer = request.value("headers", ordered_json::object()).value("authorization", "");
      summaryFetched = summaryFetched || (path == "/api/dashboard/summary" && bearer.rfind("Bearer token-", 0) == 0);
    }
    QVERIFY(signedIn);
    QVERIFY(summaryFetched);
  }

 private:
  QString findWindow() {
    const e2e::Run found = e2e::run("xdotool", {"search", "--onlyvisible", "--name", "[Tt]oravin"});
    return found.code == 0 ? QString::fromLatin1(found.out).split('\n', Qt::SkipEmptyParts).value(0) : QString();
  }

  void click(const QPoint& at) {
    e2e::run("xdotool",
             {"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()), "click", "1"});
  }

  // The dashboard summary the seeded clinic answers with.
  static ordered_json seededSummary() {
    QProcess process;
    process.setWorkingDirectory(QString::fromUtf8(test_paths::backendDir()));
    process.start("node", {"-e",
                           "const {makeClinic} = require('./clinic'); const {demoClinicSeed} = "
                           "require('./demo_clinic');"
                           "process.stdout.write(JSON.stringify(makeClinic(demoClinicSeed('')).dashboardSummary()))"});
    if (!process.waitForFinished(15000)) return nullptr;
    return ordered_json::parse(process.readAllStandardOutput().toStdString(), nullptr, false);
  }

  QTemporaryDir scratch_;
  QTemporaryDir home_;
  QProcess program_;
  QByteArray log_;
  QString window_;
  QString email_;
  QString runDir_;
};

int main(int argc, char** argv) {
  // One thread a reading: on a busy machine its spinning threads took minutes.
  qputenv("OMP_THREAD_LIMIT", "1");
  return e2e::onOwnDisplay("local_clinic_test", "1400x900x24", [&] {
    QApplication app(argc, argv);
    LocalClinicTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
  });
}

#include "local_clinic_test.moc"
