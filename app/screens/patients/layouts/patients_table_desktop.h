// The patients at desktop width: the shared table card with one row per patient.
#pragma once

#include "widgets/table_card.h"

class QAbstractItemModel;
class PatientListView;

class PatientsTableDesktop : public TableCard {
  Q_OBJECT
 public:
  // `patients`: the filtered list (rows of a PatientTableModel or a proxy of it).
  explicit PatientsTableDesktop(QAbstractItemModel* patients, QWidget* parent = nullptr);

  PatientListView* view() const { return view_; }

 private:
  PatientListView* view_;
};
