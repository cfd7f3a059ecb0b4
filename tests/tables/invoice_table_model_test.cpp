// The invoice model merges a new list by identifier, so a refetch that adds,
// drops or changes a few invoices does not reset the list; the search model
// keeps the holder's order.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "core/models/invoice_model.h"
#include "tables/invoice_search_model.h"
#include "tables/invoice_table_model.h"

namespace {

// The avatar is the first two letters of the patient name, upper-cased ("Amira Khan" gives "AM").
// Every invoice gets the same date, 4 May 2026 at 16:45 UTC.
Invoice invoice(const QString& id, double amount = 100, const QString& patient = "Amira Khan",
                const QString& treatment = "Teeth Cleaning") {
  Invoice::Fields f;
  f.id = id;
  f.patientName = patient;
  f.patientAvatar = patient.left(2).toUpper();
  f.treatmentName = treatment;
  f.amount = amount;
  f.invoiceDate = QDateTime(QDate(2026, 5, 4), QTime(16, 45), Qt::UTC);
  return Invoice(f);
}

// These invoices differ only by id, so a merge between two such lists never changes a row.
std::vector<Invoice> invoices(const QStringList& ids) {
  std::vector<Invoice> list;
  for (const QString& id : ids) list.push_back(invoice(id));
  return list;
}

// Reads IdRole from column 0 of each row, so it works on both the table model and the search
// model.
QStringList ids(const QAbstractItemModel& model) {
  QStringList shown;
  for (int r = 0; r < model.rowCount(); ++r) shown.append(model.index(r, 0).data(InvoiceTableModel::IdRole).toString());
  return shown;
}

}  // namespace

class InvoiceTableModelTest : public QObject {
  Q_OBJECT

