// The secure storage plugin against secret services of the test's own, on a
// bus of its own: one that takes every call and never answers (each call is
// answered with the plugin's time-out, a call queued behind the stuck one
// too), and one where an entry of a key goes away before it is deleted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QTest>

#include "native_plugins.h"
#include "plugin_test_engine.h"

namespace {

using Attributes = QMap<QString, QString>;

const QString kConnection = QStringLiteral("fake");

void answer(const QDBusMessage& message, const QVariantList& arguments) {
  QDBusConnection(kConnection).send(message.createReply(arguments));
}

// The service: stuck, or answering with two entries for every key.
class FakeSecretService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Service")

 public:
  bool stuck = true;
  int calls = 0;

 public slots:
  void OpenSession(const QString&, const QDBusVariant&, const QDBusMessage& message) {
    ++calls;
    message.setDelayedReply(true);
    if (stuck) return;  // and no reply ever comes
    answer(message, {QVariant::fromValue(QDBusVariant(QString())),
                     QVariant::fromValue(QDBusObjectPath("/org/freedesktop/secrets/session/s1"))});
  }
  // The map spelled out: Qt D-Bus finds a slot's types by the names moc records.
  void SearchItems(const QMap<QString, QString>&, const QDBusMessage& message) {
    message.setDelayedReply(true);
    const QList<QDBusObjectPath> unlocked{QDBusObjectPath("/org/freedesktop/secrets/collection/login/1"),
                                          QDBusObjectPath("/org/freedesktop/secrets/collection/login/2")};
    answer(message, {QVariant::fromValue(unlocked), QVariant::fromValue(QList<QDBusObjectPath>())});
  }
};

// An entry: the first has gone away by the time it is deleted.
class FakeItem : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Item")

 public:
  explicit FakeItem(bool gone) : gone_(gone) {}
  bool deleted = false;

 public slots:
  void Delete(const QDBusMessage& message) {
    message.setDelayedReply(true);
    if (gone_) {
      QDBusConnection(kConnection)
          .send(message.createErrorReply(QStringLiteral("org.freedesktop.Secret.Error.NoSuchObject"),
                                         QStringLiteral("No such item")));
      return;
    }
    deleted = true;
    answer(message, {QVariant::fromValue(QDBusObjectPath("/"))});
  }

 private:
  bool gone_;
};

class TestSecureStorageFakeService : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(engine_.ok());
    SecureStoragePluginRegisterWithRegistrar(engine_.registrar(SECURE_STORAGE_PLUGIN_NAME));
    // A connection of its own: the plugin's calls on the session connection
    // then go through the bus as they would to a real service.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    qDBusRegisterMetaType<Attributes>();
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/secrets"), &service_, QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/secrets/collection/login/1"), &gone_,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/secrets/collection/login/2"), &kept_,
                               QDBusConnection::ExportAllSlots));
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

  // A delete goes on past an entry that went away meanwhile, and deletes the
  // key's other entry before it answers.
  void deleteGoesOnPastAVanishedEntry() {
    service_.stuck = false;
    bool answered = false;
    engine::MethodResult result;
    engine::invokeMethod(engine::channels::kSecureStorage, "delete", {{"key", "auth_token"}},
                         [&](engine::MethodResult r) {
                           answered = true;
                           result = std::move(r);
                         });
    QTRY_VERIFY(answered);
    QVERIFY2(result.kind == engine::MethodResult::Kind::Success,
             (result.errorCode + " " + result.errorMessage).c_str());
    QVERIFY(kept_.deleted);
  }

 private:
  FakeSecretService service_;
  FakeItem gone_{true};
  FakeItem kept_{false};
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
    std::fputs("secure_storage_fake_service_test: could not start dbus-daemon\n", stderr);
    return 1;
  }
  int code = 0;
  {
    QGuiApplication app(argc, argv);
    TestSecureStorageFakeService test;
    code = QTest::qExec(&test, argc, argv);
  }
  ::kill(bus, SIGTERM);
  return code;
}

#include "secure_storage_fake_service_test.moc"
