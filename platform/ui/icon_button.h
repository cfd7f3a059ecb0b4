// A round button holding one Material icon, with ink and a tooltip.
#pragma once

#include "ui/ink_well.h"

namespace ui {

class IconView;

class IconButton : public InkWell {
  Q_OBJECT
 public:
  // `color` defaults to the theme's on-surface colour.
  explicit IconButton(const QString& icon, ThemeColor color = {}, int iconSize = 24, int diameter = 40,
                      QWidget* parent = nullptr);

  IconView* iconView() const { return icon_; }

 private:
  IconView* icon_;
};

}  // namespace ui
