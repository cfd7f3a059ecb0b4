#include <QTest>

#include "core/models/appointment_model.h"
#include "core/models/json_document.h"
#include "core/models/patient_model.h"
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

  // A record's texts share one block of memory: each reads exactly as
  // QString::fromUtf8 reads it, whether distinct, repeated or optional.
  void textsReadAsUtf8_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("ASCII") << QByteArray("Sana Khan");
    QTest::newRow("accents") << QByteArray("Jos\303\251 Mar\303\255a");
    QTest::newRow("Urdu") << QByteArray("\xd8\xb9\xd9\x84\xdb\x8c \xd8\xa7\xd8\xad\xd9\x85\xd8\xaf");
    QTest::newRow("past the BMP") << QByteArray("\xf0\x9f\x98\x80 ok");
    QTest::newRow("leading byte order mark") << QByteArray("\xef\xbb\xbfx");
    QTest::newRow("byte order mark inside") << QByteArray("x\xef\xbb\xbfy");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("longer than a shared text") << QByteArray(40, 'z');
  }
  void textsReadAsUtf8() {
    QFETCH(QByteArray, utf8);
    const QString expected = QString::fromUtf8(utf8);
    const std::string text = "\"" + utf8.toStdString() + "\"";
    const std::string booking = R"({"_id":)" + text + R"(,"name":"n","status":)" + text + R"(,"notes":)" + text + "}";
    // The second and third bookings meet the repeated status again.
    const auto bookings = decodeList<Appointment>("[" + booking + "," + booking + "," + booking + "]");
    for (const Appointment& a : bookings) {
      QCOMPARE(a.id(), expected);
      QCOMPARE(a.status(), expected);
      QCOMPARE(a.summary(), expected);
      QCOMPARE(a.patientName(), QString("n"));
      QCOMPARE(a.id().isNull(), expected.isNull());
    }
    const Patient patient = decodeObject<Patient>(R"({"name":)" + text + R"(,"gender":)" + text + "}");
    QCOMPARE(patient.name(), expected);
    QCOMPARE(patient.gender(), std::optional<QString>(expected));
  }

  // Changing a copy of one text shows neither in the record nor in the
  // record's other texts, also once the record is gone.
  void textsChangeAlone() {
    QString id;
    QString name;
    {
      const auto bookings = decodeList<Appointment>(R"([{"_id":"a1","name":"Ana","email":"e@x","notes":"n"}])");
      name = bookings[0].patientName();
      name.append(" Khan");
      QCOMPARE(bookings[0].patientName(), QString("Ana"));
      QCOMPARE(bookings[0].email(), QString("e@x"));
      id = bookings[0].id();
    }
    id.append("b");
    id.prepend("0");
    QCOMPARE(id, QString("0a1b"));
    id.append(QString(64, 'c'));
    QCOMPARE(id, "0a1b" + QString(64, 'c'));
    QCOMPARE(name, QString("Ana Khan"));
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
