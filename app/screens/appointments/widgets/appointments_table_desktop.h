// The schedule grid with its toolbar: one row per doctor, seven days from
// today moved by whole weeks, the cells as the matching rules decide. Its page
// hands it what to show; each new source rebuilds it, and the scroll positions
// stay where they are.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QWidget>

#include "core/models/appointment_model.h"
#include "core/schedule/schedule_match_cache.h"
#include "core/schedule/schedule_rules.h"

class LiveSyncBadge;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class ScheduleGridView;

namespace ui {
class ElidedLabel;
class IconButton;
class InkWell;
}  // namespace ui

// What the grid shows: the appointment holder's doctors and blocks, and the
// page's bookings.
struct ScheduleSource {
  std::vector<ScheduleDoctor> doctors;  // one row each, in the holder's order
  std::vector<ScheduleBlock> blocks;    // the holder's entries that close a day
  // The page's filtered list, in its order; shared with the page rather than copied.
  std::shared_ptr<const std::vector<Appointment>> bookings;
};

class AppointmentsTableDesktop : public QWidget {
  Q_OBJECT
 public:
  explicit AppointmentsTableDesktop(ScheduleSource source = {}, QWidget* parent = nullptr);

  void setSource(ScheduleSource source);
  const ScheduleSource& source() const { return source_; }
  void setCompact(bool mobile);

  int weekOffset() const { return _weekOffset; }
  QString rangeText() const;
  ScheduleGridView* grid() const { return grid_; }
  LiveSyncBadge* liveBadge() const { return badge_; }
  ui::IconButton* previousButton() const { return previous_; }
  ui::IconButton* nextButton() const { return next_; }
  ui::InkWell* todayButton() const { return today_; }

  // The clock the days are taken from; the system clock when unset.
  static void setClock(std::function<QDateTime()> clock);

 private:
  void rebuild();
  void scheduleRebuild();
  void setWeekOffset(int offset);
  void layoutToolbar();

  ScheduleSource source_;
  ScheduleMatchCache matchCache_;  // the bookings' derived keys, between rebuilds
  int _weekOffset = 0;
  bool mobile_ = false;
  bool rebuildPending_ = false;
  bool rangeMobile_ = false;
  QVBoxLayout* toolbarSlot_;
  QWidget* toolbar_ = nullptr;
  LiveSyncBadge* badge_;
  ui::IconButton* previous_;
  ui::IconButton* next_;
  ui::InkWell* today_;
  QWidget* rangeBox_;
  ui::ElidedLabel* range_;
  ScheduleGridView* grid_;
};
