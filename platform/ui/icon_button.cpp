/*
 * A round InkWell of fixed diameter holding one centred IconView. event keeps the accessible name
 * in step with the tooltip.
 */
#include "ui/icon_button.h"

#include <QEvent>
#include <QGridLayout>

#include "ui/icon_view.h"

namespace ui {

IconButton::IconButton(const QString& icon, ThemeColor color, int iconSize, int diameter, QWidget* parent)
    : InkWell(parent) {
  setCornerRadius(kStadium);
  setFixedSize(diameter, diameter);
  // The ink takes the icon's colour; a null colour keeps InkWell's on-surface default.
  if (color) setInkColor(color);
  icon_ = new IconView(icon, iconSize, std::move(color), this);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(icon_, 0, 0, Qt::AlignCenter);
}

bool IconButton::event(QEvent* event) {
  // The name follows the tooltip only while it is empty or still equals the last tip copied, so a
  // name set separately is never overwritten.
  if (event->type() == QEvent::ToolTipChange && (accessibleName().isEmpty() || accessibleName() == namedByTip_)) {
    namedByTip_ = toolTip();
    setAccessibleName(namedByTip_);
  }
  return InkWell::event(event);
}

}  // namespace ui
