// The chart page's legend: "Diagnostic Legend & Clinical Markings" over a
// flowing list of every condition with its colour.
#pragma once

#include "ui/card.h"

class ChartLegend : public ui::Card {
  Q_OBJECT
 public:
  explicit ChartLegend(QWidget* parent = nullptr);
};
