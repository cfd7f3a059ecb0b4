/*
 * Lays out one BottomNavItem per page entry and paints the bar behind them. A click reports the
 * item's index through onItemSelected, and the owner moves the highlight back with
 * setSelectedIndex.
 */
#include "screens/main_layout/widgets/bottom_nav_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "screens/main_layout/main_layout_pages.h"
#include "screens/main_layout/widgets/bottom_nav_item.h"
#include "ui/theme_binding.h"

namespace {
constexpr qreal kTopRadius = 24;
// Pixels kept clear above the bar for the upward shadow; the row's top margin adds them so the
// items sit on the bar itself.
constexpr int kShadowRoom = 6;
}  // namespace

BottomNavBar::BottomNavBar(int selectedIndex, std::function<void(int)> onItemSelected, QWidget* parent)
    : QWidget(parent), _selectedIndex(selectedIndex) {
  setObjectName("bottomNavBar");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, kShadowRoom + 6, 8, 6);
  row->setSpacing(0);
  const auto& pages = main_pages::entries();
  for (int i = 0; i < int(pages.size()); ++i) {
    auto* item = new BottomNavItem(pages[size_t(i)].icon, i == selectedIndex, this);
    item->setToolTip(pages[size_t(i)].title);
    item->setAccessibleName(pages[size_t(i)].title);
    // Each item captures its own index, so the callback receives 0..7 in entry order.
    connect(item, &ui::InkWell::clicked, this, [onItemSelected, i] {
      if (onItemSelected) onItemSelected(i);
    });
    row->addWidget(item, 1);
    items_.push_back(item);
  }
  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

void BottomNavBar::setSelectedIndex(int index) {
  _selectedIndex = index;
  for (int i = 0; i < int(items_.size()); ++i) items_[size_t(i)]->setSelected(i == index);
}

void BottomNavBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui::ThemeData& theme = ui::Theme::current();
  const QRectF bar = QRectF(rect()).adjusted(0, kShadowRoom, 0, 0);
  QPainterPath shape;
  // The rect is stretched kTopRadius below the widget, so only the top corners fall inside it.
  shape.addRoundedRect(bar.adjusted(0, 0, 0, kTopRadius), kTopRadius, kTopRadius);  // square bottom
  // A soft shadow cast upwards: the shape itself, lifted and faint, a few times.
  for (int lift = 1; lift <= kShadowRoom; ++lift) {
    // Six faint copies lifted 1 to 6 px stack into a shadow that is darkest nearest the bar; dark
    // themes use the stronger alpha.
    p.fillPath(shape.translated(0, -lift), ui::withAlpha(Qt::black, theme.isDark() ? 0.07 : 0.012));
  }
  p.fillPath(shape, theme.colorScheme.surface);
}
