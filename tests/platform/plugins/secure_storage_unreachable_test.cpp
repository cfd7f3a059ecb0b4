// The secure storage plugin with no secret service (no session bus at all):
// every call answers an error, and does so promptly.
#include <QTest>

#include "native_plugins.h"
#include "plugin_test_engine.h"

using nlohmann::ordered_json;

class TestSecureStorageUnreachable : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains("nonexistent"));
    QVERIFY(engine_.ok());
    SecureStoragePluginRegisterWithRegistrar(engine_.registrar(SECURE_STORAGE_PLUGIN_NAME));
  }

  void answersAnError_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("read") << "read";
    QTest::newRow("write") << "write";
    QTest::newRow("delete") << "delete";
  }
  void answersAnError() {
    QFETCH(QString, method);
    bool answered = false;
    engine::MethodResult result;
    engine::invokeMethod(engine::channels::kSecureStorage, method.toStdString(),
                         {{"key", "auth_token"}, {"value", "x"}}, [&](engine::MethodResult r) {
                           answered = true;
                           result = std::move(r);
                         });
    // Promptly: the secret service's own error, not the plugin's time-out, which
    // the wait outlasts so that a call left hanging shows as one.
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(int(result.kind), int(engine::MethodResult::Kind::Error));
    QVERIFY(!result.errorCode.empty());
    QVERIFY2(result.errorCode != "timeout", result.errorMessage.c_str());
  }

 private:
  PluginTestEngine engine_;
};

QTEST_MAIN(TestSecureStorageUnreachable)
#include "secure_storage_unreachable_test.moc"
