/*
 * Factory functions that create the header controls and return them parented to the given widget.
 * Each sets an object name, rounding and fill, fixes the control's size or height, and lays out
 * its icon and label inside.
 */
#include "widgets/header_buttons.h"

#include <QHBoxLayout>

#include "ui/chip.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"
#include "widgets/glass_search_bar.h"

namespace header_buttons {

ui::InkWell* primaryPill(const QString& name, const QString& icon, const QString& text, QWidget* parent) {
  // One theme colour serves both the icon and the label.
  const ui::ThemeColor label = ui::mainButtonTextColor();
  auto* button = new ui::InkWell(parent);
  button->setObjectName(name);
  button->setCornerRadius(14);
  button->setFill([](const ui::ThemeData& t) { return t.mainButton.background; });
  button->setInkColor(QColor(Qt::white));
  button->setFixedHeight(48);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(20, 0, 24, 0);
  row->setSpacing(8);
  row->addWidget(new ui::IconView(icon, 20, label, button));
  row->addWidget(new ui::TextLabel(text, {15, QFont::Bold}, label, button));
  return button;
}

ui::InkWell* square(const QString& name, const QString& icon, int iconSize, ui::ThemeColor fill, ui::ThemeColor ink,
                    ui::ThemeColor iconColor, QWidget* parent) {
  auto* button = new ui::InkWell(parent);
  button->setObjectName(name);
  button->setCornerRadius(16);
  button->setFill(std::move(fill));
  button->setInkColor(std::move(ink));
  // Both sides equal GlassSearchBar::kHeight, so the button lines up with the search field in a
  // row.
  button->setFixedSize(GlassSearchBar::kHeight, GlassSearchBar::kHeight);
  auto* row = new QHBoxLayout(button);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new ui::IconView(icon, iconSize, std::move(iconColor), button), 0, Qt::AlignCenter);
  return button;
}

ui::Chip* filtersChip(QWidget* parent) {
  auto* filters = new ui::Chip("Filters", "tune", parent);
  filters->setObjectName("filtersChip");
  // Turning off interaction is what makes the chip inert when pressed.
  filters->setInteractive(false);
  filters->setCornerRadius(16);
  filters->setPadding({20, 0, 20, 0});
  filters->setFixedHeight(GlassSearchBar::kHeight);
  return filters;
}

}  // namespace header_buttons
