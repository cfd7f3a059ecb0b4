/*
 * Draws one animated sidebar entry. A QVariantAnimation moves highlight_ between 0 and 1, and each
 * frame blends the icon toward the primary icon colour and the title toward the primary text
 * colour. paintEvent uses the same value for the tint and the left bar. Only setSelected starts
 * the animation; a theme change just recolours at the current value.
 */
#include "screens/main_layout/widgets/sidebar_menu_item.h"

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
    : ui::InkWell(parent), selected_(selected), highlight_(selected ? 1.0 : 0.0) {
  setCornerRadius(kSidebarMenuRadius);
  setInkColor([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  setFixedHeight(48);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 0, 12, 0);
  row->setSpacing(14);
  icon_ = new ui::IconView(icon, 22, {}, this);
  label_ = new ui::TextLabel(title, {15, selected ? QFont::DemiBold : QFont::Normal}, {}, this);
  row->addWidget(icon_);
  row->addWidget(label_, 1);

  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kHighlightMs);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    highlight_ = v.toReal();
    applyColors();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { applyColors(); });
}

QString SidebarMenuItem::title() const { return label_->text(); }

void SidebarMenuItem::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // The weight changes at once; only the colours and the tint are animated.
  label_->setTextStyle({15, selected ? QFont::DemiBold : QFont::Normal});
  animation_->stop();
  // Starting from the value drawn now lets a reversal mid-way carry on smoothly: deselecting at
  // 0.7 runs from 0.7 to 0 over the full 200 ms.
  animation_->setStartValue(highlight_);
  animation_->setEndValue(selected ? 1.0 : 0.0);
  animation_->start();
}

void SidebarMenuItem::applyColors() {
  const ui::ThemeData& theme = ui::Theme::current();
  icon_->setColor(ui::mixColor(dimmedSidebarMenu(theme), theme.colorScheme.primaryIcon, highlight_));
  label_->setColor(ui::mixColor(dimmedSidebarMenu(theme), theme.colorScheme.primaryText, highlight_));
  update();
}

void SidebarMenuItem::paintEvent(QPaintEvent* event) {
  if (highlight_ > 0) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = ui::Theme::current().colorScheme.primary;
    QPainterPath tint;
    tint.addRoundedRect(QRectF(rect()), kSidebarMenuRadius, kSidebarMenuRadius);
    p.fillPath(tint, ui::withAlpha(primary, 0.12 * highlight_));
    // The bar keeps to the rounded shape's left edge.
    p.save();
    p.setClipPath(tint);
    // The bar's opacity is the highlight itself, so it fades in step with the 12% tint.
    p.fillRect(QRectF(0, 0, kBarWidth, height()), ui::withAlpha(primary, highlight_));
    p.restore();
  }
  ui::InkWell::paintEvent(event);
}
