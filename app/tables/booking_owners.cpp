#include "tables/booking_owners.h"

#include <QSet>

namespace {

QString phoneKey(const QString& phone) { return phone.isEmpty() ? QString() : u"tel:"_qs + phone; }

}  // namespace

BookingOwners::BookingOwners(const std::vector<Patient>& patients, Names names) : names_(names) {
  byPhone_.reserve(qsizetype(patients.size()));
  byName_.reserve(qsizetype(patients.size()));
  for (int i = 0; i < int(patients.size()); ++i) add(i, patients[size_t(i)], nameKey(patients[size_t(i)].name()));
}

BookingOwners::BookingOwners(const std::vector<Patient>& patients, Names names,
                             const std::vector<Appointment>& bookings)
    : names_(names) {
  if (bookings.empty()) return;
  // The patients' own texts are looked up: no key is made for a patient who owns nothing.
  const bool exact = names == Names::Exact;
  QSet<QString> phones;
  QSet<QString> patientNames;
  for (const Appointment& booking : bookings) {
    if (!booking.phoneNumber().isEmpty()) phones.insert(booking.phoneNumber());
    patientNames.insert(exact ? booking.patientName() : booking.patientName().toLower());
  }
  // Every patient with an asked-for phone or name, in order: the first with a
  // phone and a name that several share come out as over all of them.
  for (int i = 0; i < int(patients.size()); ++i) {
    const Patient& patient = patients[size_t(i)];
    const bool named = patientNames.contains(exact ? patient.name() : patient.name().toLower());
    if (named || phones.contains(patient.phone())) add(i, patient, nameKey(patient.name()));
  }
}

void BookingOwners::add(int index, const Patient& patient, const QString& key) {
  if (!patient.phone().isEmpty() && !byPhone_.contains(patient.phone())) byPhone_.insert(patient.phone(), index);
  const auto named = byName_.find(key);
  if (named == byName_.end()) {
    byName_.insert(key, index);
  } else {
    *named = -1;
  }
}

BookingOwners::Owner BookingOwners::ownerOf(const QString& phone, const QString& patientName) const {
  if (!phone.isEmpty()) {
    const auto byPhone = byPhone_.constFind(phone);
    if (byPhone != byPhone_.constEnd()) return {*byPhone, phoneKey(phone)};
  }
  const QString key = nameKey(patientName);
  const auto byName = byName_.constFind(key);
  if (byName == byName_.constEnd() || *byName < 0) return {};
  return {*byName, key};
}

std::array<QString, 2> BookingOwners::keysOf(const Patient& patient) const {
  return {phoneKey(patient.phone()), nameKey(patient.name())};
}

QString BookingOwners::nameKey(const QString& name) const {
  return u"name:"_qs + (names_ == Names::IgnoringCase ? name.toLower() : name);
}
