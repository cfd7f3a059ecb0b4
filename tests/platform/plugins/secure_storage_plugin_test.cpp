// The secure storage plugin against the session's real secret service.
#include <QProcess>
#include <QTest>

#include "native_plugins.h"
#include "plugin_test_engine.h"

using Kind = engine::MethodResult::Kind;
using nlohmann::ordered_json;
namespace channels = engine::channels;

namespace {

// The desktop's own tool on the same service: what it finds under the
// attributes an earlier version of the application kept its token with.
QString secretTool(const QStringList& arguments, const QByteArray& input = {}) {
  // The input is written and stdin closed so that "store" reads the secret up to end of input; a
  // tool that does not finish within 15 s yields a marker text that no comparison expects.
  QProcess tool;
  tool.start(QStringLiteral("secret-tool"), arguments);
  tool.write(input);
  tool.closeWriteChannel();
  if (!tool.waitForFinished(15000)) return QStringLiteral("<secret-tool did not finish>");
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// Attribute name and value pairs as secret-tool takes them: the plugin's key goes under "user",
// the service name under "server".
const QStringList kKeptEntry = {"user", "test_kept", "server", "toravin_admin"};

}  // namespace

class TestSecureStoragePlugin : public QObject {
  Q_OBJECT

 private slots:
  // init and cleanup give each test function an engine of its own with the plugin registered
  // afresh, so no state of one test carries into the next.
  void init() {
    engine_ = std::make_unique<PluginTestEngine>();
    QVERIFY(engine_->ok());
    SecureStoragePluginRegisterWithRegistrar(engine_->registrar(SECURE_STORAGE_PLUGIN_NAME));
  }
  void cleanup() { engine_.reset(); }

  void roundTrip() {
    const ordered_json key = {{"key", "test_round_trip"}};
    auto result =
        PluginTestEngine::call(channels::kSecureStorage, "write", {{"key", "test_round_trip"}, {"value", "s3cr€t ✓"}});
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    // A successful write answers null.
    QCOMPARE(jsonText(result.value), "null");

    result = PluginTestEngine::call(channels::kSecureStorage, "read", key);
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    QCOMPARE(jsonText(result.value), R"("s3cr€t ✓")");

    // Overwriting keeps one value under the key.
    QVERIFY(
        PluginTestEngine::call(channels::kSecureStorage, "write", {{"key", "test_round_trip"}, {"value", ""}}).ok());
    // An empty value reads back as "" and not as null, so an empty secret is told apart from an
    // absent key.
    QCOMPARE(jsonText(PluginTestEngine::call(channels::kSecureStorage, "read", key).value), R"("")");

    result = PluginTestEngine::call(channels::kSecureStorage, "delete", key);
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    result = PluginTestEngine::call(channels::kSecureStorage, "read", key);
    QVERIFY(result.ok());
    QVERIFY(result.value.is_null());
  }

  // An entry as the keychain library kept it is read, overwritten in place
  // and deleted; what the plugin writes, the desktop's tool finds.
  void entriesOfTheEarlierStore() {
    // The extra "type" and "xdg:schema" attributes make the entry look like one the keychain
    // library stored itself.
    const QStringList stored = QStringList{"store", "--label=toravin_admin"} + kKeptEntry +
                               QStringList{"type", "plaintext", "xdg:schema", "org.qt.keychain"};
    secretTool(stored, "kept-token");
    // Checks the seeding worked through the tool alone, before the plugin is involved.
    QCOMPARE(secretTool(QStringList{"lookup"} + kKeptEntry), "kept-token");
    const ordered_json key = {{"key", "test_kept"}};
    QCOMPARE(jsonText(PluginTestEngine::call(channels::kSecureStorage, "read", key).value), R"("kept-token")");

    QVERIFY(PluginTestEngine::call(channels::kSecureStorage, "write", {{"key", "test_kept"}, {"value", "new"}}).ok());
    QCOMPARE(secretTool(QStringList{"lookup"} + kKeptEntry), "new");
    // "search --all" prints one "label = " line per item, so a count of 1 shows the write replaced
    // the entry instead of adding a second.
    QCOMPARE(secretTool(QStringList{"search", "--all"} + kKeptEntry).count(QStringLiteral("label = ")), 1);

    QVERIFY(PluginTestEngine::call(channels::kSecureStorage, "delete", key).ok());
    // After the delete, lookup finds nothing and prints an empty text.
    QCOMPARE(secretTool(QStringList{"lookup"} + kKeptEntry), "");
  }

