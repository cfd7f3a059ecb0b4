// The panel under the chart for the selected tooth: its number in a tinted
// box, its name, status with surfaces and planned treatment, and "Edit
// Diagnosis", all in the colour of its condition. Hidden while no tooth is
// selected.
#pragma once

#include <functional>
#include <optional>

#include "core/models/dental_chart_model.h"
#include "ui/card.h"

namespace ui {
class InkWell;
class TextLabel;
}  // namespace ui

class SelectedToothInspector : public ui::Card {
  Q_OBJECT
 public:
  explicit SelectedToothInspector(std::function<void()> onEdit, QWidget* parent = nullptr);

  void showTooth(const std::optional<ToothRecord>& tooth);

 private:
  ui::Card* box_;
  ui::TextLabel* number_;
  ui::TextLabel* name_;
  ui::TextLabel* status_;
  ui::TextLabel* planned_;
  ui::InkWell* edit_;
};
