#pragma once

// Barriers for the checks that something did not happen. Sleeping a while
// proves nothing on a loaded machine; instead the test waits for a later
// event that takes the same way as the forbidden one, so that by the time
// the later one has arrived the forbidden one would have arrived too.

#include <QCoreApplication>
#include <QObject>
#include <QTest>

namespace barrier {

// Generous: CI may run on a loaded two-core machine.
inline constexpr int kTimeoutMs = 15000;

// Lets every event posted before the call run: a marker posted last (normal
// priority, so behind everything queued so far) is waited for. Each further
// round also lets run what the previous round's events posted in turn.
[[nodiscard]] inline bool passPostedEvents(int rounds = 1) {
  for (int i = 0; i < rounds; ++i) {
    QObject context;
    bool ran = false;
    QMetaObject::invokeMethod(
        &context, [&ran] { ran = true; }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&ran] { return ran; }, kTimeoutMs)) return false;
  }
  return true;
}

}  // namespace barrier
