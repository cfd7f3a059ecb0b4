// The grid's rows and blocks as read from the holder's raw doctor and
// availability maps: which keys are read, which kinds count, and which entries
// block nothing.
#include <QtTest>

#include "core/schedule/schedule_maps.h"

using json = nlohmann::ordered_json;

// Data-driven cases for turning raw JSON maps into schedule rows and blocks; each slot parses its
// JSON text inside the test.
class ScheduleMapsTest : public QObject {
  Q_OBJECT
 private slots:
  void doctorRow_data();
  void doctorRow();
  void blockFromMap_data();
  void blockFromMap();
  void blocksKeepOrderAndDropTheUnreadable();
};

// Expected id, display name, specialty and initial for each doctor map.
void ScheduleMapsTest::doctorRow_data() {
  QTest::addColumn<QString>("map");
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("specialty");
  QTest::addColumn<QString>("initial");
  QTest::newRow("_id only") << R"({"_id":"a1","name":"Blue"})"
                            << "a1"
                            << "Dr. Blue"
                            << "Dental Specialist"
                            << "B";
  // "id" is preferred over "_id", and a number id becomes its decimal text. A name already
  // starting with "Dr." is not prefixed again.
  QTest::newRow("id wins, number as text") << R"({"id":7,"_id":"x","name":"Dr. Hydrant"})"
                                           << "7"
                                           << "Dr. Hydrant"
                                           << "Dental Specialist"
                                           << "H";
  // A missing name gives "Dr. Doctor", and a missing specialty gives "Dental Specialist".
  QTest::newRow("no name") << R"({"id":"d"})"
                           << "d"
                           << "Dr. Doctor"
                           << "Dental Specialist"
                           << "D";
  // With neither id key the id is empty text, not a failure.
  QTest::newRow("no ids") << R"({"name":"Oak"})"
                          << ""
                          << "Dr. Oak"
                          << "Dental Specialist"
                          << "O";
  // A name starting with lower-case "dr." is also left unprefixed. Its expected initial is D,
  // while "Dryad" below gives Y.
  QTest::newRow("lower-case dr kept") << R"({"name":"dr. oak"})"
                                      << ""
                                      << "dr. oak"
                                      << "Dental Specialist"
                                      << "D";
  // Even without a dot, a leading "Dr" keeps the name from being prefixed. The initial skips it,
  // giving Y.
  QTest::newRow("dryad kept") << R"({"name":"Dryad"})"
                              << ""
                              << "Dryad"
                              << "Dental Specialist"
                              << "Y";
  // When both are present, "degree" fills the specialty column in place of "specialty".
  QTest::newRow("degree before specialty") << R"({"name":"A","degree":"BDS","specialty":"Ortho"})"
                                           << ""
                                           << "Dr. A"
                                           << "BDS"
                                           << "A";
  QTest::newRow("specialty") << R"({"name":"A","specialty":"Ortho"})"
                             << ""
                             << "Dr. A"
                             << "Ortho"
                             << "A";
  // JSON null in id, name or degree is treated as missing, so "_id" supplies the id and the
  // defaults apply.
  QTest::newRow("null counts as absent") << R"({"id":null,"_id":"z","name":null,"degree":null})"
                                         << "z"
                                         << "Dr. Doctor"
                                         << "Dental Specialist"
                                         << "D";
  // A name that is only the prefix stays as written; with nothing after the prefix the initial is
  // D.
  QTest::newRow("prefix only") << R"({"name":"Dr."})"
                               << ""
                               << "Dr."
                               << "Dental Specialist"
                               << "D";
}

// Parses the map text with nlohmann and compares each read field against its column by name
// through QTEST.
void ScheduleMapsTest::doctorRow() {
  QFETCH(QString, map);
  const ScheduleDoctor row = schedule_maps::doctorFromMap(json::parse(map.toStdString()));
  QTEST(row.id, "id");
  QTEST(row.name, "name");
  QTEST(row.specialty, "specialty");
  // The initial is taken from the finished display name, so it also covers the names prefixed
  // above.
  QTEST(schedule_rules::initialOf(row.name), "initial");
}

