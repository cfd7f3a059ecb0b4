// Money, dates, amounts typed into the new-invoice dialog, the search rule and
// the billing summary.
#include <cmath>
#include <limits>

#include <QtTest>

#include "core/models/invoice_model.h"
#include "tables/invoice_texts.h"

namespace {

// Builds an Invoice through Invoice::Fields with only what a test needs. Identifier, patient and
// treatment default to empty strings, so the summary rows carry nothing but an amount and a
// status.
Invoice invoiceOf(double amount, InvoiceStatus status, const QString& id = {}, const QString& patient = {},
                  const QString& treatment = {}) {
  Invoice::Fields f;
  f.id = id;
  f.patientName = patient;
  f.treatmentName = treatment;
  f.amount = amount;
  f.status = status;
  return Invoice(f);
}

}  // namespace

class InvoiceTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // These rows pin down money(). Halves round away from zero on both signs, so 2.5 gives 3 and
  // -2.5 gives -3 (not round-half-to-even). The result is a whole number with no thousands
  // separators. Values beyond the signed 64-bit range clamp to its two ends, and NaN shows as
  // zero.
  void moneyRoundsHalfAwayFromZeroIn64Bits_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 25.0 << "PKR 25";
    QTest::newRow("a half up") << 25.5 << "PKR 26";
    QTest::newRow("below a half") << 25.4 << "PKR 25";
    QTest::newRow("even half not to even") << 2.5 << "PKR 3";
    QTest::newRow("zero half") << 0.5 << "PKR 1";
    QTest::newRow("negative half") << -2.5 << "PKR -3";
    QTest::newRow("no separators") << 1234567.0 << "PKR 1234567";
    // 3000000000.5 is larger than 2147483647, so this row fails if the rounding passes through a
    // 32-bit integer; it expects 3000000001.
    QTest::newRow("past 32 bits") << 3000000000.5 << "PKR 3000000001";
    QTest::newRow("past 64 bits saturates") << 1e300 << "PKR 9223372036854775807";
    QTest::newRow("below 64 bits saturates") << -1e300 << "PKR -9223372036854775808";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "PKR 0";
  }
  void moneyRoundsHalfAwayFromZeroIn64Bits() {
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(invoice_texts::money(amount), text);
  }

  // Both texts use a three-letter English month and a two-digit day, so May 4 reads "May 04". The
  // short form drops the year.
  void datesInEnglish_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("shortText");
    QTest::newRow("two-digit day") << QDateTime(QDate(2026, 5, 4), QTime(16, 45), Qt::UTC) << "May 04, 2026"
                                   << "May 04";
    QTest::newRow("december") << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "Dec 31, 2025"
                              << "Dec 31";
  }
  void datesInEnglish() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);
    QCOMPARE(invoice_texts::longDate(moment), longText);
    QCOMPARE(invoice_texts::shortDate(moment), shortText);
  }

  // parseAmount reads the whole trimmed text as one finite number or gives nothing. Spaces around
  // it, decimals, exponents and a minus sign are accepted. Empty text, trailing letters, a comma
  // separator, every NaN or infinity spelling, and "1e999" (which overflows a double) all yield no
  // value.
  void amountsAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "1500" << true << 1500.0;
    QTest::newRow("surrounding spaces") << "  1500 " << true << 1500.0;
    QTest::newRow("decimals") << "2800.75" << true << 2800.75;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("negative reads") << "-50" << true << -50.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("trailing letters") << "15abc" << false << 0.0;
    QTest::newRow("separator") << "1,500" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("Infinity") << "Infinity" << false << 0.0;
    QTest::newRow("-inf") << "-inf" << false << 0.0;
    QTest::newRow("past a double") << "1e999" << false << 0.0;
  }
  void amountsAsTyped() {
    QFETCH(QString, typed);
    QFETCH(bool, reads);
    QFETCH(double, value);
    // The value is compared only when one is expected, because dereferencing an empty
    // std::optional is undefined.
    const std::optional<double> amount = invoice_texts::parseAmount(typed);
    QCOMPARE(amount.has_value(), reads);
    if (reads) QCOMPARE(*amount, value);
  }

  // amountText always shows at least one decimal: 3000 becomes "3000.0" and 0 becomes "0.0".
  // Existing decimals are kept, as in "0.25", so the text never reads as a bare integer.
  void costsWithAtLeastOneDecimal_data() {
    QTest::addColumn<double>("cost");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 3000.0 << "3000.0";
    QTest::newRow("half") << 85000.5 << "85000.5";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("small fraction") << 0.25 << "0.25";
  }
  void costsWithAtLeastOneDecimal() {
    QFETCH(double, cost);
    QFETCH(QString, text);
    QCOMPARE(invoice_texts::amountText(cost), text);
    // What the field shows reads back as the same amount.
    QCOMPARE(*invoice_texts::parseAmount(text), cost);
  }

  // Each row searches one invoice with identifier "INV-501", treatment "Teeth Whitening" and the
  // row's patient name. The query is lower-cased but never trimmed. So " amira" fails, since no
  // text has a space before "amira", while "a k" matches "amira khan" across its inner space.
  // "elan" does not match "Élan", because accents are not folded away.
  void searchLooksInNameIdAndTreatment_data() {
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("passes");
    const QString amira = "Amira Khan";
    QTest::newRow("empty passes") << amira << "" << true;
    QTest::newRow("name, other case") << amira << "AMIRA" << true;
    QTest::newRow("identifier") << amira << "INV-5" << true;
    QTest::newRow("treatment") << amira << "whitening" << true;
    QTest::newRow("inner space kept") << amira << "a k" << true;
    QTest::newRow("leading space not trimmed") << amira << " amira" << false;
    QTest::newRow("no match") << amira << "root" << false;
    QTest::newRow("accented capitals") << "Zoë Élan"
                                       << "ÉLAN" << true;
    QTest::newRow("accented against plain") << "Zoë Élan"
                                            << "elan" << false;
    // The Kelvin sign lower-cases to a plain k.
    QTest::newRow("kelvin sign") << amira << QString(QChar(0x212A)) + "han" << true;
    QTest::newRow("dotted capital I") << "İpek Su"
                                      << "i̇pek" << true;
  }
  void searchLooksInNameIdAndTreatment() {
    QFETCH(QString, patient);
    QFETCH(QString, query);
    QFETCH(bool, passes);
    const Invoice bill = invoiceOf(1, InvoiceStatus::paid, "INV-501", patient, "Teeth Whitening");
    // passes() expects an already lower-cased query, so the caller lowers it once, as a view would
    // before filtering many rows.
    const QString lowered = query.toLower();
    // The ASCII path is chosen only when both the invoice's searchable texts and the lowered query
    // are ASCII. "Amira Khan" with "amira" qualifies; "Zoë Élan" or the Kelvin-sign query do not.
    const bool asciiMatch = invoice_texts::searchTextsAreAscii(bill) && invoice_texts::isAscii(lowered);
    QCOMPARE(invoice_texts::passes(bill, lowered, asciiMatch), passes);
    // The quick comparison, where it applies, agrees with the lower-cased one.
    QCOMPARE(invoice_texts::passes(bill, lowered, false), passes);
  }

  // Summary rows. totalRevenue adds every invoice whatever its status, cancelled ones included.
  // outstanding takes the pending amounts: in the second row the overdue 3000 is left out, giving
  // 2000. averageTicket is the total over the invoice count: 21 / 2 = 10.5 shows as PKR 11. With
  // no invoices, all three read PKR 0.
  void summaryOverEveryInvoice_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("shown");
    const int paid = int(InvoiceStatus::paid), pending = int(InvoiceStatus::pending);
    const int overdue = int(InvoiceStatus::overdue), cancelled = int(InvoiceStatus::cancelled);
    QTest::newRow("none") << QList<double>{} << QList<int>{} << QStringList{"PKR 0", "PKR 0", "PKR 0"};
    QTest::newRow("paid, pending, overdue") << QList<double>{1000, 2000, 3000} << QList<int>{paid, pending, overdue}
                                            << QStringList{"PKR 6000", "PKR 2000", "PKR 2000"};
    QTest::newRow("average of a half") << QList<double>{10, 11} << QList<int>{paid, paid}
                                       << QStringList{"PKR 21", "PKR 0", "PKR 11"};
    QTest::newRow("cancelled still counts")
        << QList<double>{1000, 500} << QList<int>{paid, cancelled} << QStringList{"PKR 1500", "PKR 0", "PKR 750"};
    // Amounts are summed before rounding. Three 0.4 add to 1.2, which shows as PKR 1; rounding
    // each one first would give 0. The average of 0.4 still shows as 0.
    QTest::newRow("sum before rounding") << QList<double>{0.4, 0.4, 0.4} << QList<int>{pending, pending, pending}
                                         << QStringList{"PKR 1", "PKR 1", "PKR 0"};
    // The 4000000000 total exceeds the 32-bit range, so the sum and its rounding must stay in 64
    // bits.
    QTest::newRow("past 32 bits") << QList<double>{2000000000, 2000000000} << QList<int>{pending, paid}
                                  << QStringList{"PKR 4000000000", "PKR 2000000000", "PKR 2000000000"};
  }
  void summaryOverEveryInvoice() {
    QFETCH(QList<double>, amounts);
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, shown);
    std::vector<Invoice> invoices;
    // Amounts and statuses are paired by index, so each data row must give both lists the same
    // length.
    for (qsizetype i = 0; i < amounts.size(); ++i)
      invoices.push_back(invoiceOf(amounts[i], InvoiceStatus(statuses[i])));
    const invoice_texts::Summary s = invoice_texts::summarize(invoices);
    QCOMPARE((QStringList{invoice_texts::money(s.totalRevenue), invoice_texts::money(s.outstanding),
                          invoice_texts::money(s.averageTicket)}),
             shown);
  }

  // Colours are opaque ARGB values compared through rgba(). The text is the status name with a
  // capital first letter.
  void statusBadges_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("colour");
    QTest::newRow("paid") << int(InvoiceStatus::paid) << "Paid" << 0xFF4CAF50u;
    QTest::newRow("pending") << int(InvoiceStatus::pending) << "Pending" << 0xFFFF9800u;
    QTest::newRow("overdue") << int(InvoiceStatus::overdue) << "Overdue" << 0xFFF44336u;
    QTest::newRow("cancelled") << int(InvoiceStatus::cancelled) << "Cancelled" << 0xFF9E9E9Eu;
  }
  void statusBadges() {
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(uint, colour);
    QCOMPARE(invoice_texts::statusText(InvoiceStatus(status)), text);
    QCOMPARE(invoice_texts::statusColor(InvoiceStatus(status)).rgba(), colour);
  }
};

QTEST_GUILESS_MAIN(InvoiceTextsTest)
#include "invoice_texts_test.moc"
