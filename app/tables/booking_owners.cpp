#include "tables/booking_owners.h"

namespace {

QString phoneKey(const QString& phone) { return phone.isEmpty() ? QString() : u"tel:"_qs + phone; }

}  // namespace

BookingOwners::BookingOwners(const std::vector<Patient>& patients, Names names) : names_(names) {
  byPhone_.reserve(qsizetype(patients.size()));
  byName_.reserve(qsizetype(patients.size()));
  for (int i = 0; i < int(patients.size()); ++i) {
    const Patient& patient = patients[size_t(i)];
    if (!patient.phone().isEmpty() && !byPhone_.contains(patient.phone())) byPhone_.insert(patient.phone(), i);
    const QString key = nameKey(patient.name());
    const auto named = byName_.find(key);
    if (named == byName_.end()) {
      byName_.insert(key, i);
    } else {
      *named = -1;
    }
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
