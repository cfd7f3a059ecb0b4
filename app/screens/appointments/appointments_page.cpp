/*
 * Builds a scrolling page with a header, a view switch, an info banner and a body that shows
 * either the schedule grid or the bookings list, and keeps all of it in step with the appointment
 * holder. Each holder change or search runs refreshShown, which refilters into shown_ and passes
 * the result to whichever view is live. applyWidthClass and applyView both end in placeBody, which
 * empties the body layout and re-adds the grid, the list (directly or inside its own scroll area)
 * or the empty notice. The grid is created and deleted as the view switches, so every use checks
 * grid_ first.
 */
#include "screens/appointments/appointments_page.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/providers/appointment_provider.h"
#include "core/schedule/schedule_maps.h"
#include "core/services/ad_service.h"
#include "screens/appointments/widgets/add_appointment_dialog.h"
#include "screens/appointments/widgets/all_appointments_list.h"
#include "screens/appointments/widgets/appointments_header.h"
#include "screens/appointments/widgets/appointments_table_desktop.h"
#include "screens/appointments/widgets/appointments_view_switch.h"
#include "state/state_container.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/navigator.h"
#include "ui/progress_indicator.h"
#include "ui/scroll_area.h"
#include "ui/text_label.h"

AppointmentsPage::AppointmentsPage(QWidget* parent) : QWidget(parent) {
  setObjectName("appointmentsPage");
  content_ = new QWidget();
  content_->setObjectName("appointmentsContent");
  column_ = new QVBoxLayout(content_);
  column_->setSpacing(0);

  header_ = new AppointmentsHeader([this](const QString& q) { _onSearch(q); }, [this] { _showAddAppointmentDialog(); },
                                   content_);
  column_->addWidget(header_);
  column_->addSpacing(24);

  switch_ = new AppointmentsViewSwitch();
  switchScroll_ = new QScrollArea(content_);
  switchScroll_->setObjectName("viewSwitchScroll");
  switchScroll_->setFrameShape(QFrame::NoFrame);
  switchScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  switchScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  switchScroll_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  switchScroll_->setWidget(switch_);
  // Fixed to the switch's hinted height and capped at its hinted width, with both bars off, so the
  // row never grows past the pills.
  switchScroll_->setFixedHeight(switch_->sizeHint().height());
  switchScroll_->setMaximumWidth(switch_->sizeHint().width());
  switchScroll_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  column_->addWidget(switchScroll_, 0, Qt::AlignLeft);
  connect(switch_, &AppointmentsViewSwitch::pillPressed, this, &AppointmentsPage::_onToggleView);
  column_->addSpacing(16);

  auto* banner = new ui::Card(content_);
  banner->setObjectName("infoBanner");
  banner->setCornerRadius(14);
  banner->setFill(ui::primaryAt(0.07));
  banner->setBorder(ui::primaryAt(0.18));
  auto* bannerRow = new QHBoxLayout(banner);
  bannerRow->setContentsMargins(16, 12, 16, 12);
  bannerRow->setSpacing(10);
  bannerRow->addWidget(new ui::IconView("info_outline", 18, ui::primaryAt(1.0), banner), 0, Qt::AlignTop);
  banner_ = new ui::TextLabel({}, {13, QFont::Medium}, ui::primaryTextColor(), banner);
  banner_->setObjectName("bannerText");
  banner_->setWordWrap(true);
  bannerRow->addWidget(banner_, 1);
  column_->addWidget(banner);
  column_->addSpacing(20);

  body_ = new QWidget(content_);
  body_->setObjectName("appointmentsBody");
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  column_->addWidget(body_, 1);

  // The list, its own scroll area and the empty notice are each made once here; placeBody decides
  // which of them the body layout holds.
  list_ = new AllAppointmentsList({}, body_);
  listScroll_ = new ui::ScrollArea(nullptr, body_);
  listScroll_->setObjectName("appointmentsListScroll");
  empty_ = new QWidget(body_);
  empty_->setObjectName("noBookingsFound");
  {
    auto* col = new QVBoxLayout(empty_);
    col->setContentsMargins(0, 48, 0, 48);
    col->setSpacing(12);
    col->addWidget(new ui::IconView(
                       "event_busy", 72,
                       [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.2); }, empty_),
                   0, Qt::AlignHCenter);
    col->addWidget(new ui::TextLabel(
                       "No bookings found", {16, QFont::Medium},
                       [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }, empty_),
                   0, Qt::AlignHCenter);
    col->addStretch(1);
  }

  // content_ becomes the scroll area's widget, so the whole column scrolls as one; on wider
  // screens applyWidthClass turns its vertical bar off.
  scroll_ = new ui::ScrollArea(content_, this);
  scroll_->setObjectName("appointmentsScroll");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // A child of the page, not of the scrolled content, so it stays put while shown; resizeEvent and
  // refresh keep it centred 16 pixels from the top.
  auto* indicator = new ui::Card(this);
  indicator->setObjectName("refreshIndicator");
  indicator->setCornerRadius(22);
  indicator->setFill([](const ui::ThemeData& t) { return t.colorScheme.surfaceContainerLowest; });
  indicator->setShadow([](const ui::ThemeData&) { return QColor(0, 0, 0, 40); }, 12, {0, 3});
  indicator->setFixedSize(44, 44);
  auto* spinRow = new QHBoxLayout(indicator);
  spinRow->setContentsMargins(0, 0, 0, 0);
  spinRow->addWidget(new ui::CircularProgressIndicator(indicator, 24, 3), 0, Qt::AlignCenter);
  indicator->hide();
  refreshIndicator_ = indicator;

  // Every holder change refilters with the current query.
  state::watch(this, appointmentProvider, [this](const AppointmentState&) { refreshShown(); });
  // Order matters: shown_ is filled first, applyWidthClass(true) then sets class_, and only after
  // that does applyView build the grid with the matching compact setting.
  refreshShown();
  applyWidthClass(true);
  applyView();

  // After the first frame: the three fetches side by side, none awaited.
  QTimer::singleShot(0, this, [] {
    AppointmentNotifier& holder = state::read(appointmentProvider);
    holder.fetchAppointments();
    holder.fetchDoctors();
    holder.fetchAvailability();
  });
}

