/*
 * Tests the session holder against the fake backend and the secret service reached through
 * setSecure and secure, with the user kept in stored preferences. Most tests get their holder from
 * freshAuth, which waits until the stored session has been restored. Before each test, init points
 * the holder at the backend and clears the token and preferences, and cleanup drops the scope so
 * the next test creates a new holder. Data-driven pairs cover login, signup and restore, comparing
 * the returned flag, the state's error and user, and what was stored; demo accounts from the build
 * settings may sign in without the backend.
 */
#include <optional>

#include <QTest>
#include <qcoro/qcorotask.h>

#include "build_settings.h"
#include "core/constants/api_constants_testing.h"
#include "core/providers/auth_provider.h"
#include "core/providers/demo_accounts.h"
#include "fake_backend.h"
#include "headless_engine.h"
#include "holder_fixture.h"
#include "storage_fixture.h"

using namespace holder_fixture;
using namespace storage_fixture;

namespace {

using Text = std::optional<QString>;
// Absent text, kept apart from an empty string when shown.
const Text kNone;

QString shown(const Text& value) { return value ? u'\'' + *value + u'\'' : u"<none>"_qs; }

const json kUser = {{"_id", "usr-7"}, {"name", "Noor Fatima"}, {"email", "noor@clinic.example"}, {"role", "admin"}};

// initTestCase requires at least two demo accounts, so index 0 exists.
DemoAccount firstDemo() { return demoAccounts().at(0); }

}  // namespace

// The session holder against the fake backend, with the token in the real
// secret service.
class AuthProviderTest : public QObject {
  Q_OBJECT

  std::optional<HeadlessEngine> _engine;
  // Started once in initTestCase; its recorded requests are cleared before each test in init.
  FakeBackend _backend;
  std::optional<ContainerScope> _scope;

  // A fresh holder whose restore has finished.
  AuthNotifier& freshAuth() {
    _scope.emplace();
    AuthNotifier& auth = state::read(authProvider);
    [&] { QTRY_VERIFY(!auth.state().isInitializing); }();
    return auth;
  }

  // The stored user's address, or none.
  static Text storedUserEmail() {
    // An invalid QVariant means the preference is not stored.
    const QVariant text = preference("user_data");
    if (!text.isValid()) return kNone;
    // The stored text is parsed as JSON, and an object without "email" gives "?".
    return QString::fromStdString(json::parse(text.toString().toStdString()).value("email", "?"));
  }

 private slots:
  void initTestCase() {
    _engine.emplace();
    QVERIFY(_engine->ok());
    // Clearing the token is also the check that the secret service answers at all.
    QVERIFY2(setSecure(kNone), "the secret service is not reachable");
    QVERIFY(_backend.start());
    QVERIFY2(demoAccounts().size() >= 2, "the build settings name fewer than two demo accounts");
  }

  void init() {
    // Set again before every test because the login and signup cases without a connection point it
    // at a closed server.
    setServerUrlForTesting(_backend.serverUrl());
    _backend.reset();
    QVERIFY(setSecure(kNone));
    clearPreferences();
  }

  // Dropping the scope destroys the holder, so each test restores from the storage it set up.
  void cleanup() { _scope.reset(); }

  void cleanupTestCase() {
    setSecure(kNone);
    clearPreferences();
    setServerUrlForTesting({});
    _engine.reset();
  }

  void copyWithClearsTheErrorUnlessGiven() {
    // copyWith takes isLoggedIn, user and error in that order; an error given here is kept.
    AuthState failed = AuthState{}.copyWith(std::nullopt, std::nullopt, u"Wrong password"_qs);
    QCOMPARE(shown(failed.error), u"'Wrong password'"_qs);
    // No error is given, so the earlier one is cleared.
    const AuthState next = failed.copyWith(true);
    QVERIFY(next.isLoggedIn);
    QVERIFY(next.isInitializing);  // never changed through copyWith
    QCOMPARE(shown(next.error), u"<none>"_qs);
    const AuthState signedIn = next.copyWith(std::nullopt, User(User::Fields{.id = u"u1"_qs}));
    QCOMPARE(signedIn.copyWith(false).user->id(), u"u1"_qs);  // a user cannot be removed
  }

