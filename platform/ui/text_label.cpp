#include "ui/text_label.h"

namespace ui {

TextLabel::TextLabel(const QString& text, const TextStyle& style, ThemeColor color, QWidget* parent)
    : QLabel(parent), style_(style), color_(std::move(color)) {
  setTextFormat(Qt::PlainText);
  setText(text);
  bindTheme(this, [this](const ThemeData&) { applyTheme(); });
}

void TextLabel::setTextStyle(const TextStyle& style) {
  style_ = style;
  applyTheme();
}

void TextLabel::setColor(ThemeColor color) {
  color_ = std::move(color);
  applyTheme();
}

QColor TextLabel::color() const {
  const ThemeData& theme = Theme::current();
  return color_ ? color_(theme) : theme.colorScheme.onSurface;
}

void TextLabel::applyTheme() {
  setFont(fontFor(style_));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color());
  pal.setColor(QPalette::Text, color());
  setPalette(pal);
}

}  // namespace ui
