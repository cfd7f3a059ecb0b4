/*
 * Decodes booking JSON into Appointment objects and checks the fallback chain for each field:
 * which key wins, what an absent or null member becomes, and how non-text values turn into text.
 * Date and time come from the received texts, otherwise from startTime or createdAt in UTC,
 * otherwise from the clock pinned by FixedClock. Members of the wrong JSON type throw
 * ModelFormatError instead of falling back. toJson writes a fixed set of keys in a fixed order
 * under the application's own names. Rows depend on the process running in a UTC+5 zone, so that
 * UTC and local parts differ.
 */
#include <QTest>

#include "core/models/appointment_model.h"
#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "fixed_clock.h"
#include "record_test_support.h"

// Runs with TZ=Asia/Karachi (UTC+5), so UTC parts and local parts differ.
class AppointmentModelTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row decodes one object and compares six read-back texts. Absent members show their
  // defaults: "N/A" for id and phone, "Unknown" for the name, "U" for the initial, and empty for
  // summary and tooth number.
  void readsTexts_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("patientName");
    QTest::addColumn<QString>("phoneNumber");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("toothNumber");
    QTest::newRow("_id wins over id") << R"({"_id":"a1","id":"b2"})"
                                      << "a1"
                                      << "Unknown"
                                      << "N/A"
                                      << "U"
                                      << ""
                                      << "";
    // A null member counts as absent, so the next key in the chain is used.
    QTest::newRow("null phone falls back to phoneNumber") << R"({"phone":null,"phoneNumber":"0300"})"
                                                          << "N/A"
                                                          << "Unknown"
                                                          << "0300"
                                                          << "U"
                                                          << ""
                                                          << "";
    // An empty name is a present value, so it does not fall back to "Unknown". The initial of an
    // empty name still falls back to "U".
    QTest::newRow("empty name stays empty") << R"({"name":""})"
                                            << "N/A"
                                            << ""
                                            << "N/A"
                                            << "U"
                                            << ""
                                            << "";
    QTest::newRow("initial upper-cased") << R"({"name":"oak"})"
                                         << "N/A"
                                         << "oak"
                                         << "N/A"
                                         << "O"
                                         << ""
                                         << "";
    // patientName is read when name is null, and its first letter is upper-cased to give the
    // initial.
    QTest::newRow("patientName when no name") << R"({"patientName":"lee","name":null})"
                                              << "N/A"
                                              << "lee"
                                              << "N/A"
                                              << "L"
                                              << ""
                                              << "";
    QTest::newRow("notes win over summary") << R"({"notes":"n","summary":"s"})"
                                            << "N/A"
                                            << "Unknown"
                                            << "N/A"
                                            << "U"
                                            << "n"
                                            << "";
    QTest::newRow("summary alone") << R"({"summary":"s"})"
                                   << "N/A"
                                   << "Unknown"
                                   << "N/A"
                                   << "U"
                                   << "s"
                                   << "";
    // A number is kept in its JSON text form. That is why 14.0 stays "14.0" and does not shrink to
    // "14".
    QTest::newRow("tooth number as text form") << R"({"toothNumber":14})"
                                               << "N/A"
                                               << "Unknown"
                                               << "N/A"
                                               << "U"
                                               << ""
                                               << "14";
    QTest::newRow("real tooth number keeps its fraction") << R"({"toothNumber":14.0})"
                                                          << "N/A"
                                                          << "Unknown"
                                                          << "N/A"
                                                          << "U"
                                                          << ""
                                                          << "14.0";
  }
  void readsTexts() {
    QFETCH(QString, json);
    const Appointment a = decodeObject<Appointment>(json.toStdString());
    QTEST(a.id(), "id");
    QTEST(a.patientName(), "patientName");
    QTEST(a.phoneNumber(), "phoneNumber");
    QTEST(a.initial(), "initial");
    QTEST(a.summary(), "summary");
    QTEST(a.toothNumber(), "toothNumber");
  }

  // Only date and time are given, so startTime is never needed. Every other text field must show
  // its default.
  void defaults() {
    const Appointment a = decodeObject<Appointment>(R"({"date":"2026-01-01","time":"10:00"})");
    QCOMPARE(a.email(), QString("N/A"));
    QCOMPARE(a.type(), QString("Consultation"));
    QCOMPARE(a.status(), QString("Scheduled"));
    QCOMPARE(a.doctorName(), QString("Auto"));
    for (const QString& empty : {a.doctorId(), a.affectedArea(), a.painLocation(), a.painSeverity(), a.attachedImage()})
      QVERIFY(empty.isEmpty());
  }

  // The same raw JSON value is put into five free-form fields. Each must come back as its compact
  // dump: a string without quotes and a list without spaces.
  void textForms_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << R"("upper left")"
                          << "upper left";
    QTest::newRow("integer") << "14"
                             << "14";
    QTest::newRow("real") << "14.5"
                          << "14.5";
    QTest::newRow("flag") << "true"
                          << "true";
    QTest::newRow("list") << R"([1, "a"])"
                          << R"([1,"a"])";
  }
  void textForms() {
    QFETCH(QString, value);
    const QString json = QString(R"({"doctorId":%1,"affectedArea":%1,"painLocation":%1,)"
                                 R"("painSeverity":%1,"attachedImage":%1})")
                             .arg(value);
    const Appointment a = decodeObject<Appointment>(json.toStdString());
    QTEST(a.doctorId(), "text");
    QTEST(a.affectedArea(), "text");
    QTEST(a.painLocation(), "text");
    QTEST(a.painSeverity(), "text");
    QTEST(a.attachedImage(), "text");
  }

  // Date and time come as received, else from the moment in its own parts.
  void dateAndTime_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Received date and time texts are kept as they are, even unusual ones, and the startTime
    // beside them is ignored.
    QTest::newRow("received texts are kept as they are")
        << R"({"date":"30/09/2026","time":"2 pm","startTime":"2026-01-01T00:00:00Z"})"
        << "30/09/2026"
        << "2 pm";
    QTest::newRow("from startTime in UTC parts") << R"({"startTime":"2026-09-30T14:05:00Z"})"
                                                 << "2026-09-30"
                                                 << "14:05";
    // At UTC+5, 23:30Z already falls on the next local day. The expected parts are the UTC ones,
    // so the date does not roll over.
    QTest::newRow("UTC parts even across local midnight") << R"({"startTime":"2026-09-30T23:30:00Z"})"
                                                          << "2026-09-30"
                                                          << "23:30";
    // A written offset is applied first, so 14:05+05:00 becomes 09:05 in UTC parts.
    QTest::newRow("offset converted to UTC") << R"({"startTime":"2026-09-30T14:05:00+05:00"})"
                                             << "2026-09-30"
                                             << "09:05";
    // Without a zone, the written parts are taken unchanged and no offset is applied.
    QTest::newRow("no zone keeps the written parts") << R"({"startTime":"2026-09-30 08:07"})"
                                                     << "2026-09-30"
                                                     << "08:07";
    // createdAt is used only when startTime is null or absent. Seconds and milliseconds are
    // dropped from the time.
    QTest::newRow("createdAt when no startTime") << R"({"startTime":null,"createdAt":"2026-02-03T04:05:06.789Z"})"
                                                 << "2026-02-03"
                                                 << "04:05";
    // Each of date and time is derived only when that one is missing, so the received 09:30 wins
    // over the 14:05 in startTime.
    QTest::newRow("only the missing part is derived") << R"({"time":"09:30","startTime":"2026-09-30T14:05:00Z"})"
                                                      << "2026-09-30"
                                                      << "09:30";
  }
  void dateAndTime() {
    QFETCH(QString, json);
    const Appointment a = decodeObject<Appointment>(json.toStdString());
    QTEST(a.date(), "date");
    QTEST(a.time(), "time");
  }

  void unparseableMomentIsNow_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("nothing") << "{}";
    QTest::newRow("bad startTime, no createdAt") << R"({"startTime":"tomorrow"})";
    QTest::newRow("empty startTime") << R"({"startTime":""})";
  }
  // While the FixedClock lives, a missing, empty or unparseable moment takes the pinned moment's
  // local date and hours:minutes.
  void unparseableMomentIsNow() {
    QFETCH(QString, json);
    const FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    const Appointment a = decodeObject<Appointment>(json.toStdString());
    QCOMPARE(a.date(), QString("2026-03-04"));
    QCOMPARE(a.time(), QString("05:06"));
  }

  // Type errors are not softened by fallbacks. Each row puts one member of the wrong type into the
  // object, and the whole decode must throw.
  void failures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("name a number") << R"({"name":7})";
    QTest::newRow("phone a number") << R"({"phone":300})";
    QTest::newRow("_id an object") << R"({"_id":{"$oid":"x"}})";
    QTest::newRow("date a number") << R"({"date":20260930})";
    // date and time are present here, yet a numeric startTime still throws. The member's type is
    // checked even when its value is not needed.
    QTest::newRow("startTime a number") << R"({"startTime":1700000000,"date":"d","time":"t"})";
    QTest::newRow("createdAt a flag") << R"({"createdAt":false})";
    QTest::newRow("notes a list") << R"({"notes":["a"]})";
    QTest::newRow("not an object") << R"("booking")";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<Appointment>(json.toStdString()));
  }

  // toJson writes the application's names, patientName and phoneNumber, not the received name and
  // phone. It omits the id, and writes toothNumber as text: the number 14 goes back out as the
  // string "14".
  void writesKeysInOrder() {
    const Appointment a = decodeObject<Appointment>(
        R"({"_id":"a1","name":"Oak","phone":"0300","toothNumber":14,"date":"2026-09-30","time":"14:05"})");
    const nlohmann::ordered_json j = a.toJson();
    QCOMPARE(jsonKeys(j), QStringList({"patientName", "phoneNumber", "email", "type", "date", "time", "status",
                                       "doctorName", "doctorId", "summary", "toothNumber", "affectedArea",
                                       "painLocation", "painSeverity", "attachedImage"}));
    QCOMPARE(jsonText(j["patientName"]), QString(R"("Oak")"));
    QCOMPARE(jsonText(j["toothNumber"]), QString(R"("14")"));
  }

  // Built from designated Fields, with no JSON involved. The initial is upper-cased beyond ASCII
  // as well, and a default-built booking has the initial "U".
  void madeByTheApplication() {
    const Appointment a({.patientName = QStringLiteral("ñu"), .date = QStringLiteral("2026-01-01")});
    QCOMPARE(a.initial(), QString("Ñ"));
    QCOMPARE(Appointment().initial(), QString("U"));
  }
};

// No application object is created, because the tests only decode and encode values.
QTEST_APPLESS_MAIN(AppointmentModelTest)
#include "appointment_model_test.moc"
