/*
 * Shows the schedule card: a toolbar with the live-sync badge, the date range and previous, Today
 * and next buttons, above a ScheduleGridView. rebuild() works out seven days from now() and
 * _weekOffset, refreshes the range label and the Today button, matches doctors, blocks and
 * bookings into cells through ScheduleMatcher with matchCache_, and hands everything to the grid.
 * Week moves and mode changes rebuild at once, while setSource defers through scheduleRebuild so
 * that several sources set in one event-loop turn lead to one rebuild. Clicking a booked cell
 * opens that booking's details, and clicking a free cell opens the add dialog.
 */
#include "screens/appointments/widgets/appointments_table_desktop.h"

#include <cstdlib>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/schedule/schedule_matcher.h"
#include "core/schedule/schedule_rules.h"
#include "screens/appointments/widgets/add_appointment_dialog.h"
#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/appointments/widgets/live_sync_badge.h"
#include "screens/appointments/widgets/schedule_grid_view.h"
#include "ui/card.h"
#include "ui/elided_label.h"
#include "ui/icon_button.h"
#include "ui/icon_view.h"
#include "ui/ink_well.h"
#include "ui/text_label.h"

namespace {

constexpr int kScheduleFrameRadius = 24;

std::function<QDateTime()>& gridClock() {
  // One clock held in a function-local static and shared by every instance; while it is empty,
  // now() uses the wall clock.
  static std::function<QDateTime()> c;
  return c;
}

QDateTime now() { return gridClock() ? gridClock()() : QDateTime::currentDateTime(); }

ScheduleSource withBookings(ScheduleSource source) {
  // Guarantees bookings is never null, since rebuild dereferences it.
  if (!source.bookings) source.bookings = std::make_shared<const std::vector<Appointment>>();
  return source;
}

// A plain mouse wheel turns the toolbar sideways while it is cut off, so every
// control can be reached without a horizontal wheel; at its ends the turn goes
// on to the page.
class SidewaysWheel : public QObject {
 public:
  explicit SidewaysWheel(QScrollArea* area) : QObject(area), area_(area) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = area_->horizontalScrollBar();
    // Only a scrollable bar and a mostly vertical wheel are handled; for example, y = 120 with x =
    // 0 is turned, while a horizontal wheel passes through untouched.
    if (bar->maximum() <= 0 || std::abs(wheel->angleDelta().y()) <= std::abs(wheel->angleDelta().x())) return false;
    const int before = bar->value();
    // A fresh event: one from the window system would travel on to the bar's parents.
    QWheelEvent turn(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                     wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
    QCoreApplication::sendEvent(bar, &turn);
    // An unchanged value means the bar is already at an end, so the original event is ignored and
    // let through to reach the page.
    if (bar->value() == before) {
      wheel->ignore();
      return false;
    }
    wheel->accept();
    // Returning true consumes the event, so the page does not scroll as well.
    return true;
  }

 private:
  QScrollArea* area_;
};

}  // namespace

// Being static, this affects the next rebuild of every instance.
void AppointmentsTableDesktop::setClock(std::function<QDateTime()> clock) { gridClock() = std::move(clock); }

AppointmentsTableDesktop::AppointmentsTableDesktop(ScheduleSource source, QWidget* parent)
    : QWidget(parent), source_(withBookings(std::move(source))) {
  setObjectName("appointmentsTableDesktop");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new ui::Card(this);
  frame->setObjectName("scheduleFrame");
  frame->setCornerRadius(kScheduleFrameRadius);
  frame->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLowest; });
  frame->setBorder([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.8); });
  outer->addWidget(frame);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);

  badge_ = new LiveSyncBadge(frame);
  previous_ = new ui::IconButton("chevron_left", {}, 22, 38, frame);
  previous_->setObjectName("previousWeek");
  previous_->setToolTip("Previous 7 Days");
  next_ = new ui::IconButton("chevron_right", {}, 22, 38, frame);
  next_->setObjectName("nextWeek");
  next_->setToolTip("Next 7 Days");
  today_ = new ui::InkWell(frame);
  today_->setObjectName("todayButton");
  today_->setCornerRadius(10);
  today_->setFill(ui::primaryAt(0.1));
  today_->setFixedHeight(32);
  auto* todayRow = new QHBoxLayout(today_);
  todayRow->setContentsMargins(10, 0, 12, 0);
  todayRow->setSpacing(6);
  todayRow->addWidget(new ui::IconView("today", 16, ui::primaryIconColor(), today_));
  todayRow->addWidget(new ui::TextLabel("Today", {13, QFont::Bold}, ui::primaryTextColor(), today_));
  auto* box = new ui::Card(frame);
  box->setObjectName("rangeBox");
  box->setCornerRadius(12);
  box->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLow; });
  box->setFixedHeight(38);
  auto* boxRow = new QHBoxLayout(box);
  boxRow->setContentsMargins(12, 0, 14, 0);
  boxRow->setSpacing(8);
  boxRow->addWidget(new ui::IconView("calendar_today", 16, ui::primaryIconColor(), box));
  range_ = new ui::ElidedLabel({}, {14, QFont::Bold}, {}, box);
  range_->setObjectName("rangeText");
  range_->setMaxLines(1);
  boxRow->addWidget(range_, 1);
  rangeBox_ = box;

  // Offsets count weeks from the current one and have no bound in either direction.
  connect(previous_, &ui::InkWell::clicked, this, [this] { setWeekOffset(_weekOffset - 1); });
  connect(next_, &ui::InkWell::clicked, this, [this] { setWeekOffset(_weekOffset + 1); });
  connect(today_, &ui::InkWell::clicked, this, [this] { setWeekOffset(0); });

  toolbarSlot_ = new QVBoxLayout();
  toolbarSlot_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(toolbarSlot_);
  auto* rule = new ui::Card(frame);
  rule->setFixedHeight(1);
  rule->setFill([](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.outlineVariant, 0.8); });
  column->addWidget(rule);

  grid_ = new ScheduleGridView(frame);
  grid_->setBottomCornerRadius(kScheduleFrameRadius);
  column->addWidget(grid_, 1);
  connect(grid_, &ScheduleGridView::bookedCellClicked, this,
          [this](const Appointment& first) { AppointmentDetailsDialog::open(this, first); });
  connect(grid_, &ScheduleGridView::freeCellClicked, this, [this] { AddAppointmentDialog::open(this); });

  // Must run after the controls exist, because it moves them into the new bar.
  layoutToolbar();
  rebuild();
}

