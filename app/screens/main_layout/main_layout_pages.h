#pragma once

#include <array>
#include <functional>

#include <QString>

class QWidget;

// The eight pages of the main layout, in their fixed order: the index is how
// every part of the application names a page.
namespace main_pages {

struct Entry {
  QString title;
  QString icon;  // Material icon name
};

inline constexpr int kCount = 8;
inline constexpr int kDashboard = 0;

const std::array<Entry, kCount>& entries();

// The page of `index`, made anew each time it is chosen. The dashboard is
// given `onNavigate`, which selects a page by index.
QWidget* make(int index, const std::function<void(int)>& onNavigate);

// The screen the bell pushes above the main layout.
QWidget* makeNotificationsPage();

}  // namespace main_pages
