// The rules that place bookings into the schedule grid, and the indexed
// matcher held to the per-cell scan on generated inputs.
#include <algorithm>

#include <QRandomGenerator>
#include <QtTest>

#include "core/schedule/schedule_maps.h"
#include "core/schedule/schedule_matcher.h"
#include "core/schedule/schedule_rules.h"

using json = nlohmann::ordered_json;

namespace {

// 16 Dec 2026 is a Wednesday; the week runs Mon 14 to Sun 20.
const QDate kMonday(2026, 12, 14);
// The day a dateless block is expected to fall on, column 2 of the week.
const QDate kWednesday(2026, 12, 16);
// The "now" handed to every match; its day is kWednesday.
const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 0));

// Monday to Sunday, so column d is kMonday plus d days: 2 is Wednesday, 5 Saturday, 6 Sunday.
std::vector<QDate> week() {
  std::vector<QDate> days;
  for (int i = 0; i < 7; ++i) days.push_back(kMonday.addDays(i));
  return days;
}

// Rows whose name keys are "blue wing", "oak" and "hyant", as the nameKey cases show.
std::vector<ScheduleDoctor> threeRows() {
  return {{"d1", "Dr. Blue Wing", "Dental Specialist", {}},
          {"d2", "Dr. Oak", "Dental Specialist", {}},
          {"d3", "Dr. Hydrant", "Dental Specialist", {}}};
}

// "doctorId@date" per block; "doctorId@" for one without a date.
std::vector<ScheduleBlock> matcherBlocks(const QStringList& specs) {
  std::vector<ScheduleBlock> out;
  for (const QString& spec : specs) {
    const QString date = spec.section('@', 1);
    out.push_back(
        {spec.section('@', 0, 0), date.isEmpty() ? std::nullopt : std::optional(QDate::fromString(date, Qt::ISODate))});
  }
  return out;
}

// Builds a booking with only id, date string and doctor fields set; the default id is enough for
// the single-booking cases.
Appointment matcherBooking(const QString& date, const QString& doctorId, const QString& doctorName,
                           const QString& id = "a") {
  Appointment::Fields f;
  f.id = id;
  f.date = date;
  f.doctorId = doctorId;
  f.doctorName = doctorName;
  return Appointment(f);
}

// The rows, by 1-based number, whose cell of `day` holds booking 0.
QString rowsHolding(const ScheduleCells& cells, int day) {
  // Joins 1-based row numbers with commas; for example "1,2" when rows 0 and 1 hold a booking on
  // that day.
  QStringList rows;
  for (int r = 0; r < cells.rowCount; ++r) {
    if (!cells.at(r, day).bookings.empty()) rows << QString::number(r + 1);
  }
  return rows.join(',');
}

// Runs the indexed matcher, the per-cell scan and the indexed matcher with a static cache on the
// same input.
ScheduleCells matchBoth(const std::vector<ScheduleDoctor>& rows, const std::vector<ScheduleBlock>& blocks,
                        const std::vector<Appointment>& bookings) {
  const std::vector<QDate> days = week();
  const ScheduleInput input{rows, days, blocks, bookings, kNow};
  const ScheduleCells indexed = ScheduleMatcher::match(input);
  const ScheduleCells scanned = ScheduleMatcher::matchByScan(input);
  if (!(indexed == scanned)) qWarning("indexed matcher and scan differ");
  // A cache that lived through the other cases must change nothing.
  static ScheduleMatchCache cache;
  if (!(ScheduleMatcher::match(input, cache) == scanned)) qWarning("matcher with a used cache and scan differ");
  // The indexed cells are returned only when all three agree; otherwise, after a warning,
  // default-constructed cells are returned.
  return indexed == scanned && ScheduleMatcher::match(input, cache) == scanned ? indexed : ScheduleCells{};
}

}  // namespace

// Rules for name keys, doctor and date matching, blocking and cell layout. Every grid case goes
// through matchBoth, so both matchers are held to each expectation.
class ScheduleMatcherTest : public QObject {
  Q_OBJECT
 private slots:
  void nameKey_data();
  void nameKey();
  void doctorMatch_data();
  void doctorMatch();
  void dateMatch_data();
  void dateMatch();
  void blocked_data();
  void blocked();
  void blockedCellKeepsItsBookings();
  void cellsKeepBookingOrder();
  void noRowsNoCells();
  void indexedEqualsScan_data();
  void indexedEqualsScan();
};

