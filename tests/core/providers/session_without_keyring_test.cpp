// The session holder when the secure store cannot keep the token: no secret
// service, a locked collection whose prompt nobody answers, a prompt the user
// dismisses (the fake secret service on a bus of the test's own). Sign-in
// still reports a session that works: the token is held for this run (never
// in the preferences), requests carry it, sign-out drops it, and staff are
// told once that the sign-in will not be remembered.
#include <cstdio>
#include <optional>

#include <QGuiApplication>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/services/api_service.h"
#include "core/services/toast_hub.h"
#include "fake_backend.h"
#include "fake_secret_service.h"
#include "headless_engine.h"
#include "holder_fixture.h"
#include "private_session_bus.h"
#include "storage_fixture.h"

using namespace holder_fixture;
using namespace storage_fixture;
namespace secrets = fake_secret_service;

namespace {

enum class Keyring { absent, promptUnanswered, promptDismissed };

const json kSessionUser = {
    {"_id", "usr-9"}, {"name", "Hina Raza"}, {"email", "hina@clinic.example"}, {"role", "admin"}};

}  // namespace

class SessionWithoutKeyringTest : public QObject {
  Q_OBJECT

  secrets::FakeSecrets _secrets;
  std::optional<HeadlessEngine> _engine;
  FakeBackend _backend;
  std::optional<ContainerScope> _scope;
  QList<ToastNotice> _toasts;

 private slots:
  void initTestCase() {
    QVERIFY(_secrets.registerAll());
    _secrets.service.mode = secrets::FakeSecretService::Mode::locked;
    _engine.emplace();
    QVERIFY(_engine->ok());
    QVERIFY(_backend.start());
    setServerUrlForTesting(_backend.serverUrl());
    connect(&ToastHub::instance(), &ToastHub::raised, this, [this](const ToastNotice& notice) { _toasts << notice; });
  }

  void init() {
    _backend.reset();
    clearPreferences();
  }

  void cleanup() { _scope.reset(); }

  void cleanupTestCase() {
    clearPreferences();
    setServerUrlForTesting({});
    _engine.reset();
  }

  void signInWorksForThisRun_data() {
    QTest::addColumn<int>("keyring");
    QTest::newRow("no secret service") << int(Keyring::absent);
    QTest::newRow("locked, prompt never answered") << int(Keyring::promptUnanswered);
    QTest::newRow("prompt dismissed") << int(Keyring::promptDismissed);
  }
  void signInWorksForThisRun() {
    QFETCH(int, keyring);
    const QString service = QStringLiteral("org.freedesktop.secrets");
    QDBusConnection bus(secrets::kFakeConnection);
    if (Keyring(keyring) == Keyring::absent) QVERIFY(bus.unregisterService(service));
    _secrets.prompt.userDismisses = Keyring(keyring) == Keyring::promptDismissed;

    _scope.emplace();
    AuthNotifier& auth = state::read(authProvider);
    // The restore's read waits for the store's ten seconds behind a prompt nobody answers.
    QTRY_VERIFY_WITH_TIMEOUT(!auth.state().isInitializing, 20000);
    _backend.script("POST", "/api/auth/login", 200, {{"token", "tok-unkept"}, {"user", kSessionUser}});
    // The unanswered prompt holds the write for the store's ten seconds.
    QVERIFY(QCoro::waitFor(auth.login(u"hina@clinic.example"_qs, u"pw"_qs)));
    QVERIFY(auth.state().isLoggedIn);
    QVERIFY(!hasPreference("auth_token"));

    // Every request of the run, not only the first.
    ApiService api;
    QVERIFY(QCoro::waitFor(api.get(u"/patients"_qs)).statusCode != 0);
    QVERIFY(QCoro::waitFor(api.get(u"/patients"_qs)).statusCode != 0);
    QCoro::waitFor(auth.logout());
    QVERIFY(!auth.state().isLoggedIn);
    QCoro::waitFor(api.get(u"/patients"_qs));
    const auto requests = requestsTo(_backend, "GET", "/api/patients");
    QStringList authorization;
    for (const auto& request : requests) authorization << request.headers.value("authorization", "<none>");
    QCOMPARE(authorization, QStringList({"Bearer tok-unkept", "Bearer tok-unkept", "<none>"}));

    if (Keyring(keyring) == Keyring::absent) QVERIFY(bus.registerService(service));
  }

  // Told on the first sign-in that could not be kept, and not again this run.
  void staffAreToldOnce() {
    QCOMPARE(_toasts.size(), 1);
    const ToastNotice& notice = _toasts.first();
    QCOMPARE(notice.title, u"Sign-in not remembered"_qs);
    QVERIFY(notice.description && notice.description->contains(u"until the app closes"_qs));
  }
};

int main(int argc, char** argv) {
  const PrivateSessionBus bus;
  if (!bus.ok()) {
    std::fputs("session_without_keyring_test: could not start dbus-daemon\n", stderr);
    return 1;
  }
  QGuiApplication app(argc, argv);
  SessionWithoutKeyringTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "session_without_keyring_test.moc"
