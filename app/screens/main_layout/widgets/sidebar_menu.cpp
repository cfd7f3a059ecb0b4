/*
 * Builds the desktop sidebar top to bottom in one column: the brand row, a scrolling list of
 * SidebarMenuItem entries, a divider, the logout button, the sponsored widget, the dark-mode row
 * and the status box. Clicks on the entries and on logout go to the callbacks given at
 * construction. The highlight moves only when the owner calls setSelectedIndex. The dark-mode
 * switch writes to themeProvider and is kept in step with it through a watch.
 */
#include "screens/main_layout/widgets/sidebar_menu.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/providers/theme_provider.h"
#include "screens/main_layout/main_layout_pages.h"
#include "screens/main_layout/widgets/sidebar_menu_item.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/scroll_area.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"
#include "ui/toggle_switch.h"
#include "widgets/sidebar_ad_widget.h"

namespace {

const QColor kOnline(0xFF22C55E);

// A faint line colour, used both for the divider and for the right border painted in paintEvent.
QColor faintSidebarMenu(const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.08); }
QColor muted(const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }
QColor primary(const ui::ThemeData& t) { return t.colorScheme.primary; }

// A 1-pixel card with square corners, filled with the faint colour, serves as the horizontal rule.
QWidget* dividerSidebarMenu() {
  auto* line = new ui::Card();
  line->setCornerRadius(0);
  line->setFill(faintSidebarMenu);
  line->setFixedHeight(1);
  return line;
}

}  // namespace

SidebarMenu::SidebarMenu(int selectedIndex, std::function<void(int)> onItemSelected, std::function<void()> onLogout,
                         QWidget* parent)
    : QWidget(parent), _selectedIndex(selectedIndex), onItemSelected_(std::move(onItemSelected)) {
  setObjectName("sidebarMenu");
  setFixedWidth(kWidth);
  // The titles and icons are copied from the shared page table, so list position i is page index
  // i.
  for (const main_pages::Entry& page : main_pages::entries()) menuItems_.push_back({page.title, page.icon});

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 24, 17, 16);  // one more on the right for the border
  column->setSpacing(0);
  column->addWidget(brandRow());
  column->addSpacing(28);

  // The entries scroll when the window is too short for everything.
  auto* list = new QWidget();
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(4);
  for (int i = 0; i < int(menuItems_.size()); ++i) {
    auto* item = new SidebarMenuItem(menuItems_[i].title, menuItems_[i].icon, i == _selectedIndex, list);
    // Only the callback is called; the entry's highlight waits for setSelectedIndex.
    connect(item, &ui::InkWell::clicked, this, [this, i] {
      if (onItemSelected_) onItemSelected_(i);
    });
    entries->addWidget(item);
    entries_.push_back(item);
  }
  // The stretch keeps the entries packed at the top when the scroll area is taller than they are.
  entries->addStretch();
  auto* scroll = new ui::ScrollArea(list, this);
  scroll->setObjectName("sidebarEntries");
  column->addWidget(scroll, 1);

  column->addSpacing(8);
  column->addWidget(dividerSidebarMenu());
  column->addSpacing(8);
  logout_ = new ui::TextButton("Logout", ui::primaryTextColor(), "logout", this);
  logout_->setObjectName("sidebarLogout");
  logout_->setCornerRadius(10);
  logout_->setPadding({16, 12, 16, 12});
  logout_->setTextStyle({15, QFont::Medium});
  logout_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The callback is moved into the lambda; an empty one makes the button do nothing.
  connect(logout_, &ui::InkWell::clicked, this, [onLogout = std::move(onLogout)] {
    if (onLogout) onLogout();
  });
  column->addWidget(logout_);
  column->addSpacing(12);
  column->addWidget(new SidebarAdWidget(this));
  column->addSpacing(12);
  column->addWidget(darkModeRow());
  column->addSpacing(12);
  column->addWidget(statusBox());

  ui::bindTheme(this, [this](const ui::ThemeData&) { update(); });
}

