#include <optional>

#include <QTest>

#include "storage_fixture.h"
#include "storage_test_case.h"

using namespace storage_fixture;

// Run with no reachable secret service at all: every secure-store call fails,
// StorageService carries on with the preferences and memory and never fails
// itself.
class StorageWithoutSecretServiceTest : public StorageTestCase {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(startEngine());
    QVERIFY2(!setSecure(u"probe"_qs), "a secret service answered; this test needs none");
  }

  void init() { clearPreferences(); }
  void cleanupTestCase() { _engine.reset(); }

  void readsFallBackToThePreferences() {
    QVERIFY(!QCoro::waitFor(_storage.getToken()));
    setPreference("auth_token", u"xyz"_qs);
    QCOMPARE(QCoro::waitFor(_storage.getToken()).value_or("<none>"), u"xyz"_qs);
  }

  // Not kept, so held for this run only: read back (before the preferences'),
  // never written in clear, and gone at sign-out.
  void aSavedTokenIsHeldForThisRunOnly() {
    setPreference("auth_token", u"xyz"_qs);
    QVERIFY(!QCoro::waitFor(_storage.saveToken("abc")));
    QCOMPARE(QCoro::waitFor(_storage.getToken()).value_or("<none>"), u"abc"_qs);
    QCOMPARE(preference("auth_token").toString(), u"xyz"_qs);
    QCoro::waitFor(_storage.clearAuthData());
    QVERIFY(!QCoro::waitFor(_storage.getToken()));
  }

  void clearingStillEmptiesThePreferences() {
    setPreference("auth_token", u"xyz"_qs);
    setPreference("user_data", u"{}"_qs);
    QCoro::waitFor(_storage.clearAuthData());
    QVERIFY(!hasPreference("auth_token"));
    QVERIFY(!hasPreference("user_data"));
    QVERIFY(!QCoro::waitFor(_storage.getToken()));
  }
};

QTEST_MAIN(StorageWithoutSecretServiceTest)
#include "storage_without_secret_service_test.moc"
