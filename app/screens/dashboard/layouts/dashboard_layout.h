// What the three dashboard layouts share: a scrolling column of the sections,
// four statistic cards fed from the dashboard and treatment holders, and the
// recent appointments. Holder changes update the cards in place.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

class StatCard;
class TransactionsSection;
class DashboardHeader;
class BannerWidget;
namespace ui {
class ScrollArea;
}

class DashboardLayout : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Mobile, Tablet, Desktop };
  using Navigate = std::function<void(int)>;

  Kind kind() const { return kind_; }
  const std::array<StatCard*, 4>& cards() const { return cards_; }
  TransactionsSection* recentAppointments() const { return recent_; }
  // Desktop only; null otherwise.
  DashboardHeader* header() const { return header_; }
  BannerWidget* banner() const { return banner_; }
  ui::ScrollArea* scrollArea() const { return scroll_; }

 protected:
  DashboardLayout(Kind kind, Navigate onNavigate, QWidget* parent);

 private:
  void refreshCards();

  Kind kind_;
  Navigate onNavigate_;
  std::array<StatCard*, 4> cards_{};
  TransactionsSection* recent_ = nullptr;
  DashboardHeader* header_ = nullptr;
  BannerWidget* banner_ = nullptr;
  ui::ScrollArea* scroll_ = nullptr;
};
