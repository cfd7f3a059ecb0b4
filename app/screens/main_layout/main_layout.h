#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class BottomNavBar;
class SidebarMenu;
namespace ui {
class TextLabel;
}

// The frame after sign-in: one of the eight pages at a time, reached from the
// sidebar at desktop width (1200 and wider) or from the bottom bar below it,
// with the ways to log out and to the notifications page.
class MainLayout : public QWidget {
  Q_OBJECT
 public:
  explicit MainLayout(QWidget* parent = nullptr);

  // The index of the page shown (0 dashboard .. 7 settings).
  int selectedIndex() const { return _selectedIndex; }
  QWidget* currentPage() const { return _page; }
  // Whether the sidebar (desktop width) or the app and bottom bars are shown.
  bool showsSidebar() const { return _desktop; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The only way pages change; also handed to the sidebar, the bottom bar
  // and the dashboard.
  void _navigateToPage(int index);
  std::function<void(int)> _navigateCallback();
  QCoro::Task<> _logout();
  void _openNotifications();

  void _followWidth();
  QWidget* _buildDesktop();
  QWidget* _buildNarrow();
  QWidget* _buildAppBar();
  // The toasts stand below the app bar while it is shown.
  void _keepToastsClear();

  int _selectedIndex = 0;
  bool _desktop = false;
  bool _loggingOut = false;
  QPointer<QWidget> _page;
  QPointer<QWidget> _shell;
  QPointer<QWidget> _pageHost;
  QPointer<SidebarMenu> _sidebar;
  QPointer<BottomNavBar> _bottomBar;
  QPointer<ui::TextLabel> _title;
  QPointer<QWidget> _appBar;
  QPointer<QWidget> _watchedWindow;
};
