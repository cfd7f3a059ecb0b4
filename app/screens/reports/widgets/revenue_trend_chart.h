// The revenue card: "Revenue Trend (PKR)" with its period chip over the
// revenue line, which rises from zero 300 ms after the card is placed.
#pragma once

#include "ui/card.h"

class RevenueLinePlot;
struct ReportState;

namespace ui {
class Chip;
class ElidedLabel;
}  // namespace ui

class RevenueTrendChart : public ui::Card {
  Q_OBJECT
 public:
  static constexpr int kRevealDelayMs = 300;

  explicit RevenueTrendChart(QWidget* parent = nullptr);

  bool isRevealed() const { return isRevealed_; }
  RevenueLinePlot* plot() const { return plot_; }
  ui::Chip* periodChip() const { return chip_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showReport(const ReportState& state);
  void fitChip();

  bool isRevealed_ = false;
  QWidget* header_;
  ui::ElidedLabel* title_;
  ui::Chip* chip_;
  RevenueLinePlot* plot_;
};
