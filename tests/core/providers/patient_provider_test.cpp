/*
 * Tests the patient holder through HolderTest's backend and its freshLoaded helper. It covers the
 * first fetch, the loading flag, overlapping fetches, the sample list and deletion. Any failed
 * fetch ends in the four samples with no error logged, and only the newest fetch may write the
 * state. A delete removes every entry with that id, and only after a 200 or 204.
 */
#include <optional>

#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/constants/api_constants_testing.h"
#include "core/providers/patient_provider.h"
#include "fake_backend.h"
#include "holder_fixture.h"

using namespace holder_fixture;

namespace {

// Sample ids in order; every failed fetch in firstFetch_data expects exactly these.
const QStringList kPatientSampleIds = {"pat-1", "pat-2", "pat-3", "pat-4"};

}  // namespace

class PatientProviderTest : public HolderTest {
  Q_OBJECT

  PatientNotifier& freshPatients(bool connected = true) { return freshLoaded(patientProvider, connected); }

 private slots:
  // Status 0 leaves the backend's own three patients. The other rows must fail: an empty list, a
  // non-list, one unreadable element spoiling the whole list, non-JSON, a bodiless 204, and a 500
  // even with a valid list.
  void firstFetch_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("status");  // 0: the backend's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("backend list") << true << 0 << QByteArray() << QStringList{"pt-101", "pt-102", "pt-103"};
    QTest::newRow("empty list") << true << 200 << QByteArray("[]") << kPatientSampleIds;
    QTest::newRow("not a list") << true << 200 << QByteArray(R"({"patients":[]})") << kPatientSampleIds;
    QTest::newRow("unreadable element") << true << 200 << QByteArray(R"([{"_id":"p1"},{"_id":"p2","name":7}])")
                                        << kPatientSampleIds;
    QTest::newRow("not JSON") << true << 200 << QByteArray("<html>") << kPatientSampleIds;
    QTest::newRow("204") << true << 204 << QByteArray() << kPatientSampleIds;
    QTest::newRow("500") << true << 500 << QByteArray(R"([{"_id":"p1"}])") << kPatientSampleIds;
    QTest::newRow("no connection") << false << 0 << QByteArray() << kPatientSampleIds;
  }

  // Every failure ends in the samples, and silently.
  void firstFetch() {
    QFETCH(bool, connected);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, ids);
    // Raw scripting so bodies that are not JSON can be sent.
    if (status) _backend.scriptRaw("GET", "/api/patients", status, body);
    // Capturing starts before the holder exists, so messages from its first fetch are included.
    LogCapture log;
    PatientNotifier& patients = freshPatients(connected);
    QCOMPARE(idsOf(patients.state().patients), ids);
    QCOMPARE(log.startingWith("Error"), QStringList());
    if (connected) QCOMPARE(sent(_backend), QStringList{"GET /api/patients"});
  }

  void fetchShowsLoadingWhileRunning() {
    PatientNotifier& patients = freshPatients();
    // The 200 ms delay keeps the fetch running long enough for loading to be seen.
    _backend.script("GET", "/api/patients", 200, json::array({{{"_id", "p9"}}}), 200);
    auto fetch = patients.fetchPatients();
    QVERIFY(patients.state().isLoading);
    QCoro::waitFor(std::move(fetch));
    QVERIFY(!patients.state().isLoading);
    QCOMPARE(idsOf(patients.state().patients), QStringList{"p9"});
  }

  // Only the latest fetch started writes: an older one ending later, failed
  // (which would put the samples back) or with an older list, changes nothing.
  void olderFetchEndingLaterChangesNothing_data() {
    QTest::addColumn<int>("olderStatus");
    QTest::newRow("older fails") << 500;
    QTest::newRow("older answers an older list") << 200;
  }
  void olderFetchEndingLaterChangesNothing() {
    QFETCH(int, olderStatus);
    PatientNotifier& patients = freshPatients();
    // The two scripts are expected to answer the two GETs in order, so the older fetch gets the
    // answer delayed by 1500 ms.
    _backend.script("GET", "/api/patients", olderStatus, json::array({{{"_id", "old"}}}), 1500);
    _backend.script("GET", "/api/patients", 200, json::array({{{"_id", "new"}}}));
    auto older = patients.fetchPatients();
    // The older request has reached the backend before the newer one starts.
    QTRY_COMPARE(sent(_backend).count(u"GET /api/patients"_qs), 2);
    QCoro::waitFor(patients.fetchPatients());
    QCOMPARE(idsOf(patients.state().patients), QStringList{"new"});
    // Once the older fetch ends, the list and the loading flag still show the newer fetch's
    // result.
    QCoro::waitFor(std::move(older));
    QCOMPARE(idsOf(patients.state().patients), QStringList{"new"});
    QVERIFY(!patients.state().isLoading);
  }

  void samples() {
    const auto samples = PatientNotifier::getSamplePatients();
    QCOMPARE(idsOf(samples), kPatientSampleIds);
    const QStringList genders = {"Female", "Male", "Female", "Male"};
    // Genders alternate, each sample is Active and has a name, email, address and phone, and none
    // has a birth date, last visit or avatar.
    for (std::size_t k = 0; k < samples.size(); ++k) {
      const Patient& patient = samples[k];
      QCOMPARE(patient.gender().value_or("?"), genders[k]);
      QCOMPARE(patient.status().value_or("?"), u"Active"_qs);
      QVERIFY(!patient.name().isEmpty() && patient.email() && patient.address() && !patient.phone().isEmpty());
      QVERIFY(!patient.dateOfBirth() && !patient.lastVisit() && !patient.avatar());
    }
  }

  void deletePatient_data() {
    QTest::addColumn<int>("status");  // 0: not scripted
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QString>("sentPath");  // empty: nothing sent

    // The loaded list repeats p1 and has an id with a slash, so duplicates and path escaping are
    // both tested.
    const QStringList all = {"p1", "a/b", "p2", "p1"};
    QTest::newRow("200 removes every entry")
        << 200 << u"p1"_qs << true << QStringList{"a/b", "p2"} << u"/api/patients/p1"_qs;
    QTest::newRow("204 removes too") << 204 << u"p1"_qs << true << QStringList{"a/b", "p2"} << u"/api/patients/p1"_qs;
    // A 204 for an unknown id still counts as success, with the list unchanged.
    QTest::newRow("204 for an unknown id") << 204 << u"zz"_qs << true << all << u"/api/patients/zz"_qs;
    QTest::newRow("identifier as one segment")
        << 200 << u"a/b"_qs << true << QStringList{"p1", "p2", "p1"} << u"/api/patients/a%2Fb"_qs;
    QTest::newRow("404 refused") << 404 << u"p2"_qs << false << all << u"/api/patients/p2"_qs;
    QTest::newRow("201 refused") << 201 << u"p2"_qs << false << all << u"/api/patients/p2"_qs;
    // An empty id sends nothing and fails.
    QTest::newRow("empty identifier") << 0 << QString() << false << all << QString();
  }

  void deletePatient() {
    QFETCH(int, status);
    QFETCH(QString, id);
    QFETCH(bool, result);
    QFETCH(QStringList, remaining);
    QFETCH(QString, sentPath);
    _backend.script("GET", "/api/patients", 200,
                    json::array({{{"_id", "p1"}}, {{"_id", "a/b"}}, {{"_id", "p2"}}, {{"_id", "p1"}}}));
    PatientNotifier& patients = freshPatients();
    // Cleared after the load so only the DELETE shows in the sent list; the loaded list itself
    // stays.
    _backend.reset();
    if (status) _backend.script("DELETE", sentPath, status, json::object());

    QCOMPARE(QCoro::waitFor(patients.deletePatient(id)), result);
    QCOMPARE(idsOf(patients.state().patients), remaining);
    QCOMPARE(sent(_backend), sentPath.isEmpty() ? QStringList() : QStringList{u"DELETE "_qs + sentPath});
  }

  // With no connection the holder is on the samples; the failed delete keeps them and logs exactly
  // one error line.
  void failedDeleteIsLogged() {
    PatientNotifier& patients = freshPatients(false);
    LogCapture log;
    QVERIFY(!QCoro::waitFor(patients.deletePatient(u"pat-1"_qs)));
    QCOMPARE(idsOf(patients.state().patients), kPatientSampleIds);
    QCOMPARE(log.startingWith("Error deleting patient: ").size(), 1);
  }
};

QTEST_GUILESS_MAIN(PatientProviderTest)
#include "patient_provider_test.moc"
