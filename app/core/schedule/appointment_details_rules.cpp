/*
 * Pure helpers that turn one booking's fields into the texts, colour and patient shown by the
 * details dialog. Only patientFor looks beyond the booking, consulting BookingOwners over the
 * given patient list.
 */
#include "core/schedule/appointment_details_rules.h"

#include "tables/booking_owners.h"

namespace appointment_details {

QString shortId(const QString& id) {
  // For example, "7" gives "0007", and "abc12" is returned unchanged because padding never
  // truncates. "65f0a1b2c3" gives "B2C3".
  if (id.size() <= 6) return id.rightJustified(4, u'0');
  return id.right(4).toUpper();
}

bool isToothLit(const QString& toothNumber, int n) {
  if (toothNumber.isEmpty()) return false;
  bool ok = false;
  const int value = toothNumber.toInt(&ok);
  // With tooth text "12" and n of 1, the integer 12 does not match, but the text contains "1", so
  // tooth 1 is lit.
  if (ok && value == n) return true;
  return toothNumber.contains(QString::number(n));
}

QString doctorText(const QString& doctorName) {
  const QString upper = doctorName.toUpper();
  // "Dr Smith" becomes "DR SMITH" and keeps its own title; "Smith" becomes "DR. SMITH".
  if (upper.startsWith(u"DR.") || upper.startsWith(u"DR ")) return upper;
  return u"DR. "_qs + upper;
}

// The literal text "null" from the backend counts as missing.
QString phoneText(const QString& phone) { return phone.isEmpty() || phone == u"null" ? u"N/A"_qs : phone; }

QString emailText(const QString& email) {
  return email.isEmpty() || email == u"null" || email == u"N/A" ? u"N/A"_qs : email;
}

QString avatarLetter(const Appointment& appointment) {
  const QString initial = appointment.initial();
  if (!initial.isEmpty()) return initial;
  if (!appointment.patientName().isEmpty()) return appointment.patientName().left(1).toUpper();
  return u"P"_qs;
}

QColor statusColor(const QString& status) {
  const QString s = status.toLower();
  if (s == u"completed") return QColor(0x10, 0xB9, 0x81);
  if (s == u"scheduled") return QColor(0x3B, 0x82, 0xF6);
  if (s == u"in progress") return QColor(0xF5, 0x9E, 0x0B);
  if (s == u"cancelled") return QColor(0xEF, 0x44, 0x44);
  // Any status not listed above, including an empty one, gets the fallback colour.
  return QColor(0x6B, 0x72, 0x80);
}

bool isCompleted(const QString& status) { return status.toLower() == u"completed"; }

Patient patientFor(const Appointment& appointment, const std::vector<Patient>& patients) {
  const QString& phone = appointment.phoneNumber();
  const BookingOwners owners(patients, BookingOwners::Names::IgnoringCase);
  // The first member of the pair is an index into `patients`; a negative value means no owner was
  // found.
  const int found = owners.ownerOf(phone, appointment.patientName()).first;
  if (found >= 0) return patients[size_t(found)];
  // Without a usable phone, the booking's id keeps made-up patients apart.
  const bool phoneless = phone.isEmpty() || phone == u"N/A";
  return Patient(Patient::Fields{.id = phoneless ? appointment.id() : phone,
                                 .name = appointment.patientName(),
                                 .email = appointment.email(),
                                 .phone = phone});
}

}  // namespace appointment_details
