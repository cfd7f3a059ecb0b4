/*
 * Derives what each recent-booking row shows. recentOf picks the rows from the end of the list.
 * The other functions map a row's position, name, phone and status to its number, avatar and
 * badge, reading no other state.
 */
#include "core/dashboard/recent_appointments.h"

#include <array>

namespace recent_appointments {

namespace {

QColor rgba(unsigned value) { return QColor::fromRgba(value); }

QColor darkBackground(unsigned value) {
  QColor c = rgba(value);
  // Dark-theme backgrounds keep the colour but take alpha 0.45, whatever alpha the value carried.
  c.setAlphaF(0.45f);
  return c;
}

}  // namespace

std::vector<Appointment> recentOf(const std::vector<Appointment>& appointments) {
  std::vector<Appointment> recent;
  // Walks backwards and stops at kShown rows, so a list of 10 gives items 10 down to 5, and a
  // shorter list gives all its items reversed.
  for (auto it = appointments.rbegin(); it != appointments.rend() && int(recent.size()) < kShown; ++it) {
    recent.push_back(*it);
  }
  return recent;
}

QString displayedId(int position) {
  // Zero-padded to four digits, so 12 gives "#0012"; a number of five or more digits is shown in
  // full.
  return QStringLiteral("#") + QStringLiteral("%1").arg(position, 4, 10, QLatin1Char('0'));
}

QColor avatarColor(const QString& patientName) {
  if (patientName.isEmpty()) return rgba(kAvatarColors[0]);
  // A name starting with "A" (code 65) takes 65 % 7 = 2, the third colour.
  return rgba(kAvatarColors[size_t(patientName.at(0).unicode() % kAvatarColors.size())]);
}

QString avatarLetter(const Appointment& appointment) {
  const QString letter = appointment.initial();
  return letter.isEmpty() ? QStringLiteral("P") : letter;
}

bool showsPhone(const QString& phone) { return !phone.isEmpty() && phone != QLatin1String("N/A"); }

BadgeStyle badgeFor(const QString& status) {
  const QString s = status.trimmed().toLower();
  if (s == QLatin1String("completed")) {
    return {QStringLiteral("Completed"), rgba(0xFF10B981), rgba(0xFF15803D), rgba(0xFF34D399), rgba(0xFFDCFCE7),
            darkBackground(0xFF064E3B)};
  }
  // Matching happens after trimming and lower-casing, and two spellings each are accepted here and
  // below, so " In Progress " and "inprogress" give the same badge.
  if (s == QLatin1String("in progress") || s == QLatin1String("inprogress")) {
    return {QStringLiteral("In Progress"), rgba(0xFFF59E0B), rgba(0xFFB45309), rgba(0xFFFBBF24), rgba(0xFFFEF3C7),
            darkBackground(0xFF78350F)};
  }
  if (s == QLatin1String("cancelled") || s == QLatin1String("canceled")) {
    return {QStringLiteral("Cancelled"), rgba(0xFFEF4444), rgba(0xFFB91C1C), rgba(0xFFF87171), rgba(0xFFFEE2E2),
            darkBackground(0xFF7F1D1D)};
  }
  return {QStringLiteral("Scheduled"), rgba(0xFF0EA5E9), rgba(0xFF0369A1), rgba(0xFF38BDF8), rgba(0xFFE0F2FE),
          darkBackground(0xFF0C4A6E)};
}

}  // namespace recent_appointments