  void demoAccountsSetting_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("expected");  // "email|password"
    // Entries are split at ';' and each at its first ':'; the address is trimmed and the password
    // kept with its colons and blanks. An entry without a colon or with an empty address is
    // skipped, while an empty password is kept.
    QTest::newRow("two pairs in order") << u"a@x.example:one;b@x.example:two"_qs
                                        << QStringList{u"a@x.example|one"_qs, u"b@x.example|two"_qs};
    QTest::newRow("password keeps colons and blanks")
        << u" a@x.example : p:w "_qs << QStringList{u"a@x.example| p:w "_qs};
    QTest::newRow("empty and broken entries skipped")
        << u";nocolon;:pw;c@x.example:;"_qs << QStringList{u"c@x.example|"_qs};
    QTest::newRow("empty setting") << QString() << QStringList{};
  }

  void demoAccountsSetting() {
    QFETCH(QString, setting);
    QFETCH(QStringList, expected);
    QStringList parsed;
    for (const DemoAccount& account : parseDemoAccounts(setting))
      parsed.append(account.email + u'|' + account.password);
    QCOMPARE(parsed, expected);
  }

  void login_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("status");       // 0: not scripted
    QTest::addColumn<QByteArray>("body");  // raw answer
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Text>("error");
    QTest::addColumn<Text>("storedToken");
    QTest::addColumn<Text>("userEmail");  // state and storage

    const QByteArray signIn = QByteArray::fromStdString(json{{"token", "tok-7"}, {"user", kUser}}.dump());
    const QString demoEmail = firstDemo().email;
    const QString demoPassword = firstDemo().password;
    const Text demoToken = QString::fromUtf8(build_settings::kDemoToken);
    const QString typedDemo = u"  "_qs + demoEmail.toUpper() + u" "_qs;

    // Only a 200 with both a token and a user object signs in and stores both; a missing token or
    // a user that is no object fails without an error text and stores nothing.
    QTest::newRow("200 signs in") << true << 200 << signIn << u"noor@clinic.example"_qs << u"pw"_qs << true << kNone
                                  << Text(u"tok-7"_qs) << Text(u"noor@clinic.example"_qs);
    QTest::newRow("200 without token") << true << 200 << QByteArray(json{{"user", kUser}}.dump().c_str())
                                       << u"noor@clinic.example"_qs << u"pw"_qs << false << kNone << kNone << kNone;
    QTest::newRow("200 with a user that is no object")
        << true << 200 << QByteArray(R"({"token":"tok-7","user":"noor"})") << u"noor@clinic.example"_qs << u"pw"_qs
        << false << kNone << kNone << kNone;
    // A string error is shown as given. A JSON body without it, or a list, gives "Invalid email or
    // password", while a body that is not JSON, or a 500 whose error is not a string, gives the
    // unexpected-response text with the status.
    QTest::newRow("401 with error text") << true << 401 << QByteArray(R"({"error":"Wrong password"})")
                                         << u"noor@clinic.example"_qs << u"pw"_qs << false << Text(u"Wrong password"_qs)
                                         << kNone << kNone;
    QTest::newRow("401 not JSON") << true << 401 << QByteArray("<html>denied</html>") << u"noor@clinic.example"_qs
                                  << u"pw"_qs << false << Text(u"Server returned an unexpected response (401)"_qs)
                                  << kNone << kNone;
    QTest::newRow("401 without error key")
        << true << 401 << QByteArray(R"({"message":"x"})") << u"noor@clinic.example"_qs << u"pw"_qs << false
        << Text(u"Invalid email or password"_qs) << kNone << kNone;
    QTest::newRow("401 list") << true << 401 << QByteArray("[]") << u"noor@clinic.example"_qs << u"pw"_qs << false
                              << Text(u"Invalid email or password"_qs) << kNone << kNone;
    QTest::newRow("500 error not a text")
        << true << 500 << QByteArray(R"({"error":5})") << u"noor@clinic.example"_qs << u"pw"_qs << false
        << Text(u"Server returned an unexpected response (500)"_qs) << kNone << kNone;
    // A long refusal is cut to 300 characters and an ellipsis; characters, not bytes nor UTF-16 units.
    const auto refusal = [](const QString& text) {
      return QByteArray::fromStdString(json{{"error", text.toStdString()}}.dump());
    };
    const QString tooth = u"\U0001F9B7"_qs;
    // Exactly 300 characters are kept whole; one more and the text is cut to 300 plus the ellipsis
    // U+2026.
    QTest::newRow("401 with an error of 300 characters")
        << true << 401 << refusal(QString(300, u'\u00e9')) << u"noor@clinic.example"_qs << u"pw"_qs << false
        << Text(QString(300, u'\u00e9')) << kNone << kNone;
    QTest::newRow("401 with an error of 301 characters")
        << true << 401 << refusal(QString(300, u'\u00e9') + u'x') << u"noor@clinic.example"_qs << u"pw"_qs << false
        << Text(QString(300, u'\u00e9') + u'\u2026') << kNone << kNone;
    // The tooth lies outside the BMP and takes two UTF-16 units, so 301 of them are 602 units, yet
    // the cut keeps 300 whole characters.
    QTest::newRow("401 with a long error outside the BMP")
        << true << 401 << refusal(tooth.repeated(301)) << u"noor@clinic.example"_qs << u"pw"_qs << false
        << Text(tooth.repeated(300) + u'\u2026') << kNone << kNone;
    // "Denied. " is 8 characters, so 292 of the x's fill the 300 before the ellipsis.
    QTest::newRow("401 with an error of 5 MB")
        << true << 401 << refusal(u"Denied. "_qs + QString(5 << 20, u'x')) << u"noor@clinic.example"_qs << u"pw"_qs
        << false << Text(u"Denied. "_qs + QString(292, u'x') + u'\u2026') << kNone << kNone;
    // A demo pair signs in locally even when the backend refuses it or cannot be reached; the
    // typed address is trimmed, matched regardless of case and stored in lower case, and the demo
    // token is stored.
    QTest::newRow("demo pair refused by the backend")
        << true << 401 << QByteArray(R"({"error":"Unknown user"})") << typedDemo << demoPassword << true << kNone
        << demoToken << Text(demoEmail.toLower());
    QTest::newRow("demo pair without connection") << false << 0 << QByteArray() << typedDemo << demoPassword << true
                                                  << kNone << demoToken << Text(demoEmail.toLower());
    // A trailing blank in the password is enough to miss the demo pair, so the backend's refusal
    // stands.
    QTest::newRow("demo address, other password")
        << true << 401 << QByteArray(R"({"error":"Unknown user"})") << demoEmail << demoPassword + u' ' << false
        << Text(u"Unknown user"_qs) << kNone << kNone;
    // A failed connection for a pair that is not a demo pair fails without setting an error.
    QTest::newRow("other pair without connection")
        << false << 0 << QByteArray() << u"noor@clinic.example"_qs << u"pw"_qs << false << kNone << kNone << kNone;
  }

  // Each connected case starts with an earlier refusal in the state, which
  // the attempt clears first.
  void login() {
    QFETCH(bool, connected);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, result);
    QFETCH(Text, error);
    QFETCH(Text, storedToken);
    QFETCH(Text, userEmail);

    // Pointed at the closed server before the holder is created.
    if (!connected) setServerUrlForTesting(closedServerUrl());
    AuthNotifier& auth = freshAuth();
    if (connected) {
      // Leaves an error in the state, so each connected row also checks that the next attempt
      // clears or replaces it.
      _backend.scriptRaw("POST", "/api/auth/login", 401, R"({"error":"Earlier refusal"})");
      QVERIFY(!QCoro::waitFor(auth.login(u"x@clinic.example"_qs, u"x"_qs)));
      QCOMPARE(shown(auth.state().error), u"'Earlier refusal'"_qs);
      if (status) _backend.scriptRaw("POST", "/api/auth/login", status, body);
    }

    QCOMPARE(QCoro::waitFor(auth.login(email, password)), result);
    QCOMPARE(auth.state().isLoggedIn, result);
    QCOMPARE(shown(auth.state().error), shown(error));
    // The email in the state and the one stored in preferences must both match the expected value.
    QCOMPARE(shown(auth.state().user ? Text(auth.state().user->email()) : kNone), shown(userEmail));
    QCOMPARE(shown(secure()), shown(storedToken));
    QCOMPARE(shown(storedUserEmail()), shown(userEmail));
  }

  void loginSendsTheAddressPreparedAndThePasswordAsTyped() {
    AuthNotifier& auth = freshAuth();
    QCoro::waitFor(auth.login(u"  Noor@Clinic.EXAMPLE \t"_qs, u" pass word "_qs));
    const auto bodies = bodiesOf(_backend, "POST", "/api/auth/login");
    QCOMPARE(bodies.size(), 1);
    // The address is trimmed, tab included, and lowercased; the password is sent exactly as typed.
    QCOMPARE(bodies[0].dump(), json({{"email", "noor@clinic.example"}, {"password", " pass word "}}).dump());
  }

  void loginAsDemoUser_data() {
    QTest::addColumn<Text>("email");
    QTest::addColumn<QString>("expected");
    // Without an address, or with a blank one, the first demo account's address is used.
    QTest::newRow("no address") << kNone << firstDemo().email;
    QTest::newRow("blank address") << Text(u"   "_qs) << firstDemo().email;
    QTest::newRow("typed address") << Text(u" Chief@Clinic.Example "_qs) << u"chief@clinic.example"_qs;
  }

  void loginAsDemoUser() {
    QFETCH(Text, email);
    QFETCH(QString, expected);
    AuthNotifier& auth = freshAuth();
    QVERIFY(QCoro::waitFor(auth.loginAsDemoUser(email)));
    const AuthState& s = auth.state();
    QVERIFY(s.isLoggedIn);
    // The demo user's id, name and role are fixed; only the address varies.
    QCOMPARE(s.user->id(), u"demo-admin-id"_qs);
    QCOMPARE(s.user->name(), u"System Administrator (Demo)"_qs);
    QCOMPARE(s.user->role(), u"admin"_qs);
    QCOMPARE(s.user->email(), expected);
    QCOMPARE(shown(secure()), shown(QString::fromUtf8(build_settings::kDemoToken)));
    QCOMPARE(shown(storedUserEmail()), shown(expected));
    // The demo sign-in never contacts the backend.
    QVERIFY(_backend.requests().isEmpty());
  }

  void signup_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Text>("error");
    // Both 201 and 200 count as success whatever the body. A refusal shows its error string, cut
    // as in login to 300 characters plus an ellipsis, and anything else gives "Signup failed"; no
    // connection fails with no error.
    QTest::newRow("201") << true << 201 << QByteArray(R"({"message":"ok"})") << true << kNone;
    QTest::newRow("200") << true << 200 << QByteArray() << true << kNone;
    QTest::newRow("409 with error") << true << 409 << QByteArray(R"({"error":"Email already exists"})") << false
                                    << Text(u"Email already exists"_qs);
    QTest::newRow("500 HTML page") << true << 500 << QByteArray("<html><body>Oops</body></html>") << false
                                   << Text(u"Signup failed"_qs);
    QTest::newRow("400 error not a text")
        << true << 400 << QByteArray(R"({"error":["name"]})") << false << Text(u"Signup failed"_qs);
    QTest::newRow("400 list") << true << 400 << QByteArray(R"(["Email already exists"])") << false
                              << Text(u"Signup failed"_qs);
    QTest::newRow("409 with a long error")
        << true << 409 << QByteArray::fromStdString(json{{"error", std::string(1000, 'e')}}.dump()) << false
        << Text(QString(300, u'e') + u'\u2026');
    QTest::newRow("no connection") << false << 0 << QByteArray() << false << kNone;
  }

  void signup() {
    QFETCH(bool, connected);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(Text, error);
    if (!connected) setServerUrlForTesting(closedServerUrl());
    AuthNotifier& auth = freshAuth();
    if (connected) {
      _backend.scriptRaw("POST", "/api/auth/register", 400, R"({"error":"Earlier refusal"})");
      QVERIFY(!QCoro::waitFor(auth.signup(u"x"_qs, u"x@clinic.example"_qs, u"x"_qs)));
      QCOMPARE(shown(auth.state().error), u"'Earlier refusal'"_qs);
      // Clears the refusal's recorded request, so only the row's request is counted below.
      _backend.reset();
      if (status) _backend.scriptRaw("POST", "/api/auth/register", status, body);
    }

    QCOMPARE(QCoro::waitFor(auth.signup(u"  Noor Fatima "_qs, u" Noor@Clinic.Example"_qs, u" secret "_qs)), result);
    // Even a successful signup does not sign in, and it stores neither token nor user.
    QVERIFY(!auth.state().isLoggedIn);
    QCOMPARE(shown(auth.state().error), shown(error));
    QCOMPARE(shown(secure()), u"<none>"_qs);
    QVERIFY(!hasPreference("user_data"));
    if (connected) {
      const auto bodies = bodiesOf(_backend, "POST", "/api/auth/register");
      QCOMPARE(bodies.size(), 1);
      // Name and address are trimmed, the address is lowercased, the password is sent as typed and
      // the role "doctor" is added.
      QCOMPARE(
          bodies[0].dump(),
          json(
              {{"name", "Noor Fatima"}, {"email", "noor@clinic.example"}, {"password", " secret "}, {"role", "doctor"}})
              .dump());
    }
  }

  void logoutClearsTheStoredSession() {
    AuthNotifier& auth = freshAuth();
    _backend.script("POST", "/api/auth/login", 200, {{"token", "tok-7"}, {"user", kUser}});
    QVERIFY(QCoro::waitFor(auth.login(u"noor@clinic.example"_qs, u"pw"_qs)));
    QCOMPARE(shown(secure()), u"'tok-7'"_qs);
    setPreference("auth_token", u"old-token"_qs);  // a token left in the preferences goes too

    // Logging out removes the token from the secret service and both preferences, and resets the
    // state fields checked below.
    QCoro::waitFor(auth.logout());
    QCOMPARE(shown(secure()), u"<none>"_qs);
    QVERIFY(!hasPreference("auth_token"));
    QVERIFY(!hasPreference("user_data"));
    const AuthState& s = auth.state();
    QVERIFY(!s.isLoggedIn);
    QVERIFY(!s.user);
    QVERIFY(!s.isInitializing);
    QVERIFY(!s.error);
  }

  void restore_data() {
    QTest::addColumn<Text>("token");
    QTest::addColumn<QVariant>("userText");  // invalid: none stored
    QTest::addColumn<Text>("restoredName");
    const QVariant user(QString::fromStdString(kUser.dump()));
    // Only a stored token together with stored user text that parses as a JSON object restores the
    // session; the other rows leave it signed out without an error.
    QTest::newRow("token and user") << Text(u"tok-7"_qs) << user << Text(u"Noor Fatima"_qs);
    QTest::newRow("token without user") << Text(u"tok-7"_qs) << QVariant() << kNone;
    QTest::newRow("token, empty user text") << Text(u"tok-7"_qs) << QVariant(u""_qs) << kNone;
    QTest::newRow("token, user text not JSON") << Text(u"tok-7"_qs) << QVariant(u"{noor"_qs) << kNone;
    QTest::newRow("token, user text a list") << Text(u"tok-7"_qs) << QVariant(u"[1]"_qs) << kNone;
    QTest::newRow("user without token") << kNone << user << kNone;
  }

  void restore() {
    QFETCH(Text, token);
    QFETCH(QVariant, userText);
    QFETCH(Text, restoredName);
    // The token and user text are stored before the holder exists, so the restore on creation
    // reads them.
    QVERIFY(setSecure(token));
    setPreference("user_data", userText);

    _scope.emplace();
    AuthNotifier& auth = state::read(authProvider);
    // Right after creation the restore has not finished yet.
    QVERIFY(auth.state().isInitializing);
    QVERIFY(!auth.state().isLoggedIn);
    QTRY_VERIFY(!auth.state().isInitializing);
    QCOMPARE(auth.state().isLoggedIn, restoredName.has_value());
    QCOMPARE(shown(auth.state().user ? Text(auth.state().user->name()) : kNone), shown(restoredName));
    QVERIFY(!auth.state().error);
    QVERIFY(_backend.requests().isEmpty());  // the token is not checked
  }
};

QTEST_MAIN(AuthProviderTest)
#include "auth_provider_test.moc"
