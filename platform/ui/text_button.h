// A flat button of a label (and an optional leading icon) in one colour,
// with ink of that colour.
#pragma once

#include "ui/ink_well.h"
#include "ui/text_style.h"

namespace ui {

class IconView;
class TextLabel;

class TextButton : public InkWell {
  Q_OBJECT
 public:
  // `color` defaults to the theme's primary colour; `icon` is a Material name.
  explicit TextButton(const QString& text, ThemeColor color = {}, const QString& icon = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;
  void setColor(ThemeColor color);
  void setTextStyle(const TextStyle& style);
  void setPadding(const QMargins& padding);
  TextLabel* label() const { return label_; }

 private:
  ThemeColor color_;
  TextLabel* label_;
  IconView* icon_ = nullptr;
};

}  // namespace ui
