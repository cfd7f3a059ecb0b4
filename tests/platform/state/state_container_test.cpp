/*
 * Checks the state container and its helpers one behaviour per test. Providers build a holder on
 * first read, the container keeps that one holder, and it destroys the holders newest first. A
 * watcher tied to a widget stops when the widget is deleted. Microtasks run ahead of already
 * posted events and are dropped with their context object. A replaced state is freed on another
 * thread after watchers see the new one. AsyncValue reports its three kinds. The first test alone
 * sets g_log, into which CounterNotifier writes as it is created and destroyed.
 */
#include <QWidget>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "state/async_value.h"
#include "state/state_container.h"

namespace {

// When non-null, each CounterNotifier appends its creation and destruction here; it is set only
// around the container whose order is checked and cleared before the log leaves scope.
std::vector<QString>* g_log = nullptr;

class CounterNotifier : public state::StateNotifier<int> {
 public:
  CounterNotifier(state::Container& c, QString name) : StateNotifier(c, 0), name_(std::move(name)) {
    if (g_log) g_log->push_back("create " + name_);
  }
  ~CounterNotifier() override {
    if (g_log) g_log->push_back("destroy " + name_);
  }
  void increment() { setState(state() + 1); }

 private:
  QString name_;
};

// Each factory names its notifier, so the log shows which provider built which holder and when.
const state::Provider<CounterNotifier> firstProvider{
    [](state::Container& c) { return std::make_unique<CounterNotifier>(c, "first"); }};
const state::Provider<CounterNotifier> secondProvider{
    [](state::Container& c) { return std::make_unique<CounterNotifier>(c, "second"); }};

// Part of a state that notes the thread it is freed on.
struct Probe {
  // Points at a variable owned by the test, which must outlive this Probe.
  std::atomic<std::thread::id>* freedOn;
  ~Probe() { freedOn->store(std::this_thread::get_id()); }
};

struct Tracked {
  std::unique_ptr<Probe> probe;
  int value = 0;
};

class TrackedNotifier : public state::StateNotifier<Tracked> {
 public:
  using StateNotifier::StateNotifier;
  void replace(Tracked next) { setState(std::move(next)); }
};

// Starts with no probe, so freeing the first state records nothing.
const state::Provider<TrackedNotifier> trackedProvider{
    [](state::Container& c) { return std::make_unique<TrackedNotifier>(c, Tracked{}); }};

class TestStateContainer : public QObject {
  Q_OBJECT
 private slots:
  void holdersAreMadeOnFirstUseKeptAndDestroyedNewestFirst() {
    std::vector<QString> log;
    g_log = &log;
    {
      state::Container container;
      QVERIFY(!container.exists(firstProvider));
      // Reading second before first makes creation order second, first; newest-first destruction
      // then logs first before second.
      CounterNotifier& a = container.read(secondProvider);
      CounterNotifier& b = container.read(firstProvider);
      QCOMPARE(&container.read(secondProvider), &a);
      QVERIFY(&a != &b);
      QVERIFY(container.exists(firstProvider));
    }
    g_log = nullptr;
    const std::vector<QString> expected{"create second", "create first", "destroy first", "destroy second"};
    QCOMPARE(log, expected);
  }

  void watchersStopWithTheirWidget() {
    state::Container container;
    // watch is given no container, so the current one is set first and cleared at the end, before
    // this stack container dies.
    state::Container::setCurrent(&container);
    int calls = 0;
    int lastSeen = -1;
    auto* widget = new QWidget();
    state::watch(widget, firstProvider, [&](const int& value) {
      ++calls;
      lastSeen = value;
    });
    CounterNotifier& holder = container.read(firstProvider);
    holder.increment();
    QCOMPARE(calls, 1);
    QCOMPARE(lastSeen, 1);
    delete widget;
    holder.increment();  // must not reach the destroyed widget
    QCOMPARE(calls, 1);
    state::Container::setCurrent(nullptr);
  }

  void microtasksRunAheadOfPendingEventsAndDieWithTheirContext() {
    std::vector<QString> order;
    QObject context;
    // The timer and the queued call are posted before the microtask is scheduled, so seeing the
    // microtask first shows it jumps ahead of them.
    QTimer::singleShot(0, &context, [&] { order.push_back("timer"); });
    QMetaObject::invokeMethod(
        &context, [&] { order.push_back("queued"); }, Qt::QueuedConnection);
    state::scheduleMicrotask(&context, [&] { order.push_back("microtask"); });
    {
      // This context is destroyed before any event is processed, so its microtask must never run.
      QObject gone;
      state::scheduleMicrotask(&gone, [&] { order.push_back("dropped"); });
    }
    // Three entries are timer, queued and microtask; a fourth could only be the dropped one, which
    // the extra processEvents gives a chance to appear.
    QTRY_COMPARE(order.size(), size_t(3));
    QCoreApplication::processEvents();
    QCOMPARE(order.front(), QString("microtask"));
    QVERIFY(std::find(order.begin(), order.end(), QString("dropped")) == order.end());
  }

  // A long list is freed off the interface thread, once nobody needs it: the
  // watchers already see the new state while the old one is still alive.
  void aReplacedStateIsFreedOffTheInterfaceThread() {
    state::Container container;
    TrackedNotifier& holder = container.read(trackedProvider);
    // A default thread id means not yet freed; the QTRY below waits until it changes.
    std::atomic<std::thread::id> freedOn;
    holder.replace(Tracked{std::make_unique<Probe>(&freedOn), 1});
    int seen = 0;
    // Reads the state inside changed, showing the new value is visible while the old one may still
    // be alive.
    QObject::connect(&holder, &state::NotifierBase::changed, &holder, [&] { seen = holder.state().value; });
    // Replacing drops the state that holds the Probe, so its destructor records the freeing
    // thread.
    holder.replace(Tracked{nullptr, 2});
    QCOMPARE(seen, 2);
    QTRY_VERIFY(freedOn.load() != std::thread::id());
    QVERIFY(freedOn.load() != std::this_thread::get_id());
  }

  void asyncValueKinds() {
    const auto loading = state::AsyncValue<int>::loading();
    const auto data = state::AsyncValue<int>::data(7);
    const auto error = state::AsyncValue<int>::error("boom");
    QVERIFY(loading.isLoading() && !loading.hasValue() && !loading.hasError());
    QVERIFY(data.hasValue());
    QCOMPARE(data.value(), 7);
    QVERIFY(error.hasError());
    QCOMPARE(error.error(), QString("boom"));
  }
};

}  // namespace

QTEST_MAIN(TestStateContainer)
#include "state_container_test.moc"
