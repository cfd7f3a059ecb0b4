// The treatment list model: texts and raw values per row, the page's search,
// and updates by id that keep the view's rows instead of resetting them.
#include <limits>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "tables/treatment_filter.h"
#include "tables/treatment_table_model.h"

namespace {

// Builds a Treatment through its Fields struct; by default the category is "General", cost and
// duration are zero and the treatment is active, so each test sets only the fields it checks.
Treatment make(const QString& id, const QString& name, const QString& category = u"General"_qs, double cost = 0,
               int duration = 0, bool active = true) {
  Treatment::Fields f;
  f.id = id;
  f.name = name;
  f.category = category;
  f.cost = cost;
  f.durationInMinutes = duration;
  f.isActive = active;
  return Treatment(std::move(f));
}

// Keeps list order, so comparing these lists checks the order of rows as well as which rows are
// present.
QStringList treatmentIds(const std::vector<Treatment>& list) {
  QStringList out;
  for (const Treatment& t : list) out << t.id();
  return out;
}

QStringList treatmentIds(const TreatmentTableModel& model) { return treatmentIds(model.treatments()); }

// Five entries with mixed case, such as "GEN-9" and "Orthodontics" against "ORTHODONTICS", so the
// search rows can test case handling on both ids and categories.
std::vector<Treatment> catalogue() {
  return {make("tr-1", "Teeth Cleaning", "Preventive"), make("tr-2", "Root Canal", "Endodontics"),
          make("tr-3", "Braces", "Orthodontics"), make("GEN-9", "Whitening", "Cosmetic"),
          make("tr-5", "Aligners", "ORTHODONTICS")};
}

}  // namespace

class TreatmentTableModelTest : public QObject {
  Q_OBJECT

 private slots:
  // The fee column expects rounding half away from zero, clamped to the qint64 range. For example
  // 1500.5 becomes 1501, -2.5 becomes -3, and 0.49999999999999994, the double just below a half,
  // becomes 0. 4503599627370497 is 2^52 + 1, which a double holds exactly, so its text must not
  // lose the last digit.
  void rowTexts_data() {
    QTest::addColumn<double>("cost");
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("durationText");
    QTest::addColumn<QString>("status");
    QTest::newRow("whole") << 80.0 << 45 << true << u"Rs. 80"_qs << u"45 mins"_qs << u"Active"_qs;
    // A duration of 1 still reads "1 mins", because the duration text has no singular form.
    QTest::newRow("half rounds up") << 1500.5 << 1 << false << u"Rs. 1501"_qs << u"1 mins"_qs << u"Inactive"_qs;
    QTest::newRow("negative half away from zero") << -2.5 << 0 << true << u"Rs. -3"_qs << u"0 mins"_qs << u"Active"_qs;
    QTest::newRow("just below a half") << 0.49999999999999994 << 30 << true << u"Rs. 0"_qs << u"30 mins"_qs
                                       << u"Active"_qs;
    QTest::newRow("past 64 bits saturates")
        << 1e300 << 30 << true << u"Rs. 9223372036854775807"_qs << u"30 mins"_qs << u"Active"_qs;
    QTest::newRow("below 64 bits saturates")
        << -1e300 << 30 << true << u"Rs. -9223372036854775808"_qs << u"30 mins"_qs << u"Active"_qs;
    QTest::newRow("large whole stays exact")
        << 4503599627370497.0 << 30 << true << u"Rs. 4503599627370497"_qs << u"30 mins"_qs << u"Active"_qs;
  }