// A block needs a string doctorId and a date that is a string, null or missing. The date column
// holds the day read, or an invalid QDate when the block has no day.
void ScheduleMapsTest::blockFromMap_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<bool>("blocks");
  QTest::addColumn<QString>("doctorId");
  QTest::addColumn<QDate>("date");  // invalid: none, the day the grid is built on
  const QDate tue(2026, 12, 15);
  QTest::newRow("plain date") << R"({"doctorId":"d2","date":"2026-12-15"})" << true << "d2" << tue;
  QTest::newRow("slot and reason not read")
      << R"({"doctorId":"d2","date":"2026-12-15T10:30:00.000","timeSlot":"10:30 AM","reason":"Leave"})" << true << "d2"
      << tue;
  // Without a zone the written date is kept, so 23:30 on the 15th stays the 15th.
  QTest::newRow("local date-time stays local")
      << R"({"doctorId":"d1","date":"2026-12-15T23:30:00"})" << true << "d1" << tue;
  // With an offset the UTC day is used: 23:30 at -05:00 on the 14th is 04:30 UTC on the 15th.
  QTest::newRow("zone behind UTC: next day")
      << R"({"doctorId":"d1","date":"2026-12-14T23:30:00-05:00"})" << true << "d1" << tue;
  // 01:00 at +05:00 on the 16th is 20:00 UTC on the 15th.
  QTest::newRow("zone ahead of UTC: day before")
      << R"({"doctorId":"d1","date":"2026-12-16T01:00:00+05:00"})" << true << "d1" << tue;
  // A date string that does not read as year-month-day still blocks, but has no day of its own.
  QTest::newRow("unreadable date: today") << R"({"doctorId":"d2","date":"soon"})" << true << "d2" << QDate();
  QTest::newRow("other order: today") << R"({"doctorId":"d2","date":"15/12/2026"})" << true << "d2" << QDate();
  QTest::newRow("empty date: today") << R"({"doctorId":"d2","date":""})" << true << "d2" << QDate();
  QTest::newRow("missing date: today") << R"({"doctorId":"d2"})" << true << "d2" << QDate();
  QTest::newRow("null date: today") << R"({"doctorId":"d2","date":null})" << true << "d2" << QDate();
  // The doctor id is neither trimmed nor case-folded, and an empty one is kept.
  QTest::newRow("id kept exactly") << R"({"doctorId":" D2 ","date":"2026-12-15"})" << true << " D2 " << tue;
  QTest::newRow("empty id") << R"({"doctorId":"","date":"2026-12-15"})" << true << "" << tue;
  // A doctorId that is not a string, or is missing, yields no block at all.
  QTest::newRow("number id blocks nothing") << R"({"doctorId":2,"date":"2026-12-15"})" << false << "" << QDate();
  QTest::newRow("null id blocks nothing") << R"({"doctorId":null,"date":"2026-12-15"})" << false << "" << QDate();
  QTest::newRow("missing id blocks nothing") << R"({"date":"2026-12-15"})" << false << "" << QDate();
  // A date of the wrong JSON type drops the entry, unlike an unreadable date string.
  QTest::newRow("number date blocks nothing") << R"({"doctorId":"d1","date":20261215})" << false << "" << QDate();
  QTest::newRow("map date blocks nothing") << R"({"doctorId":"d1","date":{"day":15}})" << false << "" << QDate();
  // Only JSON objects are read as entries.
  QTest::newRow("not an object") << R"(["d1","2026-12-15"])" << false << "" << QDate();
}

void ScheduleMapsTest::blockFromMap() {
  QFETCH(QString, entry);
  QFETCH(bool, blocks);
  QFETCH(QString, doctorId);
  QFETCH(QDate, date);
  const std::optional<ScheduleBlock> block = schedule_maps::blockFromMap(json::parse(entry.toStdString()));
  QCOMPARE(block.has_value(), blocks);
  // Nothing more to compare when no block was expected and none came back.
  if (!block) return;
  QCOMPARE(block->doctorId, doctorId);
  // The block's optional day must be empty exactly when the row's date is invalid.
  QCOMPARE(block->date.has_value(), date.isValid());
  if (date.isValid()) QCOMPARE(*block->date, date);
}

// Of five entries, the second (number id) and the fourth (array date) are dropped. The dateless d1
// entry is kept, and the survivors keep their input order.
void ScheduleMapsTest::blocksKeepOrderAndDropTheUnreadable() {
  const std::vector<json> entries = json::parse(R"([{"doctorId":"d3","date":"2026-12-17"},
                                                     {"doctorId":3,"date":"2026-12-17"},
                                                     {"doctorId":"d1"},
                                                     {"doctorId":"d1","date":[2026,12,15]},
                                                     {"doctorId":"d3","date":"2026-12-14"}])")
                                        .get<std::vector<json>>();
  // Each expected block is a doctor id and an optional day.
  const std::vector<ScheduleBlock> expected{
      {"d3", QDate(2026, 12, 17)}, {"d1", std::nullopt}, {"d3", QDate(2026, 12, 14)}};
  QCOMPARE(schedule_maps::blocksFromMaps(entries), expected);
}

QTEST_GUILESS_MAIN(ScheduleMapsTest)
#include "schedule_maps_test.moc"
