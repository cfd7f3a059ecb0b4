// The dashboard's values without a window: the number inside a statistic's
// text and its display form, the statistic lookup and the card fallbacks, and
// the recent bookings' rows, avatar colours and badges.
#include <QtTest>
#include <nlohmann/json.hpp>

#include "core/dashboard/dashboard_stats.h"
#include "core/dashboard/parsed_value.h"
#include "core/dashboard/recent_appointments.h"
#include "core/providers/dashboard_provider.h"
#include "table_types.h"

using json = nlohmann::ordered_json;

namespace {

// Builds a minimal booking with a fixed id derived from the name. Only name, status and phone
// vary, which is all that the recent-row, avatar and badge helpers read here.
Appointment booking(const QString& name, const QString& status = "scheduled", const QString& phone = "0300") {
  Appointment::Fields f;
  f.id = "ap-" + name;
  f.patientName = name;
  f.status = status;
  f.phoneNumber = phone;
  return Appointment(f);
}

}  // namespace

class DashboardValuesTest : public QObject {
  Q_OBJECT

 private slots:
  // ParsedValue splits a statistic's text into prefix, number and suffix, and records the digits,
  // whether commas were present and whether the digits have a fraction. format later rebuilds the
  // text from these parts.
  void parseValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<bool>("hasCommas");
    QTest::addColumn<bool>("isInteger");
    QTest::newRow("currency with comma") << "$2,450"
                                         << "$" << 2450.0 << ""
                                         << "2450" << true << true;
    QTest::newRow("plain") << "12"
                           << "" << 12.0 << ""
                           << "12" << false << true;
    QTest::newRow("decimal k") << "1.5k"
                               << "" << 1.5 << "k"
                               << "1.5" << false << false;
    QTest::newRow("whole k") << "15k"
                             << "" << 15.0 << "k"
                             << "15" << false << true;
    QTest::newRow("comma k") << "1,500k"
                             << "" << 1500.0 << "k"
                             << "1500" << true << true;
    QTest::newRow("prefix with space") << "PKR 2450"
                                       << "PKR " << 2450.0 << ""
                                       << "2450" << false << true;
    QTest::newRow("percent") << "9.25%"
                             << "" << 9.25 << "%"
                             << "9.25" << false << false;
    QTest::newRow("commas anywhere") << "1,2,3"
                                     << "" << 123.0 << ""
                                     << "123" << true << true;
    // A leading minus is not read as a sign; it stays in the prefix and the number is positive 5.
    QTest::newRow("minus is prefix") << "-5"
                                     << "-" << 5.0 << ""
                                     << "5" << false << true;
    // The trailing dot keeps 7 a non-integer, and numberText keeps the dot, so formats of this
    // text carry a fraction.
    QTest::newRow("trailing dot") << "7."
                                  << "" << 7.0 << ""
                                  << "7." << false << false;
    // With no digit the whole text becomes the prefix, the number is 0 and isInteger stays true.
    // The "a,b" row shows that hasCommas is only set once digits are found.
    QTest::newRow("no digit") << "N/A"
                              << "N/A" << 0.0 << ""
                              << "" << false << true;
    QTest::newRow("no digit keeps commas") << "a,b"
                                           << "a,b" << 0.0 << ""
                                           << "" << false << true;
    // 401 nines overflow a double. The number is expected to be 0 while numberText still keeps
    // every digit.
    QTest::newRow("digits too many for a real") << "9" + QString(400, '9') << "" << 0.0 << ""
                                                << "9" + QString(400, '9') << false << true;
  }
  void parseValue() {
    QFETCH(QString, text);
    const ParsedValue p = ParsedValue::parse(text);
    QTEST(p.prefix, "prefix");
    QTEST(p.number, "number");
    QTEST(p.suffix, "suffix");
    QTEST(p.numberText, "numberText");
    QTEST(p.hasCommas, "hasCommas");
    QTEST(p.isInteger, "isInteger");
  }

  // The end value and a value on the way, as the count shows them.
  void format_data() {
    // The shown text follows from the parsed original. Decimals come from numberText, so "1.5k"
    // shows 0.66 as "0.7k" and "9.25%" shows 3 as "3.00%". Integers round half up, so 7.5 becomes
    // "8". Commas return once the rounded value reaches four digits, so 998.6 gives "$999" and
    // 1000.4 gives "$1,000".
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("$2,450 at the end") << "$2,450" << 2450.0 << "$2,450";
    QTest::newRow("$2,450 below 1000") << "$2,450" << 998.6 << "$999";
    QTest::newRow("$2,450 past 999") << "$2,450" << 1000.4 << "$1,000";
    QTest::newRow("12 at 7.5 rounds half up") << "12" << 7.5 << "8";
    QTest::newRow("1.5k at 0.66") << "1.5k" << 0.66 << "0.7k";
    QTest::newRow("15k at 3.8") << "15k" << 3.8 << "4k";
    // hasCommas is true here, yet with the "k" suffix the grouping is not put back, unlike
    // "$2,450".
    QTest::newRow("1,500k has no separators") << "1,500k" << 1500.0 << "1500k";
    QTest::newRow("PKR 2450 gets none") << "PKR 2450" << 2450.0 << "PKR 2450";
    QTest::newRow("9.25% keeps two decimals") << "9.25%" << 3.0 << "3.00%";
    QTest::newRow("0 stays 0") << "0" << 0.0 << "0";
    // Because the minus sits in the prefix, counting up from zero shows "-0" before the end value
    // "-5".
    QTest::newRow("-5 from -0") << "-5" << 0.0 << "-0";
    QTest::newRow("-5 at the end") << "-5" << 5.0 << "-5";
    QTest::newRow("millions") << "1,234,567" << 1234567.0 << "1,234,567";
    // "1e" parses as 1 with suffix "e". 1e20 must be written out in full digits, with no exponent
    // form, and without grouping, since the source had no commas.
    QTest::newRow("huge whole number stays in digits") << "1e" << 1e20 << "100000000000000000000e";
  }
  void format() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QTEST(ParsedValue::parse(text).format(value), "shown");
  }

  // Groups of three are counted from the right, so 100000 gives "100,000" and three digits stay
  // ungrouped.
  void addCommas_data() {
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("four") << "2450"
                          << "2,450";
    QTest::newRow("seven") << "1234567"
                           << "1,234,567";
    QTest::newRow("three") << "999"
                           << "999";
    QTest::newRow("six") << "100000"
                         << "100,000";
  }
  void addCommas() {
    QFETCH(QString, digits);
    QTEST(ParsedValue::addCommas(digits), "grouped");
  }

  // getStat returns the first entry whose "title" equals the asked text exactly, with case and
  // length both counted. The found column holds null when nothing should match.
  void getStat_data() {
    QTest::addColumn<json>("stats");
    QTest::addColumn<QString>("title");
    QTest::addColumn<json>("found");  // null: none
    const json patients = {{"title", "Patients"}, {"value", 18}};
    QTest::newRow("empty list") << json::array() << "Patients" << json();
    QTest::newRow("match") << json::array({{{"title", "Revenue"}}, patients}) << "Patients" << patients;
    QTest::newRow("first of two") << json::array({patients, {{"title", "Patients"}, {"value", 3}}}) << "Patients"
                                  << patients;
    QTest::newRow("case matters") << json::array({patients}) << "patients" << json();
    QTest::newRow("whole text") << json::array({patients}) << "Patient" << json();
    // A non-object before the match makes the lookup return none, even though a matching object
    // follows. A non-object after the match is never reached.
    QTest::newRow("no object before the match") << json::array({"junk", patients}) << "Patients" << json();
    QTest::newRow("no object after the match") << json::array({patients, 7}) << "Patients" << patients;
    // An entry whose title is not text is passed over, not treated as an error.
    QTest::newRow("title not a text") << json::array({{{"title", 5}}, patients}) << "Patients" << patients;
  }
  void getStat() {
    QFETCH(json, stats);
    QFETCH(QString, title);
    QFETCH(json, found);
    // getStat takes a std::vector, so the json array is copied element by element.
    const std::vector<json> list(stats.begin(), stats.end());
    const std::optional<json> entry = dashboard_stats::getStat(list, title);
    QCOMPARE(entry.has_value(), !found.is_null());
    if (entry) QCOMPARE(QString::fromStdString(entry->dump()), QString::fromStdString(found.dump()));
  }

  // Cards 1 to 4 as "value|trend|positive".
  void cards_data() {
    // Cards come out in the order Patients, Appointments, Revenue, then a fourth card built from
    // the number passed to cards. A missing trend becomes "+0%" and a missing isPositive becomes
    // true.
    QTest::addColumn<json>("stats");
    QTest::addColumn<int>("patients");
    QTest::addColumn<int>("appointments");
    QTest::addColumn<double>("revenue");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("built-in summary")
        << json::array({{{"title", "Appointments"}, {"value", 12}, {"trend", "Confirmed"}, {"isPositive", true}},
                        {{"title", "Patients"}, {"value", 18}, {"trend", "Active"}, {"isPositive", true}},
                        {{"title", "Revenue"}, {"value", "$2,450"}, {"trend", "+14%"}, {"isPositive", true}}})
        << 0 << 0 << 0.0 << QStringList{"18|Active|1", "12|Confirmed|1", "$2,450|+14%|1", "9|+0%|1"};
    // With no stats, the totals fill the cards. Revenue is shown as "PKR" and the whole part only,
    // so 75.9 gives "PKR 75", not 76.
    QTest::newRow("no stats: the totals")
        << json::array() << 5 << 7 << 75.9 << QStringList{"5|+0%|1", "7|+0%|1", "PKR 75|+0%|1", "9|+0%|1"};
    // The title match is case-sensitive, so "patients" is ignored and the card falls back to the
    // total of 5.
    QTest::newRow("lower-case title falls back") << json::array({{{"title", "patients"}, {"value", 99}}}) << 5 << 0
                                                 << 0.0 << QStringList{"5|+0%|1", "0|+0%|1", "PKR 0|+0%|1", "9|+0%|1"};
    // A null value falls back to totalPatients 3, while that entry's own trend and isPositive
    // false still show. The Revenue entry has no value, a non-text trend and a non-flag
    // isPositive, so it falls back entirely. Its total of -0.5 is shown as "PKR 0".
    QTest::newRow("absent and null members fall back")
        << json::array({{{"title", "Patients"}, {"value", nullptr}, {"trend", "-2%"}, {"isPositive", false}},
                        {{"title", "Revenue"}, {"trend", 4}, {"isPositive", "no"}}})
        << 3 << 0 << -0.5 << QStringList{"3|-2%|0", "0|+0%|1", "PKR 0|+0%|1", "9|+0%|1"};
    // Non-text values are shown in their JSON text form, so 2.5 and true appear as written.
    QTest::newRow("value of other kinds in text form")
        << json::array({{{"title", "Patients"}, {"value", 2.5}}, {{"title", "Revenue"}, {"value", true}}}) << 0 << 0
        << 0.0 << QStringList{"2.5|+0%|1", "0|+0%|1", "true|+0%|1", "9|+0%|1"};
    // A leading non-object entry sends every card to its fallback, including Patients, whose stat
    // comes later. This matches getStat's rule.
    QTest::newRow("malformed stats") << json::array({"x", {{"title", "Patients"}, {"value", 1}}}) << 4 << 2 << 10.0
                                     << QStringList{"4|+0%|1", "2|+0%|1", "PKR 10|+0%|1", "9|+0%|1"};
  }
  void cards() {
    QFETCH(json, stats);
    QFETCH(int, patients);
    QFETCH(int, appointments);
    QFETCH(double, revenue);
    DashboardState summary;
    summary.totalPatients = patients;
    summary.totalAppointments = appointments;
    summary.totalRevenue = revenue;
    summary.stats.assign(stats.begin(), stats.end());
    QStringList shown;
    // 9 is the value the fourth card shows in every row.
    for (const auto& c : dashboard_stats::cards(summary, 9)) {
      shown << c.valueText + "|" + c.trend + "|" + QString::number(int(c.isPositive));
    }
    QTEST(shown, "shown");
  }

  // Bookings are listed newest first, meaning in reverse input order, and at most six are kept. So
  // of ten bookings only p10 down to p5 remain.
  void recentRows_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("none") << 0 << QStringList{};
    QTest::newRow("three: all, newest first") << 3 << QStringList{"p3", "p2", "p1"};
    QTest::newRow("ten: the tenth to the fifth") << 10 << QStringList{"p10", "p9", "p8", "p7", "p6", "p5"};
  }
  void recentRows() {
    QFETCH(int, count);
    std::vector<Appointment> all;
    for (int i = 1; i <= count; ++i) all.push_back(booking("p" + QString::number(i)));
    QStringList names;
    for (const Appointment& a : recent_appointments::recentOf(all)) names << a.patientName();
    QTEST(names, "names");
  }

  void displayedId_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("id");
    QTest::newRow("first") << 1 << "#0001";
    QTest::newRow("sixth") << 6 << "#0006";
    // The position is zero-padded to four digits after "#". Longer numbers keep all their digits.
    QTest::newRow("five digits") << 12345 << "#12345";
  }
  void displayedId() {
    QFETCH(int, position);
    QTEST(recent_appointments::displayedId(position), "id");
  }

  // The first character's code modulo 7 picks one of seven colours, as each row name works out.
  // Case changes the pick: 'a' at 97 and 'A' at 65 land in different slots. An empty name takes
  // slot 0, the same slot as 'F' at 70.
  void avatarColor_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::newRow("Zoe: 90 % 7 = 6") << "Zoe" << QColor::fromRgba(0xFF10B981);
    QTest::newRow("A: 65 % 7 = 2") << "Amira" << QColor::fromRgba(0xFF6366F1);
    QTest::newRow("lower a: 97 % 7 = 6") << "ali" << QColor::fromRgba(0xFF10B981);
    QTest::newRow("B: 66 % 7 = 3") << "Bilal" << QColor::fromRgba(0xFF8B5CF6);
    QTest::newRow("F: 70 % 7 = 0") << "Fatima" << QColor::fromRgba(0xFF0284C7);
    QTest::newRow("empty") << "" << QColor::fromRgba(0xFF0284C7);
    // A non-Latin letter goes through the same rule, using its full code rather than a byte.
    QTest::newRow("beyond Latin: 1593 % 7 = 4") << QString(QChar(0x0639)) << QColor::fromRgba(0xFFEC4899);
  }
  void avatarColor() {
    QFETCH(QString, name);
    QTEST(recent_appointments::avatarColor(name), "color");
  }

  void avatarLetterAndPhone_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("phoneShown");
    QTest::newRow("name and phone") << "zoe"
                                    << "0300-1"
                                    << "Z" << true;
    QTest::newRow("N/A phone") << "Amira"
                               << "N/A"
                               << "A" << false;
    QTest::newRow("empty phone") << "Amira"
                                 << ""
                                 << "A" << false;
    // An empty name gives "U" as its letter. showsPhone hides only the "N/A" and empty phone
    // texts, so "1" is shown.
    QTest::newRow("empty name") << ""
                                << "1"
                                << "U" << true;
  }
  void avatarLetterAndPhone() {
    QFETCH(QString, name);
    QFETCH(QString, phone);
    // Status "x" is arbitrary, because only the name and phone matter to these two helpers.
    const Appointment a = booking(name, "x", phone);
    QTEST(recent_appointments::avatarLetter(a), "letter");
    QTEST(recent_appointments::showsPhone(phone), "phoneShown");
  }

  // The status is trimmed and compared without case, and "inprogress" without a space also counts.
  // Both spellings of cancel give "Cancelled". Anything unrecognised, including "confirmed" and an
  // empty text, falls to "Scheduled".
  void badge_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("dot");
    QTest::newRow("completed with blanks") << "  Completed "
                                           << "Completed" << QColor::fromRgba(0xFF10B981);
    QTest::newRow("COMPLETED") << "COMPLETED"
                               << "Completed" << QColor::fromRgba(0xFF10B981);
    QTest::newRow("in progress") << "In Progress"
                                 << "In Progress" << QColor::fromRgba(0xFFF59E0B);
    QTest::newRow("inprogress") << "inprogress"
                                << "In Progress" << QColor::fromRgba(0xFFF59E0B);
    QTest::newRow("canceled") << "canceled"
                              << "Cancelled" << QColor::fromRgba(0xFFEF4444);
    QTest::newRow("cancelled") << "Cancelled"
                               << "Cancelled" << QColor::fromRgba(0xFFEF4444);
    QTest::newRow("confirmed") << "confirmed"
                               << "Scheduled" << QColor::fromRgba(0xFF0EA5E9);
    QTest::newRow("empty") << ""
                           << "Scheduled" << QColor::fromRgba(0xFF0EA5E9);
  }
  void badge() {
    QFETCH(QString, status);
    const recent_appointments::BadgeStyle style = recent_appointments::badgeFor(status);
    QTEST(style.label, "label");
    QTEST(style.dot, "dot");
    // Every badge's dark background is expected at about 0.45 opacity. The tolerance absorbs the
    // rounding of QColor's stored alpha.
    QVERIFY(std::abs(style.backgroundDark.alphaF() - 0.45) < 0.01);
  }
};

// Runs under a core application with no window system, since only values and colours are checked.
QTEST_GUILESS_MAIN(DashboardValuesTest)
#include "dashboard_values_test.moc"
