#include <optional>

#include <QTest>

#include "core/fetch/newest_fetch.h"

class NewestFetchTest : public QObject {
  Q_OBJECT

 private slots:
  // Fetches end in every order; only the one started last counts, whether
  // it ends first or last, and its ticket keeps counting after it ended.
  void onlyTheLastStartedCounts() {
    NewestFetch fetches;
    const NewestFetch::Ticket first = fetches.start();
    QVERIFY(first.isNewest());
    const NewestFetch::Ticket second = fetches.start();
    const NewestFetch::Ticket third = fetches.start();
    QVERIFY(!first.isNewest());
    QVERIFY(!second.isNewest());
    QVERIFY(third.isNewest());
    QVERIFY(third.isNewest());  // asking twice changes nothing
    const NewestFetch::Ticket fourth = fetches.start();
    QVERIFY(!third.isNewest());
    QVERIFY(fourth.isNewest());
  }

  // Two lists of one holder do not supersede each other's fetches.
  void listsAreIndependent() {
    NewestFetch bookings;
    NewestFetch doctors;
    const NewestFetch::Ticket booking = bookings.start();
    const NewestFetch::Ticket doctor = doctors.start();
    doctors.start();
    QVERIFY(booking.isNewest());
    QVERIFY(!doctor.isNewest());
  }

  // A fetch that outlives its holder writes nothing.
  void aTicketOutlivingItsListNeverCounts() {
    std::optional<NewestFetch> fetches(std::in_place);
    const NewestFetch::Ticket fetch = fetches->start();
    QVERIFY(fetch.isNewest());
    fetches.reset();
    QVERIFY(!fetch.isNewest());
    // A new list at the same address does not revive it.
    fetches.emplace();
    fetches->start();
    QVERIFY(!fetch.isNewest());
  }
};

QTEST_GUILESS_MAIN(NewestFetchTest)
#include "newest_fetch_test.moc"
