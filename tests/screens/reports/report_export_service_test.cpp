// The report's CSV: exact bytes of the summary block and the monthly revenue, quoting of fields
// that hold separators, the formula guard, and the file written into the
// temporary folder (readable by its owner alone) and handed to the link
// launcher (a test handler answers).
#include <vector>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <qcoro/qcorotask.h>

#include "engine_app.h"
#include "engine_embedding.h"
#include "screens/reports/services/report_export_service.h"

namespace {

using Stats = std::vector<ReportSummary>;
using Trends = std::vector<RevenueData>;

// Only title, value and trend are set through designated initialisers; every other field keeps its
// default.
ReportSummary summary(const QString& title, const QString& value, const QString& trend) {
  return ReportSummary({.title = title, .value = value, .trend = trend});
}

RevenueData month(const QString& name, double revenue) { return RevenueData({.month = name, .revenue = revenue}); }

// How the test launcher answers.
enum class Answer { Opened, NotOpened, NoLauncher, Fails };

// State shared between the test and the channel handler: the answer to give and, in order, each
// url the handler was asked to launch.
struct ExportLauncher {
  Answer answer = Answer::Opened;
  QStringList urls;
};

// A method other than "launch", or arguments without "url", gets NotImplemented and records
// nothing; otherwise the url is recorded before answering, so a failing answer still shows what
// was asked. The answers are success "true" or "false", NotImplemented, or an error with code and
// message.
void handleExportLaunch(const char* method, const char* arguments, EngineMethodResultRef result, void* data) {
  auto* launcher = static_cast<ExportLauncher*>(data);
  const auto json = nlohmann::ordered_json::parse(arguments);
  if (std::string(method) != "launch" || !json.contains("url")) {
    EngineMethodResultNotImplemented(result);
    return;
  }
  launcher->urls << QString::fromStdString(json["url"].get<std::string>());
  switch (launcher->answer) {
    case Answer::Opened: EngineMethodResultSuccess(result, "true"); break;
    case Answer::NotOpened: EngineMethodResultSuccess(result, "false"); break;
    case Answer::NoLauncher: EngineMethodResultNotImplemented(result); break;
    case Answer::Fails: EngineMethodResultError(result, "launch_failed", "no handler for csv"); break;
  }
}

// While g_lines is set, each debug message is collected for the log checks, and every message
// still reaches the earlier handler so normal output continues.
QStringList* g_lines = nullptr;
QtMessageHandler g_previous = nullptr;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg && g_lines) g_lines->append(message);
  if (g_previous) g_previous(type, context, message);
}

// The fixed opening block and the heading between the two blocks; the data rows build their
// expected bytes by joining these around their own lines.
const QByteArray kHead = "SUMMARY STATISTICS\nMetric,Value,Trend\n";
const QByteArray kMiddle = "\nREVENUE TRENDS (LAST 12 MONTHS)\nMonth,Revenue (PKR)\n";

}  // namespace

Q_DECLARE_METATYPE(Stats)
Q_DECLARE_METATYPE(Trends)
Q_DECLARE_METATYPE(Answer)

namespace {

class ReportExportServiceTest : public QObject {
  Q_OBJECT

  EngineRef engine_ = nullptr;
  ExportLauncher launcher_;
  QStringList lines_;
  std::unique_ptr<QTemporaryDir> temp_;
  // TMPDIR as it was before any case ran; empty is treated as unset and restored by unsetting.
  QByteArray savedTmp_;

  void restoreTmp() {
    if (savedTmp_.isEmpty()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", savedTmp_);
    }
  }
  // Lists only regular files matching the report name pattern inside the current case's folder.
  QStringList reports() const { return QDir(temp_->path()).entryList({"Calvenna_Report_*.csv"}, QDir::Files); }

 private slots:
  // The handler receives launcher_'s address once; init() reassigns launcher_ in place, so that
  // pointer stays valid for every case.
  void initTestCase() {
    EngineProject project{};
    engine_ = EngineCreate(&project);
    QVERIFY(engine_);
    EngineRegistrarSetMethodCallHandler(EngineGetPluginRegistrar(engine_, "test_url_launcher"),
                                        engine::channels::kUrlLauncher, &handleExportLaunch, &launcher_);
    g_lines = &lines_;
    g_previous = qInstallMessageHandler(&collect);
    savedTmp_ = qgetenv("TMPDIR");
  }
  // The earlier message handler is put back before g_lines is cleared, then the engine is
  // destroyed and the folder and TMPDIR are restored.
  void cleanupTestCase() {
    qInstallMessageHandler(g_previous);
    g_lines = nullptr;
    EngineDestroy(engine_);
    temp_.reset();
    restoreTmp();
  }
  void init() {
    launcher_ = {};
    lines_.clear();
    // The folder of the previous case is gone: make the next one in the system's own.
    temp_.reset();
    restoreTmp();
    temp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temp_->isValid());
    // TMPDIR now names the fresh empty folder, which is where reports() looks for the written
    // file.
    qputenv("TMPDIR", temp_->path().toLocal8Bit());
  }