AppointmentsPage::~AppointmentsPage() = default;

AppointmentsTableDesktop* AppointmentsPage::grid() const { return grid_; }

// Null outside the list view and also when the filter leaves nothing, which is when placeBody
// shows the empty notice instead.
AllAppointmentsList* AppointmentsPage::list() const { return _viewIndex == 1 && !shown_->empty() ? list_ : nullptr; }

bool AppointmentsPage::showsNoBookings() const { return _viewIndex == 1 && shown_->empty(); }

QString AppointmentsPage::bannerText() const { return banner_->text(); }

void AppointmentsPage::wheelEvent(QWheelEvent* event) {
  const bool atTop = scroll_->verticalScrollBar()->value() == scroll_->verticalScrollBar()->minimum();
  // Downward turns, or any turn while the page is scrolled away from the top, reset the pull and
  // scroll as usual.
  if (event->angleDelta().y() <= 0 || !atTop) {
    pull_ = 0;
    QWidget::wheelEvent(event);
    return;
  }
  event->accept();
  // Two notches in a row pull; a pause starts the count again.
  if (!lastPull_.isValid() || lastPull_.elapsed() > 600) pull_ = 0;
  lastPull_.start();
  // angleDelta is in eighths of a degree. Two notches of 120, each within 600 ms of the last,
  // reach 240 and refresh. One notch, a 700 ms pause and another notch restart the count at 0 and
  // end at 120.
  pull_ += event->angleDelta().y();
  if (pull_ >= 240 && !refreshing_) {
    pull_ = 0;
    refresh();
  }
}

