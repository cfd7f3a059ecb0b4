/*
 * Draws one animated sidebar entry. A QVariantAnimation drives _highlight between 0 and 1, and
 * each step recolours the icon and label and repaints. paintEvent turns the same value into the
 * tint and the left bar. setSelected is the only thing that starts the animation; a theme change
 * recolours at the current value.
 */
#include "screens/main_layout/sidebar_menu_item.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "ui/color_mix.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"

namespace {

constexpr qreal kSidebarMenuRadius = 10;
constexpr qreal kBarWidth = 3;

QColor dimmedSidebarMenu(const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.6); }

}  // namespace

SidebarMenuItem::SidebarMenuItem(const QString& title, const QString& icon, bool selected, QWidget* parent)
    : ui::InkWell(parent), _selected(selected), _highlight(selected ? 1.0 : 0.0) {
  setCornerRadius(kSidebarMenuRadius);
  setInkColor([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  setFixedHeight(48);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 12, 0);
  row->setSpacing(14);
  _icon = new ui::IconView(icon, 22, {}, this);
  _label = new ui::TextLabel(title, {15, selected ? QFont::DemiBold : QFont::Normal}, {}, this);
  row->addWidget(_icon);
  row->addWidget(_label, 1);

  _animation = new QVariantAnimation(this);
  _animation->setDuration(kHighlightMs);
  _animation->setEasingCurve(QEasingCurve::OutCubic);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _highlight = v.toReal();
    _applyColors();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { _applyColors(); });
}

QString SidebarMenuItem::title() const { return _label->text(); }

void SidebarMenuItem::setSelected(bool selected) {
  if (selected == _selected) return;
  _selected = selected;
  _label->setTextStyle({15, selected ? QFont::DemiBold : QFont::Normal});
  _animation->stop();
  // Starting from the value drawn now lets a reversal mid-way run on smoothly: deselecting at 0.4
  // animates from 0.4 to 0 over the full duration.
  _animation->setStartValue(_highlight);
  _animation->setEndValue(selected ? 1.0 : 0.0);
  _animation->start();
}

void SidebarMenuItem::_applyColors() {
  const ui::ThemeData& theme = ui::Theme::current();
  _icon->setColor(ui::mixColor(dimmedSidebarMenu(theme), theme.colorScheme.primary, _highlight));
  _label->setColor(ui::mixColor(dimmedSidebarMenu(theme), theme.colorScheme.primaryText, _highlight));
  update();
}

void SidebarMenuItem::paintEvent(QPaintEvent* event) {
  if (_highlight > 0) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ui::Theme::current().colorScheme.primary;
    QPainterPath tint;
    tint.addRoundedRect(QRectF(rect()), kSidebarMenuRadius, kSidebarMenuRadius);
    // Tint opacity follows the highlight: 12% of the primary when fully selected, 6% halfway.
    p.fillPath(tint, ui::withAlpha(primary, 0.12 * _highlight));
    // The bar keeps to the rounded shape's left edge.
    p.save();
    p.setClipPath(tint);
    p.fillRect(QRectF(0, 0, kBarWidth, height()), ui::withAlpha(primary, _highlight));
    p.restore();
  }
  // The ink well paints last, so its ripple lies over the tint.
  ui::InkWell::paintEvent(event);
}
