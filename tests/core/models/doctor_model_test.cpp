/*
 * Checks how doctor records decode from JSON: which alias key supplies id, phone, specialty and
 * degree, how age, experience and consultationFee accept whole numbers, and which wrongly typed
 * fields throw ModelFormatError. It also checks the written key order, and that unset optional
 * fields are written as null.
 */
#include <limits>

#include <QTest>

#include "core/models/doctor_model.h"
#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "record_test_support.h"

class DoctorModelTest : public QObject {
  Q_OBJECT

 private slots:
  void readsNames_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("phoneNumber");
    QTest::addColumn<QString>("specialty");
    QTest::addColumn<QVariant>("degree");
    // With no keys, id is empty text while the name and specialty get fixed defaults.
    QTest::newRow("nothing sent") << "{}"
                                  << ""
                                  << "Unknown Doctor" << absent() << "General Dentist" << absent();
    // When both are sent, _id is taken over id and phoneNumber over phone, so phone is only a
    // fallback.
    QTest::newRow("_id wins, phoneNumber wins") << R"({"_id":"d1","id":"d2","phoneNumber":"1","phone":"2"})"
                                                << "d1"
                                                << "Unknown Doctor" << QVariant("1") << "General Dentist" << absent();
    QTest::newRow("phone when no phoneNumber") << R"({"phone":"2"})"
                                               << ""
                                               << "Unknown Doctor" << QVariant("2") << "General Dentist" << absent();
    // The shown specialty comes from degree first, then specialization, then specialty; degree
    // itself is filled from degree or specialization but never from specialty alone.
    QTest::newRow("degree shown as specialty") << R"({"degree":"BDS","specialty":"Orthodontics"})"
                                               << ""
                                               << "Unknown Doctor" << absent() << "BDS" << QVariant("BDS");
    QTest::newRow("specialization before specialty")
        << R"({"specialization":"Endodontics","specialty":"Orthodontics"})"
        << ""
        << "Unknown Doctor" << absent() << "Endodontics" << QVariant("Endodontics");
    QTest::newRow("specialty alone is no degree") << R"({"specialty":"Orthodontics"})"
                                                  << ""
                                                  << "Unknown Doctor" << absent() << "Orthodontics" << absent();
    // A null degree counts as absent, so specialty is used and degree stays empty.
    QTest::newRow("null degree falls through") << R"({"degree":null,"specialty":"Surgery","name":"Dr. Ali"})"
                                               << ""
                                               << "Dr. Ali" << absent() << "Surgery" << absent();
  }
  void readsNames() {
    QFETCH(QString, json);
    const DoctorModel d = decodeObject<DoctorModel>(json.toStdString());
    QTEST(d.id(), "id");
    QTEST(d.name(), "name");
    QTEST(optionalValue(d.phoneNumber()), "phoneNumber");
    QTEST(d.specialty(), "specialty");
    QTEST(optionalValue(d.degree()), "degree");
  }

  // The same rule for age, experience and fee.
  void wholeNumbers_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QVariant>("number");
    QTest::newRow("integer") << "41" << QVariant(41ll);
    QTest::newRow("negative integer") << "-3" << QVariant(-3ll);
    QTest::newRow("text") << R"("41")" << QVariant(41ll);
    // Text is trimmed and may carry a plus sign before it is read as an integer.
    QTest::newRow("text with blanks") << R"(" 41 ")" << QVariant(41ll);
    QTest::newRow("text with plus") << R"("+41")" << QVariant(41ll);
    // Reals fail even with a zero fraction, and an unusable value gives an empty field rather than
    // the error that wrongly typed text fields raise.
    QTest::newRow("real with zero fraction") << "41.0" << absent();
    QTest::newRow("text of a real") << R"("35.0")" << absent();
    QTest::newRow("words") << R"("forty")" << absent();
    QTest::newRow("empty text") << R"("")" << absent();
    QTest::newRow("flag") << "true" << absent();
    QTest::newRow("list") << "[41]" << absent();
    // Values past 32 bits are kept in full, up to qint64's limits in both directions.
    QTest::newRow("past 32 bits") << "3000000000" << QVariant(3000000000ll);
    QTest::newRow("text past 32 bits") << R"("3000000000")" << QVariant(3000000000ll);
    QTest::newRow("largest 64-bit") << "9223372036854775807" << QVariant(9223372036854775807ll);
    QTest::newRow("smallest 64-bit") << R"("-9223372036854775808")"
                                     << QVariant(qlonglong(std::numeric_limits<qint64>::min()));
    // 2^63 is one past the largest qint64; here it gives no value at all, where a tooth number
    // would clamp instead.
    QTest::newRow("integer past 64 bits") << "9223372036854775808" << absent();
    QTest::newRow("text past 64 bits") << R"("99999999999999999999")" << absent();
    QTest::newRow("null") << "null" << absent();
  }
  void wholeNumbers() {
    QFETCH(QString, value);
    // One value goes into all three fields, so each row checks that they share the same parsing
    // rule.
    const QString json = QString(R"({"age":%1,"experience":%1,"consultationFee":%1})").arg(value);
    const DoctorModel d = decodeObject<DoctorModel>(json.toStdString());
    QTEST(optionalValue(d.age()), "number");
    QTEST(optionalValue(d.experience()), "number");
    QTEST(optionalValue(d.consultationFee()), "number");
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    // Text fields reject other JSON types with an error rather than converting them.
    QTest::newRow("name a number") << R"({"name":1})";
    QTest::newRow("degree a number") << R"({"degree":5})";
    QTest::newRow("profile image an object") << R"({"profileImage":{"url":"x"}})";
    QTest::newRow("email a flag") << R"({"email":false})";
    QTest::newRow("not an object") << "[]";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<DoctorModel>(json.toStdString()));
  }

  void writesKeysInOrder() {
    const DoctorModel d = decodeObject<DoctorModel>(
        R"({"_id":"d1","name":"Dr. Sana","degree":"BDS","age":"41","profileImage":"uploads/p.png"})");
    const nlohmann::ordered_json j = d.toJson();
    // Every key is written even when unset, in this fixed order, and the id goes out under the
    // plain key although _id was read.
    QCOMPARE(jsonKeys(j), QStringList({"id", "name", "email", "phoneNumber", "specialty", "age", "degree",
                                       "profileImage", "degreeImage", "nicImage", "experience", "consultationFee"}));
    QCOMPARE(jsonText(j["id"]), QString(R"("d1")"));
    // Age sent as the text "41" is written as the number 41, and 3000000000 survives without
    // truncation.
    QCOMPARE(jsonText(j["age"]), QString("41"));
    QCOMPARE(jsonText(decodeObject<DoctorModel>(R"({"experience":3000000000})").toJson()["experience"]),
             QString("3000000000"));
    // Unset optional fields appear as JSON null rather than being left out.
    QVERIFY(j["phoneNumber"].is_null() && j["experience"].is_null() && j["nicImage"].is_null());
  }
};

QTEST_APPLESS_MAIN(DoctorModelTest)
#include "doctor_model_test.moc"
