#pragma once

// The barrier for "no request was sent": a marker request that goes the
// application's own way (a fresh ApiService reads the token through the
// secure-storage channel, then opens its own connection). Once its answer is
// back, a request the application started before it has reached the fake
// backend. The backend answers markers without recording them.

#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/services/answer_worker.h"
#include "core/services/api_service.h"
#include "event_barriers.h"

namespace barrier {

// Every answer handed to the answer worker before the call has been read,
// and its reader has resumed: the worker runs its jobs in order and resumes
// their callers in that same order.
[[nodiscard]] inline bool passAnswerWorker() {
  QCoro::Task<int> marker = answer_worker::run<int>([] { return 0; });
  return QTest::qWaitFor([&marker] { return marker.isReady(); }, kTimeoutMs);
}

// Relative to the REST root, as the application's paths are.
inline constexpr char kMarkerPath[] = "/__barrier";

// False when the marker got no answer in time (the backend is not reachable
// at the current server address, or the machine is stalled).
[[nodiscard]] inline bool passRequests() {
  ApiService api;
  QCoro::Task<ApiResponse> marker = api.get(QString::fromLatin1(kMarkerPath));
  if (!QTest::qWaitFor([&marker] { return marker.isReady(); }, kTimeoutMs)) return false;
  try {
    if (QCoro::waitFor(std::move(marker)).statusCode != 200) return false;
  } catch (const ApiError&) {
    return false;
  }
  // The answers that came before the marker's resume their callers later;
  // those that read their answer on the answer worker resume after that.
  return passPostedEvents() && passAnswerWorker();
}

}  // namespace barrier
