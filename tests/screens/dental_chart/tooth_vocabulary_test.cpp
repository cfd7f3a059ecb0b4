// The chart's words and colours, as every chart view shows them.
#include <QtTest>

#include "screens/dental_chart/widgets/tooth_vocabulary.h"
#include "table_types.h"

namespace tv = tooth_vocabulary;

namespace {

// Starts from the chart that DentalChart::empty gives and overwrites only the listed teeth, each
// by its 1-based number. For example, {3, cavity} replaces records[2]. Numbers must lie in
// 1..teeth().size(), because std::vector::operator[] does no bounds check.
DentalChart chartWith(const std::vector<std::pair<int, ToothCondition>>& teeth) {
  DentalChart base = DentalChart::empty("pt-1");
  std::vector<ToothRecord> records = base.teeth();
  for (const auto& [number, condition] : teeth) {
    records[std::size_t(number - 1)] = records[std::size_t(number - 1)].copyWith(condition);
  }
  // Wraps the edited records in a new chart carrying the same "pt-1" string. The first and last
  // fields are left empty.
  return DentalChart(DentalChart::Fields{"", "pt-1", records, ""});
}

}  // namespace

// Checks the free functions of tooth_vocabulary, mostly row by row from data tables, with no
// widgets involved.
class ToothVocabularyTest : public QObject {
  Q_OBJECT

 private slots:
  void conditions_data() {
    QTest::addColumn<ToothCondition>("condition");
    QTest::addColumn<QString>("label");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<QString>("countLabel");  // empty: not counted
    QTest::newRow("healthy") << ToothCondition::healthy << "Healthy / Intact" << 0xFF10B981u << "Healthy";
    QTest::newRow("cavity") << ToothCondition::cavity << "Decay / Cavity" << 0xFFEF4444u << "Cavities";
    QTest::newRow("filled") << ToothCondition::filled << "Restored / Filled" << 0xFF3B82F6u << "Restored";
    QTest::newRow("crown") << ToothCondition::crown << "Crown / Cap" << 0xFFF59E0Bu << "Crowns";
    QTest::newRow("missing") << ToothCondition::missing << "Missing / Extracted" << 0xFF6B7280u << "Missing";
    QTest::newRow("rct") << ToothCondition::rct << "Root Canal (RCT)" << 0xFF8B5CF6u << "RCT";
    QTest::newRow("implant") << ToothCondition::implant << "Implant Post" << 0xFF06B6D4u << "Implants";
    QTest::newRow("bridge") << ToothCondition::bridge << "Bridge Pontic" << 0xFFEC4899u << "";
    QTest::newRow("veneer") << ToothCondition::veneer << "Veneer" << 0xFF14B8A6u << "";
  }
  void conditions() {
    QFETCH(ToothCondition, condition);
    QFETCH(QString, label);
    QFETCH(uint, colour);
    QFETCH(QString, countLabel);
    // Each row pins four things for one condition: the long label, the ARGB colour, the short
    // count label and whether it is counted.
    QCOMPARE(tv::label(condition), label);
    QCOMPARE(uint(tv::colorArgb(condition)), colour);
    // value_or(QString()) turns "no count label" into an empty string, so the rows for uncounted
    // conditions compare against "".
    QCOMPARE(tv::countLabel(condition).value_or(QString()), countLabel);
    const auto& counted = tv::countedConditions();
    // A condition belongs to countedConditions() exactly when it has a count label, so the two
    // lists cannot drift apart.
    QCOMPARE(std::find(counted.begin(), counted.end(), condition) != counted.end(), !countLabel.isEmpty());
    // Every condition except healthy and missing needs treatment. This includes bridge and veneer,
    // which appear in no count.
    QCOMPARE(tv::needsTreatment(condition),
             condition != ToothCondition::healthy && condition != ToothCondition::missing);
  }

  // Lists on screen follow the declaration order of the conditions.
  void listOrder() {
    const auto& all = tv::conditions();
    // Nine conditions in all.
    QCOMPARE(all.size(), std::size_t(9));
    // The comparison all[i] == i proves two things: the enum values run 0..8 with no gaps, and
    // conditions() lists them in that same order.
    for (std::size_t i = 0; i < all.size(); ++i) QCOMPARE(int(all[i]), int(i));
    const auto& counted = tv::countedConditions();
    // The counted list is exactly the first seven conditions. This leaves the last two, bridge and
    // veneer, uncounted.
    QCOMPARE(std::vector<ToothCondition>(all.begin(), all.begin() + 7), counted);
  }