QWidget* SidebarMenu::brandRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(4, 0, 0, 0);
  layout->setSpacing(12);
  auto* mark = new ui::Card(row);
  mark->setCornerRadius(10);
  mark->setFill(primary);
  mark->setFixedSize(40, 40);
  // The mark shows only the first character of kBrandName, in white on the primary square.
  auto* initial = new ui::TextLabel(QString(QChar(kBrandName[0])), {20, QFont::Bold}, ui::fixedColor(Qt::white), mark);
  initial->setAlignment(Qt::AlignCenter);
  auto* markLayout = new QVBoxLayout(mark);
  markLayout->setContentsMargins(0, 0, 0, 0);
  markLayout->addWidget(initial);
  layout->addWidget(mark);

  auto* names = new QVBoxLayout();
  names->setSpacing(0);
  names->addWidget(new ui::TextLabel(kBrandName, {18, QFont::Bold}, {}, row));
  names->addWidget(new ui::TextLabel("ADMIN PORTAL", {10, QFont::DemiBold, 1.2}, ui::mutedTextColor(), row));
  layout->addLayout(names, 1);
  return row;
}

QWidget* SidebarMenu::darkModeRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 0, 4, 0);
  layout->setSpacing(12);
  darkModeIcon_ = new ui::IconView({}, 20, muted, row);
  darkModeIcon_->setObjectName("darkModeIcon");
  layout->addWidget(darkModeIcon_);
  layout->addWidget(new ui::TextLabel("Dark Mode", {14, QFont::Medium}, {}, row), 1);
  darkMode_ = new ui::ToggleSwitch(false, row);
  darkMode_->setObjectName("darkModeSwitch");
  layout->addWidget(darkMode_);

  // Icon by the theme in use; the switch by the holder's mode, so a mode
  // that follows the system shows the switch off.
  ui::bindTheme(darkModeIcon_, [icon = darkModeIcon_](const ui::ThemeData& t) {
    icon->setName(t.isDark() ? "dark_mode" : "light_mode");
  });
  // showMode runs once with the state read now, and again on each change the watch reports.
  const auto showMode = [this](AppThemeMode mode) { darkMode_->setChecked(mode == AppThemeMode::Dark); };
  showMode(state::watch(darkMode_, themeProvider, showMode).state());
  // Flipping the switch asks the provider to change the theme; the icon follows through its theme
  // binding.
  connect(darkMode_, &ui::ToggleSwitch::toggled, this, [](bool dark) { state::read(themeProvider).toggleTheme(dark); });
  return row;
}

QWidget* SidebarMenu::statusBox() {
  auto* box = new ui::Card(this);
  box->setObjectName("systemStatus");
  box->setCornerRadius(10);
  // The box and its dot use one fixed colour in every theme, at 10% for the fill and 25% for the
  // border.
  box->setFill(ui::withAlpha(kOnline, 0.1));
  box->setBorder(ui::withAlpha(kOnline, 0.25));
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(14, 10, 14, 10);
  layout->setSpacing(10);
  auto* dot = new ui::Card(box);
  dot->setCornerRadius(4);
  dot->setFill(kOnline);
  dot->setFixedSize(8, 8);
  layout->addWidget(dot);
  layout->addWidget(new ui::TextLabel("SYSTEM ONLINE", {11, QFont::Bold, 1.0}, ui::tintTextColor(kOnline), box), 1);
  return box;
}

void SidebarMenu::setSelectedIndex(int index) {
  _selectedIndex = index;
  // Every entry is told its state, so at most one is selected; an index out of range leaves none
  // selected.
  for (int i = 0; i < int(entries_.size()); ++i) entries_[i]->setSelected(i == index);
}

void SidebarMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ui::ThemeData& theme = ui::Theme::current();
  p.fillRect(rect(), theme.colorScheme.surface);
  // The right-most pixel column is the border, which is why the layout's right margin is one more
  // than its left.
  p.fillRect(QRect(width() - 1, 0, 1, height()), faintSidebarMenu(theme));
}
