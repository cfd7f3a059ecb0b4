// The choice of a tooth's condition: one chip per condition, in the order of
// the vocabulary, flowing onto as many lines as the width needs. The chosen
// one shows selected in its condition's colour.
#pragma once

#include <vector>

#include <QWidget>

#include "core/models/dental_chart_model.h"

class DiagnosisChip;

class ConditionChipPicker : public QWidget {
  Q_OBJECT
 public:
  explicit ConditionChipPicker(QWidget* parent = nullptr);

  void setSelected(ToothCondition condition);

 signals:
  // A chip was pressed; the owner decides what is selected.
  void chosen(ToothCondition condition);

 private:
  std::vector<DiagnosisChip*> chips_;
};
