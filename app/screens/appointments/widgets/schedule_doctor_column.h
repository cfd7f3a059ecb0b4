// The schedule grid's fixed doctor column: one header per row with the
// doctor's initial, name and specialty; compact in a column narrower than 200.
#pragma once

#include <vector>

#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>

#include "core/schedule/schedule_rules.h"
#include "screens/appointments/widgets/schedule_grid_painter.h"

class ScheduleDoctorColumn {
 public:
  explicit ScheduleDoctorColumn(const ScheduleGridPainter& painter) : painter_(painter) {}

  void setRows(std::vector<ScheduleDoctor> rows);
  int rowCount() const { return int(rows_.size()); }
  const ScheduleDoctor& rowAt(int row) const { return rows_[size_t(row)]; }

  void paintRow(QPainter& p, int row, const QRect& r) const;
  // `name` as the compact column shows it in `width`: one line when it fits,
  // else broken after the most words that fit, the rest on a second line.
  QStringList nameLines(const QString& name, const QFont& font, qreal width) const;

 private:
  const ScheduleGridPainter& painter_;
  std::vector<ScheduleDoctor> rows_;
  std::vector<QString> initials_;
};
