// The carousel's ribbon of 32 thumbnails ("#n" over a dot in the tooth's
// condition colour), scrolling sideways. Only the thumbnails in view are
// painted; the current one is tinted and bordered in its colour.
#pragma once

#include <functional>
#include <vector>

#include "core/models/dental_chart_model.h"
#include "ui/scroll_area.h"

class QVariantAnimation;

class ThumbnailRibbon : public ui::ScrollArea {
  Q_OBJECT
 public:
  static constexpr int kHeight = 90;
  static constexpr int kThumbWidth = 48;
  static constexpr int kStep = 54;  // 48 wide and 3 of space on either side
  static constexpr int kSelectMs = 200;
  static constexpr int kScrollMs = 250;

  explicit ThumbnailRibbon(std::function<void(int)> onTap, QWidget* parent = nullptr);

  void setChart(const DentalChart& chart);
  void setCurrentIndex(int index);
  int currentIndex() const { return current_; }
  // Animates to i × 54 − 150, kept within the ribbon's range.
  void scrollToIndex(int index);
  int targetOffset(int index) const;
  QRect thumbnailRect(int index) const;

 private:
  friend class RibbonStrip;
  void paintStrip(QPainter& p, const QRect& exposed);

  std::function<void(int)> onTap_;
  std::vector<ToothCondition> conditions_;
  int current_ = 0;
  int previous_ = 0;
  qreal blend_ = 1;  // 0 at the previous thumbnail .. 1 at the current one
  QVariantAnimation* select_;
  QVariantAnimation* scroll_;
};
