// The grid's seven days and its range text. Registered once per time zone
// (TZ set by the test's environment), so the days are checked across the
// autumn clock change of the zone.
#include <QTimeZone>
#include <QtTest>

#include "core/schedule/schedule_rules.h"

class ScheduleWeekTest : public QObject {
  Q_OBJECT
 private slots:
  void rangeText_data();
  void rangeText();
  void dayHeaders();
  void calendarDaysAcrossClockChange_data();
  void calendarDaysAcrossClockChange();
};

void ScheduleWeekTest::rangeText_data() {
  QTest::addColumn<QDate>("first");
  QTest::addColumn<bool>("mobile");
  QTest::addColumn<QString>("text");
  const QDate dec14(2026, 12, 14), dec28(2026, 12, 28), jan29(2027, 1, 29);
  QTest::newRow("desktop") << dec14 << false << QString::fromUtf8("Dec 14 – Dec 20, 2026");
  QTest::newRow("mobile, one month") << dec14 << true << QString::fromUtf8("Dec 14 – 20");
  QTest::newRow("mobile, year end") << dec28 << true << QString::fromUtf8("Dec 28 – Jan 3");
  QTest::newRow("desktop, year end") << dec28 << false << QString::fromUtf8("Dec 28 – Jan 3, 2027");
  QTest::newRow("mobile, month end") << jan29 << true << QString::fromUtf8("Jan 29 – Feb 4");
  QTest::newRow("desktop, month end") << jan29 << false << QString::fromUtf8("Jan 29 – Feb 4, 2027");
  QTest::newRow("mobile, last day is month end") << QDate(2026, 11, 24) << true << QString::fromUtf8("Nov 24 – 30");
}

void ScheduleWeekTest::rangeText() {
  QFETCH(QDate, first);
  QFETCH(bool, mobile);
  QTEST(schedule_rules::rangeText(first, first.addDays(6), mobile), "text");
}

void ScheduleWeekTest::dayHeaders() {
  QCOMPARE(schedule_rules::weekdayText(QDate(2026, 12, 14)), QStringLiteral("MON"));
  QCOMPARE(schedule_rules::monthText(QDate(2026, 12, 14)), QStringLiteral("Dec"));
}

void ScheduleWeekTest::calendarDaysAcrossClockChange_data() {
  QTest::addColumn<QDateTime>("now");
  QTest::addColumn<int>("weekOffset");
  // The zone's autumn change lies inside each of these weeks; late evening
  // and just after midnight are where hours-based stepping slips a day.
  for (const QDate& date : {QDate(2026, 10, 22), QDate(2026, 10, 29), QDate(2026, 11, 4)}) {
    for (const QTime& time : {QTime(0, 0), QTime(0, 30), QTime(23, 30)}) {
      for (int offset : {0, 1, -1}) {
        const QString name = date.toString(Qt::ISODate) + " " + time.toString("HH:mm") + " " + QString::number(offset);
        QTest::newRow(qPrintable(name)) << QDateTime(date, time) << offset;
      }
    }
  }
}

void ScheduleWeekTest::calendarDaysAcrossClockChange() {
  QFETCH(QDateTime, now);
  QFETCH(int, weekOffset);
  const std::vector<QDate> days = schedule_rules::weekDays(now, weekOffset);
  QCOMPARE(int(days.size()), 7);
  QCOMPARE(days[0], now.date().addDays(7 * weekOffset));
  for (int i = 1; i < 7; ++i) QCOMPARE(days[size_t(i)], days[size_t(i) - 1].addDays(1));
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The zone must be the one the environment asked for, else the case above
  // proves nothing.
  const QByteArray zone = qgetenv("TZ");
  if (!zone.isEmpty()) {
    const QTimeZone local = QTimeZone::systemTimeZone();
    if (local.id() != zone && !local.isValid()) {
      qCritical("time zone %s is not in effect", zone.constData());
      return 1;
    }
    const int summer = QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc();
    const int winter = QDateTime(QDate(2026, 12, 1), QTime(12, 0)).offsetFromUtc();
    if (summer == winter) {
      qCritical("time zone %s has no clock change here", zone.constData());
      return 1;
    }
  }
  ScheduleWeekTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "schedule_week_test.moc"