  void writesTheseBytes_data() {
    QTest::addColumn<Stats>("stats");
    QTest::addColumn<Trends>("trends");
    QTest::addColumn<QByteArray>("bytes");
    // In every row the value column is always quoted, even "18"; titles and trends are quoted only
    // when they hold a comma, quote, CR or LF, and revenue always keeps at least one decimal, so
    // 450 becomes 450.0.
    QTest::newRow("the nine-line example")
        << Stats{summary("Total Revenue", "$2,450", "+12%"), summary("New Patients", "18", "-3%")}
        << Trends{month("Jan", 450), month("Feb", 38.5)}
        << QByteArray(
               "SUMMARY STATISTICS\nMetric,Value,Trend\nTotal Revenue,\"$2,450\",+12%\n"
               "New Patients,\"18\",-3%\n\nREVENUE TRENDS (LAST 12 MONTHS)\nMonth,Revenue (PKR)\n"
               "Jan,450.0\nFeb,38.5\n");
    // With no stats and no months only the two fixed blocks remain: two lines and then three.
    QTest::newRow("an empty report is five lines") << Stats{} << Trends{} << kHead + kMiddle;
    QTest::newRow("three months keep the fixed heading")
        << Stats{} << Trends{month("Mar", 1), month("Apr", 2), month("May", 3)}
        << kHead + kMiddle + "Mar,1.0\nApr,2.0\nMay,3.0\n";
    // Worked forms: 0 → 0.0, 1e6 → 1000000.0, 0.1 stays 0.1, and −0.0 is written as 0.0 with no
    // sign.
    QTest::newRow("revenue forms") << Stats{} << Trends{month("a", 0),   month("b", 12.5), month("c", 41000.5),
                                                        month("d", 1e6), month("e", 0.1),  month("f", -0.0)}
                                   << kHead + kMiddle + "a,0.0\nb,12.5\nc,41000.5\nd,1000000.0\ne,0.1\nf,0.0\n";
    // Separators inside a field no longer split or break the line.
    QTest::newRow("comma in a title and a trend") << Stats{summary("Revenue, net", "10", "up, 2%")} << Trends{}
                                                  << kHead + "\"Revenue, net\",\"10\",\"up, 2%\"\n" + kMiddle;
    QTest::newRow("quotes are doubled") << Stats{summary("The \"best\"", "5\" tall", "x")} << Trends{}
                                        << kHead + "\"The \"\"best\"\"\",\"5\"\" tall\",x\n" + kMiddle;
    QTest::newRow("line breaks stay inside the field")
        << Stats{summary("two\nlines", "a\r\nb", "t")} << Trends{month("Jan\nFeb", 1)}
        << kHead + "\"two\nlines\",\"a\r\nb\",t\n" + kMiddle + "\"Jan\nFeb\",1.0\n";
    QTest::newRow("non-ASCII as UTF-8") << Stats{summary(u"Über"_qs, u"₨ 5"_qs, "")} << Trends{}
                                        << kHead +
                                               QByteArray(
                                                   "\xC3\x9C"
                                                   "ber,\"\xE2\x82\xA8 5\",\n") +
                                               kMiddle;
    // Formulas get a leading apostrophe; signed numbers and percentages do not.
    QTest::newRow("formula starts") << Stats{summary("=SUM(A1:A9)", "@cmd", "\tx"), summary("\rr", "=1+1", "+cmd")}
                                    << Trends{month("-2+3", 1), month("=HYPERLINK(\"x\")", 2)}
                                    << kHead + "'=SUM(A1:A9),\"'@cmd\",'\tx\n\"'\rr\",\"'=1+1\",'+cmd\n" + kMiddle +
                                           "'-2+3,1.0\n\"'=HYPERLINK(\"\"x\"\")\",2.0\n";
    QTest::newRow("signed numbers stay") << Stats{summary("+5", "-1,250.75", "+12.5%"), summary("a", "+3", "-3%")}
                                         << Trends{} << kHead + "+5,\"-1,250.75\",+12.5%\na,\"+3\",-3%\n" + kMiddle;
    QTest::newRow("a sign alone or before text")
        << Stats{summary("-", "+", "-x%")} << Trends{} << kHead + "'-,\"'+\",'-x%\n" + kMiddle;
  }
  void writesTheseBytes() {
    QFETCH(Stats, stats);
    QFETCH(Trends, trends);
    QFETCH(QByteArray, bytes);
    // The generated string is compared as UTF-8, then the real export is awaited synchronously;
    // init() emptied the folder, so exactly one report must appear.
    QCOMPARE(ReportExportService::_generateCSVString(stats, trends).toUtf8(), bytes);

    // The file holds exactly these bytes, without a byte-order mark.
    QVERIFY(QCoro::waitFor(ReportExportService::exportToCSV(stats, trends)));
    const QStringList files = reports();
    QCOMPARE(files.size(), 1);
    QFile file(temp_->filePath(files.front()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
  }

  void savesThenAsksTheLauncher_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("logPrefix");
    QTest::newRow("opened") << Answer::Opened << true << QString();
    QTest::newRow("no program for the file") << Answer::NotOpened << true << "Could not launch file://";
    QTest::newRow("no launcher at all") << Answer::NoLauncher << true << "Could not launch file://";
    QTest::newRow("the launcher fails") << Answer::Fails << false << "Error saving report: no handler for csv";
  }
  void savesThenAsksTheLauncher() {
    QFETCH(Answer, answer);
    QFETCH(bool, saved);
    QFETCH(QString, logPrefix);
    launcher_.answer = answer;
    // The two clocks bracket the export, so the millisecond stamp in the file name must fall
    // between them.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(QCoro::waitFor(ReportExportService::exportToCSV({summary("a", "1", "+1%")}, {month("Jan", 1)})), saved);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // The file stays in the temporary folder whatever the launcher said.
    const QStringList files = reports();
    QCOMPARE(files.size(), 1);
    static const QRegularExpression name("^Calvenna_Report_(\\d+)\\.csv$");
    const auto match = name.match(files.front());
    QVERIFY2(match.hasMatch(), qPrintable(files.front()));
    const qint64 stamp = match.captured(1).toLongLong();
    QVERIFY(stamp >= before && stamp <= after);
    const QString path = temp_->path() + '/' + files.front();
    // The launcher is asked exactly once, with the saved file's fully encoded file URL.
    QCOMPARE(launcher_.urls, QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
    // With no expected prefix, neither failure message may appear anywhere in the log.
    if (logPrefix.isEmpty()) {
      QVERIFY(!lines_.join('\n').contains("Could not launch") && !lines_.join('\n').contains("Error saving report"));
    } else {
      QVERIFY2(std::any_of(lines_.begin(), lines_.end(), [&](const QString& l) { return l.startsWith(logPrefix); }),
               qPrintable(lines_.join('\n')));
    }
  }

  // Whatever the process's mask lets a new file have, the report is its
  // owner's alone, and nothing but the report is left in the folder.
  void readableByItsOwnerAlone() {
    // A zero mask lets a new file keep whatever mode it is created with, so the exact 0600 check
    // below depends on the mode the export itself asks for; the mask is restored right after the
    // export.
    const mode_t previous = ::umask(0);
    const bool saved = QCoro::waitFor(ReportExportService::exportToCSV({summary("Total Revenue", "$2,450", "")}, {}));
    ::umask(previous);
    QVERIFY(saved);
    const QStringList files = reports();
    QCOMPARE(files.size(), 1);
    // Hidden files are listed too, so any leftover file beside the report would fail the
    // comparison.
    QCOMPARE(QDir(temp_->path()).entryList(QDir::Files | QDir::Hidden), files);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(temp_->filePath(files.front())).constData(), &info), 0);
    // Masking with 07777 keeps the permission and special bits, which must be exactly owner read
    // and write.
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
  }

  void failedWriteLeavesNoFileAndOpensNothing() {
    // Pointing TMPDIR at a folder that does not exist makes the write fail; the export must not
    // create that folder, must not call the launcher, and must log the save error.
    const QString missing = temp_->path() + "/not-there";
    qputenv("TMPDIR", missing.toLocal8Bit());
    QVERIFY(!QCoro::waitFor(ReportExportService::exportToCSV({summary("a", "1", "+1%")}, {})));
    QVERIFY(launcher_.urls.isEmpty());
    QVERIFY(!QDir(missing).exists());
    QVERIFY(reports().isEmpty());
    QVERIFY(std::any_of(lines_.begin(), lines_.end(),
                        [](const QString& l) { return l.startsWith("Error saving report: "); }));
  }
};

}  // namespace

// Only a QCoreApplication is created, since these cases use no widgets.
QTEST_GUILESS_MAIN(ReportExportServiceTest)
#include "report_export_service_test.moc"
