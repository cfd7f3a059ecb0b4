// The treatments below desktop width: one card per treatment of the filtered
// list, stacked and scrolling with the page.
#pragma once

#include <QWidget>

class TreatmentListView;
class TreatmentTableModel;

class TreatmentsListMobile : public QWidget {
  Q_OBJECT
 public:
  explicit TreatmentsListMobile(TreatmentTableModel* model, QWidget* parent = nullptr);

  TreatmentListView* rows() const { return rows_; }

 private:
  TreatmentListView* rows_;
};
