// The list of all bookings given: one painted row per booking in order, as
// tall as its rows (what surrounds it scrolls); a row opens its booking's
// details. "No appointments yet" when empty.
#pragma once

#include <vector>

#include <QWidget>

#include "core/models/appointment_model.h"

class AppointmentTableModel;
class PageListView;
class QStackedLayout;

class AllAppointmentsList : public QWidget {
  Q_OBJECT
 public:
  explicit AllAppointmentsList(std::vector<Appointment> appointments = {}, QWidget* parent = nullptr);

  void setAppointments(std::vector<Appointment> appointments);
  AppointmentTableModel* model() const { return model_; }
  PageListView* view() const { return view_; }
  bool showsEmpty() const;

 private:
  void showState();

  AppointmentTableModel* model_;
  PageListView* view_;
  QWidget* empty_;
};
