/*
 * Computes reconnection delays: base times two to the attempt count, capped at the maximum, then
 * varied by up to the factor either way.
 */
#include "realtime/reconnect_backoff.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace realtime {

ReconnectBackoff::ReconnectBackoff(int baseMs, int maxMs, double randomizationFactor, std::function<double()> random)
    : baseMs_(std::max(0, baseMs)),
      maxMs_(std::max(baseMs_, maxMs)),
      factor_(std::clamp(randomizationFactor, 0.0, 1.0)),
      random_(std::move(random)) {
  if (!random_) {
    random_ = [engine = std::mt19937(std::random_device{}())]() mutable {
      return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    };
  }
}

int ReconnectBackoff::nextDelayMs() {
  // Past 2^30 the cap has long been reached; stop counting the exponent.
  const int exponent = std::min(attempts_, 30);
  if (attempts_ < 1 << 30) ++attempts_;
  // Base 500 ms on the fourth attempt (exponent 3) gives 4000 ms, or the maximum if that is less.
  const double nominal = std::min(static_cast<double>(maxMs_), baseMs_ * std::ldexp(1.0, exponent));
  const double spread = 2.0 * random_() - 1.0;  // [-1, 1)
  // With factor 0.5 a nominal 4000 ms lands in [2000, 6000), then is cut back to at most the
  // maximum.
  const double delay = nominal * (1.0 + factor_ * spread);
  return static_cast<int>(std::min(static_cast<double>(maxMs_), std::max(0.0, delay)));
}

}  // namespace realtime
