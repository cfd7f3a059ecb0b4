// A label that always shows its text as plain text, in a theme colour.
#pragma once

#include <QLabel>

#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace ui {

class TextLabel : public QLabel {
  Q_OBJECT
 public:
  // `color` defaults to the theme's on-surface colour.
  explicit TextLabel(const QString& text = {}, const TextStyle& style = {}, ThemeColor color = {},
                     QWidget* parent = nullptr);

  void setTextStyle(const TextStyle& style);
  const TextStyle& textStyle() const { return style_; }
  void setColor(ThemeColor color);
  void setColor(const QColor& color) { setColor(fixedColor(color)); }
  // The colour it shows in the theme in force.
  QColor color() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void applyTheme();

  TextStyle style_;
  ThemeColor color_;
};

}  // namespace ui
