// The incremental search keeps exactly the rows a plain full filter keeps
// (any text lower-cased contains the lower-cased query, untrimmed, in order)
// over random lists and random typing, also when the list is replaced between
// keystrokes; and the billing page's search model, which folds its texts once
// per list, stays exact while its list is merged under a query.
#include <algorithm>
#include <vector>

#include <QRandomGenerator>
#include <QtTest>

#include "core/models/invoice_model.h"
#include "random_typing.h"
#include "tables/incremental_search.h"
#include "tables/invoice_search_model.h"
#include "tables/invoice_table_model.h"

namespace {

using Row = std::vector<QString>;

// Returns count rows, each with fields random texts produced by random_typing::text under the
// given ascii switch.
std::vector<Row> randomRows(QRandomGenerator& random, bool ascii, int count, int fields) {
  std::vector<Row> rows(static_cast<size_t>(count));
  for (Row& row : rows) {
    for (int f = 0; f < fields; ++f) row.push_back(random_typing::text(random, ascii, 12));
  }
  return rows;
}

// The reference filter: a row is kept when any of its texts, lower-cased, contains the lower-cased
// query. The break stops after the first match, so each row appears once and rows come out in
// ascending order, which the binary_search below depends on.
std::vector<int> fullFilter(const std::vector<Row>& rows, const QString& query) {
  const QString lowered = query.toLower();
  std::vector<int> kept;
  for (int r = 0; r < int(rows.size()); ++r) {
    for (const QString& text : rows[size_t(r)]) {
      if (text.toLower().contains(lowered)) {
        kept.push_back(r);
        break;
      }
    }
  }
  return kept;
}

// The returned lambda holds a reference to rows, so it reads whatever rows contains when it is
// called; it must not outlive that vector.
auto textOf(const std::vector<Row>& rows) {
  return [&rows](int row, int field) -> const QString& { return rows[size_t(row)][size_t(field)]; };
}

// Gives the search every row's texts, in the form the search reads.
void fold(IncrementalSearch& search, const std::vector<Row>& rows) { search.fold(int(rows.size()), textOf(rows)); }

Invoice searchInvoice(int n, const QString& patient, const QString& treatment) {
  Invoice::Fields f;
  f.id = QStringLiteral("inv-%1").arg(n);
  f.patientName = patient;
  f.treatmentName = treatment;
  return Invoice(f);
}

QStringList searchIds(const QAbstractItemModel& model) {
  QStringList shown;
  for (int r = 0; r < model.rowCount(); ++r) shown.append(model.index(r, 0).data(InvoiceTableModel::IdRole).toString());
  return shown;
}

}  // namespace

class IncrementalSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void typingKeepsWhatAFullFilterKeeps_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<int>("fields");
    QTest::newRow("ascii, three texts") << 1u << true << 3;
    QTest::newRow("ascii, one text") << 2u << true << 1;
    QTest::newRow("non-ascii, three texts") << 3u << false << 3;
    QTest::newRow("non-ascii, two texts") << 4u << false << 2;
    QTest::newRow("non-ascii, other seed") << 5u << false << 3;
  }
  void typingKeepsWhatAFullFilterKeeps() {
    QFETCH(quint32, seed);
    QFETCH(bool, ascii);
    QFETCH(int, fields);
    QRandomGenerator random(seed);
    std::vector<Row> rows = randomRows(random, ascii, 400, fields);
    // The search is told how many texts each row has, matching randomRows' fields.
    IncrementalSearch search(fields);
    fold(search, rows);
    QString query;
    for (int step = 0; step < 1500; ++step) {
      // At steps 299, 599, 899 and so on, the list is replaced under the current query. The search
      // is invalidated and then refolded before the next search.
      if (step % 300 == 299) {
        // A new list under the same query.
        rows = randomRows(random, ascii, int(random.bounded(1, 400)), fields);
        search.invalidate();
        fold(search, rows);
      }
      const Row& source = rows[size_t(random.bounded(int(rows.size())))];
      // The next query is an edit of the current one, guided by a text from a random row, so
      // typing often narrows toward real matches instead of drifting to nothing.
      query = random_typing::edit(random, query, ascii, source[size_t(random.bounded(fields))]);
      search.search(query, textOf(rows));
      const std::vector<int> expected = fullFilter(rows, query);
      // For an empty query the search reports keepsAll, and the reference filter keeps every row,
      // instead of listing rows.
      if (query.isEmpty()) {
        QVERIFY(search.keepsAll());
        QCOMPARE(int(expected.size()), int(rows.size()));
        continue;
      }
      // The failure message gives the step, the query and both row counts, so a mismatch can be
      // found in a long random run.
      if (search.rows() != expected) {
        QFAIL(qPrintable(QStringLiteral("step %1, query \"%2\": %3 rows kept, %4 expected")
                             .arg(step)
                             .arg(query)
                             .arg(search.rows().size())
                             .arg(expected.size())));
      }
      // keeps(r) must agree with rows() for every row; binary_search works because expected is
      // ascending.
      for (int r = 0; r < int(rows.size()); ++r) {
        QCOMPARE(search.keeps(r), std::binary_search(expected.begin(), expected.end(), r));
      }
    }
  }

  // Texts are lowered one by one: a query does not match across two texts.
  void aQueryDoesNotSpanTwoTexts() {
    IncrementalSearch search(2);
    const std::vector<Row> rows{{"Ab", "Cd"}, {"x", "bC"}};
    fold(search, rows);
    // Joined, row 0 would read "abcd" and contain "bc", but its texts are searched one by one, so
    // only row 1's "bC" matches.
    search.search("bc", textOf(rows));
    QCOMPARE(search.rows(), std::vector<int>{1});
    // "B" lowers to "b", which is in row 0's "Ab" and row 1's "bC".
    search.search("B", textOf(rows));
    QCOMPARE(search.rows(), (std::vector<int>{0, 1}));
  }

  void searchModelStaysExactWhileItsListIsMerged_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("ascii");
    QTest::newRow("ascii") << 11u << true;
    QTest::newRow("non-ascii") << 12u << false;
  }
  void searchModelStaysExactWhileItsListIsMerged() {
    QFETCH(quint32, seed);
    QFETCH(bool, ascii);
    QRandomGenerator random(seed);
    int next = 0;
    std::vector<Invoice> list;
    // Ids run "inv-0" to "inv-199"; next continues from 200, so inserted invoices get ids never
    // used before.
    for (; next < 200; ++next) {
      list.push_back(
          searchInvoice(next, random_typing::text(random, ascii, 10), random_typing::text(random, ascii, 10)));
    }
    InvoiceTableModel table;
    table.setInvoices(list);
    InvoiceSearchModel search;
    search.setSourceModel(&table);
    QString query;
    for (int step = 0; step < 600; ++step) {
      // Steps 3, 10, 17 and so on change the list; every other step edits the query toward a
      // random patient name.
      if (step % 7 == 3) {
        // A refetch that adds, drops or renames a few: merged, not reset.
        const int kind = int(random.bounded(3));
        const size_t at = size_t(random.bounded(int(list.size())));
        const QString name = random_typing::text(random, ascii, 10);
        if (kind == 0) list.insert(list.begin() + qsizetype(at), searchInvoice(next++, name, "x"));
        if (kind == 1 && list.size() > 1) list.erase(list.begin() + qsizetype(at));
        if (kind == 2) list[at] = searchInvoice(list[at].id().mid(4).toInt(), name, list[at].treatmentName());
        table.setInvoices(list);
      } else {
        query = random_typing::edit(random, query, ascii, list[size_t(random.bounded(int(list.size())))].patientName());
        search.setQuery(query);
      }
      // The expected rows are filtered straight from the list over the patient, id and treatment,
      // in list order, to compare with the search model after each step.
      const QString lowered = query.toLower();
      QStringList expected;
      for (const Invoice& i : list) {
        if (i.patientName().toLower().contains(lowered) || i.id().toLower().contains(lowered) ||
            i.treatmentName().toLower().contains(lowered)) {
          expected.append(i.id());
        }
      }
      QCOMPARE(searchIds(search), expected);
    }
  }
};

QTEST_GUILESS_MAIN(IncrementalSearchTest)
#include "incremental_search_test.moc"
