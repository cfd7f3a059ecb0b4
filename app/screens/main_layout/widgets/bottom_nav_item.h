#pragma once

#include "ui/ink_well.h"

class QVariantAnimation;

namespace ui {
class IconView;
}

// One icon of the bottom navigation bar: primary with a dot beneath that
// grows to 5 px over 250 ms when it is the shown page, dimmed otherwise.
class BottomNavItem : public ui::InkWell {
  Q_OBJECT
 public:
  static constexpr int kDotMs = 250;
  static constexpr qreal kDotSize = 5;
  static constexpr qreal kPillInset = 14;  // beyond the icon, each side

  BottomNavItem(const QString& icon, bool selected, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // The dot's width as drawn now, 0 .. 5.
  qreal dotWidth() const { return dot_ * kDotSize; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyColors();

  bool selected_;
  qreal dot_;
  ui::IconView* icon_;
  QVariantAnimation* animation_;
};