  void places_data() {
    QTest::addColumn<int>("tooth");
    QTest::addColumn<QString>("quadrant");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("jaw");
    QTest::addColumn<int>("group");
    using G = tv::ToothGroup;
    const QString upperJaw = "Maxillary (Upper Jaw)";
    const QString lowerJaw = "Mandibular (Lower Jaw)";
    // The rows sit on the group and quadrant boundaries: 8/9 splits UR from UL, 16/17 splits upper
    // from lower, and 24/25 splits LL from LR.
    QTest::newRow("1") << 1 << "Upper Right (UR)" << true << upperJaw << int(G::UpperMolar);
    QTest::newRow("4") << 4 << "Upper Right (UR)" << true << upperJaw << int(G::UpperPremolar);
    QTest::newRow("6") << 6 << "Upper Right (UR)" << true << upperJaw << int(G::UpperCanine);
    QTest::newRow("8") << 8 << "Upper Right (UR)" << true << upperJaw << int(G::UpperOther);
    QTest::newRow("9") << 9 << "Upper Left (UL)" << true << upperJaw << int(G::UpperOther);
    QTest::newRow("11") << 11 << "Upper Left (UL)" << true << upperJaw << int(G::UpperCanine);
    QTest::newRow("13") << 13 << "Upper Left (UL)" << true << upperJaw << int(G::UpperPremolar);
    QTest::newRow("16") << 16 << "Upper Left (UL)" << true << upperJaw << int(G::UpperMolar);
    QTest::newRow("17") << 17 << "Lower Left (LL)" << false << lowerJaw << int(G::LowerMolar);
    QTest::newRow("20") << 20 << "Lower Left (LL)" << false << lowerJaw << int(G::LowerOther);
    // On the lower jaw, a canine falls in LowerOther. Only upper teeth get separate canine and
    // premolar groups.
    QTest::newRow("22 lower canine") << 22 << "Lower Left (LL)" << false << lowerJaw << int(G::LowerOther);
    QTest::newRow("24") << 24 << "Lower Left (LL)" << false << lowerJaw << int(G::LowerOther);
    QTest::newRow("25") << 25 << "Lower Right (LR)" << false << lowerJaw << int(G::LowerOther);
    QTest::newRow("29") << 29 << "Lower Right (LR)" << false << lowerJaw << int(G::LowerOther);
    QTest::newRow("30") << 30 << "Lower Right (LR)" << false << lowerJaw << int(G::LowerMolar);
    QTest::newRow("32") << 32 << "Lower Right (LR)" << false << lowerJaw << int(G::LowerMolar);
    // Numbers outside 1..32, on either side, get the same answers as a lower right front tooth and
    // are not rejected.
    QTest::newRow("0 counts as lower") << 0 << "Lower Right (LR)" << false << lowerJaw << int(G::LowerOther);
    QTest::newRow("40 counts as lower") << 40 << "Lower Right (LR)" << false << lowerJaw << int(G::LowerOther);
  }
  void places() {
    QFETCH(int, tooth);
    QFETCH(QString, quadrant);
    QFETCH(bool, upper);
    QFETCH(QString, jaw);
    QFETCH(int, group);
    QCOMPARE(tv::quadrantLabel(tooth), quadrant);
    QCOMPARE(tv::isUpper(tooth), upper);
    QCOMPARE(tv::jawLabel(tooth), jaw);
    QCOMPARE(int(tv::groupOf(tooth)), group);
  }

  void surfaces_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("O") << "O"
                       << "Occlusal / Incisal (Top)";
    QTest::newRow("M") << "M"
                       << "Mesial (Front side)";
    QTest::newRow("D") << "D"
                       << "Distal (Back side)";
    QTest::newRow("B") << "B"
                       << "Buccal / Facial (Cheek side)";
    QTest::newRow("L") << "L"
                       << "Lingual / Palatal (Tongue side)";
    // The lookup is case-sensitive: "o" is not a surface.
    QTest::newRow("lower case is unknown") << "o"
                                           << "";
    QTest::newRow("unknown") << "X"
                             << "";
  }
  void surfaces() {
    QFETCH(QString, code);
    QFETCH(QString, name);
    QCOMPARE(tv::surfaceName(code), name);
    // surfaceCodes() holds exactly the codes that surfaceName() knows.
    QCOMPARE(tv::surfaceCodes().contains(code), !name.isEmpty());
  }

  // The display order, occlusal first.
  void surfaceOrder() { QCOMPARE(tv::surfaceCodes(), (QStringList{"O", "M", "D", "B", "L"})); }

  // Bridge and veneer teeth are in no count, so the bar may add up to less than 32.
  void counts() {
    // Seven teeth are changed, so 32 - 7 = 25 stay healthy. The counted total is 25 healthy + 2
    // cavities + 1 implant + 1 RCT = 29. The two bridges and the one veneer make up the missing 3.
    const DentalChart chart = chartWith({{3, ToothCondition::cavity},
                                         {4, ToothCondition::cavity},
                                         {5, ToothCondition::bridge},
                                         {6, ToothCondition::bridge},
                                         {7, ToothCondition::veneer},
                                         {8, ToothCondition::implant},
                                         {30, ToothCondition::rct}});
    int total = 0;
    for (ToothCondition c : tv::countedConditions()) total += tv::countOf(chart, c);
    QCOMPARE(total, 29);
    QCOMPARE(tv::countOf(chart, ToothCondition::healthy), 25);
    QCOMPARE(tv::countOf(chart, ToothCondition::cavity), 2);
    QCOMPARE(tv::countOf(chart, ToothCondition::implant), 1);
    QCOMPARE(tv::countOf(chart, ToothCondition::rct), 1);
    // countOf gives 0 for an uncounted condition even though two teeth are bridges.
    QCOMPARE(tv::countOf(chart, ToothCondition::bridge), 0);
  }
};

// The functions under test need no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ToothVocabularyTest)
#include "tooth_vocabulary_test.moc"
