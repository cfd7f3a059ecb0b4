/*
 * Checks the storage service against the session's real secret service. The token is read from the
 * secure store first and falls back to the preferences; saving a token keeps it out of the
 * preferences; clearing removes the token and user but not the theme; the user round-trips through
 * the preferences. initTestCase stops the run if the first secure write fails. init then empties
 * the secure entry and the preferences before each case, so no case sees another's data.
 */
#include <optional>

#include <QFile>
#include <QTest>

#include "storage_fixture.h"
#include "storage_test_case.h"

using namespace storage_fixture;

namespace {

const std::optional<QString> kNone;

QString shown(const std::optional<QString>& value) { return value ? u'\'' + *value + u'\'' : u"<none>"_qs; }

}  // namespace

// Against the session's real secret service.
class StorageServiceTest : public StorageTestCase {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(startEngine());
    QVERIFY2(setSecure(kNone), "the secret service is not reachable");
  }

  void init() {
    QVERIFY(setSecure(kNone));
    clearPreferences();
  }

  void cleanupTestCase() {
    // Clears the secure entry so no test token stays in the session's keyring after the run; the
    // result is not checked here.
    setSecure(kNone);
    _engine.reset();
  }

  void getToken_data() {
    QTest::addColumn<std::optional<QString>>("secure");
    QTest::addColumn<QVariant>("preference");             // invalid: no entry
    QTest::addColumn<QByteArray>("preferencesFileText");  // replaces the file when set
    QTest::addColumn<std::optional<QString>>("expected");
    const QVariant noEntry;
    QTest::newRow("secure wins") << std::optional(u"abc"_qs) << QVariant(u"xyz"_qs) << QByteArray()
                                 << std::optional(u"abc"_qs);
    QTest::newRow("secure only") << std::optional(u"abc"_qs) << noEntry << QByteArray() << std::optional(u"abc"_qs);
    // An empty secure value counts as absent: the preference 'xyz' is returned instead, and when
    // both are empty the result is none.
    QTest::newRow("empty secure falls back")
        << std::optional(u""_qs) << QVariant(u"xyz"_qs) << QByteArray() << std::optional(u"xyz"_qs);
    QTest::newRow("no secure falls back") << kNone << QVariant(u"xyz"_qs) << QByteArray() << std::optional(u"xyz"_qs);
    QTest::newRow("both empty") << std::optional(u""_qs) << QVariant(u""_qs) << QByteArray() << kNone;
    QTest::newRow("neither") << kNone << noEntry << QByteArray() << kNone;
    // A number stored under auth_token is not turned into text; the read gives none.
    QTest::newRow("preference not a text") << kNone << QVariant(5) << QByteArray() << kNone;
    // The written text lacks its closing brace, so the whole file cannot be read and the token in
    // it is never found.
    QTest::newRow("preferences unreadable") << kNone << noEntry << QByteArray("{\"auth_token\": \"xyz\"") << kNone;
    QTest::newRow("unicode kept") << std::optional(u"t\u00f6k\u20acn \U0001F511"_qs) << noEntry << QByteArray()
                                  << std::optional(u"t\u00f6k\u20acn \U0001F511"_qs);
  }

  void getToken() {
    QFETCH(std::optional<QString>, secure);
    QFETCH(QVariant, preference);
    QFETCH(QByteArray, preferencesFileText);
    QFETCH(std::optional<QString>, expected);
    QVERIFY(setSecure(secure));
    setPreference("auth_token", preference);
    // Runs after setPreference, so the raw text replaces whatever that call wrote to the file.
    if (!preferencesFileText.isEmpty()) {
      QFile file(preferencesFile());
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(preferencesFileText);
    }
    QCOMPARE(shown(QCoro::waitFor(_storage.getToken())), shown(expected));
  }

  void saveTokenKeepsItOutOfThePreferences() {
    QCoro::waitFor(_storage.saveToken("abc"));
    QCOMPARE(shown(secure()), u"'abc'"_qs);
    QVERIFY(!hasPreference("auth_token"));
    QCOMPARE(shown(QCoro::waitFor(_storage.getToken())), u"'abc'"_qs);

    // An old preferences token is left alone, and the saved one wins over it.
    setPreference("auth_token", u"xyz"_qs);
    QCoro::waitFor(_storage.saveToken("def"));
    QCOMPARE(preference("auth_token").toString(), u"xyz"_qs);
    QCOMPARE(shown(QCoro::waitFor(_storage.getToken())), u"'def'"_qs);
  }

  void clearAuthDataRemovesAllThree() {
    QVERIFY(setSecure(u"abc"_qs));
    setPreference("auth_token", u"xyz"_qs);
    setPreference("user_data", u"{\"id\":\"1\"}"_qs);
    setPreference("theme_mode", 2);

    QCoro::waitFor(_storage.clearAuthData());

    QCOMPARE(shown(secure()), shown(kNone));
    QVERIFY(!hasPreference("auth_token"));
    QVERIFY(!hasPreference("user_data"));
    QCOMPARE(shown(QCoro::waitFor(_storage.getToken())), shown(kNone));
    QCOMPARE(shown(QCoro::waitFor(_storage.getUser())), shown(kNone));
    QCOMPARE(preference("theme_mode"), QVariant(qlonglong(2)));  // not part of the session
  }

  void user() {
    QCOMPARE(shown(QCoro::waitFor(_storage.getUser())), shown(kNone));
    const QString json = u"{\"id\":\"7\",\"name\":\"Z\u00e9ynep\",\"email\":\"z@x\",\"role\":\"admin\"}"_qs;
    QCoro::waitFor(_storage.saveUser(json));
    QCOMPARE(preference("user_data").toString(), json);
    // A fresh StorageService finds the user too, so it was written to the preferences and not only
    // held by _storage.
    QCOMPARE(shown(QCoro::waitFor(StorageService().getUser())), u'\'' + json + u'\'');
    QVERIFY(!secure());

    // A stored number is not taken as user JSON; the read gives none.
    setPreference("user_data", 12);
    QCOMPARE(shown(QCoro::waitFor(_storage.getUser())), shown(kNone));
  }
};

QTEST_MAIN(StorageServiceTest)
#include "storage_service_test.moc"
