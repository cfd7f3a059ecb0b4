#include "screens/patients/widgets/animated_patient_list.h"

#include <algorithm>

#include <QEasingCurve>
#include <QResizeEvent>

AnimatedPatientList::AnimatedPatientList(PatientDelegate* delegate, QWidget* parent)
    : PatientListView(delegate, parent) {
  setUniformItemSizes(false);
  // Each card is measured (its small items may wrap): a long list is measured a
  // batch at a time, the first batch before the first paint and the rest in
  // later turns of the event loop. A card laid out keeps its place, and the
  // page scrolls over the laid-out cards until the whole list is.
  setLayoutMode(QListView::Batched);
  setBatchSize(kLayoutBatch);
  controller_.setStartValue(0.0);
  controller_.setEndValue(1.0);
  controller_.setDuration(kEntranceMs);
  connect(&controller_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    value_ = value.toReal();
    viewport()->update();
  });
}

void AnimatedPatientList::setModel(QAbstractItemModel* model) {
  if (QAbstractItemModel* old = this->model()) disconnect(old, nullptr, this, nullptr);
  PatientListView::setModel(model);
  if (model) {
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
      connect(model, signal, this, &AnimatedPatientList::countChanged);
    }
    connect(model, &QAbstractItemModel::modelReset, this, &AnimatedPatientList::countChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &AnimatedPatientList::countChanged);
  }
  count_ = model ? model->rowCount() : 0;
}

qreal AnimatedPatientList::entrance(int row) const {
  const qreal begin = std::min(0.1 * row, 0.5);
  const qreal end = std::min(0.1 * row + 0.5, 1.0);
  const qreal t = std::clamp((value_ - begin) / (end - begin), 0.0, 1.0);
  return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

void AnimatedPatientList::showEvent(QShowEvent* event) {
  PatientListView::showEvent(event);
  if (started_) return;
  started_ = true;
  restart();
}

void AnimatedPatientList::resizeEvent(QResizeEvent* event) {
  PatientListView::resizeEvent(event);
  // Laid out at once: a card painted at the new width over the old height would
  // run into the next one.
  if (event->size().width() != event->oldSize().width() && model()) doItemsLayout();
}

void AnimatedPatientList::countChanged() {
  const int count = model() ? model()->rowCount() : 0;
  if (count == count_) return;
  count_ = count;
  if (started_) restart();
}

void AnimatedPatientList::restart() {
  ++runs_;
  controller_.stop();
  value_ = 0.0;
  controller_.start();
  viewport()->update();
}
