#include <QTest>

#include "core/models/appointment_model.h"
#include "core/models/json_document.h"
#include "core/models/record_decoding.h"
#include "core/models/report_model.h"
#include "core/models/user_model.h"

class RecordDecodingTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesAListInOrder() {
    const auto users = decodeList<User>(R"([{"id":"1","name":"Ana"},{"_id":"2"}])");
    QCOMPARE(users.size(), std::size_t(2));
    QCOMPARE(users[0].name(), QString("Ana"));
    QCOMPARE(users[1].id(), QString("2"));
    QVERIFY(decodeList<User>("[]").empty());
  }

  void decodesAnObject() {
    const User user = decodeObject<User>(R"({"id":"7","email":"a@b.example"})");
    QCOMPARE(user.email(), QString("a@b.example"));
  }

  // Each is a whole answer the holders treat as failed.
  void failures_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("not JSON") << "<html>";
    QTest::newRow("an object for a list") << R"({"id":"1"})";
    QTest::newRow("a list of texts") << R"(["1"])";
    QTest::newRow("one bad record fails the list") << R"([{"id":"1"},{"id":2}])";
  }
  void failures() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeList<User>(text.toStdString()));
  }

  void objectFailures() {
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<User>("[]"));
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<User>(""));
  }

  // The shared parser is reused: an earlier large answer must not leak into a later one.
  void reusesTheParserSafely() {
    QString big = "[";
    for (int i = 0; i < 500; ++i) big += QString(R"({"id":"%1"},)").arg(i);
    big += R"({"id":"last"}])";
    QCOMPARE(decodeList<User>(big.toStdString()).size(), std::size_t(501));
    const auto small = decodeList<User>(R"([{"id":"x"}])");
    QCOMPARE(small.size(), std::size_t(1));
    QCOMPARE(small[0].id(), QString("x"));
  }

  // Short repeated texts are shared between records; distinct ones, even of
  // the same length and ends, must never be handed out for one another.
  void sharedTextsNeverMixUp() {
    std::string text = "[";
    for (int i = 0; i < 3000; ++i)
      text += (i ? "," : "") + QString(R"({"status":"s%1x","type":"t","doctorId":%2})")
                                   .arg(i % 1500, 4, 10, QChar('0'))
                                   .arg(i)
                                   .toStdString();
    text += "]";
    const auto bookings = decodeList<Appointment>(text);
    for (int i = 0; i < 3000; ++i) {
      QCOMPARE(bookings[i].status(), QString("s%1x").arg(i % 1500, 4, 10, QChar('0')));
      QCOMPARE(bookings[i].doctorId(), QString::number(i));
    }
  }

  // The report answer: members read by name, a missing or null one is an empty list.
  void readsMembers() {
    JsonDocument doc(R"({"stats":[{"title":"Revenue"}],"trends":null})");
    QCOMPARE(listFromJson<ReportSummary>(jsonMember(doc.root(), "stats")).size(), std::size_t(1));
    QVERIFY(listFromJson<RevenueData>(jsonMember(doc.root(), "trends")).empty());
    QVERIFY(listFromJson<RevenueData>(jsonMember(doc.root(), "distribution")).empty());
    JsonDocument notAnObject("[1]");
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, jsonMember(notAnObject.root(), "stats"));
    JsonDocument notAList(R"({"stats":{"title":"x"}})");
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, listFromJson<ReportSummary>(jsonMember(notAList.root(), "stats")));
  }
};

QTEST_APPLESS_MAIN(RecordDecodingTest)
#include "record_decoding_test.moc"
