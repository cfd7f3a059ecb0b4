// The service card: "Service Distribution", the service ring, and a legend
// of dots and names. The ring shows equal slices until 500 ms after the card
// is placed, then tweens to the real shares with their labels.
#pragma once

#include "ui/card.h"

class ServicePieRing;
struct ReportState;

namespace ui {
class FlowLayout;
}

class TreatmentPieChart : public ui::Card {
  Q_OBJECT
 public:
  static constexpr int kRevealDelayMs = 500;
  static constexpr double kEqualWeight = 10;

  explicit TreatmentPieChart(QWidget* parent = nullptr);

  bool isRevealed() const { return isRevealed_; }
  int touchedIndex() const;
  ServicePieRing* ring() const { return ring_; }
  QWidget* legend() const { return legend_; }

 private:
  void showReport(const ReportState& state);
  void showLegend(const ReportState& state);

  bool isRevealed_ = false;
  ServicePieRing* ring_;
  QWidget* legend_;
  ui::FlowLayout* legendFlow_;
};
