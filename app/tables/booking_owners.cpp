#include "tables/booking_owners.h"

#include <cstdint>
#include <vector>

#include <QSet>

namespace {

QString phoneKey(const QString& phone) { return phone.isEmpty() ? QString() : u"tel:"_qs + phone; }

// A few bits per asked-for text, set by its length and some of its
// characters: a patient whose text has a clear bit cannot match, and is
// told so without hashing the text or probing a table.
class TextSigns {
 public:
  explicit TextSigns(qsizetype texts) {
    size_t size = 1024;
    while (size < size_t(texts) * 16) size *= 2;
    bits_.assign(size / 64, 0);
    mask_ = size - 1;
  }
  void add(const QString& text) {
    const size_t at = sign(text) & mask_;
    bits_[at / 64] |= std::uint64_t(1) << (at % 64);
  }
  bool mayHold(const QString& text) const {
    const size_t at = sign(text) & mask_;
    return (bits_[at / 64] >> (at % 64)) & 1;
  }

 private:
  static size_t sign(const QString& text) {
    const qsizetype n = text.size();
    if (n == 0) return 0;
    const QChar* c = text.constData();
    std::uint64_t h = std::uint64_t(n) * 0x9E3779B97F4A7C15ull;
    h ^= c[0].unicode() * 0xC2B2AE3D27D4EB4Full;
    h ^= c[n - 1].unicode() * 0x165667B19E3779F9ull;
    h ^= c[n / 2].unicode() * 0x85EBCA77C2B2AE63ull;
    if (n > 2) h ^= c[n - 2].unicode() * 0x27D4EB2F165667C5ull;
    return size_t(h ^ (h >> 31));
  }

  std::vector<std::uint64_t> bits_;
  size_t mask_ = 0;
};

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
  TextSigns phoneSigns(qsizetype(bookings.size()));
  TextSigns nameSigns(qsizetype(bookings.size()));
  for (const Appointment& booking : bookings) {
    if (!booking.phoneNumber().isEmpty()) {
      phones.insert(booking.phoneNumber());
      phoneSigns.add(booking.phoneNumber());
    }
    patientNames.insert(exact ? booking.patientName() : booking.patientName().toLower());
    nameSigns.add(booking.patientName());
  }
  // Every patient with an asked-for phone or name, in order: the first with a
  // phone and a name that several share come out as over all of them. A
  // lowered name has no sign to test before it is made.
  const auto named = [&](const Patient& patient) {
    if (!exact) return patientNames.contains(patient.name().toLower());
    return nameSigns.mayHold(patient.name()) && patientNames.contains(patient.name());
  };
  const auto hasPhone = [&](const Patient& patient) {
    return phoneSigns.mayHold(patient.phone()) && phones.contains(patient.phone());
  };
  // Each patient's record, then its texts, are asked for some patients ahead,
  // so the reads from memory overlap instead of waiting one after another.
  constexpr size_t kRecordsAhead = 16;
  constexpr size_t kTextsAhead = 8;
  const size_t count = patients.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kRecordsAhead < count) __builtin_prefetch(&patients[i + kRecordsAhead].name());
    if (i + kTextsAhead < count) {
      __builtin_prefetch(patients[i + kTextsAhead].name().constData());
      __builtin_prefetch(patients[i + kTextsAhead].phone().constData());
    }
    const Patient& patient = patients[i];
    if (named(patient) || hasPhone(patient)) add(int(i), patient, nameKey(patient.name()));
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
