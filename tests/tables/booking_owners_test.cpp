// Which patient a booking is for: a phone first, else a name only one
// patient has; what the booking dialog's chart and the patient card share.
#include <QtTest>

#include "core/models/appointment_model.h"
#include "core/models/patient_model.h"
#include "tables/booking_owners.h"

namespace {

// Sets only the id, name and phone through designated initializers; every other patient field
// keeps its default.
Patient patient(const QString& id, const QString& name, const QString& phone) {
  return Patient(Patient::Fields{.id = id, .name = name, .phone = phone});
}

// Fills only the phone and patient name, the two values ownerOf is asked about.
Appointment ownersBooking(const QString& phone, const QString& name) {
  Appointment::Fields f;
  f.phoneNumber = phone;
  f.patientName = name;
  return Appointment(f);
}

// Two of one name, two of one phone, two names that differ in case only, and patients without a phone.
const std::vector<Patient> kPatients = {
    patient("pt-0", "Sage Lee", "+1 111"), patient("pt-1", "Sage Lee", "+1 222"),
    patient("pt-2", "Ravi Rao", "+1 333"), patient("pt-3", "Mina Park", "+1 333"),
    patient("pt-4", "Ivy Chen", ""),       patient("pt-5", "IVY CHEN", "N/A"),
    patient("pt-6", "Tom Hale", ""),
};

}  // namespace

class BookingOwnersTest : public QObject {
  Q_OBJECT

 private slots:
  void ownerOf_data() {
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("name");
    // Selects whether names are matched exactly or ignoring case. The same patients can give
    // different answers under each mode.
    QTest::addColumn<bool>("ignoringCase");
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<int>>("owners");  // every patient whose keys hold the owner's
    using L = QList<int>;
    // The phone is tried first. "+1 222" belongs only to pt-1, so the name "Tom Hale", which
    // belongs to pt-6, is never consulted.
    QTest::newRow("phone") << "+1 222"
                           << "Nobody" << false << 1 << L{1};
    QTest::newRow("a phone wins over another's name") << "+1 222"
                                                      << "Tom Hale" << false << 1 << L{1};
    QTest::newRow("a phone tells same-name patients apart") << "+1 111"
                                                            << "Sage Lee" << false << 0 << L{0};
    // "Sage Lee" is the name of both pt-0 and pt-1. A name two patients share picks nobody: first
    // is -1 and the key is empty.
    QTest::newRow("a shared name, unknown phone") << "+1 999"
                                                  << "Sage Lee" << false << -1 << L{};
    QTest::newRow("a shared name, no phone") << ""
                                             << "Sage Lee" << true << -1 << L{};
    QTest::newRow("a name of one patient, unknown phone") << "+1 999"
                                                          << "Tom Hale" << false << 6 << L{6};
    QTest::newRow("a name of one patient, no phone") << ""
                                                     << "Tom Hale" << true << 6 << L{6};
    // pt-2 and pt-3 share "+1 333". first is the earlier patient, pt-2, but the returned key is
    // held by both, so owners lists 2 and 3.
    QTest::newRow("a shared phone: both own it, the first is taken") << "+1 333"
                                                                     << "Nobody" << false << 2 << L{2, 3};
    // An empty phone matches nobody, even though pt-4 and pt-6 have empty phones. "N/A", by
    // contrast, is matched literally and finds pt-5.
    QTest::newRow("no phone is not the phone of the phoneless") << ""
                                                                << "Nobody" << false << -1 << L{};
    QTest::newRow("N/A is a phone like any") << "N/A"
                                             << "Nobody" << false << 5 << L{5};
    QTest::newRow("exact names: case counts") << ""
                                              << "tom hale" << false << -1 << L{};
    QTest::newRow("names ignoring case") << ""
                                         << "tom hale" << true << 6 << L{6};
    // "Ivy Chen" and "IVY CHEN" are different names when matched exactly, so pt-4 alone owns it.
    // Ignoring case, they become one shared name and nobody owns it.
    QTest::newRow("exact names: two spellings are two names") << ""
                                                              << "Ivy Chen" << false << 4 << L{4};
    QTest::newRow("ignoring case: two spellings are one shared name") << ""
                                                                      << "ivy chen" << true << -1 << L{};
    QTest::newRow("nobody") << "+1 999"
                            << "Nobody" << false << -1 << L{};
  }
  void ownerOf() {
    QFETCH(QString, phone);
    QFETCH(QString, name);
    QFETCH(bool, ignoringCase);
    QFETCH(int, first);
    QFETCH(QList<int>, owners);
    const BookingOwners::Names names = ignoringCase ? BookingOwners::Names::IgnoringCase : BookingOwners::Names::Exact;
    // Built over every patient, and over those who could own the booking
    // asked about (beside another booking): the same owner either way.
    const std::vector<Appointment> bookings = {ownersBooking(phone, name), ownersBooking("+1 111", "Ravi Rao")};
    // The braced list holds two indexes that the loop binds by const reference: one built over
    // every patient, and one limited by the two bookings. Each must give the same first patient
    // and the same owning set.
    for (const BookingOwners& index : {BookingOwners(kPatients, names), BookingOwners(kPatients, names, bookings)}) {
      const BookingOwners::Owner owner = index.ownerOf(phone, name);
      QCOMPARE(owner.first, first);
      // The key is empty exactly when no patient owns the booking.
      QCOMPARE(owner.key.isEmpty(), owners.isEmpty());
      QList<int> owning;
      for (int i = 0; i < int(kPatients.size()); ++i) {
        // The test reads two keys per patient. A patient counts as an owner when either key equals
        // the returned key.
        const auto keys = index.keysOf(kPatients[size_t(i)]);
        if (!owner.key.isEmpty() && (keys[0] == owner.key || keys[1] == owner.key)) owning.append(i);
      }
      QCOMPARE(owning, owners);
    }
  }

