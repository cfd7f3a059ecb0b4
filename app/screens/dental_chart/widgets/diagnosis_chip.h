// A choice chip of the chart's diagnosis panels: a label, with a small dot in
// front for a condition. Selected, it is filled with its colour at 20 %,
// bordered 1.5 wide and labelled bold in that colour.
#pragma once

#include <QColor>

#include "ui/ink_well.h"

class QWidget;

namespace ui {
class TextLabel;
}

class DiagnosisChip : public ui::InkWell {
  Q_OBJECT
 public:
  // `dot`: the condition's colour; invalid for a chip without a dot.
  DiagnosisChip(const QString& text, const QColor& dot, QWidget* parent = nullptr);

  // `colour` is the one the selected look takes.
  void setSelected(bool selected, const QColor& colour);
  bool isSelected() const { return selected_; }
  QString text() const;

 private:
  ui::TextLabel* label_;
  bool selected_ = false;
};
