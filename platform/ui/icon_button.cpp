#include "ui/icon_button.h"

#include <QGridLayout>

#include "ui/icon_view.h"

namespace ui {

IconButton::IconButton(const QString& icon, ThemeColor color, int iconSize, int diameter, QWidget* parent)
    : InkWell(parent) {
  setCornerRadius(kStadium);
  setFixedSize(diameter, diameter);
  if (color) setInkColor(color);
  icon_ = new IconView(icon, iconSize, std::move(color), this);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(icon_, 0, 0, Qt::AlignCenter);
}

}  // namespace ui
