/*
 * Checks ApiConstants' server root and formatImageUrl. The server must be https with no trailing
 * slash, and the REST root lies at "/api" under it. The formatImageUrl table fixes which paths
 * pass through unchanged and how the others are joined to the server.
 */
#include <optional>

#include <QTest>

#include "core/constants/api_constants.h"

class ApiConstantsTest : public QObject {
  Q_OBJECT

 private slots:
  void roots() {
    const QString server = ApiConstants::serverUrl();
    QVERIFY(server.startsWith(u"https://"));
    QVERIFY(!server.endsWith(u'/'));
    QCOMPARE(ApiConstants::baseUrl(), server + u"/api"_qs);
  }

  void formatImageUrl_data() {
    QTest::addColumn<std::optional<QString>>("path");
    QTest::addColumn<std::optional<QString>>("expected");
    const QString server = ApiConstants::serverUrl();
    const std::optional<QString> none;
    // Both columns are std::optional, so "absent" and "empty" can be told apart in the expected
    // values.
    auto row = [](const char* name, std::optional<QString> path, std::optional<QString> expected) {
      QTest::newRow(name) << path << expected;
    };
    row("absent", none, none);
    // An empty or all-blank path yields no URL, the same as an absent one.
    row("empty", u""_qs, none);
    row("blanks", u"  \t\n "_qs, none);
    row("https unchanged", u"https://cdn.example/a b.png"_qs, u"https://cdn.example/a b.png"_qs);
    row("http unchanged", u"http://cdn.example/a.png"_qs, u"http://cdn.example/a.png"_qs);
    row("relative", u"uploads/a.png"_qs, server + u"/uploads/a.png"_qs);
    row("one leading slash", u"/uploads/a.png"_qs, server + u"/uploads/a.png"_qs);
    // Only one leading slash is dropped: "//uploads/a.png" becomes server + "//uploads/a.png".
    row("two leading slashes keep one", u"//uploads/a.png"_qs, server + u"//uploads/a.png"_qs);
    row("capital scheme is relative", u"HTTPS://cdn.example/a.png"_qs, server + u"/HTTPS://cdn.example/a.png"_qs);
    row("capital http is relative", u"Http://cdn.example/a.png"_qs, server + u"/Http://cdn.example/a.png"_qs);
    // Blanks are not trimmed from a non-blank path; they pass into the joined URL.
    row("blanks kept around a path", u" uploads/a.png "_qs, server + u"/ uploads/a.png "_qs);
    row("blank before scheme is relative", u" https://cdn.example/a.png"_qs,
        server + u"/ https://cdn.example/a.png"_qs);
    row("lone slash", u"/"_qs, server + u"/"_qs);
  }

  void formatImageUrl() {
    QFETCH(std::optional<QString>, path);
    QFETCH(std::optional<QString>, expected);
    const std::optional<QString> actual = ApiConstants::formatImageUrl(path);
    // Presence is compared first, so *actual is dereferenced only when both sides hold a value.
    QCOMPARE(actual.has_value(), expected.has_value());
    if (expected) QCOMPARE(*actual, *expected);
  }
};

QTEST_GUILESS_MAIN(ApiConstantsTest)
#include "api_constants_test.moc"
