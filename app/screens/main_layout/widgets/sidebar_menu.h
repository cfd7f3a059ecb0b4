#pragma once

#include <functional>
#include <vector>

#include <QWidget>

class SidebarMenuItem;
namespace ui {
class IconView;
class TextButton;
class ToggleSwitch;
}  // namespace ui

// The fixed sidebar of the desktop width: brand, the eight page entries,
// "Logout", the sponsored card, the dark-mode row and the status box. It
// keeps no page state: the main layout tells it which entry to highlight.
class SidebarMenu : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 250;
  static constexpr const char kBrandName[] = "Calvenna";

  struct MenuItem {
    QString title;
    QString icon;
  };

  SidebarMenu(int selectedIndex, std::function<void(int)> onItemSelected, std::function<void()> onLogout,
              QWidget* parent = nullptr);

  int selectedIndex() const { return _selectedIndex; }
  // Moves the highlight; does not call onItemSelected.
  void setSelectedIndex(int index);
  SidebarMenuItem* entry(int index) const { return entries_.at(size_t(index)); }
  ui::ToggleSwitch* darkModeSwitch() const { return darkMode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* brandRow();
  QWidget* darkModeRow();
  QWidget* statusBox();

  int _selectedIndex;
  std::function<void(int)> onItemSelected_;
  std::vector<MenuItem> menuItems_;
  std::vector<SidebarMenuItem*> entries_;
  ui::TextButton* logout_ = nullptr;
  ui::ToggleSwitch* darkMode_ = nullptr;
  ui::IconView* darkModeIcon_ = nullptr;
};
