// The time the records take as now: when a record arrives without its dates,
// and for a patient's age. Tests set it (tests/support/fixed_clock.h) instead
// of bracketing the wall clock.
#pragma once

#include <QDate>
#include <QDateTime>

class Clock {
 public:
  // Local time, as QDateTime::currentDateTime gives it unless a test set another.
  static QDateTime currentDateTime();
  static QDate currentDate() { return currentDateTime().date(); }

 protected:
  Clock() = default;
  virtual ~Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  virtual QDateTime now() const = 0;
  // The clock every later call reads until it is replaced; nullptr is the wall clock.
  static void use(const Clock* clock);
};
