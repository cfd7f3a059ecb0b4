#include "ui/text_label.h"

#include <QEvent>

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

void TextLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A style sheet set again above this label hands back the palette it had
  // when the sheet first came, and with it an older theme's colour.
  if (event->type() == QEvent::PaletteChange && palette().color(QPalette::WindowText) != color()) applyTheme();
}

void TextLabel::applyTheme() {
  setFont(fontFor(style_));
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, color());
  pal.setColor(QPalette::Text, color());
  setPalette(pal);
}

}  // namespace ui
