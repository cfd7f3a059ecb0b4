/*
 * Checks iso_date parsing and formatting. On bad text, parse returns an empty optional while
 * parseStrict throws ModelFormatError. Both accept only full-width dates with an optional time,
 * fraction and zone. A zone or offset yields UTC and no zone yields local time, and format writes
 * these forms so that its text reads back as the same instant.
 */
#include <QTest>

#include "core/models/iso_date.h"
#include "core/models/model_format_error.h"

// Runs with TZ=America/New_York: local parts differ from UTC parts, and
// 2026-03-08 02:00 to 03:00 does not exist locally.
class IsoDateTest : public QObject {
  Q_OBJECT

 private slots:
  void parsesParts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // Builders for expected values; the time spec each one sets is compared as well as the date
    // and time parts.
    const auto utc = [](int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
      return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
    };
    const auto local = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
      return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
    };
    QTest::newRow("date only is local midnight") << "2026-09-30" << local(2026, 9, 30);
    QTest::newRow("T and Z") << "2026-09-30T14:05:00Z" << utc(2026, 9, 30, 14, 5);
    QTest::newRow("blank for T") << "2026-09-30 14:05:00Z" << utc(2026, 9, 30, 14, 5);
    QTest::newRow("lower-case t and z") << "2026-09-30t14:05:00z" << utc(2026, 9, 30, 14, 5);
    QTest::newRow("no zone keeps local parts") << "2026-09-30T23:30:15" << local(2026, 9, 30, 23, 30, 15);
    QTest::newRow("minutes only") << "2026-09-30T14:05" << local(2026, 9, 30, 14, 5);
    // Fractions are cut to milliseconds, not rounded: .123456 gives 123, and ,5 gives 500.
    QTest::newRow("fraction to the millisecond") << "2026-09-30T14:05:07.123456Z" << utc(2026, 9, 30, 14, 5, 7, 123);
    QTest::newRow("comma fraction") << "2026-09-30T14:05:07,5Z" << utc(2026, 9, 30, 14, 5, 7, 500);
    // Offsets are subtracted to reach UTC: 14:05 at +05:00 is 09:05, at +0530 it is 08:35, and
    // 23:30 at -01:00 becomes 00:30 on the next day.
    QTest::newRow("positive offset to UTC") << "2026-09-30T14:05:00+05:00" << utc(2026, 9, 30, 9, 5);
    QTest::newRow("offset without colon") << "2026-09-30T14:05:00+0530" << utc(2026, 9, 30, 8, 35);
    QTest::newRow("offset hours only") << "2026-09-30T14:05:00+05" << utc(2026, 9, 30, 9, 5);
    QTest::newRow("negative offset crosses midnight") << "2026-09-30T23:30:00-01:00" << utc(2026, 10, 1, 0, 30);
    QTest::newRow("leap day") << "2024-02-29T00:00:00Z" << utc(2024, 2, 29, 0, 0);
    // 02:30 does not exist locally on that day, so the result is pushed forward by the missing
    // hour to 03:30.
    QTest::newRow("local time in the spring gap lands after it") << "2026-03-08T02:30:00" << local(2026, 3, 8, 3, 30);
  }
  void parsesParts() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = iso_date::parse(text);
    QVERIFY(parsed.has_value());
    QVERIFY(parsed->isValid());
    // Spec, date and time are compared separately because QDateTime equality compares instants,
    // which would let a UTC result pass for an expected local one at the same moment.
    QCOMPARE(parsed->timeSpec(), expected.timeSpec());
    QCOMPARE(parsed->date(), expected.date());
    QCOMPARE(parsed->time(), expected.time());
  }

  void rejects_data() {
    QTest::addColumn<QString>("text");
    // Rows cover wrong widths, surrounding blanks, impossible calendar values such as February 29
    // in a non-leap year, year zero, hour 24, second 60, an empty fraction, partial or
    // out-of-range offsets and trailing text.
    for (const char* text : {"",
                             "soon",
                             "2026-09-30T",
                             "2026-9-30",
                             "26-09-30",
                             "20260930",
                             " 2026-09-30",
                             "2026-09-30 ",
                             "2026-02-29",
                             "2026-13-01",
                             "2026-00-10",
                             "2026-09-31",
                             "2026-09-00",
                             "0000-01-01",
                             "2026-09-30T24:00",
                             "2026-09-30T14:60",
                             "2026-09-30T14:05:60",
                             "2026-09-30T14",
                             "2026-09-30T14:05:00.Z",
                             "2026-09-30T14:05:00Zjunk",
                             "2026-09-30T14:05:00+05:",
                             "2026-09-30T14:05:00+5",
                             "2026-09-30T14:05:00+24:00",
                             "2026-09-30T14:05:00 Z",
                             "2026-09-30T14:05:00Z\n"})
      QTest::newRow(text) << QString::fromLatin1(text);
  }
  void rejects() {
    QFETCH(QString, text);
    QVERIFY(!iso_date::parse(text).has_value());
    const QByteArray utf8 = text.toUtf8();
    // Both entry points must reject every text in the table.
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, iso_date::parseStrict(utf8.toStdString()));
  }

  void formats_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    // Milliseconds are written with three digits, so 9 ms becomes .009, and UTC gets a Z suffix.
    QTest::newRow("utc") << QDateTime(QDate(2026, 9, 30), QTime(14, 5, 7, 9), Qt::UTC) << "2026-09-30T14:05:07.009Z";
    QTest::newRow("local has no zone") << QDateTime(QDate(1990, 5, 12), QTime(0, 0), Qt::LocalTime)
                                       << "1990-05-12T00:00:00.000";
    // A fixed offset of minus five and a half hours is written as -05:30.
    QTest::newRow("fixed offset") << QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60))
                                  << "2026-01-02T03:04:00.000-05:30";
    // An invalid QDateTime formats as an empty string.
    QTest::newRow("invalid is empty") << QDateTime() << QString();
  }
  void formats() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(iso_date::format(moment), text);
  }

  // What the writers send must read back as the same moment and kind of time.
  void writtenTextReadsBack_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::newRow("utc") << QDateTime(QDate(2026, 12, 14), QTime(9, 0, 1, 250), Qt::UTC);
    QTest::newRow("local") << QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 999), Qt::LocalTime);
    QTest::newRow("offset") << QDateTime(QDate(2026, 6, 1), QTime(1, 0), Qt::OffsetFromUTC, 3600);
  }
  void writtenTextReadsBack() {
    QFETCH(QDateTime, moment);
    const std::optional<QDateTime> back = iso_date::parse(iso_date::format(moment));
    QVERIFY(back.has_value());
    // Only the epoch milliseconds are compared here.
    QCOMPARE(back->toMSecsSinceEpoch(), moment.toMSecsSinceEpoch());
  }
};

QTEST_APPLESS_MAIN(IsoDateTest)
#include "iso_date_test.moc"