// Expected name keys: a leading Dr, with or without a dot, is dropped, blanks are trimmed, the
// text is lower-cased, and each "dr" inside a word is removed too.
void ScheduleMatcherTest::nameKey_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("key");
  QTest::newRow("prefix with dot") << "Dr. Blue Wing"
                                   << "blue wing";
  QTest::newRow("prefix without dot") << "Dr Oak"
                                      << "oak";
  // Removing "dr" from "hydrant" leaves "hyant".
  QTest::newRow("dr inside a word") << "Dr. Hydrant"
                                    << "hyant";
  QTest::newRow("dr inside a word, no prefix") << "Hydrant"
                                               << "hyant";
  QTest::newRow("dr mid-word") << "Cedrus"
                               << "ceus";
  QTest::newRow("auto") << "Auto"
                        << "auto";
  // A name that is only the prefix gives an empty key.
  QTest::newRow("prefix only") << "Dr."
                               << "";
  QTest::newRow("empty") << ""
                         << "";
  // Blanks before, inside and after the prefix all go; only "oak" remains.
  QTest::newRow("blanks around") << "  Dr.  Oak  "
                                 << "oak";
}

void ScheduleMatcherTest::nameKey() {
  QFETCH(QString, name);
  QFETCH(QString, key);
  QCOMPARE(schedule_rules::nameKey(name), key);
}

// Each row puts one booking on Wednesday and lists, 1-based, the rows whose Wednesday cell should
// hold it.
void ScheduleMatcherTest::doctorMatch_data() {
  QTest::addColumn<QString>("doctorId");
  QTest::addColumn<QString>("doctorName");
  QTest::addColumn<QString>("rows");
  QTest::newRow("id and name claim R2") << "d2"
                                        << "Dr. Oak"
                                        << "2";
  // No id, and a name key found in no row: the booking falls to the first row.
  QTest::newRow("auto falls back to first row") << ""
                                                << "Auto"
                                                << "1";
  QTest::newRow("name key equal") << ""
                                  << "Hydrant"
                                  << "3";
  // "d1x" contains row 1's id "d1", so row 1 holds the booking.
  QTest::newRow("booking id contains row id") << "d1x"
                                              << "Auto"
                                              << "1";
  // The key "oaken" contains row 2's key "oak".
  QTest::newRow("booking key contains row key") << ""
                                                << "Dr. Oaken"
                                                << "2";
  // The key "oa" is only contained in row 2's key. Row 2 holds the booking, and row 1 holds it as
  // well, as with bookings that match no row.
  QTest::newRow("row key contains booking key, not claimed") << ""
                                                             << "Oa"
                                                             << "1,2";
  // The empty key of "Dr." is contained in every row key, so all three rows hold the booking.
  QTest::newRow("empty key in every row key") << ""
                                              << "Dr."
                                              << "1,2,3";
  QTest::newRow("unknown id falls back") << "d9"
                                         << "Auto"
                                         << "1";
  // The id "d" is contained in each row id d1, d2 and d3.
  QTest::newRow("row id contains booking id") << "d"
                                              << "Auto"
                                              << "1,2,3";
  QTest::newRow("unassigned default") << ""
                                      << "Unassigned"
                                      << "1";
  // Row 3 matches by id and row 2 by name key, so one booking sits in two rows.
  QTest::newRow("claimed by R3 id, name of R2") << "d3"
                                                << "Oak"
                                                << "2,3";
}

void ScheduleMatcherTest::doctorMatch() {
  QFETCH(QString, doctorId);
  QFETCH(QString, doctorName);
  // One booking on Wednesday, column 2 of the week.
  const ScheduleCells cells = matchBoth(threeRows(), {}, {matcherBooking("2026-12-16", doctorId, doctorName)});
  QVERIFY(cells.rowCount == 3);
  QTEST(rowsHolding(cells, 2), "rows");
}

