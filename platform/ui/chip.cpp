/*
 * Builds a chip as an InkWell holding a horizontal row: an optional icon, then a label. The
 * setters forward to these children. setForeground recolours the label, the icon and the ink
 * together, so hover and ripple match the text.
 */
#include "ui/chip.h"

#include <QHBoxLayout>

#include "ui/icon_view.h"
#include "ui/text_label.h"

namespace ui {

Chip::Chip(const QString& text, const QString& icon, QWidget* parent) : InkWell(parent) {
  setCornerRadius(8);
  setBorder([](const ThemeData& t) { return t.colorScheme.outlineVariant; }, 1);
  auto* row = new QHBoxLayout(this);
  // Tighter left padding with an icon: 8 px before the icon, 12 px before a bare label.
  row->setContentsMargins(icon.isEmpty() ? 12 : 8, 6, 12, 6);
  row->setSpacing(6);
  if (!icon.isEmpty()) {
    icon_ = new IconView(icon, 18, {}, this);
    row->addWidget(icon_);
  }
  label_ = new TextLabel(text, {13, QFont::Medium}, {}, this);
  row->addWidget(label_);
  // The Maximum horizontal policy keeps the chip no wider than its content.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void Chip::setText(const QString& text) { label_->setText(text); }
QString Chip::text() const { return label_->text(); }

void Chip::setForeground(ThemeColor color) {
  label_->setColor(color);
  if (icon_) icon_->setColor(color);
  setInkColor(std::move(color));
}

void Chip::setTextStyle(const TextStyle& style) { label_->setTextStyle(style); }

// layout() is the row layout created in the constructor.
void Chip::setPadding(const QMargins& padding) { layout()->setContentsMargins(padding); }

}  // namespace ui
