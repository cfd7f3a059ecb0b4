// Which registered patient a booking is for, from the booking's phone and
// patient name: the patients with its phone, else the one patient with its
// name. A phone match wins over a name match, and a name that several
// patients share points at none of them, so same-name patients never get
// each other's chart or visit. An empty phone is no phone.
#pragma once

#include <array>
#include <vector>

#include <QHash>
#include <QString>

#include "core/models/appointment_model.h"
#include "core/models/patient_model.h"

class BookingOwners {
 public:
  // The card compares names as stored, the booking dialog's chart lower-cased.
  enum class Names { Exact, IgnoringCase };

  // The patients who own a booking: all with one phone, or the one with one name.
  struct Owner {
    int first = -1;  // index of the first of them; -1 for none
    QString key;     // one of the keys of `keysOf` of each of them; empty for none
  };

  BookingOwners() = default;
  BookingOwners(const std::vector<Patient>& patients, Names names);
  // Only the patients who could own one of `bookings` (by its phone or its
  // name): the same owners for those bookings, kept at the cost of the
  // bookings rather than of every patient.
  BookingOwners(const std::vector<Patient>& patients, Names names, const std::vector<Appointment>& bookings);

  Owner ownerOf(const QString& phone, const QString& patientName) const;
  // The keys of the owners a patient is one of: by its phone and by its name.
  std::array<QString, 2> keysOf(const Patient& patient) const;

 private:
  QString nameKey(const QString& name) const;
  void add(int index, const Patient& patient, const QString& nameKey);

  Names names_ = Names::Exact;
  QHash<QString, int> byPhone_;  // the first patient with the phone
  QHash<QString, int> byName_;   // the patient with the name; -1 when several have it
};