// Whether a booking's date string matches a given day.
void ScheduleMatcherTest::dateMatch_data() {
  QTest::addColumn<QString>("date");
  QTest::addColumn<QDate>("day");
  QTest::addColumn<bool>("matches");
  const QDate d14(2026, 12, 14);
  QTest::newRow("plain date") << "2026-12-14" << d14 << true;
  QTest::newRow("plain date, other day") << "2026-12-14" << d14.addDays(1) << false;
  // The year, month and day parts need no zero padding.
  QTest::newRow("unpadded parts") << "2026-1-5" << QDate(2026, 1, 5) << true;
  // With a Z time of 09:30, the written day and the UTC day are both the 14th.
  QTest::newRow("written date before T decides") << "2026-12-14T09:30:00.000Z" << d14 << true;
  QTest::newRow("blank separated time") << "2026-12-14 10:00" << d14 << true;
  QTest::newRow("other order never") << "14/12/2026" << d14 << false;
  // With an offset, both the written day and the UTC day match. 01:00 at +05:00 on the 15th is
  // 20:00 UTC on the 14th, so the 16th is neither.
  QTest::newRow("offset: written date") << "2026-12-15T01:00:00+05:00" << QDate(2026, 12, 15) << true;
  QTest::newRow("offset: UTC date") << "2026-12-15T01:00:00+05:00" << d14 << true;
  QTest::newRow("offset: neither") << "2026-12-15T01:00:00+05:00" << QDate(2026, 12, 16) << false;
  // 23:30 at -02:00 on the 14th is 01:30 UTC on the 15th, which matches.
  QTest::newRow("Z late evening: UTC date only") << "2026-12-14T23:30:00-02:00" << QDate(2026, 12, 15) << true;
  QTest::newRow("local date-time stays local") << "2026-12-14T23:30:00" << d14 << true;
  // February 30 does not roll over to March 2; the impossible date matches nothing.
  QTest::newRow("impossible written date") << "2026-02-30" << QDate(2026, 3, 2) << false;
  QTest::newRow("empty") << "" << d14 << false;
  QTest::newRow("words") << "next Monday" << d14 << false;
}

void ScheduleMatcherTest::dateMatch() {
  QFETCH(QString, date);
  QFETCH(QDate, day);
  QTEST(schedule_rules::dateMatches(date, day), "matches");
}

// Each row asks whether one cell of the three-row grid is blocked, with blocks written as
// doctorId@date.
void ScheduleMatcherTest::blocked_data() {
  QTest::addColumn<QStringList>("blocks");
  QTest::addColumn<int>("row");  // 0-based, of the three rows
  QTest::addColumn<QDate>("day");
  QTest::addColumn<bool>("blocked");
  const QDate tue(2026, 12, 15);
  // Saturdays and Sundays are blocked for every row without any block entry.
  QTest::newRow("saturday, no blocks") << QStringList{} << 0 << QDate(2026, 12, 19) << true;
  QTest::newRow("sunday, no blocks") << QStringList{} << 2 << QDate(2026, 12, 20) << true;
  QTest::newRow("weekday, no blocks") << QStringList{} << 0 << tue << false;
  QTest::newRow("its doctor's day") << QStringList{"d2@2026-12-15"} << 1 << tue << true;
  QTest::newRow("only that doctor") << QStringList{"d2@2026-12-15"} << 0 << tue << false;
  QTest::newRow("only that date") << QStringList{"d2@2026-12-15"} << 1 << tue.addDays(1) << false;
  // A block without a day blocks the day of kNow, Wednesday, while the next row shows Tuesday
  // stays open.
  QTest::newRow("no date blocks today") << QStringList{"d2@"} << 1 << kWednesday << true;
  QTest::newRow("no date, not another day") << QStringList{"d2@"} << 1 << tue << false;
  // Block id "d" does not block row d2: blocks compare ids exactly, unlike booking matching.
  QTest::newRow("id equality is exact") << QStringList{"d@2026-12-15"} << 1 << tue << false;
  QTest::newRow("one of several") << QStringList{"d1@2026-12-17", "d3@2026-12-15", "d1@2026-12-15"} << 0 << tue << true;
  // A block outside the shown week changes no shown cell.
  QTest::newRow("outside the week") << QStringList{"d1@2026-12-22"} << 0 << tue << false;
}

void ScheduleMatcherTest::blocked() {
  QFETCH(QStringList, blocks);
  QFETCH(int, row);
  QFETCH(QDate, day);
  const ScheduleCells cells = matchBoth(threeRows(), matcherBlocks(blocks), {});
  QVERIFY(cells.rowCount == 3);
  // The column is the day's distance from Monday.
  QTEST(cells.at(row, int(kMonday.daysTo(day))).blocked, "blocked");
}

