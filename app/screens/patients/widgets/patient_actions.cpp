/*
 * Holds the patient actions shared by the card list and the table: mapping a view row to its
 * patient, completing a booking, opening the dental chart and confirming a delete. Completion
 * keeps a process-wide set of booking ids in flight, so a repeat request for the same booking is
 * dropped until the holder answers. Delete opens a confirm dialog that stays up while the holder
 * deletes, then closes it with the result and reports in a snack bar.
 */
#include "screens/patients/widgets/patient_actions.h"

#include <memory>

#include <QAbstractProxyModel>
#include <QPointer>
#include <QSet>

#include "core/providers/appointment_provider.h"
#include "core/providers/patient_provider.h"
#include "screens/dental_chart/dental_chart_screen.h"
// The chart screen's header hands out its carousel as a pointer of that type.
#include "state/state_container.h"
#include "tables/patient_table_model.h"
#include "tables/patient_texts.h"
#include "ui/modal_dialog.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"
#include "widgets/confirm_dialog.h"

namespace patient_actions {

namespace {

// A function-local static, built on first use and shared by every caller.
QSet<QString>& completing() {
  static QSet<QString> ids;
  return ids;
}

// The id is taken by value, so it lives in the coroutine frame across the await.
QCoro::Task<> runCompletion(QString bookingId) {
  completing().insert(bookingId);
  QCoro::Task<bool> completion = state::read(appointmentProvider).completeAppointment(bookingId);
  co_await std::move(completion);
  // Removed once the holder answers, whatever the result; the result itself is not used here.
  completing().remove(bookingId);
}

QCoro::Task<> runDelete(QPointer<ui::ModalDialog> dialog, QPointer<ui::SnackBarHost> snackBars, Patient patient,
                        std::shared_ptr<bool> busy) {
  // The flag is shared by one dialog's presses, so confirming again during a delete does nothing.
  if (*busy) co_return;
  *busy = true;
  QCoro::Task<bool> deleting = state::read(patientProvider).deletePatient(patient.id());
  const bool deleted = co_await std::move(deleting);
  *busy = false;
  // Dismissed meanwhile: nothing more.
  if (!dialog || dialog->isClosed()) co_return;
  // Closes with the result so the dialog's opener can tell a delete from a dismissal.
  dialog->closeWith(deleted);
  if (!snackBars) co_return;
  snackBars->showSnackBar({deleted ? QStringLiteral("Patient ") + patient.name() + QStringLiteral(" deleted")
                                   : QStringLiteral("Failed to delete patient")});
}

}  // namespace

const Patient* patientOf(const QModelIndex& index) {
  QModelIndex at = index;
  while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(at.model())) at = proxy->mapToSource(at);
  const auto* model = qobject_cast<const PatientTableModel*>(at.model());
  // Another model or an invalid index gives null, and callers then skip the action.
  if (!model || !at.isValid()) return nullptr;
  return &model->patientAt(at.row());
}

void complete(const QString& bookingId) {
  // An empty id means the row has no open booking; an id already in flight is not sent twice.
  if (bookingId.isEmpty() || isCompleting(bookingId)) return;
  // Started and not awaited; the id set guards against repeats while it runs.
  runCompletion(bookingId);
}

bool isCompleting(const QString& bookingId) { return completing().contains(bookingId); }

void completeFromTable(QWidget* place, const Patient& patient) {
  const std::optional<QString> booking =
      patient_texts::tableOpenBooking(patient, state::read(appointmentProvider).state().appointments);
  if (!booking) {
    ui::showSnackBar(place, QStringLiteral("No active appointment found for this patient"));
    return;
  }
  complete(*booking);
}

void openChart(QWidget* place, const Patient& patient) {
  if (auto* nav = ui::Navigator::of(place)) nav->push(new DentalChartScreen(patient));
}

void confirmDelete(QWidget* place, const Patient& patient) {
  ConfirmDialogOptions options;
  options.title = QStringLiteral("Delete Patient");
  options.message = QStringLiteral("Are you sure you want to delete ") + patient.name() +
                    QStringLiteral("? This action cannot be undone.");
  options.confirmLabel = QStringLiteral("Delete");
  // Kept open on confirm so the dialog stays up during the delete; runDelete closes it.
  options.closeOnConfirm = false;
  auto* content = new ConfirmDialog(options);
  content->setObjectName("deletePatientDialog");
  QPointer<ui::SnackBarHost> snackBars = ui::SnackBarHost::of(place);
  QPointer<ui::ModalDialog> dialog = ui::ModalDialog::open(place, content, ConfirmDialog::dialogOptions(options));
  // When no dialog opened, nothing is connected.
  if (!dialog) return;
  auto busy = std::make_shared<bool>(false);
  // The lambda keeps its own copy of the patient, so the delete still has the id and name if the
  // model changes meanwhile; the connection ends with the content.
  QObject::connect(content, &ConfirmDialog::confirmPressed, content,
                   [dialog, snackBars, patient, busy] { runDelete(dialog, snackBars, patient, busy); });
}

}  // namespace patient_actions
