// What the appointment details dialog derives from one booking: its short
// identifier, the lit teeth, the doctor and contact texts, the status colour,
// and the patient whose chart it opens.
#pragma once

#include <vector>

#include <QColor>
#include <QString>

#include "core/models/appointment_model.h"
#include "core/models/patient_model.h"

namespace appointment_details {

inline constexpr int kTeeth = 32;

// At most 6 characters: padded on the left with "0" to 4; else the last 4,
// upper-cased. Without the "#".
QString shortId(const QString& id);

// Tooth n (1..32) is lit when the tooth text read as an integer is n, or when
// it holds the decimal text of n anywhere ("12" lights 1, 2 and 12).
bool isToothLit(const QString& toothNumber, int n);

// The doctor name upper-cased, with "DR. " before it unless it starts with
// "DR." or "DR " already.
QString doctorText(const QString& doctorName);

// "N/A" for an empty phone or the text "null".
QString phoneText(const QString& phone);
// "N/A" for an empty e-mail, "null" or "N/A".
QString emailText(const QString& email);

// The avatar's letter: the booking's initial, else the name's first
// character upper-cased, else "P".
QString avatarLetter(const Appointment& appointment);

// The pill colour of a status, by its lower-cased text.
QColor statusColor(const QString& status);
bool isCompleted(const QString& status);

// The booking's patient (BookingOwners, names compared lower-cased): the
// first with its phone, else the only one with its name; else a patient made
// for the occasion, identified by the booking's phone, or by the booking's
// identifier when the phone is empty or "N/A" so that phoneless bookings
// never share one chart.
Patient patientFor(const Appointment& appointment, const std::vector<Patient>& patients);

}  // namespace appointment_details