void ScheduleMatcherTest::blockedCellKeepsItsBookings() {
  // The grid hides them; the list still has them.
  const ScheduleCells cells =
      matchBoth(threeRows(), matcherBlocks({"d2@2026-12-16"}),
                {matcherBooking("2026-12-19", "d1", "Blue Wing"), matcherBooking("2026-12-16", "d2", "Oak")});
  // Saturday, column 5, is blocked, yet row 1 still lists booking 0 there. Likewise, row 2's
  // blocked Wednesday cell keeps booking 1.
  QVERIFY(cells.at(0, 5).blocked);
  QCOMPARE(cells.at(0, 5).bookings, std::vector<int>{0});
  QVERIFY(cells.at(1, 2).blocked);
  QCOMPARE(cells.at(1, 2).bookings, std::vector<int>{1});
}

void ScheduleMatcherTest::cellsKeepBookingOrder() {
  const ScheduleCells cells =
      matchBoth(threeRows(), {},
                {matcherBooking("2026-12-16", "d2", "Oak"), matcherBooking("2026-12-17", "d2", "Oak"),
                 matcherBooking("2026-12-16T08:00:00Z", "", "Oak"), matcherBooking("2026-12-16", "d2", "")});
  // Row 2's Wednesday holds booking indexes in list order: 0 by id, 2 by name with a Z time, and 3
  // by id with no name. Booking 1 is on Thursday.
  QCOMPARE(cells.at(1, 2).bookings, (std::vector<int>{0, 2, 3}));
  QCOMPARE(cells.at(1, 3).bookings, std::vector<int>{1});
}

void ScheduleMatcherTest::noRowsNoCells() {
  // With no rows there are no cells at all, so the booking has nowhere to fall back to.
  const ScheduleCells cells = matchBoth({}, {}, {matcherBooking("2026-12-16", "", "Auto")});
  QCOMPARE(cells.rowCount, 0);
  QVERIFY(cells.cells.empty());
}