 private slots:
  void newListsMergeByIdentifier_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("inserted");  // rowsInserted signals
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("resets");
    // Filling an empty model, emptying it, reordering it, replacing most of it, or using repeated
    // ids (here three empty ones) each resets. An append, an insertion or a drop sends a single
    // row signal, and an identical list sends none.
    QTest::newRow("first fill") << QStringList{} << QStringList{"a", "b", "c"} << 0 << 0 << 1;
    QTest::newRow("one appended") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c", "d"} << 1 << 0 << 0;
    QTest::newRow("one inserted inside") << QStringList{"a", "b", "c"} << QStringList{"a", "x", "b", "c"} << 1 << 0
                                         << 0;
    QTest::newRow("one dropped") << QStringList{"a", "b", "c", "d"} << QStringList{"a", "c", "d"} << 0 << 1 << 0;
    QTest::newRow("same list") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c"} << 0 << 0 << 0;
    QTest::newRow("reordered") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"} << 0 << 0 << 1;
    QTest::newRow("mostly new") << QStringList{"a", "b"} << QStringList{"x", "y", "z"} << 0 << 0 << 1;
    QTest::newRow("repeated identifiers") << QStringList{"", ""} << QStringList{"", "", ""} << 0 << 0 << 1;
    QTest::newRow("emptied") << QStringList{"a", "b"} << QStringList{} << 0 << 0 << 1;
  }
  void newListsMergeByIdentifier() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, resets);
    InvoiceTableModel model;
    // The tester checks both setInvoices calls for signals that would leave the model
    // inconsistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setInvoices(invoices(before));
    // Spies are attached after the first list is set, so they count only the merge.
    QSignalSpy insertedSpy(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removedSpy(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    model.setInvoices(invoices(after));
    QCOMPARE(ids(model), after);
    QCOMPARE(insertedSpy.count(), inserted);
    QCOMPARE(removedSpy.count(), removed);
    QCOMPARE(resetSpy.count(), resets);
  }

  void aChangedInvoiceUpdatesOnlyItsRow() {
    InvoiceTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setInvoices(invoices({"a", "b", "c"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    std::vector<Invoice> next = invoices({"a", "b", "c"});
    // Only "b" changes, its amount becoming 2500.5; "a" and "c" are equal to the old rows.
    next[1] = invoice("b", 2500.5);
    model.setInvoices(next);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.front().at(0).value<QModelIndex>().row(), 1);
    // The amount text rounds to a whole number, 2500.5 showing "PKR 2501", while AmountRole keeps
    // the exact value.
    QCOMPARE(model.index(1).data(InvoiceTableModel::AmountTextRole).toString(), u"PKR 2501"_qs);
    QCOMPARE(model.index(1).data(InvoiceTableModel::AmountRole).toDouble(), 2500.5);
  }

  void rolesGiveTheShownTexts() {
    InvoiceTableModel model;
    model.setInvoices({invoice("inv-501", 12000, "Amira Khan", "Teeth Whitening")});
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(InvoiceTableModel::IdRole).toString(), u"inv-501"_qs);
    QCOMPARE(row.data(InvoiceTableModel::InitialsRole).toString(), u"AM"_qs);
    // The amount is shown without separators. The status reads "Pending" although the helper sets
    // none, and both dates come from the fixed date in the helper.
    QCOMPARE(row.data(InvoiceTableModel::AmountTextRole).toString(), u"PKR 12000"_qs);
    QCOMPARE(row.data(InvoiceTableModel::StatusTextRole).toString(), u"Pending"_qs);
    QCOMPARE(row.data(InvoiceTableModel::LongDateRole).toString(), u"May 04, 2026"_qs);
    QCOMPARE(row.data(InvoiceTableModel::ShortDateRole).toString(), u"May 04"_qs);
  }

  void searchKeepsTheHoldersOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("appendedShows");  // "inv-4", Bilal Khan, Root Canal Treatment
    QTest::newRow("empty") << "" << QStringList{"inv-1", "inv-2", "inv-3"} << true;
    // Matching ignores case and is not trimmed. "BILAL" finds only "Bilal Ahmed", "root canal"
    // matches two treatments, and " khan" matches only the space inside "Amira Khan".
    QTest::newRow("patient in capitals") << "BILAL" << QStringList{"inv-2"} << true;
    QTest::newRow("identifier") << "inv-3" << QStringList{"inv-3"} << false;
    QTest::newRow("treatment") << "root canal" << QStringList{"inv-2", "inv-3"} << true;
    QTest::newRow("leading space") << " khan" << QStringList{"inv-1"} << true;
    QTest::newRow("nothing") << "zzz" << QStringList{} << false;
  }
  void searchKeepsTheHoldersOrder() {
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QFETCH(bool, appendedShows);
    InvoiceTableModel model;
    InvoiceSearchModel search;
    search.setSourceModel(&model);
    // The tester watches the search model, so a merge in the table that it passes on incorrectly
    // fails the test.
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setInvoices({invoice("inv-1", 1, "Amira Khan", "Teeth Whitening"),
                       invoice("inv-2", 1, "Bilal Ahmed", "Root Canal Treatment"),
                       invoice("inv-3", 1, "Sana Malik", "Root Canal Treatment")});
    search.setQuery(query);
    QCOMPARE(ids(search), shown);
    // A refetch that appends one keeps the filter.
    std::vector<Invoice> next = model.invoices();
    // The new list starts from the model's own invoices with one appended, so it merges rather
    // than resets. The filter must then decide on inv-4 under the same query.
    next.push_back(invoice("inv-4", 1, "Bilal Khan", "Root Canal Treatment"));
    model.setInvoices(next);
    // inv-4 (Bilal Khan, Root Canal Treatment) matches the empty query, "BILAL", "root canal" and
    // " khan". It does not match "inv-3" or "zzz".
    if (appendedShows) shown.append("inv-4");
    QCOMPARE(ids(search), shown);
  }
};

QTEST_GUILESS_MAIN(InvoiceTableModelTest)
#include "invoice_table_model_test.moc"
