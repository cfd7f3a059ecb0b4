// The schedule grid's header row, doctor column and cells, painted in one
// viewport by their parts: only what is in view is drawn. The header row follows the cells'
// horizontal position and the doctor column their vertical one; the corner
// stays put.
#pragma once

#include <memory>
#include <vector>

#include <QAbstractScrollArea>
#include <QDate>
#include <QVariantAnimation>

#include "core/models/appointment_model.h"
#include "core/schedule/schedule_matcher.h"
#include "core/schedule/schedule_rules.h"
#include "screens/appointments/widgets/schedule_doctor_column.h"
#include "screens/appointments/widgets/schedule_grid_cells.h"
#include "screens/appointments/widgets/schedule_grid_painter.h"
#include "screens/appointments/widgets/schedule_header_band.h"

class ScheduleGridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  using CellKind = ScheduleCellKind;
  struct Sizes {
    int doctorColumn, dayColumn, row, header;
  };
  static Sizes sizesFor(bool mobile);

  explicit ScheduleGridView(QWidget* parent = nullptr);

  void setCompact(bool mobile);
  bool isCompact() const { return mobile_; }
  // The frame around the grid rounds its bottom corners this much: the grid keeps out of them.
  void setBottomCornerRadius(int radius);
  const Sizes& sizes() const { return sizes_; }

  // Scroll positions stay where they are (within the new extent). The cells'
  // booking indices are into `bookings`, which is shared, not copied.
  void setContent(std::vector<ScheduleDoctor> rows, std::vector<QDate> days, QDate today,
                  std::shared_ptr<const std::vector<Appointment>> bookings, ScheduleCells cells);

  int rowCount() const { return doctorColumn_.rowCount(); }
  const std::vector<QDate>& days() const { return headerBand_.days(); }
  const ScheduleDoctor& rowAt(int row) const { return doctorColumn_.rowAt(row); }
  CellKind cellKind(int row, int day) const;
  // The bookings shown in a booked cell, in order.
  std::vector<Appointment> cellBookings(int row, int day) const;
  // In viewport coordinates, as placed now (may lie outside the view).
  QRect cellRect(int row, int day) const;
  QRect dayHeaderRect(int day) const;
  QRect doctorHeaderRect(int row) const;
  // Cells whose paint ran in the last frame; for tests of lazy painting.
  int lastPaintedCells() const { return paintedCells_; }
  // How large a cell's card is drawn now: 1 at rest, up to 1.03 while hovered.
  qreal cardScale(int row, int day) const;

 signals:
  void bookedCellClicked(const Appointment& first);
  void freeCellClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  struct CellRef {
    int row = -1, day = -1;
    bool operator==(const CellRef&) const = default;
  };
  CellRef cellAt(const QPoint& pos) const;
  void setHovered(CellRef cell);
  void updateScrollRanges();
  void updateMask();
  void updateCell(CellRef cell);
  qreal hoverOf(CellRef cell) const;

  bool mobile_ = false;
  Sizes sizes_;
  int cornerRadius_ = 0;
  QWidget* barLead_;
  // Declared first: the parts draw with it.
  ScheduleGridPainter painter_;
  ScheduleHeaderBand headerBand_{painter_};
  ScheduleDoctorColumn doctorColumn_{painter_};
  ScheduleGridCells cells_{painter_};

  CellRef hovered_, leaving_;
  QVariantAnimation enter_, leave_;
  CellRef pressed_;
  mutable int paintedCells_ = 0;
};
