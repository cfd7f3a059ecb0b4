#pragma once

#include "ui/ink_well.h"

class QVariantAnimation;

namespace ui {
class IconView;
class TextLabel;
}  // namespace ui

// One page entry of the sidebar: icon and title, dimmed; the selected one
// has a light primary tint, a 3-pixel primary bar on its left edge and its
// icon and title in the primary colour, semi-bold. The highlight moves over
// 200 ms.
class SidebarMenuItem : public ui::InkWell {
  Q_OBJECT
 public:
  static constexpr int kHighlightMs = 200;

  SidebarMenuItem(const QString& title, const QString& icon, bool selected, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  // 0 (plain) .. 1 (highlighted), as drawn now.
  qreal highlight() const { return highlight_; }
  QString title() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyColors();

  bool selected_;
  qreal highlight_;
  ui::IconView* icon_;
  ui::TextLabel* label_;
  QVariantAnimation* animation_;
};
