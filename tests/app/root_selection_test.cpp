/*
 * Checks which home view the app root shows as the sign-in state changes, against a fake backend,
 * with the secure store and preferences cleared before each case. startRoot builds the root in a
 * new container scope, records each distinct home kind in _homes, and waits until the session
 * check ends. Cases then compare that sequence and check the home widget's class. They cover
 * restoring a stored session at start, signing in by form or demo mode, the session read waiting
 * for the first frame, and a refused sign-in keeping the same screen.
 */
#include <cstddef>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/providers/demo_accounts.h"
#include "fake_backend.h"
#include "first_frame.h"
#include "headless_engine.h"
#include "holder_fixture.h"
#include "storage_fixture.h"
#include "toravin_admin_app.h"

using namespace holder_fixture;
using namespace storage_fixture;

namespace {

using Text = std::optional<QString>;
using Home = ToravinAdminApp::HomeKind;

// The user stored in preferences and returned by the scripted login; its email is the one the form
// sign-in uses.
const json kUser = {{"id", "usr-7"}, {"name", "Noor Fatima"}, {"email", "noor@clinic.example"}, {"role", "admin"}};

// The names that _homes sequences and the expected rows use.
QString nameOf(Home home) {
  switch (home) {
    case Home::Progress: return u"progress"_qs;
    case Home::Main: return u"main"_qs;
    case Home::Login: return u"login"_qs;
    case Home::None: break;
  }
  return u"none"_qs;
}

// The home view's own class agrees with the kind the root reports.
bool homeWidgetMatches(const ToravinAdminApp& app) {
  const QWidget* home = app.home();
  // Having no home widget always counts as a mismatch.
  if (!home) return false;
  switch (app.homeKind()) {
    case Home::Main: return home->inherits("MainLayout");
    case Home::Login: return home->inherits("LoginScreen");
    // The progress home is recognised by object name rather than class.
    case Home::Progress: return home->objectName() == u"sessionCheckPage";
    case Home::None: break;
  }
  return false;
}

}  // namespace

class RootSelectionTest : public QObject {
  Q_OBJECT

  std::optional<HeadlessEngine> _engine;
  FakeBackend _backend;
  // A fresh scope per case, so no provider state carries over between cases.
  std::optional<ContainerScope> _scope;
  std::unique_ptr<ToravinAdminApp> _app;
  QStringList _homes;  // every home view shown, in order

  // Starts the root in a fresh container and waits for the session check.
  AuthNotifier& startRoot() {
    _scope.emplace();
    _app = std::make_unique<ToravinAdminApp>();
    // The first entry is the kind shown right after construction, before any auth change.
    _homes = {nameOf(_app->homeKind())};
    AuthNotifier& auth = state::read(authProvider);
    // Connected after the root's own watch, so the root has rebuilt by then.
    connect(&auth, &state::NotifierBase::changed, _app.get(), [this] {
      const QString now = nameOf(_app->homeKind());
      // Only changes are recorded, so repeated notifications with the same home add one entry.
      if (_homes.last() != now) _homes.append(now);
    });
    // QTRY_VERIFY returns from its function on failure, so it runs in a void lambda inside this
    // reference-returning method.
    [&] { QTRY_VERIFY(!auth.state().isInitializing); }();
    return auth;
  }

 private slots:
  void initTestCase() {
    _engine.emplace();
    QVERIFY(_engine->ok());
    // A failure in initTestCase skips every case.
    QVERIFY2(setSecure(std::nullopt), "the secret service is not reachable");
    QVERIFY(_backend.start());
  }

  void init() {
    // Each case points the app at the fake server and starts from no token and no preferences.
    setServerUrlForTesting(_backend.serverUrl());
    _backend.reset();
    QVERIFY(setSecure(std::nullopt));
    clearPreferences();
  }

  void cleanup() {
    engine::detail::releaseFirstFrameWork();  // a case that failed while holding
    // The app goes before its container scope, the reverse of their creation.
    _app.reset();
    _scope.reset();
  }

  void cleanupTestCase() {
    setSecure(std::nullopt);
    clearPreferences();
    setServerUrlForTesting({});
    _engine.reset();
  }

