// The small filled shape that stands for a condition on the chart page: a dot
// in the count bar, a rounded square in the legend.
#pragma once

#include <QColor>
#include <QWidget>

#include "screens/dental_chart/widgets/tooth_vocabulary.h"

inline QColor conditionColour(ToothCondition condition) {
  return QColor::fromRgba(tooth_vocabulary::colorArgb(condition));
}

class ConditionSwatch : public QWidget {
 public:
  // A negative `radius` rounds the shape into a dot.
  ConditionSwatch(const QColor& colour, int size, qreal radius, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  qreal radius_;
};
