// The wide table: a rounded card with a tinted row of captions over the
// treatment rows (painted by the list view, only those in view).
#pragma once

#include <QWidget>

class TreatmentListView;
class TreatmentTableModel;

class TreatmentsTableDesktop : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCaptionHeight = 56;

  explicit TreatmentsTableDesktop(TreatmentTableModel* model, QWidget* parent = nullptr);

  TreatmentListView* rows() const { return rows_; }

 private:
  TreatmentListView* rows_;
};
