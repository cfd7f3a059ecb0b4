// The patients at desktop width: a rounded panel with a caption row, a
// divider and one row per patient, as tall as its rows.
#pragma once

#include "ui/card.h"

class QAbstractItemModel;
class PatientListView;

class PatientsTableDesktop : public ui::Card {
  Q_OBJECT
 public:
  // `patients`: the filtered list (rows of a PatientTableModel or a proxy of it).
  explicit PatientsTableDesktop(QAbstractItemModel* patients, QWidget* parent = nullptr);

  PatientListView* view() const { return view_; }

 private:
  QWidget* _buildHeader();

  PatientListView* view_;
};