  void rowTexts() {
    QFETCH(double, cost);
    QFETCH(int, duration);
    QFETCH(bool, active);
    TreatmentTableModel model;
    // The tester checks the model's structural rules on every signal the model emits during this
    // test.
    QAbstractItemModelTester tester(&model);
    model.setTreatments({make("a", "Scaling", "Perio", cost, duration, active)});
    const QModelIndex row = model.index(0);
    QTEST(row.data(TreatmentTableModel::FeeTextRole).toString(), "fee");
    QTEST(row.data(TreatmentTableModel::DurationTextRole).toString(), "durationText");
    QTEST(row.data(TreatmentTableModel::StatusTextRole).toString(), "status");
    // The category text is expected upper-cased, here "Perio" to "PERIO", while CostRole returns
    // the cost unchanged.
    QCOMPARE(row.data(TreatmentTableModel::CategoryRole).toString(), u"PERIO"_qs);
    QCOMPARE(row.data(TreatmentTableModel::CostRole).toDouble(), cost);
  }

  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("kept");
    // These rows expect the query to match the id, name or category without regard to case, with
    // no trimming; an empty query keeps every row in its order.
    QTest::newRow("empty keeps all, in order") << QString() << QStringList{"tr-1", "tr-2", "tr-3", "GEN-9", "tr-5"};
    QTest::newRow("lower case matches a capitalised category") << u"ortho"_qs << QStringList{"tr-3", "tr-5"};
    QTest::newRow("capitals match any case") << u"GEN"_qs << QStringList{"GEN-9"};
    QTest::newRow("by name") << u"canal"_qs << QStringList{"tr-2"};
    QTest::newRow("by id") << u"TR-1"_qs << QStringList{"tr-1"};
    QTest::newRow("not trimmed") << u"canal "_qs << QStringList{};
    QTest::newRow("no match") << u"zzz"_qs << QStringList{};
  }

  void search() {
    QFETCH(QString, query);
    // The filter is a free function, so it is checked here on its own, without the model.
    QTEST(treatmentIds(filterTreatments(catalogue(), query)), "kept");
  }

  // A refetch or a narrower search changes only the rows that differ.
  void updatesById_data() {
    // The counts are the number of signal emissions, not rows. Shrinking from five rows to one
    // expects a reset, while emptying the list expects a single removal.
    QTest::addColumn<QStringList>("next");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("changed");
    QTest::addColumn<bool>("reset");
    const QStringList all{"tr-1", "tr-2", "tr-3", "GEN-9", "tr-5"};
    QTest::newRow("same list") << all << 0 << 0 << 0 << false;
    QTest::newRow("one deleted") << QStringList{"tr-1", "tr-3", "GEN-9", "tr-5"} << 1 << 0 << 0 << false;
    QTest::newRow("one added at the end")
        << QStringList{"tr-1", "tr-2", "tr-3", "GEN-9", "tr-5", "tr-6"} << 0 << 1 << 0 << false;
    QTest::newRow("one renamed") << QStringList{"tr-1", "tr-2*", "tr-3", "GEN-9", "tr-5"} << 0 << 0 << 1 << false;
    QTest::newRow("reordered") << QStringList{"tr-2", "tr-1", "tr-3", "GEN-9", "tr-5"} << 0 << 0 << 0 << true;
    QTest::newRow("most rows gone") << QStringList{"tr-1"} << 0 << 0 << 0 << true;
    QTest::newRow("all gone") << QStringList{} << 1 << 0 << 0 << false;
  }

  void updatesById() {
    QFETCH(QStringList, next);
    TreatmentTableModel model;
    QAbstractItemModelTester tester(&model);
    model.setTreatments(catalogue());
    // The spies attach after the first load, so only the second setTreatments is counted.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    std::vector<Treatment> list;
    QStringList expected;
    // The id is taken by value so chop can strip the marker from this copy.
    for (QString id : next) {
      // A trailing "*" marks a row whose name changed.
      const bool renamed = id.endsWith(u'*');
      if (renamed) id.chop(1);
      list.push_back(make(id, renamed ? u"Renamed"_qs : u"Same"_qs));
      expected << id;
    }
    // Give unchanged rows their original values, so only the marked ones differ.
    for (Treatment& t : list) {
      for (const Treatment& old : catalogue()) {
        if (old.id() == t.id() && t.name() == u"Same"_qs) t = old;
      }
    }
    model.setTreatments(list);
    QCOMPARE(treatmentIds(model), expected);
    QTEST(int(removed.size()), "removed");
    QTEST(int(inserted.size()), "inserted");
    QTEST(int(changed.size()), "changed");
    // The reset column is true when at least one modelReset was emitted.
    QTEST(!reset.isEmpty(), "reset");
  }

  // Rows whose ids repeat cannot be matched: the model starts afresh.
  void repeatedIdsReset() {
    TreatmentTableModel model;
    QAbstractItemModelTester tester(&model);
    // Two rows share one id, so the old rows cannot be matched to new ones by id.
    model.setTreatments({make("", "A"), make("", "B"), make("x", "C")});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setTreatments({make("", "B"), make("x", "C")});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 2);
    // Row 0 being "B" shows the rows came from the new list after the reset.
    QCOMPARE(model.index(0).data(TreatmentTableModel::NameRole).toString(), u"B"_qs);
  }
};

// Runs under QCoreApplication, because the model needs no widgets.
QTEST_GUILESS_MAIN(TreatmentTableModelTest)
#include "treatment_table_model_test.moc"
