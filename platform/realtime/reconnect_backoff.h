#pragma once

#include <functional>

namespace realtime {

// Delays between reconnection attempts: the base delay doubled per attempt,
// capped, and varied at random so that many clients do not return at once.
class ReconnectBackoff {
 public:
  // `random` yields values in [0, 1); a seeded generator when not given.
  ReconnectBackoff(int baseMs, int maxMs, double randomizationFactor, std::function<double()> random = {});

  // The delay before the next attempt; counts the attempt.
  int nextDelayMs();
  void reset() { attempts_ = 0; }
  int attempts() const { return attempts_; }

 private:
  int baseMs_;
  int maxMs_;
  double factor_;
  std::function<double()> random_;
  int attempts_ = 0;
};

}  // namespace realtime