  // Every entry of the key goes, also one kept in the library's other form.
  void deleteRemovesEveryEntryOfTheKey() {
    const QStringList entry = {"user", "test_twice", "server", "toravin_admin"};
    // Two items with the same user and server attributes, told apart only by their "type".
    for (const char* type : {"plaintext", "base64"}) {
      secretTool(QStringList{"store", "--label=toravin_admin"} + entry + QStringList{"type", type}, "kept");
    }
    // Both items exist before the delete, so the later count of 0 shows each was removed.
    QCOMPARE(secretTool(QStringList{"search", "--all"} + entry).count(QStringLiteral("label = ")), 2);
    const auto result = PluginTestEngine::call(channels::kSecureStorage, "delete", {{"key", "test_twice"}});
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    QCOMPARE(secretTool(QStringList{"search", "--all"} + entry).count(QStringLiteral("label = ")), 0);
  }

  void absentKeys_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("read") << "read";
    QTest::newRow("delete") << "delete";
  }
  void absentKeys() {
    QFETCH(QString, method);
    // An absent key is no error: read and delete both succeed with a null value.
    const auto result =
        PluginTestEngine::call(channels::kSecureStorage, method.toUtf8().constData(), {{"key", "test_never_written"}});
    QVERIFY2(result.ok(), result.errorMessage.c_str());
    QVERIFY(result.value.is_null());
  }

  // Writes and reads answered in the order they were asked.
  void callsInFlightTogether() {
    int answered = 0;
    engine::MethodResult last;
    // Three writes are sent without waiting, with values "0", "1" and "2"; only successful writes
    // raise the count, so a failed one keeps it below 4 and the wait below times out.
    for (int i = 0; i < 3; ++i) {
      engine::invokeMethod(channels::kSecureStorage, "write", {{"key", "test_in_flight"}, {"value", std::to_string(i)}},
                           [&](engine::MethodResult r) { answered += r.ok(); });
    }
    // The read is sent last; it sees "2" only if the calls are served in the order they were made.
    engine::invokeMethod(channels::kSecureStorage, "read", {{"key", "test_in_flight"}}, [&](engine::MethodResult r) {
      ++answered;
      last = std::move(r);
    });
    QTRY_COMPARE(answered, 4);
    QCOMPARE(jsonText(last.value), R"("2")");
    // Removes the key so later runs start without it.
    QVERIFY(PluginTestEngine::call(channels::kSecureStorage, "delete", {{"key", "test_in_flight"}}).ok());
  }

  void badCalls_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("kind");
    QTest::newRow("no key") << "read"
                            << "{}" << int(Kind::Error);
    QTest::newRow("key not a text") << "read"
                                    << R"({"key":7})" << int(Kind::Error);
    QTest::newRow("write without value") << "write"
                                         << R"({"key":"k"})" << int(Kind::Error);
    QTest::newRow("arguments not an object") << "read"
                                             << R"("k")" << int(Kind::Error);
    // An unknown method answers NotImplemented, not Error.
    QTest::newRow("unknown method") << "list"
                                    << R"({"key":"k"})" << int(Kind::NotImplemented);
  }
  void badCalls() {
    QFETCH(QString, method);
    QFETCH(QString, arguments);
    QFETCH(int, kind);
    // The arguments are parsed from text, so a bare JSON string can be passed where an object is
    // expected.
    const auto result = PluginTestEngine::call(channels::kSecureStorage, method.toUtf8().constData(),
                                               ordered_json::parse(arguments.toStdString()));
    QCOMPARE(int(result.kind), kind);
  }

 private:
  std::unique_ptr<PluginTestEngine> engine_;
};

QTEST_MAIN(TestSecureStoragePlugin)
#include "secure_storage_plugin_test.moc"
