/*
 * Turns patient and appointment records into the texts, colours and checks the patients page
 * shows; each result comes from the arguments alone. The card and the table pick a patient's open
 * booking by different rules: the card goes through BookingOwners over the whole patient list, the
 * table by phone alone, so the two can name different bookings for one patient.
 */
#include "tables/patient_texts.h"

#include <array>

#include <QLocale>

#include "tables/booking_owners.h"

namespace patient_texts {

namespace {

const QString kActive = QStringLiteral("active");

bool isOpenStatus(const QString& status) {
  const QString lowered = status.toLower();
  return lowered == u"scheduled" || lowered == u"pending";
}

}  // namespace

QString cardInitials(const Patient& patient) {
  if (patient.avatar() && !patient.avatar()->isEmpty()) return *patient.avatar();
  if (patient.name().isEmpty()) return QStringLiteral("PT");
  return patient.name().left(2).toUpper();
}

QString idChip(const QString& id) {
  // Short ids are padded, not cut: "7" gives "0007" and "12345" stays "12345"; longer ones keep
  // their tail, so "abcdef12" gives "EF12".
  const QString shown = id.size() <= 6 ? id.rightJustified(4, QChar('0')) : id.right(4).toUpper();
  return QStringLiteral("ID: #") + shown;
}

// Row 0 shows "0001"; numbers past four digits are shown in full, not cut.
QString rowNumber(int row) { return QString::number(row + 1).rightJustified(4, QChar('0')); }

QString cardLastVisit(const std::optional<QDateTime>& lastVisit) {
  if (!lastVisit || !lastVisit->isValid()) return QStringLiteral("Last: No visits yet");
  // A fixed English locale keeps month names the same whatever the system language; it is built
  // once, on the first call.
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  return QStringLiteral("Last: ") + english.toString(lastVisit->toLocalTime().date(), QStringLiteral("MMM dd, yyyy"));
}

QString tableLastVisit(const std::optional<QDateTime>& lastVisit) {
  if (!lastVisit || !lastVisit->isValid()) return QStringLiteral("N/A");
  return lastVisit->toLocalTime().date().toString(Qt::ISODate);
}

QString ageText(int age) { return age > 0 ? QStringLiteral("• %1 yrs").arg(age) : QString(); }

QColor statusColor(const QString& status) {
  const QString lowered = status.toLower();
  if (lowered == kActive || lowered == u"completed") return QColor::fromRgba(0xFF10B981);
  if (lowered == u"inactive") return QColor::fromRgba(0xFFEF4444);
  // Any other status, including an empty or unknown one, falls through to the third colour.
  return QColor::fromRgba(0xFFF59E0B);
}

bool passes(const Patient& patient, const QString& loweredQuery) {
  if (loweredQuery.isEmpty()) return true;
  return patient.name().toLower().contains(loweredQuery) || patient.id().toLower().contains(loweredQuery) ||
         patient.phone().toLower().contains(loweredQuery);
}

bool isActive(const Patient& patient) {
  const std::optional<QString>& status = patient.status();
  // Counted over every shown row. Lowering never shortens a text, and only a
  // text of six characters lowers to exactly "active"; plain ASCII needs no
  // lowered copy.
  if (!status || status->size() != kActive.size()) return false;
  // Plain ASCII letter by letter: up to a first wider character, lowering
  // keeps each one in its place.
  const QChar* text = status->constData();
  for (qsizetype i = 0; i < kActive.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c >= 0x80) return status->toLower() == kActive;
    if ((c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c) != kActive[i].unicode()) return false;
  }
  return true;
}

bool isOpen(const Appointment& appointment) { return isOpenStatus(appointment.status()); }

std::optional<QString> cardOpenBooking(const Patient& patient, const std::vector<Patient>& patients,
                                       const std::vector<Appointment>& appointments) {
  const BookingOwners owners(patients, BookingOwners::Names::Exact);
  const std::array<QString, 2> keys = owners.keysOf(patient);
  const Appointment* best = nullptr;
  for (const Appointment& a : appointments) {
    if (!isOpen(a)) continue;
    const QString owner = owners.ownerOf(a.phoneNumber(), a.patientName()).key;
    // An empty owner key means no patient was given the booking, and it is skipped even if a key
    // of this patient is empty.
    if (owner.isEmpty() || (owner != keys[0] && owner != keys[1])) continue;
    // Only a strictly later date replaces the pick, so among equal dates the earliest one in the
    // list wins.
    if (!best || a.date() > best->date()) best = &a;
  }
  if (!best) return std::nullopt;
  return best->id();
}

// An empty phone is no phone: patients without one would otherwise share, and
// complete, each other's bookings.
namespace {
bool samePhone(const Appointment& appointment, const Patient& patient) {
  return !patient.phone().isEmpty() && appointment.phoneNumber() == patient.phone();
}
}  // namespace

std::optional<QString> tableOpenBooking(const Patient& patient, const std::vector<Appointment>& appointments) {
  for (const Appointment& a : appointments) {
    // Returns at the first match in list order; unlike the card's rule, dates are not compared.
    if (samePhone(a, patient) && isOpen(a)) return a.id();
  }
  return std::nullopt;
}

int completedCount(const std::vector<Appointment>& appointments) {
  int count = 0;
  for (const Appointment& a : appointments) count += a.status().toLower() == u"completed" ? 1 : 0;
  return count;
}

std::optional<QDateTime> birthDateForAge(const QString& age, int currentYear) {
  bool whole = false;
  // Trimmed first, so " 34 " parses; "34.5" or "thirty" fails toInt and gives no date.
  const int years = age.trimmed().toInt(&whole);
  if (!whole || years < 0) return std::nullopt;
  const QDate day(currentYear - years, 1, 1);
  // Ages larger than the current year land on year zero, which QDate rejects, or before it; both
  // give no date. Example: age 34 in 2026 gives 1 January 1992 at midnight, local time.
  if (!day.isValid() || day.year() < 1) return std::nullopt;
  return QDateTime(day, QTime(0, 0));
}

}  // namespace patient_texts
