/*
 * Builds the desktop table card: the base card gets the column titles and the row delegate's
 * weights and inset, then a row view over the filtered model becomes its rows. Each row action
 * maps back to its patient and runs the matching shared action.
 */
#include "screens/patients/layouts/patients_table_desktop.h"

#include "screens/patients/widgets/patient_actions.h"
#include "screens/patients/widgets/patient_row_delegate.h"

PatientsTableDesktop::PatientsTableDesktop(QAbstractItemModel* patients, QWidget* parent)
    : TableCard("patientsTable", {"Patient", "ID", "Phone", "Last Visit", "Status", "Actions"},
                PatientRowDelegate::kColumnWeights, PatientRowDelegate::kInset, parent) {
  view_ = new PatientListView(new PatientRowDelegate(), this);
  view_->setObjectName("patientRows");
  view_->setModel(patients);
  setRows(view_);
  connect(view_, &PatientListView::actionRequested, this, [this](int row, PatientDelegate::Action action) {
    const Patient* patient = patient_actions::patientOf(view_->model()->index(row, 0));
    if (!patient) return;
    switch (action) {
      // Unlike the cards, Complete looks the open booking up in the appointments holder and shows
      // a snack bar when there is none.
      case PatientDelegate::Action::Complete: patient_actions::completeFromTable(this, *patient); break;
      case PatientDelegate::Action::Chart: patient_actions::openChart(this, *patient); break;
      case PatientDelegate::Action::Delete: patient_actions::confirmDelete(this, *patient); break;
      default: break;
    }
  });
}
