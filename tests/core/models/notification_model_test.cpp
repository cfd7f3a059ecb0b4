/*
 * Decodes NotificationModel records through decodeObject and checks the fields read, the defaults
 * for missing or null members, and the inputs rejected with ModelFormatError.
 */
#include <QTest>

#include "core/models/model_format_error.h"
#include "core/models/notification_model.h"
#include "core/models/record_decoding.h"
#include "fixed_clock.h"
#include "record_test_support.h"

class NotificationModelTest : public QObject {
  Q_OBJECT

 private slots:
  void reads() {
    const NotificationModel n = decodeObject<NotificationModel>(
        R"({"_id":"n1","title":"New booking","message":"Oak at 10:00","type":"booking",)"
        R"("isRead":true,"createdAt":"2026-09-30T14:05:00Z"})");
    QCOMPARE(n.id(), QString("n1"));
    QCOMPARE(n.title(), QString("New booking"));
    QCOMPARE(n.message(), QString("Oak at 10:00"));
    QCOMPARE(n.type(), QString("booking"));
    QCOMPARE(n.isRead(), true);
    // The trailing Z makes createdAt a UTC time, so it is compared with a UTC QDateTime.
    QCOMPARE(n.createdAt(), QDateTime(QDate(2026, 9, 30), QTime(14, 5), Qt::UTC));
  }

  void defaults() {
    // With no createdAt sent, the decoded time must equal the time FixedClock holds, which makes
    // the exact value comparable.
    const FixedClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    // "id" is taken over "_id" when both are present, and a null type falls back to "system".
    const NotificationModel n = decodeObject<NotificationModel>(R"({"id":"a","_id":"b","type":null})");
    QCOMPARE(n.id(), QString("a"));
    QCOMPARE(n.type(), QString("system"));
    QCOMPARE(n.isRead(), false);
    QCOMPARE(n.createdAt(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    // A member of the wrong kind fails instead of being converted: 0 is not read as false, and 1
    // is not turned into a title.
    QTest::newRow("isRead a number") << R"({"isRead":0})";
    QTest::newRow("createdAt not a date") << R"({"createdAt":"yesterday"})";
    QTest::newRow("title a number") << R"({"title":1})";
    QTest::newRow("not an object") << R"("n1")";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<NotificationModel>(json.toStdString()));
  }
};

QTEST_APPLESS_MAIN(NotificationModelTest)
#include "notification_model_test.moc"
