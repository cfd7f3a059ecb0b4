#pragma once

#include <functional>
#include <vector>

#include <QWidget>

class BottomNavItem;

// The navigation bar below the desktop width: the eight pages as icons of
// equal width, on a bar with rounded top corners.
class BottomNavBar : public QWidget {
  Q_OBJECT
 public:
  BottomNavBar(int selectedIndex, std::function<void(int)> onItemSelected, QWidget* parent = nullptr);

  int selectedIndex() const { return _selectedIndex; }
  // Moves the highlight; does not call onItemSelected.
  void setSelectedIndex(int index);
  BottomNavItem* item(int index) const { return items_.at(size_t(index)); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int _selectedIndex;
  std::vector<BottomNavItem*> items_;
};
