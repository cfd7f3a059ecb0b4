// The chart page's count bar: a dot, the word and the chart's count for each
// counted condition, spread evenly over one rounded bar.
#pragma once

#include <array>

#include "core/models/dental_chart_model.h"
#include "ui/card.h"

namespace ui {
class TextLabel;
}

class ChartKeyFiguresBar : public ui::Card {
  Q_OBJECT
 public:
  explicit ChartKeyFiguresBar(QWidget* parent = nullptr);

  void showCounts(const DentalChart& chart);

 private:
  QWidget* _buildKpiChip(ToothCondition condition);

  std::array<ui::TextLabel*, 7> counts_{};
};