  void restoredAtStart_data() {
    QTest::addColumn<Text>("token");
    QTest::addColumn<QVariant>("userText");  // invalid: none stored
    QTest::addColumn<QStringList>("homes");
    const QVariant user(QString::fromStdString(kUser.dump()));
    // Only a token with a parsable user reaches main; every row starts on progress.
    QTest::newRow("token and readable user") << Text(u"tok-7"_qs) << user << QStringList{"progress", "main"};
    QTest::newRow("token only") << Text(u"tok-7"_qs) << QVariant() << QStringList{"progress", "login"};
    QTest::newRow("user only") << Text() << user << QStringList{"progress", "login"};
    // A token with an unparsable user ends on login, as with no user at all.
    QTest::newRow("unreadable user") << Text(u"tok-7"_qs) << QVariant(u"not json"_qs)
                                     << QStringList{"progress", "login"};
  }

  // Whatever the start, signing out ends on the sign-in screen.
  void restoredAtStart() {
    QFETCH(Text, token);
    QFETCH(QVariant, userText);
    QFETCH(QStringList, homes);
    QVERIFY(setSecure(token));
    setPreference("user_data", userText);

    AuthNotifier& auth = startRoot();
    QCOMPARE(_homes, homes);
    QVERIFY(homeWidgetMatches(*_app));

    // Runs logout's task to completion before checking.
    QCoro::waitFor(auth.logout());
    QCOMPARE(_homes.last(), u"login"_qs);
    QVERIFY(homeWidgetMatches(*_app));
  }

  void signedInDuringRun_data() {
    QTest::addColumn<bool>("demoMode");
    QTest::newRow("sign-in form") << false;
    QTest::newRow("demo mode") << true;
  }

  void signedInDuringRun() {
    QFETCH(bool, demoMode);
    AuthNotifier& auth = startRoot();
    // With nothing stored, the check ends on login.
    QCOMPARE(_homes, QStringList({"progress", "login"}));

    if (demoMode) {
      // Demo sign-in needs no scripted backend reply.
      QVERIFY(QCoro::waitFor(auth.loginAsDemoUser()));
    } else {
      // The fake backend answers the login POST with a token and kUser.
      _backend.script("POST", "/api/auth/login", 200, {{"token", "tok-7"}, {"user", kUser}});
      QVERIFY(QCoro::waitFor(auth.login(u"noor@clinic.example"_qs, u"pw"_qs)));
    }
    QCOMPARE(_homes, QStringList({"progress", "login", "main"}));
    QVERIFY(homeWidgetMatches(*_app));

    QCoro::waitFor(auth.logout());
    QCOMPARE(_homes, QStringList({"progress", "login", "main", "login"}));
    QVERIFY(homeWidgetMatches(*_app));
  }

  // The stored session is read once the first frame is on screen; until
  // then the root shows its progress indicator.
  void sessionIsReadAfterTheFirstFrame() {
    QVERIFY(setSecure(u"tok-7"_qs));
    setPreference("user_data", QString::fromStdString(kUser.dump()));
    // The hold is set before the root exists, so the session read it queues is caught.
    engine::detail::holdUntilFirstFrame();
    _scope.emplace();
    _app = std::make_unique<ToravinAdminApp>();
    // Whatever the start posted has run; the read still waits in the hold.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Exactly one item is held: the session read.
    QCOMPARE(engine::detail::heldWorkCount(), std::size_t{1});
    QCOMPARE(_app->homeKind(), Home::Progress);
    QVERIFY(state::read(authProvider).state().isInitializing);

    // Releasing lets the read run; QTRY_COMPARE waits for the root to switch to main.
    engine::detail::releaseFirstFrameWork();
    QTRY_COMPARE(_app->homeKind(), Home::Main);
    QVERIFY(homeWidgetMatches(*_app));
  }

  // A refused attempt changes only the error: the sign-in screen stays the same widget.
  void refusedSignInKeepsTheSignInScreen() {
    AuthNotifier& auth = startRoot();
    // Kept to show afterwards that the screen was not rebuilt.
    const QWidget* login = _app->home();
    // A 401 reply makes login's task yield false.
    _backend.script("POST", "/api/auth/login", 401, {{"error", "Wrong password"}});
    QVERIFY(!QCoro::waitFor(auth.login(u"noor@clinic.example"_qs, u"pw"_qs)));
    QCOMPARE(_app->home(), login);
    // No new home was recorded.
    QCOMPARE(_homes, QStringList({"progress", "login"}));
  }
};

// Supplies main, which creates the application object and runs the private slots as test
// functions.
QTEST_MAIN(RootSelectionTest)
#include "root_selection_test.moc"
