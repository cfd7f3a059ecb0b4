/*
 * Checks invoice decoding. Amount is required and must be a JSON number, and status names match
 * ignoring case, with pending as the fallback. The patient avatar falls back to initials, and
 * missing dates take the current time from a FixedClock. The tests also check the mapping between
 * status and name and the exact JSON written back.
 */
#include <QTest>

#include "core/models/invoice_model.h"
#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "fixed_clock.h"
#include "record_test_support.h"

// Registers InvoiceStatus with Qt's meta-type system so that it can serve as a test-data column.
Q_DECLARE_METATYPE(InvoiceStatus)

class InvoiceModelTest : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<double>("amount");
    QTest::addColumn<InvoiceStatus>("status");
    // An integer amount reads as a double, and no status means pending.
    QTest::newRow("integer amount, no status") << R"({"amount":1500})"
                                               << ""
                                               << "??" << 1500.0 << InvoiceStatus::pending;
    QTest::newRow("real amount") << R"({"amount":99.75,"status":"overdue"})"
                                 << ""
                                 << "??" << 99.75 << InvoiceStatus::overdue;
    QTest::newRow("status lower-cased") << R"({"amount":1,"status":"PAID"})"
                                        << ""
                                        << "??" << 1.0 << InvoiceStatus::paid;
    QTest::newRow("unknown status is pending") << R"({"amount":1,"status":"refunded"})"
                                               << ""
                                               << "??" << 1.0 << InvoiceStatus::pending;
    QTest::newRow("cancelled") << R"({"amount":1,"status":"Cancelled"})"
                               << ""
                               << "??" << 1.0 << InvoiceStatus::cancelled;
    QTest::newRow("initials of a patient") << R"({"amount":1,"patientName":"oak lane"})"
                                           << ""
                                           << "OA" << 1.0 << InvoiceStatus::pending;
    QTest::newRow("one-letter patient") << R"({"amount":1,"patientName":"x"})"
                                        << ""
                                        << "X" << 1.0 << InvoiceStatus::pending;
    QTest::newRow("avatar given") << R"({"amount":1,"patientName":"oak","patientAvatar":"Z"})"
                                  << ""
                                  << "Z" << 1.0 << InvoiceStatus::pending;
    // Invoices take id over _id, the reverse of doctor records.
    QTest::newRow("id wins over _id") << R"({"amount":1,"_id":"a","id":"b"})"
                                      << "b"
                                      << "??" << 1.0 << InvoiceStatus::pending;
  }
  void reads() {
    QFETCH(QString, json);
    const Invoice i = decodeObject<Invoice>(json.toStdString());
    QTEST(i.id(), "id");
    QTEST(i.patientAvatar(), "avatar");
    QTEST(i.amount(), "amount");
    QTEST(i.status(), "status");
  }

  void dates() {
    const Invoice dated =
        decodeObject<Invoice>(R"({"amount":1,"invoiceDate":"2026-01-02T03:04:05Z","dueDate":"2026-02-01"})");
    QCOMPARE(dated.invoiceDate(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // A date without a time reads as local midnight, while a time ending in Z stays UTC.
    QCOMPARE(dated.dueDate(), QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::LocalTime));

    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
    // Missing or null dates are filled with the time this clock was built with, so the expected
    // values are exact.
    const FixedClock clock(now);
    const Invoice undated = decodeObject<Invoice>(R"({"amount":1,"dueDate":null})");
    QCOMPARE(undated.invoiceDate(), now);
    QCOMPARE(undated.dueDate(), now);
    // One missing date takes now; the other stays as sent.
    const Invoice half = decodeObject<Invoice>(R"({"amount":1,"invoiceDate":"2026-01-02T03:04:05Z"})");
    QCOMPARE(half.invoiceDate(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    QCOMPARE(half.dueDate(), now);
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("no amount") << R"({"patientName":"oak"})";
    QTest::newRow("null amount") << R"({"amount":null})";
    // Amount accepts only a JSON number: text such as "1500" throws rather than being parsed.
    QTest::newRow("amount a text") << R"({"amount":"1500"})";
    QTest::newRow("status a number") << R"({"amount":1,"status":1})";
    // A date text that does not parse throws, unlike a missing date, which is filled in.
    QTest::newRow("due date not a date") << R"({"amount":1,"dueDate":"next week"})";
    QTest::newRow("invoice date a number") << R"({"amount":1,"invoiceDate":0})";
    QTest::newRow("patient name a number") << R"({"amount":1,"patientName":3})";
    QTest::newRow("payment method a flag") << R"({"amount":1,"paymentMethod":true})";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<Invoice>(json.toStdString()));
  }

  void statusNames() {
    const QStringList names = {"paid", "pending", "overdue", "cancelled"};
    for (int i = 0; i < names.size(); ++i) {
      // Relies on the enum order paid, pending, overdue, cancelled; the reverse lookup gets
      // upper-case names to confirm that it ignores case.
      QCOMPARE(invoiceStatusName(static_cast<InvoiceStatus>(i)), names[i]);
      QCOMPARE(invoiceStatusFromName(names[i].toUpper()), static_cast<InvoiceStatus>(i));
    }
  }

  void writesKeysInOrder() {
    const Invoice i = decodeObject<Invoice>(
        R"({"id":"i1","patientId":"p1","patientName":"Oak","treatmentId":"t1","treatmentName":"Scaling",)"
        R"("amount":1500,"status":"PAID","invoiceDate":"2026-01-01T00:00:00Z","dueDate":"2026-02-01T10:00:00Z"})");
    const nlohmann::ordered_json j = i.toJson();
    // id, invoiceDate and patientAvatar are not written. Amount goes out as 1500.0 because it is a
    // double, PAID as paid, the unset paymentMethod as null, and dueDate with milliseconds and Z.
    QCOMPARE(jsonText(j), QString(R"({"patientId":"p1","patientName":"Oak","treatmentId":"t1",)"
                                  R"("treatmentName":"Scaling","amount":1500.0,"status":"paid",)"
                                  R"("paymentMethod":null,"dueDate":"2026-02-01T10:00:00.000Z"})"));
  }
};

QTEST_APPLESS_MAIN(InvoiceModelTest)
#include "invoice_model_test.moc"
