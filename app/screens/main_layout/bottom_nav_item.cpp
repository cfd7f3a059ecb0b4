/*
 * Draws one bottom-bar tab: an icon with a dot under it that is shown while the tab is selected.
 * _dot runs from 0 to 1 as the animated value. The QVariantAnimation writes it and repaints, and
 * paintEvent draws the dot from it after InkWell has painted. _applyColors sets the icon colour
 * from the selection and the current theme, and the theme binding runs it again on theme changes.
 */
#include "screens/main_layout/bottom_nav_item.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/icon_view.h"
#include "ui/theme_binding.h"

// _dot starts at its end value, so a tab created selected shows its dot at once without animating.
BottomNavItem::BottomNavItem(const QString& icon, bool selected, QWidget* parent)
    : ui::InkWell(parent), _selected(selected), _dot(selected ? 1.0 : 0.0) {
  setCornerRadius(12);
  setInkColor([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  setMinimumHeight(52);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 14);  // room for the dot below the icon
  // The icon is made without a colour; only _applyColors sets it.
  _icon = new ui::IconView(icon, 24, {}, this);
  column->addWidget(_icon, 0, Qt::AlignCenter);

  _animation = new QVariantAnimation(this);
  _animation->setDuration(kDotMs);
  _animation->setEasingCurve(QEasingCurve::OutCubic);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _dot = v.toReal();
    update();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { _applyColors(); });
}

void BottomNavItem::setSelected(bool selected) {
  // Setting the same state again returns early, so no animation restarts.
  if (selected == _selected) return;
  _selected = selected;
  _applyColors();
  // Stopping and restarting from the current _dot lets a reversal continue from where the dot is.
  // For example, deselecting at _dot 0.6 animates from 0.6 down to 0.
  _animation->stop();
  _animation->setStartValue(_dot);
  _animation->setEndValue(selected ? 1.0 : 0.0);
  _animation->start();
}

void BottomNavItem::_applyColors() {
  const ui::ThemeData& theme = ui::Theme::current();
  // Unselected icons use onSurface at 45% alpha. The colours are read from the theme each time
  // this runs.
  _icon->setColor(_selected ? theme.colorScheme.primary : ui::withAlpha(theme.colorScheme.onSurface, 0.45));
  update();
}

void BottomNavItem::paintEvent(QPaintEvent* event) {
  ui::InkWell::paintEvent(event);
  // Nothing is drawn once _dot reaches 0, so an unselected tab shows only its icon.
  if (_dot <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::Theme::current().colorScheme.primary);
  const qreal w = dotWidth();
  // The dot is centred horizontally, with its top 5 px below the icon's bottom, inside the 14-px
  // bottom margin. A corner radius of half kDotSize rounds its ends.
  const QRectF dot(width() / 2.0 - w / 2, _icon->geometry().bottom() + 5, w, kDotSize);
  p.drawRoundedRect(dot, kDotSize / 2, kDotSize / 2);
}
