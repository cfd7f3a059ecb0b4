/*
 * Wraps a card-style TreatmentListView over the shared table model in a column without margins.
 */
#include "screens/treatments/layouts/treatments_list_mobile.h"

#include <QVBoxLayout>

#include "screens/treatments/widgets/treatment_list_view.h"

TreatmentsListMobile::TreatmentsListMobile(TreatmentTableModel* model, QWidget* parent) : QWidget(parent) {
  setObjectName("treatmentsListMobile");
  // A fixed vertical policy makes its height its size hint, so the page scrolls rather than this
  // widget.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  rows_ = new TreatmentListView(TreatmentListView::Look::Cards, model, this);
  column->addWidget(rows_);
}