QCoro::Task<> AppointmentsPage::refresh() {
  // A second call while one is running returns at once, so pulls during a refresh start nothing.
  if (refreshing_) co_return;
  refreshing_ = true;
  refreshIndicator_->move((width() - refreshIndicator_->width()) / 2, 16);
  refreshIndicator_->raise();
  refreshIndicator_->show();
  // The fetches run one after another. If the page is destroyed meanwhile, self turns null and no
  // member is touched afterwards.
  QPointer<AppointmentsPage> self(this);
  AppointmentNotifier& holder = state::read(appointmentProvider);
  QCoro::Task<> appointments = holder.fetchAppointments();
  co_await std::move(appointments);
  QCoro::Task<> doctors = holder.fetchDoctors();
  co_await std::move(doctors);
  QCoro::Task<> availability = holder.fetchAvailability();
  co_await std::move(availability);
  if (!self) co_return;
  refreshing_ = false;
  refreshIndicator_->hide();
}

void AppointmentsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // For example, a 400-pixel-wide page places the 44-pixel indicator at x 178.
  refreshIndicator_->move((width() - refreshIndicator_->width()) / 2, 16);
  // false: nothing is redone unless the width class actually changed.
  applyWidthClass(false);
}

void AppointmentsPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyWidthClass(false);
  if (ui::Navigator* nav = ui::Navigator::of(this)) {
    // UniqueConnection keeps repeated shows from stacking duplicate connections.
    connect(nav, &ui::Navigator::routesChanged, this, &AppointmentsPage::updateBackArrow, Qt::UniqueConnection);
  }
  updateBackArrow();
}

// Pushed on its own there is no sidebar to leave by: a back arrow pops it.
void AppointmentsPage::updateBackArrow() {
  ui::Navigator* nav = ui::Navigator::of(this);
  // The arrow appears only when this page is itself one of the navigator's routes; otherwise any
  // earlier arrow is removed.
  if (nav && nav->contains(this)) {
    header_->setBackAction([this] {
      if (ui::Navigator* n = ui::Navigator::of(this)) n->closeRouteOf(this);
    });
  } else {
    header_->setBackAction({});
  }
}

void AppointmentsPage::_onToggleView(int index) {
  // Pressing the current pill does nothing. Otherwise the switch happens only once the ad step
  // calls back, and it is dropped if the page went away meanwhile.
  if (index == _viewIndex) return;
  QPointer<AppointmentsPage> self(this);
  AdService::triggerWindowsAd([self, index] {
    if (!self) return;
    self->_viewIndex = index;
    self->applyView();
  });
}

void AppointmentsPage::_showAddAppointmentDialog() {
  QPointer<AppointmentsPage> self(this);
  // The dialog opens after the ad step, anchored to this page.
  AdService::triggerWindowsAd([self] {
    if (self) AddAppointmentDialog::open(self);
  });
}

void AppointmentsPage::_onSearch(const QString& query) {
  _searchQuery = query;
  refreshShown();
}

void AppointmentsPage::refreshShown() {
  // filter_ receives the holder's whole list and the current query; the grid then gets a new
  // source carrying the result.
  shown_ = filter_.apply(state::read(appointmentProvider).state().appointments, _searchQuery);
  if (grid_) grid_->setSource(scheduleSource());
  // The hidden list catches up when it is shown.
  if (_viewIndex == 1) {
    list_->setAppointments(shown_);
    placeBody();
  }
}

ScheduleSource AppointmentsPage::scheduleSource() const {
  const AppointmentState& s = state::read(appointmentProvider).state();
  // Built from the holder on every call: doctors and availability pass through the schedule_maps
  // converters, while the bookings are shown_ itself.
  return {schedule_maps::doctorsFromMaps(s.doctors), schedule_maps::blocksFromMaps(s.availability), shown_};
}

