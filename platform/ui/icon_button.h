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

 protected:
  // The icon is the button's only label: its tooltip also names it for
  // assistive tools, unless a name of its own was given.
  bool event(QEvent* event) override;

 private:
  QString namedByTip_;  // the tip it was last named after
  IconView* icon_;
};

}  // namespace ui
