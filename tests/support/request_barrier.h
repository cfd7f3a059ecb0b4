#pragma once

// The barrier for "no request was sent": a marker request that goes the
// application's own way (a fresh ApiService reads the token through the
// secure-storage channel, then opens its own connection). Once its answer is
// back, a request the application started before it has reached the fake
// backend. The backend answers markers without recording them.

#include <QTest>
#include <qcoro/qcorotask.h>

#include "core/services/api_service.h"
#include "event_barriers.h"

namespace barrier {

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
  // The answers that came before the marker's resume their callers later.
  return passPostedEvents();
}

}  // namespace barrier
