/*
 * One animated icon of the bottom bar. On selection the icon colour switches at once, while dot_
 * animates between 0 and 1 and drives both the tinted pill and the dot under the icon. A theme
 * change recolours the icon only.
 */
#include "screens/main_layout/widgets/bottom_nav_item.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/icon_view.h"
#include "ui/theme_binding.h"

BottomNavItem::BottomNavItem(const QString& icon, bool selected, QWidget* parent)
    : ui::InkWell(parent), selected_(selected), dot_(selected ? 1.0 : 0.0) {
  setCornerRadius(12);
  setInkColor([](const ui::ThemeData& t) { return t.colorScheme.primary; });
  setMinimumHeight(52);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 14);  // room for the dot below the icon
  icon_ = new ui::IconView(icon, 24, {}, this);
  column->addWidget(icon_, 0, Qt::AlignCenter);

  animation_ = new QVariantAnimation(this);
  animation_->setDuration(kDotMs);
  animation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    dot_ = v.toReal();
    update();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { applyColors(); });
}

void BottomNavItem::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  // Colour comes first, so the icon changes at once while the dot and pill catch up.
  applyColors();
  animation_->stop();
  // Starting from the current dot_ means a reversed selection shrinks from wherever it is.
  animation_->setStartValue(dot_);
  animation_->setEndValue(selected ? 1.0 : 0.0);
  animation_->start();
}

void BottomNavItem::applyColors() {
  const ui::ThemeData& theme = ui::Theme::current();
  icon_->setColor(selected_ ? theme.colorScheme.primaryIcon : theme.colorScheme.quietIcon);
  update();
}

void BottomNavItem::paintEvent(QPaintEvent* event) {
  // The ripple goes first here, so the pill and dot are drawn over it.
  ui::InkWell::paintEvent(event);
  if (dot_ <= 0) return;
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The shown page's icon sits on a pill of the primary's tint, so it is
  // told from the others by more than its colour and the small dot.
  const QRectF pill = QRectF(icon_->geometry()).adjusted(-kPillInset, -4, kPillInset, 4);
  p.setBrush(ui::withAlpha(c.primary, 0.2 * dot_));
  p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.setBrush(c.primaryIcon);
  const qreal w = dotWidth();
  // The dot is centred on the item, 5 px below the icon; at dot_ 0.5 it is 2.5 px wide.
  const QRectF dot(width() / 2.0 - w / 2, icon_->geometry().bottom() + 5, w, kDotSize);
  p.drawRoundedRect(dot, kDotSize / 2, kDotSize / 2);
}
