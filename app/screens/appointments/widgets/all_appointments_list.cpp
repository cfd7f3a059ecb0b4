/*
 * Shows the bookings through a table model, a painted row delegate and a page list view, or an
 * empty-state column in place of the view. Both setAppointments overloads end in showState, which
 * makes exactly one of the two visible. Resize and show events keep the delegate's compact mode
 * matched to the desktop width.
 */
#include "screens/appointments/widgets/all_appointments_list.h"

#include <QVBoxLayout>

#include "screens/appointments/widgets/appointment_details_dialog.h"
#include "screens/appointments/widgets/appointment_row_delegate.h"
#include "tables/appointment_table_model.h"
#include "ui/icon_view.h"
#include "ui/text_label.h"
#include "ui/theme_binding.h"
#include "widgets/page_list_view.h"
#include "widgets/responsive.h"

AllAppointmentsList::AllAppointmentsList(std::vector<Appointment> appointments, QWidget* parent) : QWidget(parent) {
  setObjectName("allAppointmentsList");
  model_ = new AppointmentTableModel(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new PageListView(this);
  view_->setObjectName("appointmentRows");
  delegate_ = new AppointmentRowDelegate(view_);
  view_->setItemDelegate(delegate_);
  view_->setUniformItemSizes(true);
  view_->setModel(model_);
  column->addWidget(view_);
  // The clicked row's booking is copied out of the model and opened in its own details dialog.
  connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) AppointmentDetailsDialog::open(this, model_->appointmentAt(index.row()));
  });
  // Rows are painted by the delegate, so a theme change only needs a viewport repaint.
  ui::bindTheme(view_, [this](const ui::ThemeData&) { view_->viewport()->update(); });

  empty_ = new QWidget(this);
  empty_->setObjectName("noAppointmentsYet");
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->setContentsMargins(0, 48, 0, 48);
  emptyColumn->setSpacing(12);
  emptyColumn->addWidget(
      new ui::IconView(
          "event_busy", 64, [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.2); }, empty_),
      0, Qt::AlignHCenter);
  emptyColumn->addWidget(
      new ui::TextLabel(
          "No appointments yet", {16, QFont::Medium},
          [](const ui::ThemeData& t) { return ui::withAlpha(t.colorScheme.onSurface, 0.5); }, empty_),
      0, Qt::AlignHCenter);
  column->addWidget(empty_);
  column->addStretch(1);
  setAppointments(std::move(appointments));
}

void AllAppointmentsList::setAppointments(std::vector<Appointment> appointments) {
  // A plain vector matches no shared list, so a later shared call always reloads.
  shown_.reset();
  model_->setAppointments(std::move(appointments));
  showState();
}

void AllAppointmentsList::setAppointments(const std::shared_ptr<const std::vector<Appointment>>& appointments) {
  // Identity is compared by pointer, not by content. A null list shows empty, and because of the
  // null check a null given twice reloads each time. shown_ is set after the reload, since the
  // vector overload clears it.
  if (appointments && appointments == shown_) return;
  setAppointments(appointments ? *appointments : std::vector<Appointment>());
  shown_ = appointments;
}

bool AllAppointmentsList::showsEmpty() const { return model_->rowCount() == 0; }

void AllAppointmentsList::showState() {
  const bool empty = showsEmpty();
  empty_->setVisible(empty);
  view_->setVisible(!empty);
}

void AllAppointmentsList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followWidth();
}

void AllAppointmentsList::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followWidth();
}

// Runs on every resize, but relays out only when the compact mode actually flips.
void AllAppointmentsList::followWidth() {
  const bool compact = !Responsive::isDesktop(this);
  if (compact == delegate_->isCompact()) return;
  delegate_->setCompact(compact);
  // The rows are measured once (uniform sizes): have them measured again.
  view_->setUniformItemSizes(false);
  view_->setUniformItemSizes(true);
  // The rows are laid out again, and updateGeometry lets the parent take up the list's new height.
  view_->doItemsLayout();
  view_->updateGeometry();
}
