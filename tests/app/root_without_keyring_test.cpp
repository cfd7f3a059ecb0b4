// Signing in in a real window with no secret service at all: the main layout
// opens, its pages' requests carry the token held for this run, and the
// window tells staff once that the sign-in will not be remembered.
#include <memory>
#include <optional>

#include <QLabel>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/services/toast_hub.h"
#include "fake_backend.h"
#include "headless_engine.h"
#include "holder_fixture.h"
#include "storage_fixture.h"
#include "toravin_admin_app.h"

using namespace holder_fixture;
using namespace storage_fixture;

namespace {

const json kKeyringlessUser = {
    {"id", "usr-8"}, {"name", "Sana Iqbal"}, {"email", "sana@clinic.example"}, {"role", "admin"}};
const QString kNotRemembered = QStringLiteral("Sign-in not remembered");

// The shown labels of the window that read `text`.
int shownLabels(const QWidget& window, const QString& text) {
  int count = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) count += label->isVisible() && label->text() == text;
  return count;
}

}  // namespace

class RootWithoutKeyringTest : public QObject {
  Q_OBJECT

  std::optional<HeadlessEngine> _engine;
  FakeBackend _backend;
  std::optional<ContainerScope> _scope;
  std::unique_ptr<ToravinAdminApp> _app;

 private slots:
  void initTestCase() {
    _engine.emplace();
    QVERIFY(_engine->ok());
    QVERIFY2(!setSecure(u"probe"_qs), "a secret service answered; this test needs none");
    QVERIFY(_backend.start());
    setServerUrlForTesting(_backend.serverUrl());
    clearPreferences();
  }

  void cleanupTestCase() {
    _app.reset();
    _scope.reset();
    clearPreferences();
    setServerUrlForTesting({});
    _engine.reset();
  }

  void signInWorksAndSaysItIsNotRemembered() {
    _scope.emplace();
    _app = std::make_unique<ToravinAdminApp>();
    _app->resize(1280, 800);
    _app->show();
    QVERIFY(QTest::qWaitForWindowExposed(_app.get()));
    AuthNotifier& auth = state::read(authProvider);
    QTRY_COMPARE(_app->homeKind(), ToravinAdminApp::HomeKind::Login);

    _backend.script("POST", "/api/auth/login", 200, {{"token", "tok-in-memory"}, {"user", kKeyringlessUser}});
    QVERIFY(QCoro::waitFor(auth.login(u"sana@clinic.example"_qs, u"pw"_qs)));
    QTRY_COMPARE(_app->homeKind(), ToravinAdminApp::HomeKind::Main);
    QTRY_COMPARE_WITH_TIMEOUT(shownLabels(*_app, kNotRemembered), 1, 10000);
    QVERIFY(!hasPreference("auth_token"));

    // The dashboard's first fetch goes out with the token.
    QTRY_VERIFY_WITH_TIMEOUT(!requestsTo(_backend, "GET", "/api/dashboard/summary").isEmpty(), 20000);
    for (const auto& request : requestsTo(_backend, "GET", "/api/dashboard/summary")) {
      QCOMPARE(request.headers.value("authorization", "<none>"), u"Bearer tok-in-memory"_qs);
    }

    // Signing in again this run says nothing more.
    QCoro::waitFor(auth.logout());
    QTRY_COMPARE(_app->homeKind(), ToravinAdminApp::HomeKind::Login);
    QTRY_COMPARE_WITH_TIMEOUT(shownLabels(*_app, kNotRemembered), 0, 20000);
    // The notice is raised within the sign-in, so every notice it raised is
    // in the spy once it returns.
    QStringList raised;
    const QMetaObject::Connection listening = connect(&ToastHub::instance(), &ToastHub::raised, this,
                                                      [&raised](const ToastNotice& notice) { raised << notice.title; });
    _backend.script("POST", "/api/auth/login", 200, {{"token", "tok-in-memory"}, {"user", kKeyringlessUser}});
    QVERIFY(QCoro::waitFor(auth.login(u"sana@clinic.example"_qs, u"pw"_qs)));
    QTRY_COMPARE(_app->homeKind(), ToravinAdminApp::HomeKind::Main);
    disconnect(listening);
    QVERIFY2(!raised.contains(kNotRemembered), qPrintable(raised.join(", ")));
    QCOMPARE(shownLabels(*_app, kNotRemembered), 0);
  }
};

QTEST_MAIN(RootWithoutKeyringTest)
#include "root_without_keyring_test.moc"
