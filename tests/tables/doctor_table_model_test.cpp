// The doctors list model: the search filter, the texts of a row, and updates
// by id (insert, remove and change signals instead of resets).
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "tables/doctor_table_model.h"

namespace {

// The email is derived from the id. Phone, experience and fee are set only when given, so a
// missing value keeps the default from DoctorModel::Fields, which the texts test relies on.
DoctorModel doctor(const QString& id, const QString& name, const QString& specialty = u"General"_qs,
                   std::optional<QString> phone = std::nullopt, std::optional<int> experience = std::nullopt,
                   std::optional<int> fee = std::nullopt) {
  DoctorModel::Fields f;
  f.id = id;
  f.name = name;
  f.email = id + u"@clinic.example"_qs;
  f.phoneNumber = phone;
  f.specialty = specialty;
  if (experience) f.experience = *experience;
  if (fee) f.consultationFee = *fee;
  return DoctorModel(f);
}

// Five doctors in a fixed order. The id "gen-7" contains "gen", and the specialty "Implants " ends
// in a blank; both are used by the filter rows.
std::vector<DoctorModel> staff() {
  return {
      doctor("d-1", "Dr. Ayesha Rahman", "Cosmetic Dentistry"),
      doctor("d-2", "Dr. Genevieve Stone", "Orthodontics"),
      doctor("d-3", "Dr. Usman Tariq", "General & Pediatric Dentistry"),
      doctor("gen-7", "Dr. Faisal Nadeem", "Oral Surgery"),
      doctor("d-5", "Dr. Mariam Haider", "Implants "),
  };
}

// Lists ids in vector order, so comparisons check the order as well as membership.
QStringList doctorIds(const std::vector<DoctorModel>& doctors) {
  QStringList out;
  for (const DoctorModel& d : doctors) out << d.id();
  return out;
}

QStringList doctorIds(const DoctorTableModel& model) { return doctorIds(model.doctors()); }

}  // namespace

class DoctorTableModelTest : public QObject {
  Q_OBJECT

