// The list of all bookings given: one painted row per booking in order, as
// tall as its rows (what surrounds it scrolls); a row opens its booking's
// details. "No appointments yet" when empty. Below the desktop width its rows
// are compact: two lines, so each field keeps its text.
#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "core/models/appointment_model.h"

class AppointmentRowDelegate;
class AppointmentTableModel;
class PageListView;
class QStackedLayout;

class AllAppointmentsList : public QWidget {
  Q_OBJECT
 public:
  explicit AllAppointmentsList(std::vector<Appointment> appointments = {}, QWidget* parent = nullptr);

  void setAppointments(std::vector<Appointment> appointments);
  // A list that others hold too: given again, the very same list changes nothing.
  void setAppointments(const std::shared_ptr<const std::vector<Appointment>>& appointments);
  AppointmentTableModel* model() const { return model_; }
  PageListView* view() const { return view_; }
  bool showsEmpty() const;
  AppointmentRowDelegate* delegate() const { return delegate_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showState();
  void followWidth();

  AppointmentTableModel* model_;
  PageListView* view_;
  AppointmentRowDelegate* delegate_;
  QWidget* empty_;
  std::shared_ptr<const std::vector<Appointment>> shown_;
};
