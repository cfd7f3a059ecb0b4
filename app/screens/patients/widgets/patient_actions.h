// What the patient card's and the table's controls do: complete the open
// booking, open the dental chart, and delete after a confirmation. A booking
// being completed, or a deletion under way, ignores further presses.
#pragma once

#include <QModelIndex>
#include <QString>
#include <QCoro/QCoroTask>

#include "core/models/patient_model.h"

class QWidget;

namespace patient_actions {

// The patient of a row of a PatientTableModel or of a proxy over it.
const Patient* patientOf(const QModelIndex& index);

// Completes the booking unless a completion of it is already running.
void complete(const QString& bookingId);
bool isCompleting(const QString& bookingId);
// The table's rule, read at the press: the first open booking with the
// patient's phone, or the snack bar "No active appointment found for this patient".
void completeFromTable(QWidget* place, const Patient& patient);
void openChart(QWidget* place, const Patient& patient);
// Asks in a modal dialog; "Delete" waits for the holder while the dialog stays open.
void confirmDelete(QWidget* place, const Patient& patient);

}  // namespace patient_actions
