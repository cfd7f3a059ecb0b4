/*
 * Builds the narrow-width patient list as animated cards over the given filtered model, and turns
 * each card's action request into the matching shared patient action. The row from the view is
 * mapped back through any proxy to its patient, and a row with no patient behind it is dropped.
 * setCompact passes only real changes to the delegate, then lays the cards out again.
 */
#include "screens/patients/layouts/patients_list_mobile.h"

#include <QVBoxLayout>

#include "screens/patients/widgets/animated_patient_list.h"
#include "screens/patients/widgets/patient_actions.h"
#include "screens/patients/widgets/patient_card_delegate.h"
#include "tables/patient_table_model.h"

PatientsListMobile::PatientsListMobile(QAbstractItemModel* patients, QWidget* parent) : QWidget(parent) {
  setObjectName("patientsListMobile");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  cards_ = new PatientCardDelegate();
  view_ = new AnimatedPatientList(cards_, this);
  view_->setObjectName("patientCards");
  view_->setModel(patients);
  column->addWidget(view_);
  // Complete takes the booking id from the row's OpenBookingRole in the view's own model, so the
  // cards need no appointment lookup; an empty id is ignored by complete.
  connect(view_, &PatientListView::actionRequested, this, [this](int row, PatientDelegate::Action action) {
    const QModelIndex index = view_->model()->index(row, 0);
    const Patient* patient = patient_actions::patientOf(index);
    if (!patient) return;
    switch (action) {
      case PatientDelegate::Action::Complete:
        patient_actions::complete(index.data(PatientTableModel::OpenBookingRole).toString());
        break;
      case PatientDelegate::Action::Chart: patient_actions::openChart(this, *patient); break;
      case PatientDelegate::Action::Delete: patient_actions::confirmDelete(this, *patient); break;
      // "Edit" and a tap on the card itself do nothing.
      default: break;
    }
  });
}

void PatientsListMobile::setCompact(bool compact) {
  // An unchanged value returns early, so the repeated calls from page resizes cost no relayout.
  if (compact == cards_->isCompact()) return;
  cards_->setCompact(compact);
  // Card heights depend on the compact flag, so the items are measured again before the repaint.
  view_->doItemsLayout();
  view_->viewport()->update();
}