 private slots:
  void filter_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    // filter() appends d-6 (Élise Müller, Ästhetik) to staff(), so the empty query keeps six
    // doctors.
    QTest::newRow("empty keeps all, in order") << "" << QStringList{"d-1", "d-2", "d-3", "gen-7", "d-5", "d-6"};
    // Matching ignores case. "GEN" finds d-2 by the name Genevieve, d-3 by the specialty General
    // and gen-7 by its id; none of the other texts contain "gen".
    QTest::newRow("capitals match name, specialty and id") << "GEN" << QStringList{"d-2", "d-3", "gen-7"};
    QTest::newRow("specialty only") << "surgery" << QStringList{"gen-7"};
    QTest::newRow("id only") << "D-3" << QStringList{"d-3"};
    // Queries are not trimmed. "implants " matches only because the specialty itself ends in a
    // blank, and " rahman" matches the space inside "Ayesha Rahman". " dr." matches nothing,
    // because every name begins with "Dr." with no blank in front.
    QTest::newRow("no trim: trailing blank") << "implants " << QStringList{"d-5"};
    QTest::newRow("no trim: leading blank") << " rahman" << QStringList{"d-1"};
    QTest::newRow("leading blank matching nothing") << " dr." << QStringList{};
    QTest::newRow("nobody") << "zzz" << QStringList{};
    // Lower-casing covers non-ASCII letters: "MÜLLER" finds "Müller", "ästh" finds "Ästhetik",
    // "LISE" finds "Élise", and "é" finds the capital "É".
    QTest::newRow("non-ASCII query, capitals") << u"MÜLLER"_qs << QStringList{"d-6"};
    QTest::newRow("non-ASCII query, specialty") << u"ästh"_qs << QStringList{"d-6"};
    QTest::newRow("ASCII query in a non-ASCII name") << "LISE" << QStringList{"d-6"};
    QTest::newRow("one non-ASCII letter") << u"é"_qs << QStringList{"d-6"};
  }

  void filter() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    std::vector<DoctorModel> doctors = staff();
    doctors.push_back(doctor("d-6", u"Dr. Élise Müller"_qs, u"Ästhetik"_qs));
    QCOMPARE(doctorIds(DoctorTableModel::filter(doctors, query)), expected);
  }

  void texts_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<std::optional<QString>>("phone");
    QTest::addColumn<std::optional<int>>("experience");
    QTest::addColumn<std::optional<int>>("fee");
    QTest::addColumn<QStringList>("expected");  // short id, table years, card years, fee, contact line
    QTest::addColumn<bool>("pill");
    // The short id is the id upper-cased, cut to its last six characters when longer. For example
    // "65f1c2ab9d3e4f5a6b7c8d9e" ends in "7c8d9e" and shows "ID: 7C8D9E". Missing experience and
    // fee show 0, and a missing phone shows "No Phone" with no pill.
    QTest::newRow("four-character id, nothing optional")
        << "ab12" << std::optional<QString>() << std::optional<int>() << std::optional<int>()
        << QStringList{"ID: AB12", "0+ Years", "0 Yrs", "Rs. 0", "No Phone"} << false;
    QTest::newRow("24-character id, all given")
        << "65f1c2ab9d3e4f5a6b7c8d9e" << std::optional<QString>("+92 300 1234567") << std::optional<int>(8)
        << std::optional<int>(2500) << QStringList{"ID: 7C8D9E", "8+ Years", "8 Yrs", "Rs. 2500", "+92 300 1234567"}
        << true;
    // An empty phone shows as an empty contact line with no pill. Fees print without separators,
    // as "Rs. 1000000".
    QTest::newRow("six characters, empty phone")
        << "abcdef" << std::optional<QString>("") << std::optional<int>(12) << std::optional<int>(1000000)
        << QStringList{"ID: ABCDEF", "12+ Years", "12 Yrs", "Rs. 1000000", ""} << false;
    // A phone of one blank still counts as a phone and shows the pill. A negative experience is
    // printed as it is, "-1+ Years"; an empty id leaves "ID: ".
    QTest::newRow("empty id") << "" << std::optional<QString>(" ") << std::optional<int>(-1) << std::optional<int>(0)
                              << QStringList{"ID: ", "-1+ Years", "-1 Yrs", "Rs. 0", " "} << true;
  }

  void texts() {
    QFETCH(QString, id);
    QFETCH(std::optional<QString>, phone);
    QFETCH(std::optional<int>, experience);
    QFETCH(std::optional<int>, fee);
    QFETCH(QStringList, expected);
    QFETCH(bool, pill);
    DoctorTableModel model;
    model.setDoctors({doctor(id, "Dr. Test", "X", phone, experience, fee)});
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(DoctorTableModel::ShortIdRole).toString(), expected[0]);
    QCOMPARE(row.data(DoctorTableModel::TableExperienceRole).toString(), expected[1]);
    QCOMPARE(row.data(DoctorTableModel::CardExperienceRole).toString(), expected[2]);
    QCOMPARE(row.data(DoctorTableModel::FeeTextRole).toString(), expected[3]);
    QCOMPARE(row.data(DoctorTableModel::ContactLineRole).toString(), expected[4]);
    QCOMPARE(row.data(DoctorTableModel::HasPhonePillRole).toBool(), pill);
  }

  void avatar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("image");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QVariant>("url");
    // A missing photo and a blank photo path both give an invalid QVariant for the URL. An
    // absolute address is passed through unchanged.
    QTest::newRow("no photo") << "ayesha" << std::optional<QString>() << "A" << QVariant();
    QTest::newRow("blank photo path") << "ayesha" << std::optional<QString>("  ") << "A" << QVariant();
    QTest::newRow("absolute address") << "Ayesha" << std::optional<QString>("https://cdn.example/a.png") << "A"
                                      << QVariant(u"https://cdn.example/a.png"_qs);
    // The initial is the first letter of the name, upper-cased, after a leading "Dr." or "Dr"
    // title is skipped. A name that is only "Dr." falls back to "D", and an empty name gives an
    // empty initial.
    QTest::newRow("empty name") << "" << std::optional<QString>() << "" << QVariant();
    // The title is not the doctor's initial.
    QTest::newRow("titled") << "Dr. Ayesha Rahman" << std::optional<QString>() << "A" << QVariant();
    QTest::newRow("titled without a stop") << "Dr Faisal" << std::optional<QString>() << "F" << QVariant();
    QTest::newRow("title only") << "Dr." << std::optional<QString>() << "D" << QVariant();
  }

  void avatar() {
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, image);
    QFETCH(QString, initial);
    QFETCH(QVariant, url);
    // Builds the doctor from Fields directly, so only the id, name and photo are set.
    DoctorModel::Fields f;
    f.id = "d";
    f.name = name;
    f.profileImage = image;
    DoctorTableModel model;
    model.setDoctors({DoctorModel(f)});
    QCOMPARE(model.index(0).data(DoctorTableModel::InitialRole).toString(), initial);
    QCOMPARE(model.index(0).data(DoctorTableModel::ImageUrlRole), url);
  }

  // Each change of the list reaches the views as the smallest set of signals.
  void updatesById_data() {
    QTest::addColumn<QStringList>("next");  // ids of staff(); "*id" marks a changed name
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("resets");
    QTest::newRow("same list") << QStringList{"d-1", "d-2", "d-3", "gen-7", "d-5"} << 0 << 0 << 0 << 0;
    // Signals are counted per contiguous run. Removing d-2 and d-3, which sit next to each other,
    // sends one rowsRemoved.
    QTest::newRow("one removed") << QStringList{"d-1", "d-3", "gen-7", "d-5"} << 1 << 0 << 0 << 0;
    QTest::newRow("a run removed at once") << QStringList{"d-1", "gen-7", "d-5"} << 1 << 0 << 0 << 0;
    QTest::newRow("one changed") << QStringList{"d-1", "*d-2", "d-3", "gen-7", "d-5"} << 0 << 0 << 1 << 0;
    // The new doctor is added at the end, after all the old rows, so one rowsInserted covers it.
    QTest::newRow("one added back in place")
        << QStringList{"d-1", "d-2", "d-3", "gen-7", "d-5", "new-1"} << 0 << 1 << 0 << 0;
    // d-2 and gen-7 are removed as two separate runs, so two removals are expected; d-3, renamed,
    // sends one dataChanged.
    QTest::newRow("two runs removed, one changed") << QStringList{"d-1", "*d-3", "d-5"} << 2 << 0 << 1 << 0;
    QTest::newRow("a run added inside") << QStringList{"d-1", "new-1", "new-2", "d-2", "d-3", "gen-7", "d-5"} << 0 << 1
                                        << 0 << 0;
    // Any change of the old rows' relative order resets the model instead of moving rows.
    QTest::newRow("reordered") << QStringList{"d-2", "d-1", "d-3", "gen-7", "d-5"} << 0 << 0 << 0 << 1;
    // Only d-5 survives out of four rows, and the expected result is a reset rather than removals
    // and insertions.
    QTest::newRow("most replaced") << QStringList{"x-1", "x-2", "x-3", "d-5"} << 0 << 0 << 0 << 1;
  }

  void updatesById() {
    QFETCH(QStringList, next);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    QFETCH(int, changed);
    QFETCH(int, resets);
    DoctorTableModel model;
    // The tester fails the test if any signal sent during the update leaves the model
    // inconsistent.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDoctors(staff());
    // Spies are attached after the first fill, so only the update to the new list is counted.
    QSignalSpy removes(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    std::vector<DoctorModel> list;
    QStringList expected;
    // Builds the new list: a leading '*' is stripped and that doctor is rebuilt as "Renamed" with
    // the same specialty, and an id not in staff() becomes a "Newcomer". expected collects the
    // bare ids in order.
    for (QString id : next) {
      const bool rename = id.startsWith('*');
      if (rename) id.remove(0, 1);
      expected << id;
      bool found = false;
      for (const DoctorModel& d : staff()) {
        if (d.id() == id) {
          list.push_back(rename ? doctor(id, "Renamed", d.specialty()) : d);
          found = true;
        }
      }
      if (!found) list.push_back(doctor(id, "Newcomer " + id));
    }
    model.setDoctors(list);
    QCOMPARE(doctorIds(model), expected);
    QCOMPARE(removes.count(), removed);
    QCOMPARE(inserts.count(), inserted);
    QCOMPARE(changes.count(), changed);
    QCOMPARE(reset.count(), resets);
    // After the merge, rowOf must map each id to its current row, and each row must show the new
    // list's name.
    for (int row = 0; row < model.rowCount(); ++row) {
      QCOMPARE(model.rowOf(expected[row]), row);
      QCOMPARE(model.index(row).data(DoctorTableModel::NameRole).toString(), list[size_t(row)].name());
    }
  }

  // Repeated ids cannot be told apart: the model shows them all after a reset.
  void repeatedIds() {
    DoctorTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The first list repeats "a". Even though the second list has no repeats, the update resets,
    // because the two old "a" rows cannot be matched one to one.
    model.setDoctors({doctor("a", "One"), doctor("a", "Two"), doctor("b", "Three")});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setDoctors({doctor("a", "One"), doctor("b", "Three")});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(doctorIds(model), (QStringList{"a", "b"}));

    // Narrowing a list known to be without repeats keeps that known; a new
    // list with repeats is looked at again before it is narrowed.
    model.setDoctors({doctor("a", "One"), doctor("b", "Three"), doctor("c", "Four")});
    model.setDoctors({doctor("a", "One"), doctor("b", "Three")});
    // This list repeats "x" and is installed by a reset; reset.clear() then drops that signal so
    // only the next update is counted.
    model.setDoctors({doctor("x", "Five"), doctor("x", "Six"), doctor("y", "Seven")});
    reset.clear();
    model.setDoctors({doctor("x", "Six"), doctor("y", "Seven")});
    // Narrowing the repeated list resets again, and row 0 shows "Six", the second "x", rather than
    // keeping the first "x" row by its id.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.index(0).data(DoctorTableModel::NameRole).toString(), "Six");
  }
};

QTEST_GUILESS_MAIN(DoctorTableModelTest)
#include "doctor_table_model_test.moc"
