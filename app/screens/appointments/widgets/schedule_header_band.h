// The schedule grid's header row: the fixed corner and one header per day,
// today's highlighted. Each takes its compact form in a smaller box: a corner
// narrower than 200, a day header lower than 65.
#pragma once

#include <vector>

#include <QDate>
#include <QPainter>
#include <QRect>

#include "screens/appointments/widgets/schedule_grid_painter.h"

class ScheduleHeaderBand {
 public:
  explicit ScheduleHeaderBand(const ScheduleGridPainter& painter) : painter_(painter) {}

  void setDays(std::vector<QDate> days, QDate today);
  const std::vector<QDate>& days() const { return days_; }

  void paintCorner(QPainter& p, const QRect& r) const;
  void paintDay(QPainter& p, int day, const QRect& r) const;

 private:
  const ScheduleGridPainter& painter_;
  std::vector<QDate> days_;
  QDate today_;
};
