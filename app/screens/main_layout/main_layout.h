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
  QWidget* currentPage() const { return page_; }
  // Whether the sidebar (desktop width) or the app and bottom bars are shown.
  bool showsSidebar() const { return desktop_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The only way pages change; also handed to the sidebar, the bottom bar
  // and the dashboard.
  void _navigateToPage(int index);
  std::function<void(int)> navigateCallback();
  QCoro::Task<> signOut();
  void openNotifications();

  void followWidth();
  QWidget* buildDesktop();
  QWidget* buildNarrow();
  QWidget* buildAppBar();
  // The toasts stand below the app bar while it is shown.
  void keepToastsClear();

  int _selectedIndex = 0;
  bool desktop_ = false;
  bool loggingOut_ = false;
  QPointer<QWidget> page_;
  QPointer<QWidget> shell_;
  QPointer<QWidget> pageHost_;
  QPointer<SidebarMenu> sidebar_;
  QPointer<BottomNavBar> bottomBar_;
  QPointer<ui::TextLabel> title_;
  QPointer<QWidget> appBar_;
  QPointer<QWidget> watchedWindow_;
};
