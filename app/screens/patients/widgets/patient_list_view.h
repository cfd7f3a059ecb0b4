// The patients as painted cards or table rows, scrolling with the page. A
// press and release on the same control of a row asks for its action.
#pragma once

#include <QStyledItemDelegate>

#include "widgets/page_list_view.h"

class PatientDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Action { None, Row, Complete, Edit, Chart, Delete };
  using QStyledItemDelegate::QStyledItemDelegate;

  // Where a control of the row drawn at `itemRect` is; empty when the row has none.
  virtual QRect actionRect(const QRect& itemRect, const QModelIndex& index, Action action) const = 0;
  // What a press at `pos` means: a control, else the row itself.
  Action hitAt(const QRect& itemRect, const QModelIndex& index, const QPoint& pos) const;
};

class PatientListView : public PageListView {
  Q_OBJECT
 public:
  // Takes the delegate.
  explicit PatientListView(PatientDelegate* delegate, QWidget* parent = nullptr);

  PatientDelegate* patientDelegate() const { return delegate_; }
  // Where a control of a row is, in viewport coordinates (tests press there).
  QRect actionRect(int row, PatientDelegate::Action action) const;
  bool isHovered(const QModelIndex& index, PatientDelegate::Action action) const;

 signals:
  void actionRequested(int row, PatientDelegate::Action action);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  PatientDelegate::Action hitAt(const QPoint& pos, int* row) const;

  PatientDelegate* delegate_;
  int pressedRow_ = -1;
  PatientDelegate::Action pressed_ = PatientDelegate::Action::None;
};
