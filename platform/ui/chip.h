// A compact pill of a label with an optional leading icon; tappable unless made
// inactive. Colours are set by the caller (fill and border from InkWell).
#pragma once

#include "ui/ink_well.h"
#include "ui/text_style.h"

namespace ui {

class IconView;
class TextLabel;

class Chip : public InkWell {
  Q_OBJECT
 public:
  // Outlined in the theme's outline-variant colour, label in on-surface, 8 px corners.
  explicit Chip(const QString& text, const QString& icon = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const;
  void setForeground(ThemeColor color);
  void setForeground(const QColor& color) { setForeground(fixedColor(color)); }
  void setTextStyle(const TextStyle& style);
  void setPadding(const QMargins& padding);
  TextLabel* label() const { return label_; }
  IconView* icon() const { return icon_; }

 private:
  TextLabel* label_;
  IconView* icon_ = nullptr;
};

}  // namespace ui