  // Random clinics with shared names and phones: the index made for some
  // bookings gives each of them the owner the index of every patient gives,
  // with a few bookings and with many.
  void aBookingsIndexFindsEveryOwner_data() {
    QTest::addColumn<int>("patients");
    QTest::addColumn<int>("bookings");
    QTest::addColumn<bool>("ignoringCase");
    QTest::newRow("a few bookings") << 3000 << 4 << false;
    QTest::newRow("many bookings") << 3000 << 2500 << false;
    QTest::newRow("names ignoring case") << 1000 << 300 << true;
  }
  void aBookingsIndexFindsEveryOwner() {
    QFETCH(int, patients);
    QFETCH(int, bookings);
    QFETCH(bool, ignoringCase);
    // A fixed seed makes every run build the same clinic and bookings.
    QRandomGenerator random(27);
    // Case variants ("Sage"/"sage", "Ivy"/"IVY"), non-ASCII letters and an empty first name make
    // names collide exactly or only when case is ignored. Eight firsts, five lasts and a 0–39
    // suffix give 1600 names for up to 3000 patients, so many names are shared.
    const QStringList firsts = {"Sage", "sage", "Ravi", "Mina", u"Çağla"_qs, "Ivy", "IVY", ""};
    const QStringList lasts = {"Lee", "Rao", "Park", u"Öz"_qs, "Chen"};
    const auto name = [&] {
      return firsts[random.bounded(firsts.size())] + u' ' + lasts[random.bounded(lasts.size())] +
             QString::number(random.bounded(40));
    };
    const auto phone = [&] {
      // One phone in eight is empty. The rest run from "+92 3100 555" to "+92 3999 555", because
      // bounded(900)+100 gives 100–999. That is only 900 numbers for 3000 patients, so shared
      // phones are common.
      return random.bounded(8) == 0 ? QString() : QStringLiteral("+92 3%1 555").arg(random.bounded(900) + 100);
    };
    std::vector<Patient> clinic;
    for (int i = 0; i < patients; ++i) clinic.push_back(patient(QString::number(i), name(), phone()));
    std::vector<Appointment> asked;
    // Bookings are drawn the same way as patients, so some match one patient, some match several,
    // and some match nobody.
    for (int i = 0; i < bookings; ++i) asked.push_back(ownersBooking(phone(), name()));
    const BookingOwners::Names names = ignoringCase ? BookingOwners::Names::IgnoringCase : BookingOwners::Names::Exact;
    const BookingOwners all(clinic, names);
    const BookingOwners some(clinic, names, asked);
    int owned = 0;
    for (const Appointment& booking : asked) {
      const BookingOwners::Owner expected = all.ownerOf(booking.phoneNumber(), booking.patientName());
      const BookingOwners::Owner owner = some.ownerOf(booking.phoneNumber(), booking.patientName());
      QCOMPARE(owner.first, expected.first);
      QCOMPARE(owner.key, expected.key);
      owned += owner.first >= 0;
    }
    // Guards against random data where every booking is unowned, which would make the comparison
    // above trivially pass.
    QVERIFY(owned > 0);
  }

  void noPatientsOwnNothing() {
    // An index over no patients returns -1 and an empty key, including for an empty phone and
    // name.
    const BookingOwners none({}, BookingOwners::Names::Exact);
    QCOMPARE(none.ownerOf("+1 111", "Sage Lee").first, -1);
    QVERIFY(none.ownerOf("", "").key.isEmpty());
  }
};

QTEST_GUILESS_MAIN(BookingOwnersTest)
#include "booking_owners_test.moc"
