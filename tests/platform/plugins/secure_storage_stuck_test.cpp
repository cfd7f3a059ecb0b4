// The secure storage plugin against a secret service that takes every call
// and never answers, on a bus of the test's own: each call is answered with
// the plugin's time-out, a call queued behind the stuck one too.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTest>

#include "native_plugins.h"
#include "plugin_test_engine.h"

namespace {

class StuckSecretService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

 public:
  int calls = 0;

 public slots:
  void OpenSession(const QString&, const QDBusVariant&, const QDBusMessage& message) {
    ++calls;
    message.setDelayedReply(true);  // and no reply ever comes
  }
};

class TestSecureStorageStuck : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(engine_.ok());
    SecureStoragePluginRegisterWithRegistrar(engine_.registrar(SECURE_STORAGE_PLUGIN_NAME));
    // A connection of its own: the plugin's calls on the session connection
    // then go through the bus as they would to a real service.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stuck"));
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/secrets"), &service_, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.secrets")));
  }

  void answersInTime() {
    int answered = 0;
    std::vector<engine::MethodResult> results;
    for (const char* method : {"read", "write"}) {
      engine::invokeMethod(engine::channels::kSecureStorage, method, {{"key", "auth_token"}, {"value", "x"}},
                           [&](engine::MethodResult r) {
                             ++answered;
                             results.push_back(std::move(r));
                           });
    }
    // The plugin's limit is ten seconds from each call, also for one that
    // waited its turn behind the stuck one; the wait would not outlast twice that.
    QTRY_COMPARE_WITH_TIMEOUT(answered, 2, 16000);
    QTRY_COMPARE(service_.calls, 2);  // the second ran once the first was given up
    for (const auto& result : results) {
      QCOMPARE(int(result.kind), int(engine::MethodResult::Kind::Error));
      QCOMPARE(QString::fromStdString(result.errorCode), "timeout");
    }
  }

 private:
  StuckSecretService service_;
  PluginTestEngine engine_;
};

// A private session bus, started before the application exists so that its
// session bus is this one and the keyring of the test session stays out.
pid_t startPrivateBus() {
  FILE* daemon = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
  if (daemon == nullptr) return 0;
  char address[512] = {};
  char pid[32] = {};
  const bool read = std::fgets(address, sizeof address, daemon) && std::fgets(pid, sizeof pid, daemon);
  ::pclose(daemon);
  if (!read) return 0;
  address[std::strcspn(address, "\n")] = '\0';
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
  return static_cast<pid_t>(std::atoi(pid));
}

}  // namespace

int main(int argc, char** argv) {
  const pid_t bus = startPrivateBus();
  if (bus <= 0) {
    std::fputs("secure_storage_stuck_test: could not start dbus-daemon\n", stderr);
    return 1;
  }
  int code = 0;
  {
    QGuiApplication app(argc, argv);
    TestSecureStorageStuck test;
    code = QTest::qExec(&test, argc, argv);
  }
  ::kill(bus, SIGTERM);
  return code;
}

#include "secure_storage_stuck_test.moc"
