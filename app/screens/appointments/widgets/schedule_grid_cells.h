// The schedule grid's cells: what each holds, and its painting as a booked
// card, a free slot or a closed day. The cards' resting backgrounds are made
// once and kept.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "core/models/appointment_model.h"
#include "core/schedule/schedule_matcher.h"
#include "screens/appointments/widgets/schedule_grid_painter.h"

enum class ScheduleCellKind { None, Blocked, Booked, Free };

class ScheduleGridCells {
 public:
  explicit ScheduleGridCells(const ScheduleGridPainter& painter) : painter_(painter) {}

  void setCompact(bool mobile);
  // The cells' booking indices are into `bookings`, which is shared, not copied.
  void setContent(std::shared_ptr<const std::vector<Appointment>> bookings, ScheduleCells cells);

  ScheduleCellKind kindAt(int row, int day) const;
  // The bookings shown in a booked cell, in order.
  std::vector<Appointment> bookingsAt(int row, int day) const;
  // Of a booked cell.
  const Appointment& firstBookingAt(int row, int day) const;

  // `hover` runs from 0 at rest to 1 hovered; `ratio` is the device pixel ratio painted for.
  void paint(QPainter& p, int row, int day, const QRect& r, qreal hover, qreal ratio) const;
  // The colours may have changed.
  void clear();

 private:
  void paintBooked(QPainter& p, const ScheduleCell& cell, const QRectF& base, qreal hover, qreal ratio) const;
  void paintFree(QPainter& p, const QRectF& box, qreal hover) const;
  void paintBlocked(QPainter& p, const QRectF& box, qreal ratio) const;
  enum class Backdrop { Booked, Blocked };
  // A resting card's shadow, fill and border for a box at whole-pixel places.
  const QPixmap& backdrop(Backdrop kind, const QSizeF& size, qreal ratio) const;
  void paintBookedBackdrop(QPainter& p, const QRectF& box, qreal hover) const;
  void paintBlockedBackdrop(QPainter& p, const QRectF& box) const;

  const ScheduleGridPainter& painter_;
  bool mobile_ = false;
  std::shared_ptr<const std::vector<Appointment>> bookings_ = std::make_shared<const std::vector<Appointment>>();
  ScheduleCells cells_;
  using BackdropKey = std::tuple<int, qreal, qreal, qreal>;  // kind, width, height, pixel ratio
  mutable std::map<BackdropKey, QPixmap> backdrops_;
};
