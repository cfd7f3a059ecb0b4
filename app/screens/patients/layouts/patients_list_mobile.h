// The patients below desktop width: one patient card per patient of the
// filtered list, in order, in the animated card list.
#pragma once

#include <QWidget>

class QAbstractItemModel;
class AnimatedPatientList;
class PatientCardDelegate;

class PatientsListMobile : public QWidget {
  Q_OBJECT
 public:
  // `patients`: the filtered list (rows of a PatientTableModel or a proxy of it).
  explicit PatientsListMobile(QAbstractItemModel* patients, QWidget* parent = nullptr);

  AnimatedPatientList* view() const { return view_; }
  // The cards' compact sizes, below 600 pixels of window width.
  void setCompact(bool compact);

 private:
  AnimatedPatientList* view_;
  PatientCardDelegate* cards_;
};
