/*
 * Builds a flat, stadium-shaped button from an optional icon and a label set in a row. One
 * ThemeColor colours the icon, the label and the ink, and setColor pushes a new colour to all
 * three.
 */
#include "ui/text_button.h"

#include <QHBoxLayout>

#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace ui {

TextButton::TextButton(const QString& text, ThemeColor color, const QString& icon, QWidget* parent) : InkWell(parent) {
  // Text in the primary's hue: its text role when the theme has one.
  color_ = color ? std::move(color) : [](const ThemeData& t) {
    return t.colorScheme.primaryText.isValid() ? t.colorScheme.primaryText : t.colorScheme.primary;
  };
  setCornerRadius(kStadium);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  if (!icon.isEmpty()) {
    // The icon takes the same ThemeColor as the label, so both follow theme changes together.
    icon_ = new IconView(icon, 18, color_, this);
    row->addWidget(icon_);
  }
  label_ = new TextLabel(text, {14, QFont::Medium}, color_, this);
  row->addWidget(label_);
  setInkColor(color_);
  setMinimumHeight(36);
  // Maximum width keeps the button at its content's width instead of letting it stretch across a
  // row.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TextButton::setText(const QString& text) { label_->setText(text); }
QString TextButton::text() const { return label_->text(); }

void TextButton::setColor(ThemeColor color) {
  color_ = std::move(color);
  label_->setColor(color_);
  if (icon_) icon_->setColor(color_);
  setInkColor(color_);
}

void TextButton::setTextStyle(const TextStyle& style) { label_->setTextStyle(style); }

// Replaces the 12, 8, 12, 8 margins set in the constructor.
void TextButton::setPadding(const QMargins& padding) { layout()->setContentsMargins(padding); }

}  // namespace ui
