/*
 * Checks that answer_worker runs a job on another thread and resumes the awaiting coroutine on the
 * caller's thread. It also checks that jobs report back in the order they were given, and that
 * decodeList's failures reach the caller as ModelFormatError. bookings builds a JSON list large
 * enough that the event loop can be seen turning while it is decoded. settleWorker folds a task's
 * value or exception into a Settled, so each slot can block on it with QCoro::waitFor and inspect
 * either outcome.
 */
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "core/models/appointment_model.h"
#include "core/models/model_format_error.h"
#include "core/services/answer_worker.h"

namespace {

// Each record differs from the others only in "_id" ("b<i>") and "patientName" ("Patient <i>").
// For example, count 2 gives "[{..."b0"...},{..."b1"...}]". The comma goes before every record but
// the first, so count 0 gives "[]".
QByteArray bookings(int count) {
  QByteArray text = "[";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += R"({"_id":"b)" + QByteArray::number(i) + R"(","patientName":"Patient )" + QByteArray::number(i) +
            R"(","phone":"0300","email":"p@mail.example","type":"Consultation","date":"2026-12-14",)"
            R"("time":"10:00 AM","status":"Scheduled","doctorName":"Dr. Sana","notes":"Cold pain on the lower left"})";
  }
  return text + "]";
}

}  // namespace

// Named, so that the coroutine's frame does not hold a file-local type.
namespace answer_worker_test {

// Holds either the task's value or its error text; an empty value means the task threw.
template <class T>
struct Settled {
  std::optional<T> value;
  QString error;
  bool modelError = false;  // the records' own exception came through
};

template <class T>
QCoro::Task<Settled<T>> settleWorker(QCoro::Task<T> task) {
  Settled<T> settled;
  try {
    settled.value = co_await task;
  } catch (const ModelFormatError& error) {
    settled.error = QString::fromUtf8(error.what());
    settled.modelError = true;
  } catch (const std::exception& error) {
    settled.error = QString::fromUtf8(error.what());
  }
  co_return settled;
}

}  // namespace answer_worker_test

namespace {

using answer_worker_test::Settled;
using answer_worker_test::settleWorker;

// Appends on completion, so the list's order is the order in which the tasks finished.
QCoro::Task<> appendWhenDone(QStringList* finished, QCoro::Task<QString> task) { finished->append(co_await task); }

class AnswerWorkerTest : public QObject {
  Q_OBJECT

 private slots:
  // The interface thread keeps turning while a long list is read, and the
  // records come back whole.
  void aLongListIsReadOffTheInterfaceThread() {
    // Sixty thousand records make decoding long enough for the zero-interval probe to fire if the
    // loop keeps running.
    const QByteArray body = bookings(60000);
    int turns = 0;
    QTimer probe;
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, &probe, [&turns] { ++turns; });
    probe.start();

    QCoro::Task<Settled<std::vector<Appointment>>> task = settleWorker(answer_worker::decodeList<Appointment>(body));
    // Taken after the task has started, so only the turns made while waitFor runs are counted past
    // this value.
    const int turnsAtStart = turns;
    const Settled<std::vector<Appointment>> list = QCoro::waitFor(task);
    probe.stop();
    QVERIFY2(list.value, qPrintable(list.error));
    QVERIFY2(turns > turnsAtStart, "the event loop did not turn while the list was read");
    QCOMPARE(list.value->size(), size_t(60000));
    QCOMPARE(list.value->front().id(), u"b0"_qs);
    QCOMPARE(list.value->back().id(), u"b59999"_qs);
    QCOMPARE(list.value->back().patientName(), u"Patient 59999"_qs);
  }

  void theJobRunsOnAnotherThreadAndResumesOnTheCallers() {
    QThread* worker = nullptr;
    // worker is written on the job's thread and read here only after waitFor has returned the
    // job's result.
    QCoro::Task<int> task = answer_worker::run<int>([&worker] {
      worker = QThread::currentThread();
      return 7;
    });
    QCOMPARE(QCoro::waitFor(task), 7);
    QVERIFY(worker);
    QVERIFY(worker != QThread::currentThread());
  }

  // A later job never finishes before an earlier one, so the holders' "last
  // answer wins" keeps the order the answers arrived in.
  void jobsFinishInTheOrderGiven() {
    // The semaphore starts with no permits, so the first job blocks in acquire until release
    // below.
    QSemaphore gate;
    QStringList finished;
    QCoro::Task<> first = appendWhenDone(&finished, answer_worker::run<QString>([&gate] {
      gate.acquire();
      return u"first"_qs;
    }));
    QCoro::Task<> second = appendWhenDone(&finished, answer_worker::run<QString>([] { return u"second"_qs; }));
    QCoro::Task<> third = appendWhenDone(&finished, answer_worker::run<QString>([] { return u"third"_qs; }));
    // One pass of the loop: the first job is blocked, so neither later job may report yet.
    QCoreApplication::processEvents();
    QVERIFY(finished.isEmpty());
    gate.release();
    // The three may take a while once the gate opens, so the check polls for up to thirty seconds.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 30000);
    QCOMPARE(finished, QStringList({"first", "second", "third"}));
  }

  // A job's failure reaches the awaiting coroutine as the same exception.
  void failuresAreRethrownToTheCaller_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON") << QByteArray("[{") << u"malformed JSON"_qs;
    QTest::newRow("an object") << QByteArray(R"({"_id":"b1"})") << u"expected a JSON list"_qs;
    // No text is given for this row, so only the exception's type is checked.
    QTest::newRow("a number under a text key") << QByteArray(R"([{"_id":5}])") << QString();
  }

  void failuresAreRethrownToTheCaller() {
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    const auto list = QCoro::waitFor(settleWorker(answer_worker::decodeList<Appointment>(body)));
    QVERIFY(!list.value);
    QVERIFY(list.modelError);
    // Only a prefix is compared, so the message may carry further detail after it.
    if (!error.isEmpty()) QVERIFY2(list.error.startsWith(error), qPrintable(list.error));
  }
};

}  // namespace

QTEST_MAIN(AnswerWorkerTest)
#include "answer_worker_test.moc"
