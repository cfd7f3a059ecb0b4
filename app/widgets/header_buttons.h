// The action controls the list pages' headers share: the filled pill with an
// icon and a label, the square icon button beside the search field, and the
// "Filters" chip, each sized to sit with GlassSearchBar.
#pragma once

#include <QString>

#include "ui/theme_binding.h"

class QWidget;

namespace ui {
class Chip;
class InkWell;
}  // namespace ui

namespace header_buttons {

// 48 px high, primary fill, white icon and bold label.
ui::InkWell* primaryPill(const QString& name, const QString& icon, const QString& label, QWidget* parent);
// Square, as high as the search field.
ui::InkWell* square(const QString& name, const QString& icon, int iconSize, ui::ThemeColor fill, ui::ThemeColor ink,
                    ui::ThemeColor iconColor, QWidget* parent);
// Shown only; it does nothing when pressed.
ui::Chip* filtersChip(QWidget* parent);

}  // namespace header_buttons
