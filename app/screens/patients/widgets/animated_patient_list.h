// The patient cards one under the other at their height, scrolling with the
// page; a card's height follows its width, so a new width lays them out
// again. Their entrance runs once over 1 s when the list is first shown, card
// i over min(0.1 i, 0.5) .. min(0.1 i + 0.5, 1) of it, fading in and rising
// 30 pixels; it runs again whenever the number of cards changes.
#pragma once

#include <QVariantAnimation>

#include "screens/patients/widgets/patient_list_view.h"

class AnimatedPatientList : public PatientListView {
  Q_OBJECT
 public:
  static constexpr int kEntranceMs = 1000;
  static constexpr int kRise = 30;
  // Cards measured in one turn of the event loop: more than a window shows.
  static constexpr int kLayoutBatch = 200;

  explicit AnimatedPatientList(PatientDelegate* delegate, QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // The controller's value, 0 .. 1.
  qreal controllerValue() const { return value_; }
  bool isAnimating() const { return controller_.state() == QAbstractAnimation::Running; }
  // How far card `row` is in: 0 hidden 30 pixels down, 1 in place.
  qreal entrance(int row) const;
  // How many times the entrance started.
  int entranceRuns() const { return runs_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void countChanged();
  void restart();

  QVariantAnimation controller_;
  qreal value_ = 0.0;
  int count_ = -1;
  bool started_ = false;
  int runs_ = 0;
};