void AppointmentsPage::applyWidthClass(bool force) {
  const Responsive::WidthClass next = Responsive::classFor(Responsive::widthOf(this));
  // force makes the first call apply even when the computed class already equals the default
  // Desktop.
  if (!force && classApplied_ && next == class_) return;
  class_ = next;
  classApplied_ = true;
  const bool mobile = class_ == Responsive::WidthClass::Mobile;
  // Mobile gets 16-pixel margins on every side, wider classes get 32.
  const int margin = mobile ? 16 : 32;
  column_->setContentsMargins(margin, margin, margin, margin);
  header_->setWidthClass(class_);
  // Mobile: the whole page scrolls. Wider: it fills the window and only the
  // list scrolls, inside its area.
  scroll_->setVerticalScrollBarPolicy(mobile ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (grid_) grid_->setCompact(mobile);
  updateBanner();
  placeBody();
}

void AppointmentsPage::applyView() {
  switch_->setIndex(_viewIndex);
  // The grid lives only while it is shown; it comes back at the current week.
  if (_viewIndex == 0 && !grid_) {
    // Compact is set from the current class at creation; after that, width changes reach the grid
    // only through applyWidthClass.
    grid_ = new AppointmentsTableDesktop(scheduleSource(), body_);
    grid_->setCompact(class_ == Responsive::WidthClass::Mobile);
  } else if (_viewIndex != 0 && grid_) {
    // grid_ is a QPointer, so deleting the grid also nulls it and every later check skips it.
    delete grid_;
  }
  // The list is refreshed here because refreshShown skips it while it is hidden.
  if (_viewIndex == 1) list_->setAppointments(shown_);
  updateBanner();
  placeBody();
}

void AppointmentsPage::updateBanner() {
  const bool mobile = class_ == Responsive::WidthClass::Mobile;
  // The text depends on both the view and the width class, so applyView and applyWidthClass both
  // call this.
  if (_viewIndex == 0) {
    banner_->setText(mobile ? "Sat & Sun are marked OFF by default."
                            : "Clinic Policy: Saturdays & Sundays are marked as OFF by default.");
  } else {
    banner_->setText(mobile ? "Showing active appointments."
                            : "Showing all active appointments. Treatment type is shown for each booking.");
  }
}

void AppointmentsPage::placeBody() {
  const bool mobile = class_ == Responsive::WidthClass::Mobile;
  while (bodyLayout_->count() > 0) delete bodyLayout_->takeAt(0);
  const bool listShown = _viewIndex == 1 && !shown_->empty();
  // The list sits in the page's scrolling on mobile, in its own area otherwise.
  const bool listInArea = listScroll_->widget() == list_;
  // takeWidget releases the list from its area and it is reparented to body_; going back,
  // setWidget takes it into the area again.
  if (mobile && listInArea) {
    listScroll_->takeWidget();
    list_->setParent(body_);
  } else if (!mobile && !listInArea) {
    listScroll_->setWidget(list_);
  }
  if (grid_) {
    if (mobile) {
      // On mobile the grid is fixed at 520 pixels because the page itself scrolls. Wider, the
      // minimum and maximum are reset to undo that, and the grid stretches with factor 1.
      grid_->setFixedHeight(kMobileGridHeight);
    } else {
      grid_->setMinimumHeight(0);
      grid_->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    bodyLayout_->addWidget(grid_, mobile ? 0 : 1);
    grid_->show();
  }
  // Visibility is set on all three each time, so whichever is left out of the layout is also
  // hidden.
  listScroll_->setVisible(!mobile && listShown);
  list_->setVisible(listShown);
  empty_->setVisible(_viewIndex == 1 && !listShown);
  if (listShown) bodyLayout_->addWidget(mobile ? static_cast<QWidget*>(list_) : listScroll_, mobile ? 0 : 1);
  if (_viewIndex == 1 && !listShown) bodyLayout_->addWidget(empty_, mobile ? 0 : 1);
  // On mobile a final stretch keeps the content at the top of the body.
  if (mobile) bodyLayout_->addStretch(1);
}
