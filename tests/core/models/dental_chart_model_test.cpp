/*
 * Checks how dental chart records decode, normalize and encode. Condition names map to
 * ToothCondition ignoring case, accept several synonyms and fall back to healthy. Single tooth
 * records coerce numbers and text loosely. A chart always ends up holding exactly teeth 1 to 32 in
 * order, whatever its input list held. Tooth numbers stay 64-bit, so values past 32 bits must
 * neither wrap nor clamp onto a real tooth. The two helpers turn a chart into its list of tooth
 * numbers and build the expected 1..32 list.
 */
#include <limits>

#include <QTest>

#include "core/models/dental_chart_model.h"
#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "record_test_support.h"
#include "table_types.h"

namespace {

// Collects numbers in chart order, so comparing the result with oneToThirtyTwo checks both which
// teeth are present and their ordering.
QList<qint64> numbersOf(const DentalChart& chart) {
  QList<qint64> numbers;
  for (const ToothRecord& tooth : chart.teeth()) numbers.append(tooth.toothNumber());
  return numbers;
}

QList<qint64> oneToThirtyTwo() {
  QList<qint64> numbers;
  for (int n = 1; n <= 32; ++n) numbers.append(n);
  return numbers;
}

}  // namespace

class DentalChartModelTest : public QObject {
  Q_OBJECT

 private slots:
  void conditionFromText_data() {
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<ToothCondition>("condition");
    QTest::newRow("absent") << absent() << ToothCondition::healthy;
    QTest::newRow("healthy") << QVariant("healthy") << ToothCondition::healthy;
    QTest::newRow("Decay") << QVariant("Decay") << ToothCondition::cavity;
    QTest::newRow("cavity") << QVariant("cavity") << ToothCondition::cavity;
    QTest::newRow("filling") << QVariant("filling") << ToothCondition::filled;
    QTest::newRow("restored") << QVariant("restored") << ToothCondition::filled;
    QTest::newRow("cap") << QVariant("cap") << ToothCondition::crown;
    QTest::newRow("EXTRACTED") << QVariant("EXTRACTED") << ToothCondition::missing;
    QTest::newRow("ROOT_CANAL") << QVariant("ROOT_CANAL") << ToothCondition::rct;
    // Matching ignores case but not surrounding blanks, so this text falls through to the healthy
    // default.
    QTest::newRow("leading blank is not trimmed") << QVariant(" root_canal") << ToothCondition::healthy;
    QTest::newRow("implant") << QVariant("Implant") << ToothCondition::implant;
    QTest::newRow("bridge") << QVariant("bridge") << ToothCondition::bridge;
    QTest::newRow("veneer") << QVariant("veneer") << ToothCondition::veneer;
    QTest::newRow("unknown") << QVariant("chipped") << ToothCondition::healthy;
    QTest::newRow("empty") << QVariant("") << ToothCondition::healthy;
  }
  void conditionFromText() {
    QFETCH(QVariant, text);
    // An invalid QVariant stands for a missing value and is passed as nullopt, which reads as
    // healthy.
    const std::optional<QString> value = text.isValid() ? std::optional<QString>(text.toString()) : std::nullopt;
    QTEST(ToothConditionExtension::fromString(value), "condition");
  }

  // Every condition's written form reads back as itself.
  void conditionTextReadsBack() {
    const QStringList expected = {"healthy", "cavity",  "filled", "crown", "missing",
                                  "rct",     "implant", "bridge", "veneer"};
    for (int i = 0; i < expected.size(); ++i) {
      // Relies on the enum declaring the nine conditions in the same order as this list, with
      // index 0 being healthy.
      const auto condition = static_cast<ToothCondition>(i);
      QCOMPARE(ToothConditionExtension::toString(condition), expected[i]);
      QCOMPARE(ToothConditionExtension::fromString(expected[i]), condition);
    }
  }

