/*
 * Checks ReconnectBackoff's delay sequence with the random draw fixed, so every delay is an exact
 * number. The first test builds the policy from SocketIoOptions' defaults, and its rows pin what
 * those defaults must produce: a nominal delay that doubles from 1000 and stops at 5000, spread by
 * up to half. The later tests run the same policy for very long, and with a real random source.
 * Each round of nextDelayMs() calls raises attempts() by one, and reset() starts the sequence from
 * the first delay again.
 */
#include <QtTest>

#include "realtime/reconnect_backoff.h"
#include "realtime/socket_io_options.h"

using realtime::ReconnectBackoff;

class ReconnectBackoffTest : public QObject {
  Q_OBJECT

 private slots:
  void followsTheDefaultPolicy_data();
  void followsTheDefaultPolicy();
  void neverGivesUp();
  void randomDelaysStayWithinBounds();
};

void ReconnectBackoffTest::followsTheDefaultPolicy_data() {
  QTest::addColumn<double>("random");
  QTest::addColumn<QList<int>>("delays");

  // The random draw r moves each delay by (2r - 1) * 50 % of its nominal value.
  QTest::newRow("middle draw: nominal doubling, capped") << 0.5 << QList<int>{1000, 2000, 4000, 5000, 5000};
  // A draw of 0 halves each delay, and the capped nominal 5000 becomes 2500, so the cap applies to
  // the nominal value before the spread.
  QTest::newRow("lowest draw: half of nominal") << 0.0 << QList<int>{500, 1000, 2000, 2500, 2500};
  // With 0.9999 the spread is (2·0.9999 − 1)·0.5 = 0.4999: 1000 becomes 1499.9, truncated to 1499,
  // while 4000 would reach 5999.6 and is held at 5000, so the cap applies after the spread too.
  QTest::newRow("highest draw: one and a half, capped") << 0.9999 << QList<int>{1499, 2999, 5000, 5000, 5000};
}

void ReconnectBackoffTest::followsTheDefaultPolicy() {
  QFETCH(double, random);
  QFETCH(QList<int>, delays);

  const realtime::SocketIoOptions defaults;
  ReconnectBackoff backoff(defaults.reconnectionDelayMs, defaults.reconnectionDelayMaxMs, defaults.randomizationFactor,
                           [random] { return random; });
  // The second round checks that reset() restores both the first delay and the attempt count.
  for (int round = 0; round < 2; ++round) {  // the second after a success
    QList<int> seen;
    for (qsizetype i = 0; i < delays.size(); ++i) seen << backoff.nextDelayMs();
    QCOMPARE(seen, delays);
    QCOMPARE(backoff.attempts(), int(delays.size()));
    backoff.reset();
  }
}

void ReconnectBackoffTest::neverGivesUp() {
  ReconnectBackoff backoff(1000, 5000, 0.5, [] { return 0.5; });
  // A plain doubling counter would overflow long before 100000 attempts; the delay must still sit
  // at the cap.
  for (int i = 0; i < 100000; ++i) backoff.nextDelayMs();
  QCOMPARE(backoff.nextDelayMs(), 5000);
}

void ReconnectBackoffTest::randomDelaysStayWithinBounds() {
  // No fixed draw here, so the bounds are the widest spread: 500 to 1500 for the first delay and
  // 1000 to 3000 for the second.
  ReconnectBackoff backoff(1000, 5000, 0.5);
  bool varied = false;
  int previous = -1;
  for (int i = 0; i < 200; ++i) {
    backoff.reset();
    const int first = backoff.nextDelayMs();
    QVERIFY2(first >= 500 && first <= 1500, qPrintable(QString::number(first)));
    // Compares first delays across resets, which shows that the default random source gives
    // varying draws.
    varied = varied || (previous != -1 && first != previous);
    previous = first;
    const int second = backoff.nextDelayMs();
    QVERIFY2(second >= 1000 && second <= 3000, qPrintable(QString::number(second)));
  }
  QVERIFY(varied);
}

QTEST_APPLESS_MAIN(ReconnectBackoffTest)
#include "reconnect_backoff_test.moc"
