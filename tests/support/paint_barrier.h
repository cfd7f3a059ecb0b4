#pragma once

// The barrier for "no frame was drawn", for tests with Qt Widgets.

#include <QTest>
#include <QWidget>

#include "event_barriers.h"

namespace barrier {

// Shows a small window of its own and waits until it has been painted, then
// lets what that paint posted run: a paint asked for earlier has been
// delivered by then.
[[nodiscard]] inline bool passPaint() {
  struct Probe : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
  };
  Probe probe;
  probe.setWindowFlag(Qt::FramelessWindowHint);
  probe.resize(8, 8);
  probe.show();
  return QTest::qWaitFor([&probe] { return probe.paints > 0; }, kTimeoutMs) && passPostedEvents();
}

}  // namespace barrier
