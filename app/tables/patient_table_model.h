// The patients holder's patients as an item model, one row per patient in
// the holder's order, with each row's open booking by the card's rule (the
// bookings BookingOwners gives the patient, names compared as stored). A new
// list is merged by identifier: rows that stay are updated in place, others
// inserted or removed; a reset only when most changed.
#pragma once

#include <optional>
#include <vector>

#include <QHash>

#include "core/models/appointment_model.h"
#include "core/models/patient_model.h"
#include "tables/booking_owners.h"
#include "tables/merging_list_model.h"

class PatientTableModel : public MergingListModel {
  Q_OBJECT
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    NameRole,
    PhoneRole,
    StatusRole,          // the status as stored; null when absent
    GenderRole,          // null when absent
    AgeTextRole,         // "• 34 yrs" or empty
    CardInitialsRole,    // never empty
    AvatarTextRole,      // the avatar text, empty when absent
    IdChipRole,          // "ID: #0007"
    CardLastVisitRole,   // "Last: May 04, 2026"
    TableLastVisitRole,  // "2026-05-04" or "N/A"
    OpenBookingRole,     // the identifier of the card's open booking; null without one
  };

  explicit PatientTableModel(QObject* parent = nullptr);

  void setPatients(std::vector<Patient> patients);
  // The bookings the open-booking rule reads.
  void setAppointments(const std::vector<Appointment>& appointments);
  const std::vector<Patient>& patients() const { return patients_; }
  const Patient& patientAt(int row) const { return patients_[size_t(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  // The open bookings filed under their owners among the patients.
  struct OpenBookings {
    BookingOwners owners;
    // The best open booking (latest date, then first in order) by owner key.
    QHash<QString, int> byOwner;
  };

  bool merge(std::vector<Patient>& next);
  OpenBookings indexOpenBookings() const;
  // Worked out when a view first asks for an open booking, so a view that
  // shows none (the table) never pays for a look at every patient.
  const OpenBookings& openBookings() const;
  QVariant openBooking(const Patient& patient) const;

  std::vector<Patient> patients_;
  std::vector<Appointment> appointments_;
  mutable std::optional<OpenBookings> open_;
};
