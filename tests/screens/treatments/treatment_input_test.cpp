// How the treatment form reads its fee and duration fields, and how it writes
// a stored cost back into the fee field.
#include <cmath>
#include <limits>

#include <QTest>

#include "screens/treatments/widgets/treatment_input.h"

class TreatmentInputTest : public QObject {
  Q_OBJECT

 private slots:
  // parseCost trims blanks and accepts a sign, an exponent and a point at either end. A separator,
  // a prefix, hex, a non-finite word or a value past the double range gives 0.0, while the largest
  // finite double is read exactly.
  void cost_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("cost");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("decimals") << u"1500.75"_qs << 1500.75;
    QTest::newRow("blanks around") << u"  12.5\t"_qs << 12.5;
    QTest::newRow("sign and exponent") << u"+3e2"_qs << 300.0;
    QTest::newRow("negative") << u"-4"_qs << -4.0;
    QTest::newRow("leading point") << u".5"_qs << 0.5;
    QTest::newRow("trailing point") << u"5."_qs << 5.0;
    QTest::newRow("thousands separator") << u"1,500"_qs << 0.0;
    QTest::newRow("blank inside") << u"1 500"_qs << 0.0;
    QTest::newRow("currency prefix") << u"Rs. 80"_qs << 0.0;
    QTest::newRow("nan") << u"nan"_qs << 0.0;
    QTest::newRow("NaN") << u"NaN"_qs << 0.0;
    QTest::newRow("inf") << u"inf"_qs << 0.0;
    QTest::newRow("Infinity") << u"-Infinity"_qs << 0.0;
    QTest::newRow("overflows to infinity") << u"1e999"_qs << 0.0;
    QTest::newRow("hex") << u"0x10"_qs << 0.0;
    QTest::newRow("lone exponent") << u"e5"_qs << 0.0;
    QTest::newRow("largest finite") << u"1.7976931348623157e308"_qs << std::numeric_limits<double>::max();
  }

  void cost() {
    QFETCH(QString, text);
    QFETCH(double, cost);
    const double read = treatment_input::parseCost(text);
    // Checked before the value, so a NaN or an infinity fails here by name rather than inside a
    // comparison.
    QVERIFY(std::isfinite(read));
    QCOMPARE(read, cost);
  }

  void duration_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("minutes");
    // parseDuration takes a trimmed, signed whole number only; a point, an exponent, hex or words
    // give 0. 9223372036854775808, one past the largest qint64, also gives 0.
    QTest::newRow("empty") << QString() << qint64(0);
    QTest::newRow("whole") << u"30"_qs << qint64(30);
    QTest::newRow("blanks and sign") << u" -5 "_qs << qint64(-5);
    QTest::newRow("plus sign") << u"+7"_qs << qint64(7);
    QTest::newRow("decimal point") << u"30.5"_qs << qint64(0);
    QTest::newRow("exponent") << u"1e3"_qs << qint64(0);
    QTest::newRow("hex") << u"0x1F"_qs << qint64(0);
    QTest::newRow("words") << u"thirty"_qs << qint64(0);
    QTest::newRow("largest 64-bit") << u"9223372036854775807"_qs << std::numeric_limits<qint64>::max();
    QTest::newRow("past 64 bits") << u"9223372036854775808"_qs << qint64(0);
  }

  void duration() {
    QFETCH(QString, text);
    // QTEST compares with the minutes column, whose type is qint64; the cast makes the two types
    // match, as QTEST requires.
    QTEST(qint64(treatment_input::parseDuration(text)), "minutes");
  }

  void costText_data() {
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("text");
    // costText gives a whole cost a trailing .0, so 1500 shows as 1500.0, and it uses the shortest
    // digits that read back, as 0.1 shows.
    QTest::newRow("whole") << 1500.0 << u"1500.0"_qs;
    QTest::newRow("zero") << 0.0 << u"0.0"_qs;
    QTest::newRow("negative whole") << -3.0 << u"-3.0"_qs;
    QTest::newRow("decimals") << 12.5 << u"12.5"_qs;
    QTest::newRow("shortest round trip") << 0.1 << u"0.1"_qs;
    QTest::newRow("many digits") << 123456789.123 << u"123456789.123"_qs;
    // Fixed notation holds from 0.000001 up to 1e20; the exponent form appears at 1.5e-7 and at
    // 1e21.
    QTest::newRow("small fixed") << 0.000001 << u"0.000001"_qs;
    QTest::newRow("small exponent") << 1.5e-7 << u"1.5e-7"_qs;
    QTest::newRow("large fixed") << 1e20 << u"100000000000000000000.0"_qs;
    QTest::newRow("large exponent") << 1e21 << u"1e+21"_qs;
  }

  void costText() {
    QFETCH(double, cost);
    QFETCH(QString, text);
    QCOMPARE(treatment_input::costText(cost), text);
    // What the field shows reads back as the same cost.
    QCOMPARE(treatment_input::parseCost(text), cost);
  }
};

QTEST_GUILESS_MAIN(TreatmentInputTest)
#include "treatment_input_test.moc"
