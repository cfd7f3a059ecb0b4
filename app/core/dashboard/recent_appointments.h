// The dashboard's recent bookings: which rows, their numbering, the avatar
// colour of a name and the look of a status. QtCore only.
#pragma once

#include <array>
#include <vector>

#include <QColor>
#include <QString>

#include "core/models/appointment_model.h"

namespace recent_appointments {

inline constexpr int kShown = 6;

// The last six of the holder's list, the last one first.
std::vector<Appointment> recentOf(const std::vector<Appointment>& appointments);

// "#0001" for the first row; the number follows the row, not the booking.
QString displayedId(int position);

// The avatars' colours; the screen draws each in its shade that white reads on.
inline constexpr std::array<unsigned, 7> kAvatarColors{0xFF0284C7, 0xFF0D9488, 0xFF6366F1, 0xFF8B5CF6,
                                                       0xFFEC4899, 0xFFF97316, 0xFF10B981};

// By the first UTF-16 code unit of the name modulo 7; the first colour for
// an empty name.
QColor avatarColor(const QString& patientName);

// `Appointment::initial`, or "P" when it is empty.
QString avatarLetter(const Appointment& appointment);

// The phone line under the name: none for an empty phone or "N/A".
bool showsPhone(const QString& phone);

struct BadgeStyle {
  QString label;
  QColor dot;  // also the border, at 25 %
  QColor textLight, textDark;
  QColor backgroundLight, backgroundDark;  // the dark one already at 45 %
};

// By the status trimmed and lower-cased; anything unknown is "Scheduled".
BadgeStyle badgeFor(const QString& status);

}  // namespace recent_appointments
