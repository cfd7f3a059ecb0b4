// One summary card of the report: icon, title, the value as it comes and the
// trend chip (green and rising, or red and falling).
#pragma once

#include "core/models/report_model.h"
#include "ui/card.h"

namespace ui {
class ElidedLabel;
class TextLabel;
}  // namespace ui

class ReportStatCard : public ui::Card {
  Q_OBJECT
 public:
  static constexpr unsigned kRising = 0xFF10B981;
  static constexpr unsigned kFalling = 0xFFEF4444;

  explicit ReportStatCard(const ReportSummary& summary, QWidget* parent = nullptr);

  // The Material icon a summary's icon is drawn with.
  static QString iconName(ReportIcon icon);

  QString valueText() const;
  QString trendText() const;

 private:
  ui::ElidedLabel* value_;
  ui::TextLabel* trend_;
};
