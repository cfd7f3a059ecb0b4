#include "tables/patient_search_model.h"

#include "tables/patient_table_model.h"
#include "tables/patient_texts.h"

PatientSearchModel::PatientSearchModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setDynamicSortFilter(true);
}

void PatientSearchModel::setSourceModel(QAbstractItemModel* source) {
  patients_ = qobject_cast<PatientTableModel*>(source);
  QSortFilterProxyModel::setSourceModel(source);
}

void PatientSearchModel::setQuery(const QString& query) {
  const QString lowered = query.toLower();
  if (lowered == query_) return;
  // One reset rather than a removal or insertion per run of rows that
  // changed: a keystroke can change thousands of scattered rows.
  beginResetModel();
  query_ = lowered;
  asciiQuery_ = patient_texts::isAscii(query_);
  endResetModel();
}

int PatientSearchModel::activeCount() const {
  if (!patients_) return 0;
  int count = 0;
  for (int r = 0; r < rowCount(); ++r) {
    count += patient_texts::isActive(patients_->patientAt(mapToSource(index(r, 0)).row())) ? 1 : 0;
  }
  return count;
}

bool PatientSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (sourceParent.isValid() || !patients_) return false;
  return patients_->passesAt(sourceRow, query_, asciiQuery_);
}
