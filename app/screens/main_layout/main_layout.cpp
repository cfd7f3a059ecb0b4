#include "screens/main_layout/main_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/auth_provider.h"
#include "screens/main_layout/bottom_nav_bar.h"
#include "screens/main_layout/main_layout_pages.h"
#include "screens/main_layout/sidebar_menu.h"
#include "toravin_admin_app.h"
#include "ui/app_frame.h"
#include "ui/card.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"
#include "ui/toast_layer.h"
#include "widgets/ad_banner_widget.h"
#include "widgets/desktop_ad_banner.h"
#include "widgets/responsive.h"

namespace {

QWidget* pageHost(QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName("pageHost");
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  return host;
}

ui::IconButton* roundButton(const QString& icon, ui::ThemeColor color, const char* name, const QString& tip) {
  auto* button = new ui::IconButton(icon, std::move(color), 22, 40);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setFill(
      [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, t.isDark() ? 0.08 : 0.05); });
  return button;
}

}  // namespace

MainLayout::MainLayout(QWidget* parent) : QWidget(parent) {
  setObjectName("mainLayout");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _page = main_pages::make(_selectedIndex, _navigateCallback());
  _followWidth();
}

std::function<void(int)> MainLayout::_navigateCallback() {
  return [self = QPointer<MainLayout>(this)](int index) {
    if (self) self->_navigateToPage(index);
  };
}

void MainLayout::_navigateToPage(int index) {
  if (index == _selectedIndex || index < 0 || index >= main_pages::kCount) return;
  _selectedIndex = index;
  // The page asking may be the one replaced (a dashboard card): it goes once
  // its own event is over.
  if (_page) {
    _page->hide();
    _page->deleteLater();
  }
  _page = main_pages::make(index, _navigateCallback());
  _pageHost->layout()->addWidget(_page);
  _page->show();
  if (_sidebar) _sidebar->setSelectedIndex(index);
  if (_bottomBar) _bottomBar->setSelectedIndex(index);
  if (_title) _title->setText(main_pages::entries()[size_t(index)].title);
}

QCoro::Task<> MainLayout::_logout() {
  if (_loggingOut) co_return;
  _loggingOut = true;
  QPointer<MainLayout> self(this);
  QPointer<ui::Navigator> navigator = ui::Navigator::of(this);
  co_await state::read(authProvider).logout();
  // The root has usually replaced this layout by now; either way the sign-in
  // screen stands alone, with nothing left above it.
  ToravinAdminApp::showSignedOut(navigator);
  if (self) self->_loggingOut = false;
}

void MainLayout::_openNotifications() {
  if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->push(main_pages::makeNotificationsPage());
}

void MainLayout::_followWidth() {
  const bool desktop = Responsive::isDesktop(this);
  if (_shell && desktop == _desktop) return;
  _desktop = desktop;
  QWidget* old = _shell;
  // The shown page moves over: crossing the width is not a choice of page.
  if (old) _pageHost->layout()->removeWidget(_page);
  _shell = desktop ? _buildDesktop() : _buildNarrow();
  _pageHost->layout()->addWidget(_page);
  _page->show();
  layout()->addWidget(_shell);
  delete old;
  _keepToastsClear();
}

void MainLayout::_keepToastsClear() {
  if (ui::AppFrame* frame = ui::AppFrame::of(this)) frame->toastLayer()->keepClearOf(_desktop ? nullptr : _appBar);
}

QWidget* MainLayout::_buildDesktop() {
  auto* shell = new QWidget(this);
  shell->setObjectName("desktopShell");
  auto* row = new QHBoxLayout(shell);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _sidebar = new SidebarMenu(
      _selectedIndex, _navigateCallback(), [this] { _logout(); }, shell);
  row->addWidget(_sidebar);
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* banner = new DesktopAdBanner(shell);
  auto* bannerRoom = new QVBoxLayout();
  bannerRoom->setContentsMargins(18, 14, 18, 4);
  bannerRoom->addWidget(banner);
  column->addLayout(bannerRoom);
  _pageHost = pageHost(shell);
  column->addWidget(_pageHost, 1);
  row->addLayout(column, 1);
  return shell;
}

QWidget* MainLayout::_buildNarrow() {
  auto* shell = new QWidget(this);
  shell->setObjectName("narrowShell");
  auto* column = new QVBoxLayout(shell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _appBar = _buildAppBar();
  column->addWidget(_appBar);
  _pageHost = pageHost(shell);
  column->addWidget(_pageHost, 1);
  column->addWidget(new AdBannerWidget(shell));
  _bottomBar = new BottomNavBar(_selectedIndex, _navigateCallback(), shell);
  column->addWidget(_bottomBar);
  return shell;
}

QWidget* MainLayout::_buildAppBar() {
  auto* bar = new ui::Card();
  bar->setObjectName("mainAppBar");
  bar->setCornerRadius(0);
  bar->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  bar->setFixedHeight(64);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 0, 12, 0);
  row->setSpacing(8);
  row->addSpacing(2 * 40 + 8);  // as wide as the buttons, so the title sits in the middle
  _title = new ui::TextLabel(main_pages::entries()[size_t(_selectedIndex)].title, {20, QFont::Bold}, {}, bar);
  _title->setObjectName("appBarTitle");
  _title->setAlignment(Qt::AlignCenter);
  row->addWidget(_title, 1);

  auto* logout = roundButton(
      "logout", [](const ui::ThemeData& t) { return t.colorScheme.error; }, "appBarLogout", "Logout");
  connect(logout, &ui::InkWell::clicked, this, [this] { _logout(); });
  row->addWidget(logout);

  auto* bell = roundButton("notifications_none", {}, "appBarBell", "Notifications");
  // The dot is always there and counts nothing.
  auto* dot = new ui::Card(bell);
  dot->setObjectName("bellDot");
  dot->setCornerRadius(4);
  dot->setFill([](const ui::ThemeData& t) { return t.colorScheme.secondary; });
  dot->setGeometry(25, 9, 8, 8);
  dot->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(bell, &ui::InkWell::clicked, this, &MainLayout::_openNotifications);
  row->addWidget(bell);
  return bar;
}

void MainLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _followWidth();
}

void MainLayout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The width that counts is the window's: follow its resizes too.
  QWidget* top = window();
  if (top != _watchedWindow) {
    if (_watchedWindow) _watchedWindow->removeEventFilter(this);
    _watchedWindow = top;
    if (top != this) top->installEventFilter(this);
  }
  _followWidth();
  _keepToastsClear();
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedWindow && event->type() == QEvent::Resize) _followWidth();
  return QWidget::eventFilter(watched, event);
}
