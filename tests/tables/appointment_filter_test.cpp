// The page's filter: open bookings whose patient name or type contains the
// query, both lower-cased, the query as typed. Plain ASCII texts take a
// case-blind search, others are lowered: both must keep the same bookings.
#include <QRandomGenerator>
#include <QtTest>

#include "random_typing.h"
#include "tables/appointment_filter.h"
#include "tables/appointment_filter_cache.h"

namespace {

// Every booking made here has the type "Filling", so in the order and cache tests only the patient
// name and the status decide what the query "oak" or "pine" keeps.
Appointment filterBooking(const QString& id, const QString& name, const QString& status) {
  Appointment::Fields f;
  f.id = id;
  f.patientName = name;
  f.type = "Filling";
  f.status = status;
  return Appointment(f);
}

// Ids as a QStringList, so QCOMPARE checks both which bookings were kept and their order, and
// prints both lists when they differ.
QStringList filterIds(const std::vector<Appointment>& list) {
  QStringList out;
  for (const auto& a : list) out << a.id();
  return out;
}

}  // namespace

class AppointmentFilterTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row is one booking and one query. The rows fix these rules: a blank in the query is not
  // trimmed (" oak" misses "Oak Lane"); a booking is dropped only when its whole status is
  // "completed" in any case ("Completed later" and "Completed ✓" stay); and an empty query keeps
  // every open booking.
  void keepsOpenBookingsByNameOrType_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("kept");
    QTest::newRow("empty query") << "Oak Lane"
                                 << "Filling"
                                 << "Scheduled"
                                 << "" << true;
    QTest::newRow("name, other case") << "Oak Lane"
                                      << "Filling"
                                      << "Scheduled"
                                      << "OAK" << true;
    QTest::newRow("type") << "Oak Lane"
                          << "General Checkup"
                          << "Scheduled"
                          << "check" << true;
    QTest::newRow("leading blank kept") << "Oak Lane"
                                        << "Filling"
                                        << "Scheduled"
                                        << " oak" << false;
    QTest::newRow("neither") << "Oak Lane"
                             << "Filling"
                             << "Scheduled"
                             << "pine" << false;
    QTest::newRow("completed, any case") << "Oak Lane"
                                         << "Filling"
                                         << "cOMPLETED"
                                         << "" << false;
    QTest::newRow("completed is the whole status") << "Oak Lane"
                                                   << "Filling"
                                                   << "Completed later"
                                                   << "" << true;
    QTest::newRow("non-ASCII name, upper-case query") << QString::fromUtf8("Özlem Şahin") << "Filling"
                                                      << "Scheduled" << QString::fromUtf8("ÖZLEM") << true;
    QTest::newRow("non-ASCII query, ASCII name") << "Oak Lane"
                                                 << "Filling"
                                                 << "Scheduled" << QString::fromUtf8("ö") << false;
    QTest::newRow("ASCII query in a non-ASCII type") << "Oak Lane" << QString::fromUtf8("Röntgen Scan") << "Scheduled"
                                                     << "SCAN" << true;
    // The Kelvin sign lowers to "k"; a case-blind search would not see that.
    QTest::newRow("Kelvin sign lowered") << QString::fromUtf8("\u212Aarim") << "Filling"
                                         << "Scheduled"
                                         << "kar" << true;
    QTest::newRow("non-ASCII status") << "Oak Lane"
                                      << "Filling" << QString::fromUtf8("Completed ✓") << "" << true;
  }
  void keepsOpenBookingsByNameOrType() {
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(QString, query);
    QFETCH(bool, kept);
    Appointment::Fields f;
    f.id = "a1";
    f.patientName = name;
    f.type = type;
    f.status = status;
    // The single booking has the id "a1", so a result of size one can only be that booking kept.
    const std::vector<Appointment> shown = appointment_filter::apply({Appointment(f)}, query);
    QCOMPARE(shown.size() == 1, kept);
  }

  // The holder's order, not sorted.
  void keepsTheOrder() {
    std::vector<Appointment> all;
    // The ids go in as c, a, b, so a filter that sorted by id would return a, b, c and fail.
    for (const char* id : {"c", "a", "b"}) all.push_back(filterBooking(id, "Oak", "Scheduled"));
    QCOMPARE(filterIds(appointment_filter::apply(all, "oak")), (QStringList{"c", "a", "b"}));
  }

  // The page filters the holder's list again on every change, with a cache of
  // what it read last time: each step keeps what a filter from scratch keeps.
  void cacheKeepsWhatTheFilterKeeps() {
    // One cache lives across all nine steps, so each step checks the cache against what it
    // remembers from the step before.
    AppointmentFilterCache cache;
    std::vector<Appointment> all{filterBooking("a", "Oak", "Scheduled"), filterBooking("b", "Pine", "Scheduled"),
                                 filterBooking("c", "Oak Lane", "Completed"),
                                 filterBooking("d", "Blue Oak", "Confirmed")};
    QString query = "oak";
    // With the query "oak": step 1 adds a match, e; step 2 adds f with a lower-case "completed",
    // which must stay out; step 3 renames b under the same id so that it now matches; step 4
    // closes a; steps 5 and 6 remove f and then a. Step 7 switches to "pine", which by then only b
    // holds.
    for (int step = 0; step < 9; ++step) {
      switch (step) {
        case 1: all.push_back(filterBooking("e", "Oakley", "Scheduled")); break;  // a live event
        case 2: all.push_back(filterBooking("f", "Oak", "completed")); break;
        case 3: all[1] = filterBooking("b", "Oak Pine", "Scheduled"); break;  // the same id, read again
        case 4: all[0] = filterBooking("a", "Oak", "Completed"); break;
        case 5: all.pop_back(); break;
        case 6: all.erase(all.begin()); break;
        case 7: query = "pine"; break;
        default: break;  // first: nothing seen yet; last: nothing changed
      }
      // The cache's result is dereferenced and compared with a filter run from scratch on the same
      // list and query.
      QCOMPARE(filterIds(*cache.apply(all, query)), filterIds(appointment_filter::apply(all, query)));
    }
  }

  // Random typing over random bookings, with live events between keystrokes:
  // the cache's incremental search keeps what the plain filter keeps.
  void cacheFollowsTypingAsThePlainFilter_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("ascii");
    QTest::newRow("ascii") << 21u << true;
    QTest::newRow("non-ascii") << 22u << false;
  }
  void cacheFollowsTypingAsThePlainFilter() {
    QFETCH(quint32, seed);
    QFETCH(bool, ascii);
    // A fixed seed per row, so a failing run types the same keystrokes and builds the same
    // bookings again.
    QRandomGenerator random(seed);
    // Both cases of "completed" appear, so the case-blind status check is exercised on random
    // bookings too.
    static const QString statuses[] = {"Scheduled", "Completed", "completed", "Pending"};
    const auto make = [&](int n) {
      Appointment::Fields f;
      f.id = QString::number(n);
      f.patientName = random_typing::text(random, ascii, 10);
      f.type = random_typing::text(random, ascii, 6);
      f.status = statuses[random.bounded(4)];
      return Appointment(f);
    };
    std::vector<Appointment> all;
    int next = 0;
    // 300 bookings before typing starts, so most queries of a few letters still keep some of them.
    for (; next < 300; ++next) all.push_back(make(next));
    AppointmentFilterCache cache;
    QString query;
    for (int step = 0; step < 800; ++step) {
      // Steps 4, 13, 22 and so on up to 796 add a booking instead of editing. That is 89 additions
      // and 711 edits, leaving 389 bookings at the end.
      if (step % 9 == 4) {
        all.push_back(make(next++));
      } else {
        // The paste source is a random booking's patient name, so pasted parts often match and the
        // kept set grows and shrinks.
        query = random_typing::edit(random, query, ascii, all[size_t(random.bounded(int(all.size())))].patientName());
      }
      QCOMPARE(filterIds(*cache.apply(all, query)), filterIds(appointment_filter::apply(all, query)));
    }
  }
};

// The test needs no widgets. When the bundle header is placed in front of this file, the macro
// becomes the table entry named appointment_filter_test.
QTEST_GUILESS_MAIN(AppointmentFilterTest)
#include "appointment_filter_test.moc"
