/*
 * Hosts the signed-in pages inside one of two shells chosen by window width. The desktop shell has
 * a sidebar, a banner and a page host; the narrow shell has an app bar, a page host, a banner and
 * a bottom bar. The single page_ lives in the current shell's pageHost_. A width change rebuilds
 * the shell and moves that page across, while navigating replaces the page and updates the
 * sidebar, bottom bar and title. followWidth runs from the constructor, from resizes of this
 * widget, and from resizes of its window, which an event filter set up in showEvent watches.
 */
#include "screens/main_layout/main_layout.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/providers/auth_provider.h"
#include "screens/main_layout/main_layout_pages.h"
#include "screens/main_layout/widgets/bottom_nav_bar.h"
#include "screens/main_layout/widgets/sidebar_menu.h"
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

// Zero margins let the page fill the host. followWidth and _navigateToPage add pages to this
// layout.
QWidget* pageHost(QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName("pageHost");
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  return host;
}

// The fill is slightly stronger on dark themes: onSurface at 8% alpha there and 5% on light
// themes. The tooltip also serves as the accessible name.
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
  // page_ must exist before followWidth runs, because followWidth adds it to the new shell's page
  // host.
  page_ = main_pages::make(_selectedIndex, navigateCallback());
  followWidth();
}

std::function<void(int)> MainLayout::navigateCallback() {
  // this is captured as a QPointer, so a callback still held by a page, sidebar or bottom bar
  // after this layout is gone does nothing.
  return [self = QPointer<MainLayout>(this)](int index) {
    if (self) self->_navigateToPage(index);
  };
}

void MainLayout::_navigateToPage(int index) {
  // Ignores the page already shown and any index outside 0 to kCount-1.
  if (index == _selectedIndex || index < 0 || index >= main_pages::kCount) return;
  _selectedIndex = index;
  // The page asking may be the one replaced (a dashboard card): it goes once
  // its own event is over.
  if (page_) {
    page_->hide();
    page_->deleteLater();
  }
  // A fresh page is built each time, so nothing of the old page's state carries over.
  page_ = main_pages::make(index, navigateCallback());
  pageHost_->layout()->addWidget(page_);
  page_->show();
  if (sidebar_) sidebar_->setSelectedIndex(index);
  if (bottomBar_) bottomBar_->setSelectedIndex(index);
  if (title_) title_->setText(main_pages::entries()[size_t(index)].title);
}

QCoro::Task<> MainLayout::signOut() {
  // loggingOut_ blocks a second sign-out while the first one is awaiting.
  if (loggingOut_) co_return;
  loggingOut_ = true;
  QPointer<MainLayout> self(this);
  // The navigator is taken before the await, as a QPointer, because this layout may be gone
  // afterwards.
  QPointer<ui::Navigator> navigator = ui::Navigator::of(this);
  co_await state::read(authProvider).logout();
  // The root has usually replaced this layout by now; either way the sign-in
  // screen stands alone, with nothing left above it.
  ToravinAdminApp::showSignedOut(navigator);
  // The flag is reset only if the layout still exists.
  if (self) self->loggingOut_ = false;
}

void MainLayout::openNotifications() {
  // The page is pushed above the main layout; nothing happens without a navigator.
  if (ui::Navigator* navigator = ui::Navigator::of(this)) navigator->push(main_pages::makeNotificationsPage());
}

void MainLayout::followWidth() {
  const bool desktop = Responsive::isDesktop(this);
  // Rebuilds only on the first call or when the width crosses between desktop and narrow; any
  // other resize returns here.
  if (shell_ && desktop == desktop_) return;
  desktop_ = desktop;
  QWidget* old = shell_;
  // The shown page moves over: crossing the width is not a choice of page.
  if (old) pageHost_->layout()->removeWidget(page_);
  // Building the shell sets pageHost_ to the new shell's host before the page is added to it.
  shell_ = desktop ? buildDesktop() : buildNarrow();
  pageHost_->layout()->addWidget(page_);
  page_->show();
  layout()->addWidget(shell_);
  // The old shell is deleted only after the page has moved. addWidget reparented page_ to the new
  // host, so deleting the old shell leaves it alive.
  delete old;
  keepToastsClear();
}

