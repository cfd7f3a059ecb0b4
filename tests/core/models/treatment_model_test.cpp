/*
 * Decodes Treatment records and checks how id, name, cost and duration are chosen and converted.
 * It also checks which member kinds are rejected, the text formattedDuration builds, and the
 * request body toJson writes. Unlike the other records, id and name accept numbers and keep them
 * in text form, and cost may come from either "cost" or "price".
 */
#include <QTest>

#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "core/models/treatment_model.h"
#include "record_test_support.h"

class TreatmentModelTest : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<double>("cost");
    // Duration is compared as qint64 so rows can hold values past 32 bits.
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<bool>("isActive");
    QTest::newRow("nothing sent") << "{}"
                                  << ""
                                  << ""
                                  << "General" << 0.0 << 0ll << true;
    // A numeric id is taken over "_id" and kept as its text, "7".
    QTest::newRow("id wins, as text form") << R"({"id":7,"_id":"t2"})"
                                           << "7"
                                           << ""
                                           << "General" << 0.0 << 0ll << true;
    QTest::newRow("_id when id is null") << R"({"id":null,"_id":"t2"})"
                                         << "t2"
                                         << ""
                                         << "General" << 0.0 << 0ll << true;
    // A number given as name is kept in text form: 12.5 becomes "12.5".
    QTest::newRow("name as text form") << R"({"name":12.5})"
                                       << ""
                                       << "12.5"
                                       << "General" << 0.0 << 0ll << true;
    // price supplies the cost when cost is missing, so 1500 reads as 1500.0.
    QTest::newRow("price when no cost") << R"({"price":1500})"
                                        << ""
                                        << ""
                                        << "General" << 1500.0 << 0ll << true;
    QTest::newRow("cost wins over price") << R"({"cost":99.5,"price":1500})"
                                          << ""
                                          << ""
                                          << "General" << 99.5 << 0ll << true;
    QTest::newRow("everything")
        << R"({"_id":"t1","name":"Scaling","category":"Hygiene","cost":2500,"durationInMinutes":45,"isActive":false})"
        << "t1"
        << "Scaling"
        << "Hygiene" << 2500.0 << 45ll << false;
    // 3000000000 exceeds a 32-bit int, so these two rows show that duration keeps its full value
    // and its sign when read.
    QTest::newRow("duration past 32 bits") << R"({"durationInMinutes":3000000000})"
                                           << ""
                                           << ""
                                           << "General" << 0.0 << 3000000000ll << true;
    QTest::newRow("negative duration past 32 bits") << R"({"durationInMinutes":-3000000000})"
                                                    << ""
                                                    << ""
                                                    << "General" << 0.0 << -3000000000ll << true;
  }
  void reads() {
    QFETCH(QString, json);
    const Treatment t = decodeObject<Treatment>(json.toStdString());
    QTEST(t.id(), "id");
    QTEST(t.name(), "name");
    QTEST(t.category(), "category");
    QTEST(t.cost(), "cost");
    QTEST(qint64(t.durationInMinutes()), "duration");
    QTEST(t.isActive(), "isActive");
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("cost a text") << R"({"cost":"1500"})";
    // A cost of the wrong kind fails the record instead of passing on to price.
    QTest::newRow("invalid cost hides a good price") << R"({"cost":"x","price":10})";
    QTest::newRow("price a flag") << R"({"price":true})";
    QTest::newRow("duration a text") << R"({"durationInMinutes":"30"})";
    // Duration must be an integer: 30.0 fails even though its value is whole.
    QTest::newRow("duration a real") << R"({"durationInMinutes":30.0})";
    // 9223372036854775808 is one past the largest signed 64-bit value, and it fails.
    QTest::newRow("duration past 64 bits") << R"({"durationInMinutes":9223372036854775808})";
    QTest::newRow("isActive a text") << R"({"isActive":"true"})";
    // isActive accepts only true or false, not a number or text.
    QTest::newRow("isActive a number") << R"({"isActive":1})";
    // description is read as well, and it must be text when present.
    QTest::newRow("description a number") << R"({"description":3})";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<Treatment>(json.toStdString()));
  }

  void formattedDuration_data() {
    QTest::addColumn<qint64>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("30") << 30ll << "30 mins";
    QTest::newRow("1") << 1ll << "1 mins";
    QTest::newRow("0") << 0ll << "0 mins";
    // The minutes are written in full with " mins" after them, with no singular form for 1 and no
    // split into hours.
    QTest::newRow("past 32 bits") << 3000000000ll << "3000000000 mins";
  }
  void formattedDuration() {
    QFETCH(qint64, minutes);
    // Builds the Treatment with only durationInMinutes set through a designated initializer.
    QTEST(Treatment({.durationInMinutes = minutes}).formattedDuration(), "text");
  }

  // The body of the add and update requests: no identifier, cost always a real.
  void writesKeysInOrder() {
    // A duration past 32 bits is written back unchanged, as the integer 3000000000.
    QCOMPARE(jsonText(decodeObject<Treatment>(R"({"durationInMinutes":3000000000})").toJson()["durationInMinutes"]),
             QString("3000000000"));
    const Treatment t = decodeObject<Treatment>(
        R"({"_id":"t1","name":"Filling","description":"d","price":1500,"durationInMinutes":30})");
    const nlohmann::ordered_json j = t.toJson();
    // The body writes no identifier, and it fills in the category and isActive defaults.
    QCOMPARE(jsonKeys(j), QStringList({"name", "description", "category", "cost", "durationInMinutes", "isActive"}));
    // The price of 1500 was read into cost, which is written as the real 1500.0 under "cost".
    QCOMPARE(jsonText(j), QString(R"({"name":"Filling","description":"d","category":"General",)"
                                  R"("cost":1500.0,"durationInMinutes":30,"isActive":true})"));
  }
};

QTEST_APPLESS_MAIN(TreatmentModelTest)
#include "treatment_model_test.moc"
