// The records' clock stopped at one moment while this object lives, so a test
// compares with the moment itself instead of bracketing the wall clock.
#pragma once

#include <utility>

#include <QDateTime>

#include "core/models/clock.h"

class FixedClock : public Clock {
 public:
  explicit FixedClock(QDateTime at) : at_(std::move(at)) { use(this); }
  ~FixedClock() override { use(nullptr); }

 protected:
  QDateTime now() const override { return at_; }

 private:
  QDateTime at_;
};