void AppointmentsTableDesktop::setSource(ScheduleSource source) {
  source_ = withBookings(std::move(source));
  // Sources set together come to one rebuild.
  scheduleRebuild();
}

void AppointmentsTableDesktop::scheduleRebuild() {
  // At most one queued rebuild is pending. rebuild() clears the flag, so if a direct rebuild runs
  // first, the queued call finds the flag cleared and does nothing.
  if (rebuildPending_) return;
  rebuildPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (rebuildPending_) rebuild();
      },
      Qt::QueuedConnection);
}

void AppointmentsTableDesktop::setCompact(bool mobile) {
  // An unchanged mode returns early, so the toolbar is not rebuilt for nothing.
  if (mobile == mobile_) return;
  mobile_ = mobile;
  grid_->setCompact(mobile);
  badge_->setCompact(mobile);
  layoutToolbar();
  rebuild();
}

QString AppointmentsTableDesktop::rangeText() const { return range_->text(); }

void AppointmentsTableDesktop::setWeekOffset(int offset) {
  _weekOffset = offset;
  rebuild();
}

void AppointmentsTableDesktop::layoutToolbar() {
  // The pieces move into a new bar; the old one goes.
  QWidget* old = toolbar_;
  auto* bar = new QWidget(this);
  bar->setObjectName("scheduleToolbar");
  // Moving the controls out first means deleting the old bar later takes only its container and
  // layouts with it.
  for (QWidget* w : std::initializer_list<QWidget*>{badge_, previous_, next_, today_, rangeBox_}) w->setParent(bar);
  if (mobile_) {
    auto* lines = new QVBoxLayout(bar);
    lines->setContentsMargins(14, 12, 14, 12);
    lines->setSpacing(10);
    auto* first = new QHBoxLayout();
    first->addWidget(badge_);
    first->addStretch(1);
    first->addWidget(today_);
    lines->addLayout(first);
    auto* second = new QHBoxLayout();
    second->setSpacing(6);
    second->addWidget(previous_);
    second->addWidget(rangeBox_, 1);
    second->addWidget(next_);
    lines->addLayout(second);
    toolbarSlot_->addWidget(bar);
  } else {
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(24, 16, 24, 16);
    line->setSpacing(10);
    line->addWidget(badge_);
    line->addStretch(1);
    line->addWidget(rangeBox_);
    line->addWidget(previous_);
    line->addWidget(today_);
    line->addWidget(next_);
    // Too narrow a grid scrolls the bar sideways.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName("scheduleToolbarScroll");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    scroller->setWidget(bar);
    // Fixing the height to the bar's hint keeps the scroll area from growing vertically.
    scroller->setFixedHeight(bar->sizeHint().height());
    scroller->viewport()->installEventFilter(new SidewaysWheel(scroller));
    toolbarSlot_->addWidget(scroller);
    bar = scroller;
  }
  toolbar_ = bar;
  if (old) old->deleteLater();
  // Reparenting hides widgets, so they are shown again; today_ is left out because rebuild decides
  // whether it shows.
  for (QWidget* w : std::initializer_list<QWidget*>{badge_, previous_, next_, rangeBox_}) w->show();
}

void AppointmentsTableDesktop::rebuild() {
  rebuildPending_ = false;
  const QDateTime moment = now();
  std::vector<ScheduleDoctor> rows = source_.doctors;
  std::vector<QDate> days = schedule_rules::weekDays(moment, _weekOffset);
  const QString range = schedule_rules::rangeText(days.front(), days.back(), mobile_);
  // The label and its minimum width change only when the text or the mode differs; rangeMobile_
  // records the mode the width was set for.
  if (range != range_->text() || rangeMobile_ != mobile_) {
    range_->setText(range);
    // On wide windows the whole range shows; the bar scrolls when it cannot.
    range_->setMinimumWidth(mobile_ ? 0 : range_->sizeHint().width());
    rangeMobile_ = mobile_;
  }
  // Today shows only away from the current week; comparing first avoids needless setVisible calls.
  if (today_->isVisibleTo(this) != (_weekOffset != 0)) today_->setVisible(_weekOffset != 0);
  const ScheduleInput input{rows, days, source_.blocks, *source_.bookings, moment};
  // Matching has to run before rows and days are moved into the grid on the next line.
  ScheduleCells cells = ScheduleMatcher::match(input, matchCache_);
  grid_->setContent(std::move(rows), std::move(days), moment.date(), source_.bookings, std::move(cells));
}
