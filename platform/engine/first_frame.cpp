/*
 * Work from afterFirstFrame is posted to the event loop at once or, while held, parked in one
 * process-wide list. holdUntilFirstFrame sets the hold and releaseFirstFrameWork clears it, then
 * posts the parked entries in arrival order. Posting uses a queued call on the application object,
 * so work never runs inside the caller's own call.
 */
#include "first_frame.h"

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace engine {

namespace {

struct Waiting {
  bool bound = false;  // a context was given: run only while it exists
  QPointer<QObject> context;
  std::function<void()> work;
};

// The user-interface thread's alone, as every caller is.
struct FirstFrame {
  bool held = false;
  std::vector<Waiting> waiting;
};

FirstFrame& firstFrame() {
  static FirstFrame state;
  return state;
}

void runLater(Waiting entry) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [entry = std::move(entry)] {
        // A bound entry whose context was destroyed before this turn is dropped; an unbound one
        // always runs.
        if (entry.bound && !entry.context) return;
        entry.work();
      },
      Qt::QueuedConnection);
}

}  // namespace

void afterFirstFrame(QObject* context, std::function<void()> work) {
  Q_ASSERT(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread());
  Waiting entry{context != nullptr, context, std::move(work)};
  if (firstFrame().held) {
    firstFrame().waiting.push_back(std::move(entry));
  } else {
    runLater(std::move(entry));
  }
}

namespace detail {

void holdUntilFirstFrame() { firstFrame().held = true; }

void releaseFirstFrameWork() {
  FirstFrame& state = firstFrame();
  state.held = false;
  for (Waiting& entry : std::exchange(state.waiting, {})) runLater(std::move(entry));
}

std::size_t heldWorkCount() { return firstFrame().waiting.size(); }

}  // namespace detail

}  // namespace engine
