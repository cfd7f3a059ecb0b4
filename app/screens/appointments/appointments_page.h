// Page 2 of the main layout: each doctor's bookings over seven days in a grid,
// or the list of all bookings. Also pushed on its own as a route.
#pragma once

#include <QWidget>

class AppointmentsPage : public QWidget {
  Q_OBJECT
 public:
  explicit AppointmentsPage(QWidget* parent = nullptr);
};
