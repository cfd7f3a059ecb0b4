// What the patients page shows of a patient and how it picks bookings: the
// texts of the card and the table, the search, the summary counts and the
// open-booking rules. No widgets, so tests run them alone.
#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QString>

#include "core/models/appointment_model.h"
#include "core/models/patient_model.h"

namespace patient_texts {

// The card's initials: the avatar text, else the name's first two characters
// upper-cased, else "PT".
QString cardInitials(const Patient& patient);
// "ID: #0007" for identifiers of up to 6 characters, else the last 4 upper-cased.
QString idChip(const QString& id);
// The table's row number counted from 1: "0001".
QString rowNumber(int row);
// "Last: May 04, 2026" or "Last: No visits yet".
QString cardLastVisit(const std::optional<QDateTime>& lastVisit);
// "2026-05-04" (local date) or "N/A".
QString tableLastVisit(const std::optional<QDateTime>& lastVisit);
// "• 34 yrs" for an age above 0, else empty.
QString ageText(int age);
// Green for active and completed, red for inactive, amber for anything else.
QColor statusColor(const QString& status);

// The lower-cased query (not trimmed) in the lower-cased name, identifier or
// phone; an empty query lets everyone pass.
bool passes(const Patient& patient, const QString& loweredQuery);
bool isActive(const Patient& patient);

// A booking whose lower-cased status is "scheduled" or "pending".
bool isOpen(const Appointment& appointment);
// The card's rule: the open bookings BookingOwners gives the patient among
// `patients` (by phone, else by a name no other patient has), latest date
// text first (the first of equal dates in the holder's order).
std::optional<QString> cardOpenBooking(const Patient& patient, const std::vector<Patient>& patients,
                                       const std::vector<Appointment>& appointments);
// The table's rule: the first open booking, in the holder's order, with the
// patient's phone.
std::optional<QString> tableOpenBooking(const Patient& patient, const std::vector<Appointment>& appointments);
// Bookings whose lower-cased status is "completed", whoever the patient.
int completedCount(const std::vector<Appointment>& appointments);

// The date of birth an entered age gives: 1 January of this year minus the
// age, when the age is a whole number; none otherwise.
std::optional<QDateTime> birthDateForAge(const QString& age, int currentYear);

}  // namespace patient_texts
