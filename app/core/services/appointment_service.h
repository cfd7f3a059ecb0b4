#pragma once

#include <QObject>

// Counts the bookings announced on the realtime connection for the whole run.
class AppointmentService : public QObject {
  Q_OBJECT
 public:
  // The one instance, made on first use and kept until the process ends.
  static AppointmentService& instance();

  int count() const { return count_; }
  // Adds one and tells the listeners.
  void incrementCount();

 signals:
  void changed();

 private:
  AppointmentService() = default;

  static AppointmentService* _instance;
  int count_ = 0;
};
