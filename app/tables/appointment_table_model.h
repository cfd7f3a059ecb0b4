// The bookings the appointments page shows in its list, one row per booking in
// the order given. A new list is merged by identifier (rows that stay are
// updated in place, others inserted or removed); a reset when that cannot be
// done (repeated identifiers or a changed order) or most rows change.
#pragma once

#include <vector>

#include <QColor>

#include "core/models/appointment_model.h"
#include "tables/merging_list_model.h"

class AppointmentTableModel : public MergingListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    InitialRole,
    PatientNameRole,
    TypeRole,
    PhoneRole,
    EmailRole,
    DateTextRole,         // "Dec 14, 2026", or the text as stored when it is no ISO date
    TimeRole,             // as stored
    DoctorTextRole,       // "Unassigned" for an empty name
    DoctorHighlightRole,  // bool: "Unassigned" or "Auto", shown in orange
    StatusTextRole,       // upper-cased
    StatusColorRole,      // QColor
  };

  explicit AppointmentTableModel(QObject* parent = nullptr);

  void setAppointments(std::vector<Appointment> appointments);
  const std::vector<Appointment>& appointments() const { return appointments_; }
  const Appointment& appointmentAt(int row) const { return appointments_[size_t(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  static QString formatDate(const QString& date);
  static QColor statusColor(const QString& status);
  static QColor unassignedColor() { return QColor(0xFB, 0x8C, 0x00); }

 private:
  bool merge(std::vector<Appointment>& next);

  std::vector<Appointment> appointments_;
};
