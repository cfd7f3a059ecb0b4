// One summary card of the report: icon, title, the value as it comes and the
// trend chip (green and rising, or red and falling). The value is never cut
// where it can be helped: it shrinks to fit beside the chip, down to a floor,
// and past that the chip moves under it.
#pragma once

#include "core/models/report_model.h"
#include "ui/card.h"

namespace ui {
class ElidedLabel;
class TextLabel;
}  // namespace ui

class QGridLayout;

class ReportStatCard : public ui::Card {
  Q_OBJECT
 public:
  static constexpr unsigned kRising = 0xFF10B981;
  static constexpr unsigned kFalling = 0xFFEF4444;
  static constexpr qreal kValueSize = 22;
  static constexpr qreal kValueFloor = 16;

  explicit ReportStatCard(const ReportSummary& summary, QWidget* parent = nullptr);

  // The Material icon a summary's icon is drawn with.
  static QString iconName(ReportIcon icon);

  QString valueText() const;
  QString trendText() const;
  // The value's text size now, and whether the chip stands beside it.
  qreal valueSize() const { return valueSize_; }
  bool trendBeside() const { return trendBeside_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitValue();

  QGridLayout* valueRow_;
  ui::ElidedLabel* value_;
  QWidget* chip_;
  ui::TextLabel* trend_;
  qreal valueSize_ = kValueSize;
  bool trendBeside_ = true;
};
