// The link launcher opens web addresses and local files, nothing else. The
// system's opener is replaced by a recorder, so nothing is really launched.
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include "native_plugins.h"
#include "plugin_test_engine.h"

using Kind = engine::MethodResult::Kind;

// Stands in for the system's opener for every scheme in kSchemes: each URL QDesktopServices would
// launch is appended to opened, in order, so a test sees both how many opens happened and which
// address.
class Recorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // A slot, because setUrlHandler calls its receiver by the method name "open".
  void open(const QUrl& url) { opened.append(url); }
};

class TestUrlLauncherPlugin : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(engine_.ok());
    UrlLauncherPluginRegisterWithRegistrar(engine_.registrar(URL_LAUNCHER_PLUGIN_NAME));
    // The refused schemes are routed to the recorder as well, so a refused address that still
    // reached QDesktopServices would show up in opened instead of being launched.
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, &recorder_, "open");
  }
  void cleanupTestCase() {
    // URL handlers are global to the application, so they are removed once the test object is
    // done.
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  // Cleared before each row so that launch() counts only that row's opens.
  void init() { recorder_.opened.clear(); }

  void launch_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened");  // empty: refused, nothing opened
    QTest::newRow("https") << "https://example.com/offer?id=1"
                           << "https://example.com/offer?id=1";
    QTest::newRow("http") << "http://example.com"
                          << "http://example.com";
    // QUrl stores the scheme in lower case, so the opened address is compared in lower case.
    QTest::newRow("scheme in capitals") << "HTTPS://example.com/a"
                                        << "https://example.com/a";
    // A bare absolute path is opened as a file address, and the space appears unencoded in the
    // recorded text.
    QTest::newRow("local path") << "/tmp/report 1.csv"
                                << "file:///tmp/report 1.csv";
    QTest::newRow("file address") << "file:///tmp/report.csv"
                                  << "file:///tmp/report.csv";
    QTest::newRow("file address on another machine") << "file://server/share/x.csv"
                                                     << "";
    QTest::newRow("web address without host") << "https://"
                                              << "";
    QTest::newRow("mail") << "mailto:a@example.com"
                          << "";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("other scheme") << "ftp://example.com/f"
                                  << "";
    QTest::newRow("relative path") << "reports/report.csv"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void launch() {
    QFETCH(QString, url);
    QFETCH(QString, opened);
    // A refused address still answers success with false as its value; only malformed arguments,
    // as in badArguments(), give an error.
    const auto result = PluginTestEngine::call(engine::channels::kUrlLauncher, "launch", {{"url", url.toStdString()}});
    QVERIFY(result.ok());
    QCOMPARE(jsonText(result.value), opened.isEmpty() ? "false" : "true");
    if (opened.isEmpty()) {
      QVERIFY(recorder_.opened.isEmpty());
    } else {
      // Exactly one recorded open: an accepted address is handed to the opener once.
      QCOMPARE(recorder_.opened.size(), 1);
      QCOMPARE(recorder_.opened.front().toString(), opened);
    }
  }

  void badArguments_data() {
    QTest::addColumn<QString>("arguments");
    QTest::newRow("no url") << "{}";
    QTest::newRow("url not a text") << R"({"url":["https://example.com"]})";
  }
  void badArguments() {
    QFETCH(QString, arguments);
    const auto result = PluginTestEngine::call(engine::channels::kUrlLauncher, "launch",
                                               nlohmann::ordered_json::parse(arguments.toStdString()));
    QCOMPARE(int(result.kind), int(Kind::Error));
    QCOMPARE(QString::fromStdString(result.errorCode), "bad_args");
    QVERIFY(recorder_.opened.isEmpty());
  }

 private:
  // Lists every scheme the launch rows use, accepted or refused.
  static constexpr const char* kSchemes[] = {"http", "https", "file", "mailto", "javascript", "ftp"};
  PluginTestEngine engine_;
  Recorder recorder_;
};

QTEST_MAIN(TestUrlLauncherPlugin)
#include "url_launcher_plugin_test.moc"
