// The patients page's rules without windows: the texts of the card and the
// table, the search, the summary counts, both open-booking rules, the date of
// birth an age gives, and the model's merge by identifier.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "core/models/appointment_model.h"
#include "core/models/patient_model.h"
#include "tables/patient_search_model.h"
#include "tables/patient_table_model.h"
#include "tables/patient_texts.h"

namespace {

using OptText = std::optional<QString>;

// Builds a patient whose status defaults to "Active" and avatar to absent. Passing std::nullopt as
// the status gives a patient with no status at all.
Patient patientRow(const QString& id, const QString& name, const QString& phone = {}, OptText status = "Active",
                   OptText avatar = std::nullopt) {
  return Patient(Patient::Fields{.id = id, .name = name, .phone = phone, .status = status, .avatar = avatar});
}

Appointment patientBooking(const QString& id, const QString& name, const QString& phone, const QString& date,
                           const QString& status) {
  return Appointment(
      Appointment::Fields{.id = id, .patientName = name, .phoneNumber = phone, .date = date, .status = status});
}

// Each booking as "id|name|phone|date|status".
std::vector<Appointment> bookings(const QStringList& rows) {
  std::vector<Appointment> list;
  for (const QString& row : rows) {
    // Each row must hold all five fields, since f[0] to f[4] are indexed directly. An empty phone
    // is written as two bars in a row, which split keeps as an empty field.
    const QStringList f = row.split('|');
    list.push_back(patientBooking(f[0], f[1], f[2], f[3], f[4]));
  }
  return list;
}

// Five patients that the search and count rows rely on. "AB-77" has an upper-case identifier and
// is "Inactive". pt-104 has neither phone nor status. pt-105's status is lower-case "active". So
// exactly three count as active: pt-101, pt-102 and pt-105.
std::vector<Patient> clinic() {
  return {patientRow("pt-101", "Amira Khan", "+92 300 5550101"), patientRow("pt-102", "Bilal Ahmed", "+92 301 5550102"),
          patientRow("AB-77", "Sana Malik", "0300 77", "Inactive"), patientRow("pt-104", "Ali Raza", "", std::nullopt),
          patientRow("pt-105", "Omar Sheikh", "+92 305", "active")};
}

// Reads each row's identifier through IdRole in column 0, so it works on the table model and on
// the search proxy alike.
QStringList patientIds(const QAbstractItemModel& model) {
  QStringList shown;
  for (int r = 0; r < model.rowCount(); ++r) shown.append(model.index(r, 0).data(PatientTableModel::IdRole).toString());
  return shown;
}

// Patients that differ only by identifier, so the merge rows depend on identifiers and order
// alone.
std::vector<Patient> withIds(const QStringList& list) {
  std::vector<Patient> out;
  for (const QString& id : list) out.push_back(patientRow(id, "Name " + id));
  return out;
}

}  // namespace

class PatientTableModelTest : public QObject {
  Q_OBJECT