void MainLayout::keepToastsClear() {
  // On narrow widths toasts keep clear of the app bar; on desktop, null is passed. Nothing happens
  // when no AppFrame holds this layout.
  if (ui::AppFrame* frame = ui::AppFrame::of(this)) frame->toastLayer()->keepClearOf(desktop_ ? nullptr : appBar_);
}

QWidget* MainLayout::buildDesktop() {
  auto* shell = new QWidget(this);
  shell->setObjectName("desktopShell");
  auto* row = new QHBoxLayout(shell);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  sidebar_ = new SidebarMenu(
      _selectedIndex, navigateCallback(), [this] { signOut(); }, shell);
  row->addWidget(sidebar_);
  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* banner = new DesktopAdBanner(shell);
  auto* bannerRoom = new QVBoxLayout();
  bannerRoom->setContentsMargins(18, 14, 18, 4);
  bannerRoom->addWidget(banner);
  column->addLayout(bannerRoom);
  pageHost_ = pageHost(shell);
  column->addWidget(pageHost_, 1);
  row->addLayout(column, 1);
  return shell;
}

QWidget* MainLayout::buildNarrow() {
  auto* shell = new QWidget(this);
  shell->setObjectName("narrowShell");
  auto* column = new QVBoxLayout(shell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = buildAppBar();
  column->addWidget(appBar_);
  pageHost_ = pageHost(shell);
  column->addWidget(pageHost_, 1);
  column->addWidget(new AdBannerWidget(shell));
  // The bottom bar also starts from the current index and navigates through the same guarded
  // callback.
  bottomBar_ = new BottomNavBar(_selectedIndex, navigateCallback(), shell);
  column->addWidget(bottomBar_);
  return shell;
}

QWidget* MainLayout::buildAppBar() {
  auto* bar = new ui::Card();
  bar->setObjectName("mainAppBar");
  bar->setCornerRadius(0);
  bar->setFill([](const ui::ThemeData& t) { return t.colorScheme.surface; });
  bar->setFixedHeight(64);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 0, 12, 0);
  row->setSpacing(8);
  row->addSpacing(2 * 40 + 8);  // as wide as the buttons, so the title sits in the middle
  // The title starts as the shown page's entry; _navigateToPage updates it afterwards.
  title_ = new ui::TextLabel(main_pages::entries()[size_t(_selectedIndex)].title, {20, QFont::Bold}, {}, bar);
  title_->setObjectName("appBarTitle");
  title_->setAlignment(Qt::AlignCenter);
  row->addWidget(title_, 1);

  auto* logout = roundButton(
      "logout", [](const ui::ThemeData& t) { return t.colorScheme.error; }, "appBarLogout", "Logout");
  connect(logout, &ui::InkWell::clicked, this, [this] { signOut(); });
  row->addWidget(logout);

  auto* bell = roundButton("notifications_none", {}, "appBarBell", "Notifications");
  // The dot is always there and counts nothing.
  auto* dot = new ui::Card(bell);
  dot->setObjectName("bellDot");
  dot->setCornerRadius(4);
  dot->setFill([](const ui::ThemeData& t) { return t.colorScheme.secondary; });
  // Inside the 40-px button, the 8-px dot spans x 25 to 33 and y 9 to 17, near the top right.
  // Mouse events pass through it to the bell.
  dot->setGeometry(25, 9, 8, 8);
  dot->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(bell, &ui::InkWell::clicked, this, &MainLayout::openNotifications);
  row->addWidget(bell);
  return bar;
}

void MainLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Checks the desktop/narrow choice against the new size.
  followWidth();
}

void MainLayout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The width that counts is the window's: follow its resizes too.
  QWidget* top = window();
  if (top != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    // No filter is installed when this widget is itself the window, since resizeEvent already
    // covers that case.
    if (top != this) top->installEventFilter(this);
  }
  followWidth();
  keepToastsClear();
}

bool MainLayout::eventFilter(QObject* watched, QEvent* event) {
  // Returns the base result, so the window still handles its own resize.
  if (watched == watchedWindow_ && event->type() == QEvent::Resize) followWidth();
  return QWidget::eventFilter(watched, event);
}
