/*
 * Gives the search proxy a patient's name, identifier or phone per field from the patient table
 * model source. It also counts the active patients among the rows the search keeps.
 */
#include "tables/patient_search_model.h"

#include "tables/patient_table_model.h"
#include "tables/patient_texts.h"

PatientSearchModel::PatientSearchModel(QObject* parent) : SearchProxyModel(3, parent) {}

void PatientSearchModel::setSourceModel(QAbstractItemModel* source) {
  patients_ = qobject_cast<PatientTableModel*>(source);
  SearchProxyModel::setSourceModel(source);
}

int PatientSearchModel::activeCount() const {
  if (!patients_) return 0;
  // Over the source rows the search keeps: no proxy index made per row.
  int count = 0;
  const int rows = patients_->rowCount();
  // The status test runs first, and && skips the search test for inactive patients.
  for (int r = 0; r < rows; ++r) count += patient_texts::isActive(patients_->patientAt(r)) && filterAcceptsRow(r, {});
  return count;
}

QString PatientSearchModel::searchedText(int sourceRow, int field) const {
  if (!patients_) return {};
  const Patient& patient = patients_->patientAt(sourceRow);
  switch (field) {
    case 0: return patient.name();
    case 1: return patient.id();
    default: return patient.phone();
  }
}