 private slots:
  // The chip zero-pads identifiers of up to six characters to at least four ("7" gives "0007",
  // "123456" stays whole). Longer identifiers keep only their last four characters, upper-cased:
  // "65f2a9c1e4" gives "C1E4". Empty gives "0000".
  void idChip_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("chip");
    QTest::newRow("short") << "7"
                           << "ID: #0007";
    QTest::newRow("six") << "123456"
                         << "ID: #123456";
    QTest::newRow("seven") << "1234567"
                           << "ID: #4567";
    QTest::newRow("hex") << "65f2a9c1e4"
                         << "ID: #C1E4";
    QTest::newRow("object id") << "65f2a9c1e4b0a1b2c3d4e5f6"
                               << "ID: #E5F6";
    QTest::newRow("empty") << ""
                           << "ID: #0000";
  }
  void idChip() {
    QFETCH(QString, id);
    QFETCH(QString, chip);
    QCOMPARE(patient_texts::idChip(id), chip);
  }

  // A non-empty avatar text is used by both roles. Otherwise CardInitialsRole falls back to the
  // name's first two letters upper-cased ("oak" gives "OA"), or "PT" for an empty name, while
  // AvatarTextRole stays empty. An empty avatar string counts as no avatar.
  void initials_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<OptText>("avatar");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("table");
    QTest::newRow("avatar text wins") << "Amira Khan" << OptText("AK") << "AK"
                                      << "AK";
    QTest::newRow("two letters") << "oak" << OptText() << "OA"
                                 << "";
    QTest::newRow("one letter") << "a" << OptText() << "A"
                                << "";
    QTest::newRow("no name") << "" << OptText() << "PT"
                             << "";
    QTest::newRow("empty avatar") << "zed" << OptText("") << "ZE"
                                  << "";
  }
  void initials() {
    QFETCH(QString, name);
    QFETCH(OptText, avatar);
    QFETCH(QString, card);
    QFETCH(QString, table);
    PatientTableModel model;
    model.setPatients({patientRow("1", name, {}, "Active", avatar)});
    QCOMPARE(model.index(0).data(PatientTableModel::CardInitialsRole).toString(), card);
    QCOMPARE(model.index(0).data(PatientTableModel::AvatarTextRole).toString(), table);
  }

  // Status matching ignores case: "Active" and "COMPLETED" share the green, "inactive" is red, and
  // any other text, such as "On Hold" or "Unknown", falls back to amber.
  void statusColours_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("Active") << "Active" << QRgb(0xFF10B981);
    QTest::newRow("COMPLETED") << "COMPLETED" << QRgb(0xFF10B981);
    QTest::newRow("inactive") << "inactive" << QRgb(0xFFEF4444);
    QTest::newRow("On Hold") << "On Hold" << QRgb(0xFFF59E0B);
    QTest::newRow("Unknown") << "Unknown" << QRgb(0xFFF59E0B);
  }
  void statusColours() {
    QFETCH(QString, status);
    QFETCH(QRgb, colour);
    QCOMPARE(patient_texts::statusColor(status).rgba(), colour);
  }

  // Without a visit the card says "Last: No visits yet" and the table "N/A". With one, the card
  // uses the long English date and the table a year-month-day text.
  void visitTexts_data() {
    QTest::addColumn<std::optional<QDateTime>>("visit");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("table");
    QTest::newRow("none") << std::optional<QDateTime>() << "Last: No visits yet"
                          << "N/A";
    QTest::newRow("local") << std::optional<QDateTime>(QDateTime(QDate(2026, 5, 4), QTime(10, 0)))
                           << "Last: May 04, 2026"
                           << "2026-05-04";
  }
  void visitTexts() {
    QFETCH(std::optional<QDateTime>, visit);
    QFETCH(QString, card);
    QFETCH(QString, table);
    QCOMPARE(patient_texts::cardLastVisit(visit), card);
    QCOMPARE(patient_texts::tableLastVisit(visit), table);
  }

  // rowNumber takes a zero-based index, adds one and pads to four digits. Wider numbers are not
  // cut: 12344 gives "12345".
  void tableRowNumbers() {
    QCOMPARE(patient_texts::rowNumber(0), u"0001"_qs);
    QCOMPARE(patient_texts::rowNumber(1), u"0002"_qs);
    QCOMPARE(patient_texts::rowNumber(12344), u"12345"_qs);
  }

  // The query is lower-cased, not trimmed, and matched against name, identifier and phone one at a
  // time. "PT-10" and "ab-7" both match, so identifiers are compared lower-cased too. "khanpt"
  // matches nothing because texts are never joined. activeCount counts only the shown rows that
  // are active: "ab-7" shows the inactive AB-77 and counts 0.
  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("active");
    QTest::newRow("empty") << "" << QStringList{"pt-101", "pt-102", "AB-77", "pt-104", "pt-105"} << 3;
    QTest::newRow("capitals find lower case") << "AMIRA" << QStringList{"pt-101"} << 1;
    QTest::newRow("identifier in capitals") << "PT-10" << QStringList{"pt-101", "pt-102", "pt-104", "pt-105"} << 3;
    QTest::newRow("identifier lower-cased") << "ab-7" << QStringList{"AB-77"} << 0;
    QTest::newRow("phone") << "5550102" << QStringList{"pt-102"} << 1;
    QTest::newRow("leading space is kept") << " khan" << QStringList{"pt-101"} << 1;
    QTest::newRow("space only in names and phones")
        << " " << QStringList{"pt-101", "pt-102", "AB-77", "pt-104", "pt-105"} << 3;
    QTest::newRow("trailing space") << "khan " << QStringList{} << 0;
    QTest::newRow("no match") << "zzz" << QStringList{} << 0;
    QTest::newRow("not across two texts") << "khanpt" << QStringList{} << 0;
  }
  void search() {
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    QFETCH(int, active);
    PatientTableModel model;
    PatientSearchModel search;
    // The tester watches the proxy for item-model contract breaks. The proxy is attached before
    // any patients load, so it must follow the source's changes rather than an initial fill.
    QAbstractItemModelTester tester(&search, QAbstractItemModelTester::FailureReportingMode::QtTest);
    search.setSourceModel(&model);
    model.setPatients(clinic());
    search.setQuery(query);
    QCOMPARE(patientIds(search), shown);
    QCOMPARE(search.activeCount(), active);
    // Checks, patient by patient, that the free passes() rule agrees with what the proxy shows.
    for (const Patient& p : model.patients()) {
      QCOMPARE(patient_texts::passes(p, query.toLower()), shown.contains(p.id()));
    }
  }

  // Non-ASCII texts are lowered with Unicode case rules. "ÇAĞ" becomes "çağ" and finds "Çağla Öz".
  // "la" finds both "çağla" and "layla". "ö" finds only "öz".
  void nonAsciiTextsAreLowered_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("capitals of a non-ASCII name") << u"ÇAĞ"_qs << QStringList{"n1"};
    QTest::newRow("ASCII query, non-ASCII name") << "la" << QStringList{"n1", "n2"};
    QTest::newRow("non-ASCII query, ASCII names") << u"ö"_qs << QStringList{"n1"};
  }
  void nonAsciiTextsAreLowered() {
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    PatientTableModel model;
    PatientSearchModel search;
    search.setSourceModel(&model);
    model.setPatients({patientRow("n1", u"Çağla Öz"_qs), patientRow("n2", "Layla Noor")});
    search.setQuery(query);
    QCOMPARE(patientIds(search), shown);
  }

  // Only statuses that equal "active" ignoring case count. "Activé" fails on its accented last
  // letter, "ACTİVE" fails on the dotted capital I, and an absent status is never active.
  void activeStatuses_data() {
    QTest::addColumn<OptText>("status");
    QTest::addColumn<bool>("active");
    QTest::newRow("Active") << OptText("Active") << true;
    QTest::newRow("active") << OptText("active") << true;
    QTest::newRow("ACTIVE") << OptText("ACTIVE") << true;
    QTest::newRow("Inactive") << OptText("Inactive") << false;
    QTest::newRow("a letter off") << OptText("Activo") << false;
    QTest::newRow("a wide last letter") << OptText(u"Activé"_qs) << false;
    QTest::newRow("a dotted capital I") << OptText(u"ACTİVE"_qs) << false;
    QTest::newRow("absent") << OptText() << false;
  }
  void activeStatuses() {
    QFETCH(OptText, status);
    QFETCH(bool, active);
    QCOMPARE(patient_texts::isActive(patientRow("1", "x", {}, status)), active);
  }

  // Status comparison ignores case: "Completed", "completed" and "COMPLETED" count, giving 3 of
  // the five bookings.
  void completedCountsEveryBooking() {
    const auto list =
        bookings({"1|A|1|2026-01-01|Completed", "2|B|2|2026-01-01|completed", "3|C|3|2026-01-01|Scheduled",
                  "4|D|4|2026-01-01|COMPLETED", "5|E|5|2026-01-01|Cancelled"});
    QCOMPARE(patient_texts::completedCount(list), 3);
  }

  // The card takes a booking that matches the patient by phone or by exact name, and picks the
  // latest date; on equal dates it keeps the first in the list. The table matches by phone only
  // and takes the first match. In both, completed and cancelled bookings are skipped, and statuses
  // like "PENDING" count whatever their case. "amira khan" does not match "Amira Khan".
  void openBookings_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("table");
    const QString none;
    QTest::newRow("name only: card, not table")
        << QStringList{"b1|Amira Khan|0999|2025-03-01|Scheduled"} << "b1" << none;
    QTest::newRow("phone only") << QStringList{"b1|Someone|+92 300 5550101|2025-03-01|pending"} << "b1"
                                << "b1";
    QTest::newRow("latest for the card, first for the table")
        << QStringList{"b1|Amira Khan|+92 300 5550101|2025-03-01|Scheduled",
                       "b2|Amira Khan|+92 300 5550101|2025-03-09|PENDING"}
        << "b2"
        << "b1";
    QTest::newRow("equal dates keep the holder's order")
        << QStringList{"b1|Amira Khan|x|2025-03-09|Scheduled", "b2|Other|+92 300 5550101|2025-03-09|Scheduled"} << "b1"
        << "b2";
    QTest::newRow("completed and cancelled are not open")
        << QStringList{"b1|Amira Khan|+92 300 5550101|2025-03-01|Completed",
                       "b2|Amira Khan|+92 300 5550101|2025-03-02|Cancelled"}
        << none << none;
    QTest::newRow("another patient") << QStringList{"b1|Bilal Ahmed|+92 301 5550102|2025-03-01|Scheduled"} << none
                                     << none;
    QTest::newRow("names compare exactly") << QStringList{"b1|amira khan|0|2025-03-01|Scheduled"} << none << none;
  }
  void openBookings() {
    QFETCH(QStringList, list);
    QFETCH(QString, card);
    QFETCH(QString, table);
    const Patient amira = patientRow("pt-101", "Amira Khan", "+92 300 5550101");
    const std::vector<Appointment> appointments = bookings(list);
    // cardOpenBooking also gets the full patient list, which the same-name rows below rely on.
    // Here Amira is the only patient, so her name is unambiguous.
    QCOMPARE(patient_texts::cardOpenBooking(amira, {amira}, appointments).value_or(QString()), card);
    QCOMPARE(patient_texts::tableOpenBooking(amira, appointments).value_or(QString()), table);
    // The model's indexed rule gives the card's answer.
    PatientTableModel model;
    model.setPatients({amira});
    model.setAppointments(appointments);
    const QVariant open = model.index(0).data(PatientTableModel::OpenBookingRole);
    // With no open booking the role returns an invalid QVariant, so an empty expected id also
    // means "invalid".
    QCOMPARE(open.isValid(), !card.isEmpty());
    QCOMPARE(open.toString(), card);
  }

  // Patients without a phone never take each other's bookings by it; the name still counts on the card.
  void anEmptyPhoneMatchesNoBooking_data() {
    // Amira's phone and the booking's phone are both empty, so neither rule matches by phone. The
    // card still matches by exact name, and the table finds nothing.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("card");
    QTest::newRow("another phoneless patient") << "Bilal Ahmed" << QString();
    QTest::newRow("the same name") << "Amira Khan"
                                   << "b1";
  }
  void anEmptyPhoneMatchesNoBooking() {
    QFETCH(QString, name);
    QFETCH(QString, card);
    const Patient phoneless = patientRow("pt-102", "Amira Khan", "");
    const std::vector<Appointment> appointments = bookings({"b1|" + name + "||2025-03-01|Scheduled"});
    QCOMPARE(patient_texts::cardOpenBooking(phoneless, {phoneless}, appointments).value_or(QString()), card);
    QVERIFY(!patient_texts::tableOpenBooking(phoneless, appointments));
    PatientTableModel model;
    model.setPatients({phoneless});
    model.setAppointments(appointments);
    QCOMPARE(model.index(0).data(PatientTableModel::OpenBookingRole).toString(), card);
  }

  // Two patients of one name: a booking by that name alone is neither's, and
  // a phone decides before any name.
  void sameNamePatients_data() {
    QTest::addColumn<QString>("row");       // "id|name|phone|date|status"
    QTest::addColumn<QStringList>("open");  // per patient
    QTest::newRow("the shared name alone") << "b1|Amira Khan|0999|2025-03-01|Scheduled" << QStringList{"", "", ""};
    QTest::newRow("the phone of the second")
        << "b1|Amira Khan|+92 300 9990000|2025-03-01|Scheduled" << QStringList{"", "b1", ""};
    QTest::newRow("a phone wins over another's name")
        << "b1|Bilal Ahmed|+92 300 5550101|2025-03-01|Scheduled" << QStringList{"b1", "", ""};
    QTest::newRow("a name of one patient") << "b1|Bilal Ahmed|0999|2025-03-01|Pending" << QStringList{"", "", "b1"};
  }
  void sameNamePatients() {
    QFETCH(QString, row);
    QFETCH(QStringList, open);
    // The two Amira Khans differ only by phone, and Bilal Ahmed is unique. A booking carrying only
    // the shared name goes to neither Amira. A phone match goes to its owner even when the booking
    // carries another patient's name, as Bilal's name with pt-101's phone shows.
    const std::vector<Patient> patients = {patientRow("pt-101", "Amira Khan", "+92 300 5550101"),
                                           patientRow("pt-109", "Amira Khan", "+92 300 9990000"),
                                           patientRow("pt-102", "Bilal Ahmed", "+92 301 5550102")};
    const std::vector<Appointment> appointments = bookings({row});
    PatientTableModel model;
    model.setPatients(patients);
    model.setAppointments(appointments);
    // Compares the model's role with the free function row by row, in the list's order.
    for (int i = 0; i < int(patients.size()); ++i) {
      QCOMPARE(model.index(i).data(PatientTableModel::OpenBookingRole).toString(), open[i]);
      QCOMPARE(patient_texts::cardOpenBooking(patients[size_t(i)], patients, appointments).value_or(QString()),
               open[i]);
    }
  }

  // The bookings stay; a refetch that brings a second patient of the name
  // takes the booking from the first.
  void aSecondPatientOfTheNameTakesTheBookingAway() {
    const Patient amira = patientRow("pt-101", "Amira Khan", "+92 300 5550101");
    const Patient bilal = patientRow("pt-102", "Bilal Ahmed", "+92 301 5550102");
    PatientTableModel model;
    // The tester checks that the merge below keeps the model's signals consistent with its rows.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setPatients({amira, bilal});
    model.setAppointments(bookings({"b1|Amira Khan|0999|2025-03-01|Scheduled"}));
    QCOMPARE(model.index(0).data(PatientTableModel::OpenBookingRole).toString(), u"b1"_qs);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The existing two rows are kept and pt-109 is appended. Because the name "Amira Khan" now
    // belongs to two patients, the name-only booking stops matching row 0 and is not given to row
    // 2 either.
    model.setPatients({amira, bilal, patientRow("pt-109", "Amira Khan", "+92 300 9990000")});
    QCOMPARE(reset.count(), 0);  // merged, not reset
    QVERIFY(!model.index(0).data(PatientTableModel::OpenBookingRole).isValid());
    QVERIFY(!model.index(2).data(PatientTableModel::OpenBookingRole).isValid());
    // Row 0 is the same record: only the repaint of the open bookings tells its views.
    QCOMPARE(changed.count(), 1);
    // Index 2 of the dataChanged arguments is the list of roles; only OpenBookingRole is
    // repainted.
    QCOMPARE(changed[0][2].value<QList<int>>(), QList<int>{PatientTableModel::OpenBookingRole});
    // The second leaves again: the booking is the first's once more.
    model.setPatients({amira, bilal});
    QCOMPARE(model.index(0).data(PatientTableModel::OpenBookingRole).toString(), u"b1"_qs);
  }

  // setAppointments reports the new open bookings in a single dataChanged signal. Bilal is row 1
  // of the clinic list and gets b1 by phone.
  void newBookingsRepaintOpenBookings() {
    PatientTableModel model;
    model.setPatients(clinic());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setAppointments(bookings({"b1|Bilal Ahmed|+92 301 5550102|2025-03-01|Scheduled"}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.index(1).data(PatientTableModel::OpenBookingRole).toString(), u"b1"_qs);
    QVERIFY(!model.index(0).data(PatientTableModel::OpenBookingRole).isValid());
  }

  // The age must be a trimmed, non-negative whole number. It gives January 1 of the given year
  // minus the age, at midnight: 25 with 2026 gives 2001-01-01. An age of 2026 would land before
  // year one and gives nothing, as do fractions, negatives and empty text.
  void birthDateForAge_data() {
    QTest::addColumn<QString>("age");
    QTest::addColumn<QDate>("date");
    QTest::newRow("whole number") << "25" << QDate(2001, 1, 1);
    QTest::newRow("spaces around") << " 40 " << QDate(1986, 1, 1);
    QTest::newRow("zero") << "0" << QDate(2026, 1, 1);
    QTest::newRow("letters") << "abc" << QDate();
    QTest::newRow("fraction") << "25.5" << QDate();
    QTest::newRow("negative") << "-3" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("before year one") << "2026" << QDate();
  }
  void birthDateForAge() {
    QFETCH(QString, age);
    QFETCH(QDate, date);
    // The current year is passed in, so these rows never depend on the clock.
    const std::optional<QDateTime> birth = patient_texts::birthDateForAge(age, 2026);
    QCOMPARE(birth.has_value(), date.isValid());
    if (birth) QCOMPARE(*birth, QDateTime(date, QTime(0, 0)));
  }

  // When the new identifiers keep the old order and only some are dropped or appended, the model
  // emits one rowsRemoved or one rowsInserted. When no identifier is shared, or the order changes,
  // it resets once instead.
  void refetchMergesById_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("resets");
    QTest::newRow("one deleted") << QStringList{"a", "b", "c", "d"} << QStringList{"a", "c", "d"} << 1 << 0 << 0;
    QTest::newRow("one added") << QStringList{"a", "b", "c"} << QStringList{"a", "b", "c", "d"} << 0 << 1 << 0;
    QTest::newRow("all new") << QStringList{"a", "b"} << QStringList{"x", "y", "z"} << 0 << 0 << 1;
    QTest::newRow("reordered") << QStringList{"a", "b", "c", "d"} << QStringList{"b", "a", "c", "d"} << 0 << 0 << 1;
  }
  void refetchMergesById() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    QFETCH(int, resets);
    PatientTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setPatients(withIds(before));
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setPatients(withIds(after));
    // Whichever signals were sent, the rows must end in the new list's order.
    QCOMPARE(patientIds(model), after);
    QCOMPARE(removes.count(), removed);
    QCOMPARE(inserts.count(), inserted);
    QCOMPARE(reset.count(), resets);
  }
};

QTEST_GUILESS_MAIN(PatientTableModelTest)
#include "patient_table_model_test.moc"
