/*
 * Keeps the test clock in an atomic pointer; the release store and the acquire load let other
 * threads see it whole.
 */
#include "core/models/clock.h"

#include <atomic>

namespace {

std::atomic<const Clock*> clockInUse{nullptr};

}  // namespace

QDateTime Clock::currentDateTime() {
  const Clock* clock = clockInUse.load(std::memory_order_acquire);
  return clock ? clock->now() : QDateTime::currentDateTime();
}

void Clock::use(const Clock* clock) { clockInUse.store(clock, std::memory_order_release); }
