// Page 2 of the main layout: the open bookings of the appointment holder in
// the schedule grid or the list of all bookings, under a header with a live
// search. Pushed on its own as a route, it shows a back arrow that pops it.
#pragma once

#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "core/models/appointment_model.h"
#include "tables/appointment_filter_cache.h"
#include "widgets/responsive.h"

class AllAppointmentsList;
class AppointmentsHeader;
class AppointmentsTableDesktop;
class AppointmentsViewSwitch;
class QScrollArea;
class QVBoxLayout;
struct ScheduleSource;

namespace ui {
class CircularProgressIndicator;
class ElidedLabel;
class ScrollArea;
class TextLabel;
}  // namespace ui

class AppointmentsPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMobileGridHeight = 520;

  explicit AppointmentsPage(QWidget* parent = nullptr);
  ~AppointmentsPage() override;

  const QString& searchQuery() const { return _searchQuery; }
  int viewIndex() const { return _viewIndex; }
  Responsive::WidthClass widthClass() const { return class_; }
  const std::vector<Appointment>& shownAppointments() const { return *shown_; }

  AppointmentsHeader* header() const { return header_; }
  AppointmentsViewSwitch* viewSwitch() const { return switch_; }
  QString bannerText() const;
  // Null while the list is shown.
  AppointmentsTableDesktop* grid() const;
  // Null while the grid is shown, or when "No bookings found" stands in its place.
  AllAppointmentsList* list() const;
  bool showsNoBookings() const;
  ui::ScrollArea* scrollArea() const { return scroll_; }
  bool isRefreshing() const { return refreshing_; }
  // The pull: the three fetches in turn, the indicator shown until the last ends.
  QCoro::Task<> refresh();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Turns upwards that nothing inside took (the content is at its top) pull it.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void _onToggleView(int index);
  void _showAddAppointmentDialog();
  void _onSearch(const QString& query);
  void applyWidthClass(bool force);
  void applyView();
  void refreshShown();
  // The grid's rows and blocks from the holder, with the shown bookings.
  ScheduleSource scheduleSource() const;
  void updateBanner();
  void placeBody();
  void updateBackArrow();

  QString _searchQuery;
  int _viewIndex = 0;
  // Shared with the grid, which keeps it without a copy.
  std::shared_ptr<const std::vector<Appointment>> shown_ = std::make_shared<const std::vector<Appointment>>();
  AppointmentFilterCache filter_;  // what it read of the holder's list, for the next change
  Responsive::WidthClass class_ = Responsive::WidthClass::Desktop;
  bool classApplied_ = false;

  ui::ScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* column_;
  AppointmentsHeader* header_;
  QScrollArea* switchScroll_;
  AppointmentsViewSwitch* switch_;
  ui::TextLabel* banner_;
  QWidget* body_;
  QVBoxLayout* bodyLayout_;
  QPointer<AppointmentsTableDesktop> grid_;
  AllAppointmentsList* list_;
  ui::ScrollArea* listScroll_;
  QWidget* empty_;
  QWidget* refreshIndicator_;
  bool refreshing_ = false;
  int pull_ = 0;
  QElapsedTimer lastPull_;
};
