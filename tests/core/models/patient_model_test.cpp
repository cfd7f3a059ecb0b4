/*
 * Decodes Patient records and checks which of id and _id wins, the defaults for missing or null
 * members, and the avatar derived from the name. It also covers dates read as local or UTC time,
 * age under a fixed clock, rejected inputs, and the key order and nulls that toJson writes. Table
 * rows list each expected value, with absent() standing for an empty optional.
 */
#include <QTest>

#include "core/models/model_format_error.h"
#include "core/models/patient_model.h"
#include "core/models/record_decoding.h"
#include "fixed_clock.h"
#include "record_test_support.h"

class PatientModelTest : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    // email, status and avatar are optionals, so their columns hold QVariant, where an invalid
    // QVariant from absent() means no value.
    QTest::addColumn<QVariant>("email");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QVariant>("avatar");
    QTest::newRow("nothing sent") << "{}"
                                  << ""
                                  << "" << absent() << "" << QVariant("Active") << QVariant("??");
    QTest::newRow("id wins over _id") << R"({"_id":"a1","id":"b2","name":"sage"})"
                                      << "b2"
                                      << "sage" << absent() << "" << QVariant("Active") << QVariant("SA");
    // A null id counts as missing, so "_id" supplies the identifier.
    QTest::newRow("null id falls back to _id") << R"({"id":null,"_id":"a1"})"
                                               << "a1"
                                               << "" << absent() << "" << QVariant("Active") << QVariant("??");
    QTest::newRow("null counts as missing") << R"({"email":null,"status":null,"avatar":null,"name":"x"})"
                                            << ""
                                            << "x" << absent() << "" << QVariant("Active") << QVariant("X");
    QTest::newRow("empty name gives ??") << R"({"name":""})"
                                         << ""
                                         << "" << absent() << "" << QVariant("Active") << QVariant("??");
    // An avatar sent as empty text is kept empty: only a missing or null avatar is derived from
    // the name.
    QTest::newRow("empty avatar is kept") << R"({"name":"sage","avatar":""})"
                                          << ""
                                          << "sage" << absent() << "" << QVariant("Active") << QVariant("");
    QTest::newRow("everything sent")
        << R"({"id":"p1","name":"Oak Lane","email":"o@x.example","phone":"0300","status":"Inactive","avatar":"OL","extra":[1]})"
        << "p1"
        << "Oak Lane" << QVariant("o@x.example") << "0300" << QVariant("Inactive") << QVariant("OL");
    QTest::newRow("initials of an accented name") << R"({"name":"élan"})"
                                                  << ""
                                                  << "élan" << absent() << "" << QVariant("Active") << QVariant("ÉL");
  }
  void reads() {
    QFETCH(QString, json);
    const Patient p = decodeObject<Patient>(json.toStdString());
    QTEST(p.id(), "id");
    QTEST(p.name(), "name");
    QTEST(optionalValue(p.email()), "email");
    QTEST(p.phone(), "phone");
    QTEST(optionalValue(p.status()), "status");
    QTEST(optionalValue(p.avatar()), "avatar");
  }

  void readsDates() {
    const Patient p = decodeObject<Patient>(R"({"dateOfBirth":"1990-12-31","lastVisit":"2026-01-05T10:00:00.000Z"})");
    QVERIFY(p.dateOfBirth().has_value());
    QCOMPARE(p.dateOfBirth()->date(), QDate(1990, 12, 31));
    // A date-only text reads as local time, while a text ending in Z reads as UTC.
    QCOMPARE(p.dateOfBirth()->timeSpec(), Qt::LocalTime);
    QCOMPARE(p.lastVisit()->timeSpec(), Qt::UTC);
    QCOMPARE(p.lastVisit()->time(), QTime(10, 0));
    const Patient none = decodeObject<Patient>(R"({"dateOfBirth":null})");
    QVERIFY(!none.dateOfBirth().has_value());
    QVERIFY(!none.lastVisit().has_value());
  }

  // The year difference alone, whatever the month and day: on New Year's Day
  // one born on the last day of 1990 is 41.
  void age() {
    const FixedClock clock(QDateTime(QDate(2031, 1, 1), QTime(0, 30)));
    QCOMPARE(decodeObject<Patient>(R"({"dateOfBirth":"1990-12-31"})").age(), 41);
    // A UTC birth time on the first day of the year gives the same year difference, 2031 - 1990 =
    // 41.
    QCOMPARE(decodeObject<Patient>(R"({"dateOfBirth":"1990-01-01T00:00:00Z"})").age(), 41);
    // With no birth date, the age is 0 rather than a failure.
    QCOMPARE(decodeObject<Patient>("{}").age(), 0);
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("name a number") << R"({"name":5})";
    QTest::newRow("phone an object") << R"({"phone":{}})";
    QTest::newRow("email a flag") << R"({"email":true})";
    // _id is read only as text, so a number there fails when there is no id to take precedence.
    QTest::newRow("_id a number when id is missing") << R"({"_id":12})";
    QTest::newRow("birth date not a date") << R"({"dateOfBirth":"soon"})";
    // Empty date text is rejected rather than read as missing, unlike null.
    QTest::newRow("birth date empty") << R"({"dateOfBirth":""})";
    // A number is not taken as a timestamp.
    QTest::newRow("last visit a number") << R"({"lastVisit":1700000000})";
    QTest::newRow("not an object") << R"(["p1"])";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<Patient>(json.toStdString()));
  }

  void writesKeysInOrder() {
    const Patient p = decodeObject<Patient>(
        R"({"id":"p1","name":"Sage","phone":"0300","dateOfBirth":"1990-05-12T00:00:00Z","lastVisit":"2026-01-01"})");
    const nlohmann::ordered_json j = p.toJson();
    // toJson writes the same eight keys in a fixed order, including keys with no value, and writes
    // no identifier.
    QCOMPARE(jsonKeys(j),
             QStringList({"name", "email", "phone", "address", "dateOfBirth", "gender", "status", "avatar"}));
    QVERIFY(j["email"].is_null());
    QVERIFY(j["address"].is_null());
    // Dates are written as UTC ISO text with milliseconds, whatever form they were read in.
    QCOMPARE(jsonText(j["dateOfBirth"]), QString(R"("1990-05-12T00:00:00.000Z")"));
    QCOMPARE(jsonText(j["status"]), QString(R"("Active")"));
    // The avatar derived on decoding, "SA", is written out although none was sent, and status
    // writes its decoded default.
    QCOMPARE(jsonText(j["avatar"]), QString(R"("SA")"));
  }

  // A patient the application makes from a booking leaves status and avatar absent.
  void madeByTheApplication() {
    // Members left out of the designated initializer stay absent, so status and avatar get none of
    // the defaults decoding fills in, and toJson writes them as null.
    const Patient p({.name = QStringLiteral("Walk-in"), .phone = QStringLiteral("0300")});
    QVERIFY(!p.status().has_value());
    QVERIFY(!p.avatar().has_value());
    const nlohmann::ordered_json j = p.toJson();
    QVERIFY(j["status"].is_null() && j["avatar"].is_null() && j["dateOfBirth"].is_null());
  }
};

QTEST_APPLESS_MAIN(PatientModelTest)
#include "patient_model_test.moc"
