// The secure storage plugin against a secret service of the test's own, on a
// bus of its own: stuck (each call is answered with the plugin's time-out, a
// call queued behind the stuck one too), or with a default collection locked
// or missing and a prompt that nobody answers (taken back when the call gives
// up) or that the user dismisses (answered as dismissed).
#include <cstdio>

#include <QGuiApplication>
#include <QTest>

#include "fake_secret_service.h"
#include "native_plugins.h"
#include "plugin_test_engine.h"
#include "private_session_bus.h"

using namespace fake_secret_service;

namespace {

struct Answer {
  bool answered = false;
  engine::MethodResult result;
};

std::shared_ptr<Answer> ask(const char* method) {
  auto answer = std::make_shared<Answer>();
  engine::invokeMethod(engine::channels::kSecureStorage, method, {{"key", "auth_token"}, {"value", "x"}},
                       [answer](engine::MethodResult r) {
                         answer->answered = true;
                         answer->result = std::move(r);
                       });
  return answer;
}

}  // namespace

class TestSecureStorageFakeService : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(engine_.ok());
    SecureStoragePluginRegisterWithRegistrar(engine_.registrar(SECURE_STORAGE_PLUGIN_NAME));
    QVERIFY(secrets_.registerAll());
  }

  void answersInTime() {
    const auto read = ask("read");
    const auto write = ask("write");
    // The plugin's limit is ten seconds from each call, also for one that
    // waited its turn behind the stuck one; the wait would not outlast twice that.
    QTRY_VERIFY_WITH_TIMEOUT(read->answered && write->answered, 16000);
    QTRY_COMPARE(service_.calls, 2);  // the second ran once the first was given up
    for (const auto& answer : {read, write}) {
      QCOMPARE(int(answer->result.kind), int(engine::MethodResult::Kind::Error));
      QCOMPARE(QString::fromStdString(answer->result.errorCode), "timeout");
    }
  }

  // A prompt still open when its call gives up is taken off the screen.
  void unansweredPromptIsDismissed_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("method");
    QTest::newRow("locked collection, read") << int(FakeSecretService::Mode::locked) << "read";
    QTest::newRow("locked collection, write") << int(FakeSecretService::Mode::locked) << "write";
    QTest::newRow("no default collection, write") << int(FakeSecretService::Mode::noDefault) << "write";
  }
  void unansweredPromptIsDismissed() {
    QFETCH(int, mode);
    QFETCH(QString, method);
    service_.mode = FakeSecretService::Mode(mode);
    prompt_.userDismisses = false;
    const int created = service_.created;
    const int shown = prompt_.shown;
    const int dismissed = prompt_.dismissed;

    const auto answer = ask(method.toUtf8().constData());
    QTRY_COMPARE_WITH_TIMEOUT(prompt_.shown, shown + 1, 5000);
    QCOMPARE(prompt_.dismissed, dismissed);
    QTRY_VERIFY_WITH_TIMEOUT(answer->answered, 16000);
    QCOMPARE(QString::fromStdString(answer->result.errorCode), "timeout");
    QTRY_COMPARE(prompt_.dismissed, dismissed + 1);
    // The collection is made as libsecret makes it for a write, never for a read.
    QCOMPARE(service_.created - created, service_.mode == FakeSecretService::Mode::noDefault ? 1 : 0);
  }

  // A prompt the user dismisses answers the call, and says so.
  void dismissedPromptIsNamed() {
    service_.mode = FakeSecretService::Mode::locked;
    prompt_.userDismisses = true;
    const auto answer = ask("write");
    QTRY_VERIFY_WITH_TIMEOUT(answer->answered, 16000);
    QCOMPARE(QString::fromStdString(answer->result.errorCode), "dismissed");
  }

 private:
  FakeSecrets secrets_;
  FakeSecretService& service_ = secrets_.service;
  FakePrompt& prompt_ = secrets_.prompt;
  PluginTestEngine engine_;
};

int main(int argc, char** argv) {
  const PrivateSessionBus bus;
  if (!bus.ok()) {
    std::fputs("secure_storage_fake_service_test: could not start dbus-daemon\n", stderr);
    return 1;
  }
  QGuiApplication app(argc, argv);
  TestSecureStorageFakeService test;
  return QTest::qExec(&test, argc, argv);
}

#include "secure_storage_fake_service_test.moc"
