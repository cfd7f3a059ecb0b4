/*
 * Checks how a User is decoded from JSON text with decodeObject and written back with toJson. Each
 * data function feeds rows of text and expected fields to the test of the same name: reads covers
 * the fallback from "id" to "_id" and the default role, and failures covers input that must throw
 * ModelFormatError. The last test round-trips a full user through its own JSON.
 */
#include <QTest>

#include "core/models/model_format_error.h"
#include "core/models/record_decoding.h"
#include "core/models/user_model.h"
#include "record_test_support.h"

class UserModelTest : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("role");
    QTest::newRow("no role is doctor") << R"({"id":"u1"})"
                                       << "u1"
                                       << "doctor";
    QTest::newRow("null role is doctor") << R"({"id":"u1","role":null})"
                                         << "u1"
                                         << "doctor";
    // When both keys are present, "id" is taken and "_id" is ignored.
    QTest::newRow("id wins over _id") << R"({"_id":"a","id":"b","role":"admin"})"
                                      << "b"
                                      << "admin";
    QTest::newRow("_id alone") << R"({"_id":"a"})"
                               << "a"
                               << "doctor";
  }
  void reads() {
    QFETCH(QString, json);
    const User u = decodeObject<User>(json.toStdString());
    QTEST(u.id(), "id");
    QTEST(u.role(), "role");
  }

  void failures_data() {
    QTest::addColumn<QString>("json");
    // A number for the id, a boolean for the role and a JSON null instead of an object each throw
    // rather than being coerced.
    QTest::newRow("id a number") << R"({"id":1})";
    QTest::newRow("role a flag") << R"({"role":true})";
    QTest::newRow("not an object") << "null";
  }
  void failures() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(ModelFormatError, decodeObject<User>(json.toStdString()));
  }

  // What the session storage keeps must read back as the same user.
  void storedTextReadsBack() {
    const User u({.id = "u1", .name = "Ana Ruiz", .email = "ana@clinic.example", .role = "admin"});
    const nlohmann::ordered_json j = u.toJson();
    QCOMPARE(jsonKeys(j), QStringList({"id", "name", "email", "role"}));
    const User back = decodeObject<User>(j.dump());
    QCOMPARE(back.id(), u.id());
    QCOMPARE(back.name(), u.name());
    QCOMPARE(back.email(), u.email());
    QCOMPARE(back.role(), u.role());
  }
};

QTEST_APPLESS_MAIN(UserModelTest)
#include "user_model_test.moc"
