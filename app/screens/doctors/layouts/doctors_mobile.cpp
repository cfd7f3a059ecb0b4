/*
 * Stacks the doctor cards: one DoctorListView painting each model row with a DoctorCardDelegate,
 * its edit and delete row requests re-emitted as this widget's signals.
 */
#include "screens/doctors/layouts/doctors_mobile.h"

#include <QVBoxLayout>

#include "screens/doctors/widgets/doctor_card_delegate.h"
#include "screens/doctors/widgets/doctor_list_view.h"
#include "tables/doctor_table_model.h"

DoctorsMobile::DoctorsMobile(DoctorTableModel* doctors, QWidget* parent) : QWidget(parent) {
  setObjectName("doctorsMobile");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // kAppearMs sets the fade-in that the card delegate reads back through the view's appearance().
  view_ = new DoctorListView(new DoctorCardDelegate(), DoctorCardDelegate::kAppearMs, this);
  view_->setObjectName("doctorCards");
  view_->setModel(doctors);
  column->addWidget(view_);
  connect(view_, &DoctorListView::editRequested, this, &DoctorsMobile::editRequested);
  connect(view_, &DoctorListView::deleteRequested, this, &DoctorsMobile::deleteRequested);
}
