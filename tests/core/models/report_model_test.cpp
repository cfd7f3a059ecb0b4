/*
 * Decodes the report records ReportSummary, TreatmentDistribution and RevenueData. Checks the
 * colour rule that cards and slices share, the mapping of icon names to ReportIcon, how numbers
 * are read, and which member kinds are rejected. Each colour row is spliced into both a card
 * object and a slice object, so one table covers both decoders.
 */
#include <QTest>

#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "core/models/report_model.h"
#include "record_test_support.h"

// Registers ReportIcon as a meta type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(ReportIcon)

class ReportModelTest : public QObject {
  Q_OBJECT

 private slots:
  // One colour rule for cards and slices: both are checked on every row.
  void colors_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<uint>("color");
    // null gives 0xFF2196F3, and so does every value the rule cannot read: a colour name, empty
    // text, a real number or stray characters.
    QTest::newRow("absent") << "null" << 0xFF2196F3u;
    // Six hex digits after a hash get a full alpha byte in front: "#4CAF50" gives 0xFF4CAF50.
    QTest::newRow("hash and six digits") << R"("#4CAF50")" << 0xFF4CAF50u;
    QTest::newRow("lower-case hex") << R"("#1e88e5")" << 0xFF1E88E5u;
    // Eight digits are taken whole, so their first pair, 80, becomes the alpha.
    QTest::newRow("eight digits keep their alpha") << R"("#80112233")" << 0x80112233u;
    QTest::newRow("0x taken as written") << R"("0xFF43A047")" << 0xFF43A047u;
    // A JSON number is used as the colour directly: 4283215696 = 4278190080 + 5025616 =
    // 0xFF4CAF50.
    QTest::newRow("decimal number") << "4283215696" << 4283215696u;
    QTest::newRow("decimal text") << R"("255")" << 255u;
    // -1 has every one of its low 32 bits set, so it gives 0xFFFFFFFF.
    QTest::newRow("negative keeps low bits") << "-1" << 0xFFFFFFFFu;
    // 0x1FF00FF00 needs 33 bits; dropping the top bit leaves 0xFF00FF00.
    QTest::newRow("more than 32 bits keeps the low ones") << R"("0x1FF00FF00")" << 0xFF00FF00u;
    QTest::newRow("name of a colour") << R"("green")" << 0xFF2196F3u;
    QTest::newRow("empty text") << R"("")" << 0xFF2196F3u;
    // Unlike empty text, a lone hash does not fall back to the default value.
    QTest::newRow("a lone hash is 0xFF by the rule") << R"("#")" << 0x000000FFu;
    QTest::newRow("two hashes") << R"("##123456")" << 0xFF2196F3u;
    // Sixteen digits after a hash fall back to the default instead of keeping their low bits, as
    // the 0x form does.
    QTest::newRow("past 64 bits") << R"("#FFFFFFFFFFFFFFFF")" << 0xFF2196F3u;
    QTest::newRow("real number") << "1.5" << 0xFF2196F3u;
    // A blank after the hash makes the text unreadable; it is not skipped.
    QTest::newRow("blank inside") << R"("# 4CAF50")" << 0xFF2196F3u;
  }
  void colors() {
    QFETCH(QString, value);
    const std::string card = QString(R"({"color":%1})").arg(value).toStdString();
    const std::string slice = QString(R"({"name":"x","color":%1})").arg(value).toStdString();
    // Both decoders must give the same colour for every row.
    QTEST(uint(decodeObject<ReportSummary>(card).color()), "color");
    QTEST(uint(decodeObject<TreatmentDistribution>(slice).color()), "color");
  }

  void icons_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<ReportIcon>("icon");
    QTest::newRow("absent") << "null" << ReportIcon::insights;
    QTest::newRow("payments") << R"("payments_outlined")" << ReportIcon::paymentsOutlined;
    QTest::newRow("person add") << R"("person_add_outlined")" << ReportIcon::personAddOutlined;
    QTest::newRow("trending up") << R"("trending_up_rounded")" << ReportIcon::trendingUpRounded;
    QTest::newRow("check circle") << R"("check_circle_outline_rounded")" << ReportIcon::checkCircleOutlineRounded;
    // Icon names are matched exactly. A name that differs only in case, an unknown name or a
    // number all give ReportIcon::insights, just as a missing icon does.
    QTest::newRow("compared exactly") << R"("Payments_Outlined")" << ReportIcon::insights;
    QTest::newRow("unknown") << R"("star")" << ReportIcon::insights;
    QTest::newRow("a number") << "3" << ReportIcon::insights;
  }
  void icons() {
    QFETCH(QString, value);
    QTEST(decodeObject<ReportSummary>(QString(R"({"icon":%1})").arg(value).toStdString()).icon(), "icon");
  }

  void readsSummary() {
    const ReportSummary s =
        decodeObject<ReportSummary>(R"({"title":"Revenue","value":"PKR 12,000","trend":"+4%","isPositive":false})");
    QCOMPARE(s.title(), QString("Revenue"));
    QCOMPARE(s.value(), QString("PKR 12,000"));
    QCOMPARE(s.trend(), QString("+4%"));
    QCOMPARE(s.isPositive(), false);
    const ReportSummary empty = decodeObject<ReportSummary>("{}");
    QVERIFY(empty.title().isEmpty() && empty.value().isEmpty() && empty.trend().isEmpty());
    // A missing isPositive defaults to true, while the text members default to empty.
    QVERIFY(empty.isPositive());
  }

  void readsNumbers_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("number");
    QTest::newRow("integer") << "1200" << 1200.0;
    QTest::newRow("real") << "12.5" << 12.5;
    // A null number reads as 0.
    QTest::newRow("absent") << "null" << 0.0;
  }
  void readsNumbers() {
    QFETCH(QString, value);
    const RevenueData point =
        decodeObject<RevenueData>(QString(R"({"month":"Jan","revenue":%1})").arg(value).toStdString());
    QCOMPARE(point.month(), QString("Jan"));
    // revenue and value are doubles, so the integer 1200 reads as 1200.0.
    QTEST(point.revenue(), "number");
    const TreatmentDistribution slice =
        decodeObject<TreatmentDistribution>(QString(R"({"name":"Scaling","value":%1})").arg(value).toStdString());
    QCOMPARE(slice.name(), QString("Scaling"));
    QTEST(slice.value(), "number");
  }

  void failures() {
    // Number members given as text fail, and so do text members given as numbers: "1200" is not
    // parsed as revenue, and 12000 is not turned into a summary value.
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<RevenueData>(R"({"revenue":"1200"})"));
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<RevenueData>(R"({"month":1})"));
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<TreatmentDistribution>(R"({"value":"3"})"));
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<TreatmentDistribution>(R"({"name":2})"));
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<ReportSummary>(R"({"value":12000})"));
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<ReportSummary>(R"({"isPositive":"yes"})"));
  }
};

QTEST_APPLESS_MAIN(ReportModelTest)
#include "report_model_test.moc"
