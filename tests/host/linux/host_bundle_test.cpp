// The Linux host program in a copy of the bundle, on a real X display: the
// window shows only after the first frame, the arguments reach the entry, the
// plugins answer on their channels, and the exit codes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "test_paths.h"

using nlohmann::ordered_json;

namespace {

enum class App { TestApp, Missing, NotALibrary, NoEntry };

// A bundle laid out like the real one, somewhere else, with the application
// library of our choosing. Only the program is copied: it finds lib/ and
// data/ beside its own (resolved) path.
bool makeBundle(const QString& at, App app) {
  const QString real = QString::fromUtf8(test_paths::bundleDir());
  QDir dir(at);
  if (!QFile::copy(real + "/toravin_admin", dir.filePath("toravin_admin"))) return false;
  if (!QFile::link(real + "/lib", dir.filePath("lib")) || !dir.mkdir("data") ||
      !QFile::link(real + "/data/assets", dir.filePath("data/assets"))) {
    return false;
  }
  const QString library = dir.filePath("data/app.so");
  switch (app) {
    case App::TestApp: return QFile::link(test_paths::testApp(), library);
    case App::Missing: return true;
    case App::NotALibrary: {
      QFile file(library);
      return file.open(QIODevice::WriteOnly) && file.write("not a library\n") > 0;
    }
    case App::NoEntry: return QFile::link(real + "/lib/liburl_launcher_plugin.so", library);
  }
  return false;
}

// The test application's report lines: "<key> <json>".
struct Report {
  std::map<std::string, ordered_json> lines;

  void read(QProcess& process) {
    while (process.canReadLine()) {
      const QString line = QString::fromUtf8(process.readLine()).trimmed();
      // "channel <name>" keys hold a space themselves.
      const qsizetype split = line.startsWith("channel ") ? line.indexOf(' ', 8) : line.indexOf(' ');
      lines[line.left(split).toStdString()] = ordered_json::parse(line.mid(split + 1).toStdString(), nullptr, false);
    }
  }
  bool has(const std::string& key) const { return lines.count(key) > 0; }
  const ordered_json& operator[](const std::string& key) { return lines[key]; }
};

QString xwininfo(uint64_t window) {
  QProcess info;
  info.start("xwininfo", {"-id", QString::number(window)});
  info.waitForFinished(5000);
  return QString::fromUtf8(info.readAllStandardOutput());
}

}  // namespace

class TestHostBundle : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "needs an X display"); }

  void showsAfterTheFirstFrameAndExitsWhenClosed() {
    QTemporaryDir bundle;
    QVERIFY(makeBundle(bundle.path(), App::TestApp));
    QProcess program;
    program.setWorkingDirectory(QDir::rootPath());  // any working folder will do
    const QStringList arguments = {"--stdin-commands", "b c", "", "ü"};
    program.start(bundle.filePath("toravin_admin"), arguments);
    QVERIFY(program.waitForStarted());

    Report report;
    QTRY_VERIFY_WITH_TIMEOUT((report.read(program), report.has("shown") && report.has("channel toravin/url_launcher")),
                             15000);
    QCOMPARE(QString::fromStdString(report["args"].dump()), R"(["--stdin-commands","b c","","ü"])");
    // The first frame was drawn while the window was still hidden.
    QCOMPARE(report["first_paint"].value("window_visible", true), false);
    QCOMPARE(report["first_paint"].value("width", 0), 1280);
    QCOMPARE(report["first_paint"].value("height", 0), 720);
    QCOMPARE(QString::fromStdString(report["shown"].value("title", "")), "toravin_admin");

    // The X server agrees: mapped, where and as large as asked.
    const QString info = xwininfo(report["shown"].value("window_id", uint64_t(0)));
    QVERIFY2(info.contains("\"toravin_admin\""), qPrintable(info));
    QVERIFY2(info.contains("Map State: IsViewable"), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(R"(Absolute upper-left X:\s+10\b)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(R"(Absolute upper-left Y:\s+10\b)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(R"(Width:\s+1280\b)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(R"(Height:\s+720\b)")), qPrintable(info));

    // Every plugin is registered: each refuses arguments that are not an object.
    for (const char* channel :
         {"toravin/audio_player", "toravin/file_selector", "toravin/secure_storage", "toravin/url_launcher"}) {
      QCOMPARE(QString::fromStdString(report[std::string("channel ") + channel].dump()), R"("bad_args")");
    }

    program.write("close\n");
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }

  void failsWithoutAnApplication_data() {
    QTest::addColumn<int>("app");
    QTest::newRow("no app.so") << int(App::Missing);
    QTest::newRow("app.so is not a library") << int(App::NotALibrary);
    QTest::newRow("app.so has no entry") << int(App::NoEntry);
  }
  void failsWithoutAnApplication() {
    QFETCH(int, app);
    QTemporaryDir bundle;
    QVERIFY(makeBundle(bundle.path(), App(app)));
    QProcess program;
    program.start(bundle.filePath("toravin_admin"), {});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(errors.contains("Failed to create view controller.\n"), qPrintable(errors));
  }
};

QTEST_MAIN(TestHostBundle)
#include "host_bundle_test.moc"
