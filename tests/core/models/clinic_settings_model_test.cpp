/*
 * Checks that clinic settings decode from JSON text through decodeObject, fall back to fixed
 * defaults field by field, throw ModelFormatError for values of the wrong JSON type, and write
 * every key back in a set order. The time-slot list from ClinicSchedule is checked as a separate
 * case. Each `_data` slot fills a table, and the slot of the same name runs once per row,
 * comparing against the row's columns with QTEST.
 */
#include <QTest>

#include "build_settings.h"
#include "core/models/clinic_settings_model.h"
#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "record_test_support.h"

class ClinicSettingsModelTest : public QObject {
  Q_OBJECT

 private slots:
  // A settings object read from nothing and one made without values agree.
  void defaults() {
    // Both the decoded empty object and the default-built value go through the same checks, so a
    // default that differs between the decoder and the constructor fails here.
    for (const ClinicSettings& s : {decodeObject<ClinicSettings>("{}"), ClinicSettings()}) {
      QCOMPARE(s.clinicName(), QString("Calvenna Clinic"));
      QCOMPARE(s.address(), QString::fromUtf8(build_settings::kPlaceholderAddress));
      QCOMPARE(s.phone(), QString("+92 300 1234567"));
      QCOMPARE(s.email(), QString::fromUtf8(build_settings::kPlaceholderEmail));
      QCOMPARE(s.openingTime(), QString("09:00 AM"));
      QCOMPARE(s.closingTime(), QString("08:00 PM"));
      QCOMPARE(s.workingDays(), QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
      QVERIFY(!s.logoUrl().has_value());
    }
  }

  void reads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("clinicName");
    QTest::addColumn<QStringList>("workingDays");
    QTest::addColumn<QVariant>("logoUrl");
    const QStringList week = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QTest::newRow("name only") << R"({"clinicName":"North Clinic"})"
                               << "North Clinic" << week << absent();
    // Numbers in the list become their text, so [1,2] reads as "1" and "2" rather than failing,
    // while a plain text value for workingDays throws in the failures table.
    QTest::newRow("days as text forms") << R"({"workingDays":[1,2]})"
                                        << "Calvenna Clinic" << QStringList({"1", "2"}) << absent();
    QTest::newRow("no days at all") << R"({"workingDays":[]})"
                                    << "Calvenna Clinic" << QStringList() << absent();
    // An explicit null is treated like a missing key, giving the default rather than an empty list
    // or an error.
    QTest::newRow("nulls are defaults") << R"({"clinicName":null,"workingDays":null,"logoUrl":null})"
                                        << "Calvenna Clinic" << week << absent();
    QTest::newRow("logo") << R"({"logoUrl":"uploads/logo.png"})"
                          << "Calvenna Clinic" << week << QVariant("uploads/logo.png");
  }
  void reads() {
    QFETCH(QString, json);
    const ClinicSettings s = decodeObject<ClinicSettings>(json.toStdString());
    QTEST(s.clinicName(), "clinicName");
    QTEST(s.workingDays(), "workingDays");
    QTEST(optionalValue(s.logoUrl()), "logoUrl");
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("days a text") << R"({"workingDays":"Mon-Fri"})";
    QTest::newRow("opening time a number") << R"({"openingTime":9})";
    QTest::newRow("logo an object") << R"({"logoUrl":{}})";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<ClinicSettings>(json.toStdString()));
  }

  void writesKeysInOrder() {
    const nlohmann::ordered_json j =
        decodeObject<ClinicSettings>(R"({"clinicName":"North","workingDays":["Mon"]})").toJson();
    QCOMPARE(jsonKeys(j), QStringList({"clinicName", "address", "phone", "email", "openingTime", "closingTime",
                                       "workingDays", "logoUrl"}));
    QCOMPARE(jsonText(j["workingDays"]), QString(R"(["Mon"])"));
    QVERIFY(j["logoUrl"].is_null());
  }

  void timeSlots() {
    const QStringList offered = ClinicSchedule::getTimeSlots();
    QCOMPARE(offered, QStringList({"09:00 AM", "09:30 AM", "10:00 AM", "10:30 AM", "11:00 AM", "11:30 AM", "12:00 PM",
                                   "12:30 PM", "02:00 PM", "02:30 PM", "03:00 PM", "03:30 PM", "04:00 PM", "04:30 PM",
                                   "05:00 PM"}));
    // Clearing a returned list must not shrink the next call's result; eight morning slots plus
    // seven afternoon slots give the 15 checked.
    QStringList changed = ClinicSchedule::getTimeSlots();
    changed.clear();
    QCOMPARE(ClinicSchedule::getTimeSlots().size(), 15);
  }
};

// Generates main for the test class without creating a Qt application object; the .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(ClinicSettingsModelTest)
#include "clinic_settings_model_test.moc"