void ScheduleMatcherTest::indexedEqualsScan_data() {
  QTest::addColumn<quint32>("seed");
  // 200 fixed seeds, each a named row, so a failing input can be rerun from its seed.
  for (quint32 seed = 1; seed <= 200; ++seed) QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void ScheduleMatcherTest::indexedEqualsScan() {
  // Small pools, so that identifiers and names contain one another often.
  static const QStringList ids{"", "d1", "d12", "d2", "1", "x", "d", "a1"};
  static const QStringList names{"Dr. Oak",      "Oak",  "Oaken", "Oa",         "Dr.",        "",     "Hydrant",
                                 "Dr Blue Wing", "Blue", "Auto",  "Unassigned", "dr. cedrus", "Dryad"};
  static const QStringList times{"", "T09:30:00.000Z", "T01:00:00+05:00", "T23:30:00-05:00", " 10:00", "T10:00:00"};
  QFETCH(quint32, seed);
  // Seeded generator, so every draw below repeats for the row's seed.
  QRandomGenerator random(seed);
  const auto pick = [&random](const QStringList& pool) { return pool[int(random.bounded(pool.size()))]; };

  std::vector<json> doctorMaps;
  // Up to five doctor maps. Three in four get an id, a third of those under "_id", and four in
  // five get a name.
  for (int i = 0, n = int(random.bounded(6)); i < n; ++i) {
    json map;
    if (random.bounded(4) != 0) map[random.bounded(3) == 0 ? "_id" : "id"] = pick(ids).toStdString();
    if (random.bounded(5) != 0) map["name"] = pick(names).toStdString();
    doctorMaps.push_back(map);
  }
  // Rows are built through doctorsFromMaps, so the id and name defaults checked in the maps test
  // apply.
  const std::vector<ScheduleDoctor> rows = schedule_maps::doctorsFromMaps(doctorMaps);

  std::vector<ScheduleBlock> blocks;
  for (int i = 0, n = int(random.bounded(4)); i < n; ++i) {
    ScheduleBlock block{pick(ids), std::nullopt};
    // Five in six blocks get a day, from two days before Monday to nine days after it, so some
    // fall outside the shown week.
    if (random.bounded(6) != 0) block.date = kMonday.addDays(random.bounded(-2, 10));
    blocks.push_back(block);
  }

  const auto makeBooking = [&](int i) {
    // Booking days run from three days before Monday to ten days after it.
    const QDate day = kMonday.addDays(random.bounded(-3, 11));
    QString date;
    switch (random.bounded(5)) {
      // One in five dates is unpadded, and one in five is day/month/year, which never matches. The
      // rest are ISO dates with a time suffix drawn from the pool.
      case 0: date = QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()); break;
      case 1: date = day.toString("dd/MM/yyyy"); break;
      default: date = day.toString(Qt::ISODate) + pick(times);
    }
    return matcherBooking(date, pick(ids), pick(names), QString::number(i));
  };
  std::vector<Appointment> bookings;
  // Up to 39 bookings, each id set to its index.
  for (int i = 0, n = int(random.bounded(40)); i < n; ++i) bookings.push_back(makeBooking(i));

  const std::vector<QDate> days = week();
  const ScheduleInput input{rows, days, blocks, bookings, kNow};
  const ScheduleCells indexed = ScheduleMatcher::match(input);
  const ScheduleCells scanned = ScheduleMatcher::matchByScan(input);
  // Kept across the rounds: earlier rounds' rows, dates and names must not leak in.
  static ScheduleMatchCache cache;
  // The cache shared with earlier seeds must give the scan's result.
  QVERIFY(ScheduleMatcher::match(input, cache) == scanned);
  QCOMPARE(indexed.rowCount, scanned.rowCount);
  for (int r = 0; r < scanned.rowCount; ++r) {
    for (int d = 0; d < scanned.dayCount; ++d) {
      QCOMPARE(indexed.at(r, d).blocked, scanned.at(r, d).blocked);
      QCOMPARE(indexed.at(r, d).bookings, scanned.at(r, d).bookings);
    }
  }
  // The list then changes as live events and fetches change it, matched each
  // time with one kept cache: what it kept of the last list must fit the new one.
  ScheduleMatchCache kept;
  std::vector<Appointment> list = bookings;
  std::vector<QDate> shownDays = days;
  std::vector<ScheduleDoctor> shownRows = rows;
  // Steps 1 to 6 add, replace, remove and reorder bookings. Step 7 moves the week on by seven
  // days, step 8 rotates the rows and step 9 shortens them. Steps 0 and 10 change nothing.
  for (int step = 0; step < 11; ++step) {
    const int n = int(list.size());
    switch (step) {
      case 1: list.push_back(makeBooking(100)); break;
      case 2: list.insert(list.end(), {makeBooking(101), makeBooking(102)}); break;
      case 3:
        if (n > 0) list[size_t(random.bounded(n))] = makeBooking(103);
        break;
      case 4:
        if (n > 0) list.pop_back();
        break;
      case 5:
        if (n > 0) list.erase(list.begin());
        break;
      case 6:
        if (n > 1) std::swap(list.front(), list.back());
        break;
      case 7:
        for (QDate& day : shownDays) day = day.addDays(7);
        break;
      case 8:
        if (!shownRows.empty()) std::rotate(shownRows.begin(), shownRows.begin() + 1, shownRows.end());
        break;
      case 9:
        if (!shownRows.empty()) shownRows.erase(shownRows.begin());
        break;
      default: break;  // first: fills the cache; last: nothing changed
    }
    const ScheduleInput next{shownRows, shownDays, blocks, list, kNow};
    // After every step the kept cache must give what a fresh scan gives; the step number is the
    // failure message.
    QVERIFY2(ScheduleMatcher::match(next, kept) == ScheduleMatcher::matchByScan(next),
             qPrintable(QString::number(step)));
  }

  // Every booking dated in the week lands in some row when there are rows.
  if (!rows.empty()) {
    for (int i = 0; i < int(bookings.size()); ++i) {
      bool dated = false, placed = false;
      for (int d = 0; d < 7; ++d) {
        // A booking counts as dated in the week exactly when dateMatches accepts it for one of the
        // seven days.
        if (!schedule_rules::dateMatches(bookings[size_t(i)].date(), days[size_t(d)])) continue;
        dated = true;
        for (int r = 0; r < scanned.rowCount; ++r) {
          const auto& b = scanned.at(r, d).bookings;
          placed = placed || std::find(b.begin(), b.end(), i) != b.end();
        }
      }
      // A booking dated in the week that reached no row fails here.
      QVERIFY(!dated || placed);
    }
  }
}

QTEST_GUILESS_MAIN(ScheduleMatcherTest)
#include "schedule_matcher_test.moc"
