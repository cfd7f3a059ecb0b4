/*
 * Checks that parseOrderedJson turns text into nlohmann::ordered_json while keeping key order, the
 * kind of each number and the last value of a repeated key. It also checks that toOrderedJson
 * converts a node taken from a JsonDocument. Malformed text must raise ModelFormatError from both
 * parseOrderedJson and the JsonDocument constructor. Most rows compare dumps through jsonText, so
 * any change in how values are converted shows up as a difference in text.
 */
#include <QTest>

#include <string>

#include "core/models/json_convert.h"
#include "core/models/json_document.h"
#include "core/models/model_format_error.h"
#include "record_test_support.h"

using Json = nlohmann::ordered_json;

class JsonConvertTest : public QObject {
  Q_OBJECT

 private slots:
  // The converted value must dump to the same text nlohmann would keep for it,
  // with the kind of every number unchanged.
  void keepsValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dumped");
    // Two columns: the text given to parseOrderedJson and the exact dump expected back, which for
    // most rows is the input unchanged.
    QTest::newRow("integer") << "14"
                             << "14";
    // "35.0" must stay a real: read as an integer, it would dump as "35".
    QTest::newRow("real with zero fraction") << "35.0"
                                             << "35.0";
    QTest::newRow("real") << "14.5"
                          << "14.5";
    QTest::newRow("negative integer") << "-7"
                                      << "-7";
    // 18446744073709551615 is the largest 64-bit unsigned value, one past anything a signed 64-bit
    // integer can hold, so it survives only as an unsigned number.
    QTest::newRow("past int64") << "18446744073709551615"
                                << "18446744073709551615";
    // Plain literals here: moc misreads a backslash inside a raw string.
    QTest::newRow("text with escapes") << "\"a\\\"b\\u00e9\""
                                       << "\"a\\\"bé\"";
    QTest::newRow("flags and null") << "[true,false,null]"
                                    << "[true,false,null]";
    QTest::newRow("key order kept") << R"({"b":1,"a":2,"c":{"z":0,"y":[1.5]}})"
                                    << R"({"b":1,"a":2,"c":{"z":0,"y":[1.5]}})";
    // A repeated key keeps the place where it first appeared but takes its last value: "a" stays
    // before "b" and holds 3.
    QTest::newRow("repeated key: first place, last value") << R"({"a":1,"b":2,"a":3})"
                                                           << R"({"a":3,"b":2})";
  }
  void keepsValues() {
    QFETCH(QString, text);
    QFETCH(QString, dumped);
    const Json value = parseOrderedJson(text.toStdString());
    QCOMPARE(jsonText(value), dumped);
  }

  void numberKinds() {
    const Json value = parseOrderedJson(R"({"i":14,"r":35.0,"u":18446744073709551615})");
    // An integer must not also report as a real, so 14 and 35.0 end up as different number kinds.
    QVERIFY(value["i"].is_number_integer() && !value["i"].is_number_float());
    QVERIFY(value["r"].is_number_float());
    QVERIFY(value["u"].is_number_unsigned());
  }

  // Large objects take another path: the same rules must hold there.
  void largeObjectWithRepeatedKeys() {
    std::string text = "{";
    // Writes forty keys, "k0" to "k39", holding 0 to 39, each followed by a comma, so the two
    // repeated keys appended next close the object.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("k3":"again","k0":null})";
    const Json value = parseOrderedJson(text);
    // Repeating k3 and k0 adds no members: the count stays 40, k0 keeps first place, and both keys
    // take their later values.
    QCOMPARE(value.size(), std::size_t(40));
    QCOMPARE(value.begin().key(), std::string("k0"));
    QVERIFY(value["k0"].is_null());
    QCOMPARE(jsonText(value["k3"]), QString(R"("again")"));
    QCOMPARE(jsonText(value["k39"]), QString("39"));
  }

  void convertsElementsOfADocument() {
    JsonDocument doc(R"({"doctors":[{"_id":"d1","fee":1500}]})");
    // The member is read from the document's own tree and then converted, so the result dumps just
    // like text parsed directly.
    const Json doctors = toOrderedJson(doc.root()["doctors"].value());
    QCOMPARE(jsonText(doctors), QString(R"([{"_id":"d1","fee":1500}])"));
  }

  void malformedTextFails_data() {
    QTest::addColumn<QString>("text");
    // Each row must be rejected: empty input, an object cut off after a key, a trailing comma, and
    // two values in one text.
    QTest::newRow("empty") << "";
    QTest::newRow("cut off") << R"({"a":)";
    QTest::newRow("trailing comma") << "[1,]";
    QTest::newRow("two values") << "1 2";
  }
  void malformedTextFails() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, parseOrderedJson(text.toStdString()));
    // The same rows also go through JsonDocument, so both parsers must throw the same error type
    // on the same input.
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, JsonDocument(text.toStdString()));
  }
};

QTEST_APPLESS_MAIN(JsonConvertTest)
#include "json_convert_test.moc"
