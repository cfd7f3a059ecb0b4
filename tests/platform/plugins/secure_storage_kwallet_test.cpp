// The secure storage plugin on a Plasma 5 session, where the keychain library
// keeps secrets in KWallet: the wallet daemon runs on a bus of the test's own,
// its wallet opened without a dialog (as the login's PAM module opens it). A
// token an earlier build kept there is read, overwritten and deleted.
#include <cstdio>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "native_plugins.h"
#include "plugin_test_engine.h"
#include "private_session_bus.h"

using nlohmann::ordered_json;
namespace channels = engine::channels;

namespace {

const QString kWalletService = QStringLiteral("org.kde.kwalletd5");
const QString kWallet = QStringLiteral("kdewallet");
// Where the keychain library files the entries: the folder is its service.
const QString kFolder = QStringLiteral("toravin_admin");
const QString kTestApp = QStringLiteral("toravin-kwallet-test");

QDBusInterface wallet() {
  return QDBusInterface(kWalletService, QStringLiteral("/modules/kwalletd5"), QStringLiteral("org.kde.KWallet"));
}

int walletHandle() {
  const QDBusReply<int> handle = wallet().call(QStringLiteral("open"), kWallet, qlonglong(0), kTestApp);
  return handle.isValid() ? handle.value() : -1;
}

}  // namespace

class TestSecureStorageKwallet : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("kwalletd5"));
    if (daemon.isEmpty()) QSKIP("kwalletd5 is not installed (Debian package libkf5wallet-bin)");
    QVERIFY(home_.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    daemon_.setProcessEnvironment(environment);
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start(daemon, {});
    QVERIFY2(daemon_.waitForStarted(), qPrintable(daemon_.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(kWalletService), 20000);

    // What pam_kwallet does at login: makes and opens the wallet from a hash
    // of the password, so no dialog asks for one.
    wallet().call(QDBus::NoBlock, QStringLiteral("pamOpen"), kWallet, QByteArray(56, '\x5a'), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QDBusReply<bool>(wallet().call(QStringLiteral("isOpen"), kWallet)).value(), 20000);

    QVERIFY(engine_.ok());
    SecureStoragePluginRegisterWithRegistrar(engine_.registrar(SECURE_STORAGE_PLUGIN_NAME));
  }

  void cleanupTestCase() {
    daemon_.terminate();
    daemon_.waitForFinished(5000);
  }

  void entryOfTheEarlierBuild() {
    const int handle = walletHandle();
    QVERIFY(handle >= 0);
    wallet().call(QStringLiteral("createFolder"), handle, kFolder, kTestApp);
    const QDBusReply<int> written = wallet().call(QStringLiteral("writePassword"), handle, kFolder,
                                                  QStringLiteral("auth_token"), QStringLiteral("kept-token"), kTestApp);
    QCOMPARE(written.value(), 0);

    const ordered_json key = {{"key", "auth_token"}};
    auto result = PluginTestEngine::call(channels::kSecureStorage, "read", key);
    QVERIFY2(result.ok(), (result.errorCode + " " + result.errorMessage).c_str());
    QCOMPARE(jsonText(result.value), R"("kept-token")");

    result = PluginTestEngine::call(channels::kSecureStorage, "write", {{"key", "auth_token"}, {"value", "new"}});
    QVERIFY2(result.ok(), (result.errorCode + " " + result.errorMessage).c_str());
    const QDBusReply<QString> stored =
        wallet().call(QStringLiteral("readPassword"), walletHandle(), kFolder, QStringLiteral("auth_token"), kTestApp);
    QCOMPARE(stored.value(), QStringLiteral("new"));

    result = PluginTestEngine::call(channels::kSecureStorage, "delete", key);
    QVERIFY2(result.ok(), (result.errorCode + " " + result.errorMessage).c_str());
    const QDBusReply<bool> present =
        wallet().call(QStringLiteral("hasEntry"), walletHandle(), kFolder, QStringLiteral("auth_token"), kTestApp);
    QVERIFY(present.isValid());
    QVERIFY(!present.value());
    result = PluginTestEngine::call(channels::kSecureStorage, "read", key);
    QVERIFY(result.ok());
    QVERIFY(result.value.is_null());
  }

 private:
  QTemporaryDir home_;
  QProcess daemon_;
  PluginTestEngine engine_;
};

int main(int argc, char** argv) {
  const PrivateSessionBus bus;
  if (!bus.ok()) {
    std::fputs("secure_storage_kwallet_test: could not start dbus-daemon\n", stderr);
    return 1;
  }
  // A Plasma 5 session, as the keychain library tells one, before it first looks.
  qputenv("XDG_CURRENT_DESKTOP", "KDE");
  qputenv("KDE_SESSION_VERSION", "5");
  qunsetenv("DESKTOP_SESSION");
  QGuiApplication app(argc, argv);
  TestSecureStorageKwallet test;
  return QTest::qExec(&test, argc, argv);
}

#include "secure_storage_kwallet_test.moc"
