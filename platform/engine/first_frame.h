// Work that the first frame does not need (the realtime connection, the
// secure-store read) waits until that frame is on screen, so the window shows
// without it. Qt Core only, beside the channels, so the core can use it.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>

#include <qcoro/qcorotask.h>

#include "engine_channels.h"

class QObject;

namespace engine {

// Runs `work` on the user-interface thread once the view's first frame is on
// screen; on a later turn of the loop when it is there already or no view
// waits for one (an engine without view). Dropped when `context` (if given)
// is gone by then.
ENGINE_CHANNELS_EXPORT void afterFirstFrame(QObject* context, std::function<void()> work);

namespace detail {
// The engine's side: a view about to be shown holds the work back until it
// has painted in its shown window, then lets it all go.
ENGINE_CHANNELS_EXPORT void holdUntilFirstFrame();
ENGINE_CHANNELS_EXPORT void releaseFirstFrameWork();
// How much work waits for the first frame now.
ENGINE_CHANNELS_EXPORT std::size_t heldWorkCount();

// A named local, for the reason MethodAwaiter is one.
struct FirstFrameAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    afterFirstFrame(nullptr, [handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// co_await form of afterFirstFrame. The caller checks afterwards that what it
// works on still exists.
inline QCoro::Task<> firstFrameShown() {
  detail::FirstFrameAwaiter awaiter;
  co_await awaiter;
}

}  // namespace engine