  void readsTooth_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<ToothCondition>("condition");
    QTest::addColumn<QStringList>("surfaces");
    QTest::addColumn<QString>("notes");
    QTest::newRow("nothing sent is tooth 1") << "{}" << 1ll << ToothCondition::healthy << QStringList() << "";
    QTest::newRow("number as text") << R"({"toothNumber":"3","condition":"Decay"})" << 3ll << ToothCondition::cavity
                                    << QStringList() << "";
    // A JSON real, even 7.0, is not taken as a tooth number; like unreadable words, it leaves the
    // default of 1.
    QTest::newRow("real number does not parse")
        << R"({"toothNumber":7.0})" << 1ll << ToothCondition::healthy << QStringList() << "";
    QTest::newRow("words do not parse") << R"({"toothNumber":"seven"})" << 1ll << ToothCondition::healthy
                                        << QStringList() << "";
    // The number 5 becomes the text "5", which names no condition, so the tooth stays healthy.
    QTest::newRow("condition as text form")
        << R"({"toothNumber":2,"condition":5})" << 2ll << ToothCondition::healthy << QStringList() << "";
    // Surface entries of any type become text, null included, and a numeric note becomes "12"; the
    // unknown updatedAt key is ignored.
    QTest::newRow("surfaces and notes as text forms")
        << R"({"toothNumber":4,"surfaces":["O",1,null],"notes":12,"updatedAt":"x"})" << 4ll << ToothCondition::healthy
        << QStringList({"O", "1", "null"}) << "12";
    QTest::newRow("null surfaces are none")
        << R"({"surfaces":null,"notes":null})" << 1ll << ToothCondition::healthy << QStringList() << "";
    QTest::newRow("past 32 bits") << R"({"toothNumber":4294967297})" << 4294967297ll << ToothCondition::healthy
                                  << QStringList() << "";
    QTest::newRow("text past 32 bits") << R"({"toothNumber":"99999999999"})" << 99999999999ll << ToothCondition::healthy
                                       << QStringList() << "";
    QTest::newRow("negative past 32 bits")
        << R"({"toothNumber":-4294967295})" << -4294967295ll << ToothCondition::healthy << QStringList() << "";
    // Past 64 bits a number is still a number: the nearest bound, never tooth 1.
    QTest::newRow("integer past 64 bits")
        << R"({"toothNumber":9223372036854775808})" << std::numeric_limits<qint64>::max() << ToothCondition::healthy
        << QStringList() << "";
    // Twenty digits of text also exceed qint64, so they clamp to its maximum here and to its
    // minimum in the negative row.
    QTest::newRow("text past 64 bits") << R"({"toothNumber":"99999999999999999999"})"
                                       << std::numeric_limits<qint64>::max() << ToothCondition::healthy << QStringList()
                                       << "";
    QTest::newRow("negative text past 64 bits")
        << R"({"toothNumber":"-99999999999999999999"})" << std::numeric_limits<qint64>::min() << ToothCondition::healthy
        << QStringList() << "";
  }
  void readsTooth() {
    QFETCH(QString, json);
    const ToothRecord t = decodeObject<ToothRecord>(json.toStdString());
    // The cast makes the compared value match the qint64 column type that QTEST fetches.
    QTEST(qint64(t.toothNumber()), "number");
    QTEST(t.condition(), "condition");
    QTEST(t.surfaces(), "surfaces");
    QTEST(t.notes(), "notes");
  }

  void toothFailures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("surfaces a text") << R"({"surfaces":"OM"})";
    QTest::newRow("surfaces an object") << R"({"surfaces":{"O":true}})";
    // A top-level value that is not an object is a format error, not an empty record.
    QTest::newRow("not an object") << "3";
  }
  void toothFailures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<ToothRecord>(json.toStdString()));
  }

  void writesTooth() {
    const ToothRecord t =
        decodeObject<ToothRecord>(R"({"toothNumber":"8","condition":"restored","surfaces":["M","D"]})");
    // Text "8" is written back as the integer 8 and the synonym restored as its canonical name
    // filled; empty notes and plannedTreatment are still written.
    const nlohmann::ordered_json j = t.toJson();
    QCOMPARE(jsonText(j), QString(R"({"toothNumber":8,"condition":"filled","surfaces":["M","D"],)"
                                  R"("notes":"","plannedTreatment":""})"));
  }

  void copyWithKeepsWhatIsNotGiven() {
    const ToothRecord t = decodeObject<ToothRecord>(
        R"({"toothNumber":5,"condition":"crown","surfaces":["O"],"notes":"n","plannedTreatment":"p"})");
    // Passing nullopt for surfaces keeps the old list, while toothNumber and plannedTreatment
    // carry over unchanged.
    const ToothRecord changed = t.copyWith(ToothCondition::missing, std::nullopt, QString("new"));
    QCOMPARE(changed.toothNumber(), 5);
    QCOMPARE(changed.condition(), ToothCondition::missing);
    QCOMPARE(changed.surfaces(), QStringList({"O"}));
    QCOMPARE(changed.notes(), QString("new"));
    QCOMPARE(changed.plannedTreatment(), QString("p"));
    // copyWith returns a new record, so the source keeps its crown.
    QCOMPARE(t.condition(), ToothCondition::crown);
  }

  void toothNames_data() {
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("name");
    // Numbering runs 1 to 16 across the upper arch from right to left, then 17 to 32 across the
    // lower arch from left to right.
    QTest::newRow("1") << 1ll << "Upper Right 3rd Molar (Wisdom)";
    QTest::newRow("6") << 6ll << "Upper Right Canine (Cuspid)";
    QTest::newRow("8") << 8ll << "Upper Right Central Incisor";
    QTest::newRow("9") << 9ll << "Upper Left Central Incisor";
    QTest::newRow("14") << 14ll << "Upper Left 1st Molar";
    QTest::newRow("16") << 16ll << "Upper Left 3rd Molar (Wisdom)";
    QTest::newRow("17") << 17ll << "Lower Left 3rd Molar (Wisdom)";
    QTest::newRow("21") << 21ll << "Lower Left 1st Premolar";
    QTest::newRow("24") << 24ll << "Lower Left Central Incisor";
    QTest::newRow("25") << 25ll << "Lower Right Central Incisor";
    QTest::newRow("26") << 26ll << "Lower Right Lateral Incisor";
    QTest::newRow("29") << 29ll << "Lower Right 2nd Premolar";
    QTest::newRow("32") << 32ll << "Lower Right 3rd Molar (Wisdom)";
    // Numbers outside 1..32 get a generic name carrying the full 64-bit value, sign included.
    QTest::newRow("0") << 0ll << "Tooth #0";
    QTest::newRow("33") << 33ll << "Tooth #33";
    QTest::newRow("-1") << -1ll << "Tooth #-1";
    QTest::newRow("past 32 bits") << 4294967297ll << "Tooth #4294967297";
  }
  void toothNames() {
    QFETCH(qint64, number);
    // defaultTooth builds a record for any number, even one that no chart could hold.
    QTEST(ToothRecord::defaultTooth(number).toothName(), "name");
  }

  void chartAlwaysHoldsTeethOneToThirtyTwo_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("tooth");
    QTest::addColumn<ToothCondition>("condition");
    QTest::newRow("no teeth") << R"({"patientId":"p1"})" << 3 << ToothCondition::healthy;
    QTest::newRow("null teeth") << R"({"teeth":null})" << 3 << ToothCondition::healthy;
    QTest::newRow("one tooth given") << R"({"teeth":[{"toothNumber":"3","condition":"Decay"}]})" << 3
                                     << ToothCondition::cavity;
    // Two entries for tooth 5: the second replaces the first rather than adding a duplicate.
    QTest::newRow("later entry wins")
        << R"({"teeth":[{"toothNumber":5,"condition":"crown"},{"toothNumber":5,"condition":"missing"}]})" << 5
        << ToothCondition::missing;
    // Teeth 40 and 0 are discarded, so the crowns they carried land nowhere and tooth 32 stays
    // healthy.
    QTest::newRow("out of range dropped")
        << R"({"teeth":[{"toothNumber":40,"condition":"crown"},{"toothNumber":0,"condition":"crown"}]})" << 32
        << ToothCondition::healthy;
    // An entry without toothNumber defaults to 1 and is placed as tooth 1.
    QTest::newRow("no number becomes tooth 1")
        << R"({"teeth":[{"condition":"implant"}]})" << 1 << ToothCondition::implant;
    // Input order does not matter: the chart is still sorted 1..32.
    QTest::newRow("unordered input") << R"({"teeth":[{"toothNumber":32,"condition":"rct"},{"toothNumber":1}]})" << 32
                                     << ToothCondition::rct;
  }
  void chartAlwaysHoldsTeethOneToThirtyTwo() {
    QFETCH(QString, json);
    QFETCH(int, tooth);
    const DentalChart chart = decodeObject<DentalChart>(json.toStdString());
    // Whatever came in, the chart must list 1..32 exactly once each and in order.
    QCOMPARE(numbersOf(chart), oneToThirtyTwo());
    QTEST(chart.getTooth(tooth).condition(), "condition");
  }

  // A number past 32 bits must not wrap onto a real tooth and replace its record.
  void numberFarOutsideIsDropped_data() {
    QTest::addColumn<QString>("number");
    // Truncated to 32 bits, 2^32 + 1 would be 1 and overwrite the crown on tooth 1, and 2^32 + 5
    // would overwrite the root canal on tooth 5.
    QTest::newRow("2^32 + 1") << "4294967297";
    QTest::newRow("2^32 + 5") << "4294967301";
    QTest::newRow("text of 11 digits") << R"("99999999999")";
    QTest::newRow("-(2^32) + 1") << "-4294967295";
    QTest::newRow("past 64 bits") << "18446744073709551615";
    // 2^64 + 1 would wrap to 1 in 64-bit arithmetic; clamped to qint64's maximum instead, it lies
    // outside 1..32 and is dropped.
    QTest::newRow("text past 64 bits") << R"("18446744073709551617")";
    QTest::newRow("negative text past 64 bits") << R"("-18446744073709551617")";
  }
  void numberFarOutsideIsDropped() {
    QFETCH(QString, number);
    // Teeth 1 and 5 are set first so that a wrapped number would visibly overwrite them, and the
    // third entry is marked missing so that any landing would show in missingCount.
    const QString json = QString(R"({"teeth":[{"toothNumber":1,"condition":"crown"},)"
                                 R"({"toothNumber":5,"condition":"rct"},)"
                                 R"({"toothNumber":%1,"condition":"missing"}]})")
                             .arg(number);
    const DentalChart chart = decodeObject<DentalChart>(json.toStdString());
    QCOMPARE(numbersOf(chart), oneToThirtyTwo());
    QCOMPARE(chart.getTooth(1).condition(), ToothCondition::crown);
    QCOMPARE(chart.getTooth(5).condition(), ToothCondition::rct);
    // Zero missing teeth shows that the third entry landed on no tooth at all, not only that it
    // missed teeth 1 and 5.
    QCOMPARE(chart.missingCount(), 0);
  }

  void chartFields() {
    const DentalChart chart =
        decodeObject<DentalChart>(R"({"_id":42,"patientId":7,"generalNotes":"brush","updatedAt":"x"})");
    // Numeric ids come back as text.
    QCOMPARE(chart.id(), QString("42"));
    QCOMPARE(chart.patientId(), QString("7"));
    QCOMPARE(chart.generalNotes(), QString("brush"));
    // For a chart, id is preferred over _id when both are present.
    QCOMPARE(decodeObject<DentalChart>(R"({"id":"a","_id":"b"})").id(), QString("a"));
  }

  void chartFailures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("teeth a text") << R"({"teeth":"all"})";
    QTest::newRow("a tooth not an object") << R"({"teeth":[{"toothNumber":1},2]})";
    // One bad tooth makes the whole chart fail rather than being skipped, unlike an out-of-range
    // number, which is only dropped.
    QTest::newRow("a bad tooth fails the chart") << R"({"teeth":[{"surfaces":"O"}]})";
    QTest::newRow("not an object") << "[]";
  }
  void chartFailures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<DentalChart>(json.toStdString()));
  }

  void counts() {
    const DentalChart chart = decodeObject<DentalChart>(
        R"({"teeth":[{"toothNumber":1,"condition":"cavity"},{"toothNumber":2,"condition":"decay"},)"
        R"({"toothNumber":3,"condition":"cavity"},{"toothNumber":4,"condition":"bridge"},)"
        R"({"toothNumber":5,"condition":"veneer"},{"toothNumber":6,"condition":"filled"},)"
        R"({"toothNumber":7,"condition":"cap"},{"toothNumber":8,"condition":"missing"},)"
        R"({"toothNumber":9,"condition":"rct"},{"toothNumber":10,"condition":"implant"}]})");
    // Tooth 2's lower-case decay joins the two cavities for 3. Bridge and veneer are neither
    // healthy nor in any count checked, so healthy is the 22 untouched teeth 11..32.
    QCOMPARE(chart.cavityCount(), 3);
    QCOMPARE(chart.healthyCount(), 22);
    QCOMPARE(chart.filledCount(), 1);
    QCOMPARE(chart.crownCount(), 1);
    QCOMPARE(chart.missingCount(), 1);
    QCOMPARE(chart.rctCount(), 1);
    QCOMPARE(chart.implantCount(), 1);
  }

  void emptyChartAndGetTooth() {
    const DentalChart chart = DentalChart::empty("p9");
    QCOMPARE(chart.patientId(), QString("p9"));
    QVERIFY(chart.id().isEmpty() && chart.generalNotes().isEmpty());
    QCOMPARE(numbersOf(chart), oneToThirtyTwo());
    QCOMPARE(chart.healthyCount(), 32);
    // Outside 1..32, getTooth returns a fresh healthy record with that number without adding it,
    // so the chart keeps 32 teeth.
    const ToothRecord outside = chart.getTooth(40);
    QCOMPARE(outside.toothNumber(), 40);
    QCOMPARE(outside.condition(), ToothCondition::healthy);
    QCOMPARE(outside.toothName(), QString("Tooth #40"));
    QCOMPARE(chart.teeth().size(), std::size_t(32));
  }

  void writesChart() {
    const DentalChart chart = decodeObject<DentalChart>(
        R"({"_id":"c1","patientId":"p1","teeth":[{"toothNumber":2,"condition":"cap"}],"generalNotes":"g"})");
    const nlohmann::ordered_json j = chart.toJson();
    // The chart id is not written back; only patientId, the full 32-tooth list and generalNotes
    // are.
    QCOMPARE(jsonKeys(j), QStringList({"patientId", "teeth", "generalNotes"}));
    QCOMPARE(j["teeth"].size(), std::size_t(32));
    // Index 1 holds tooth 2 because teeth are written in order from 1; cap is written as crown and
    // empty surfaces as [].
    QCOMPARE(jsonText(j["teeth"][1]), QString(R"({"toothNumber":2,"condition":"crown",)"
                                              R"("surfaces":[],"notes":"","plannedTreatment":""})"));
    QCOMPARE(jsonKeys(j["teeth"][0]),
             QStringList({"toothNumber", "condition", "surfaces", "notes", "plannedTreatment"}));
    // A tooth number past 32 bits is written in full, not truncated.
    QCOMPARE(jsonText(ToothRecord::defaultTooth(4294967297ll).toJson()["toothNumber"]), QString("4294967297"));
  }
};

QTEST_APPLESS_MAIN(DentalChartModelTest)
#include "dental_chart_model_test.moc"
