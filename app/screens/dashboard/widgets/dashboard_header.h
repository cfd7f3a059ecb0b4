// The desktop dashboard's heading and its bell, which counts the unread
// notices and opens the notifications page.
#pragma once

#include <QWidget>

namespace ui {
class IconButton;
class TextLabel;
}  // namespace ui

class DashboardHeader : public QWidget {
  Q_OBJECT
 public:
  explicit DashboardHeader(QWidget* parent = nullptr);

  ui::IconButton* bell() const { return bell_; }
  // The red count over the bell; hidden with no unread notice.
  ui::TextLabel* badge() const { return badge_; }

 private:
  void showCount(int unread);

  ui::IconButton* bell_;
  QWidget* badgeDisc_;
  ui::TextLabel* badge_;
};
