// The doctors as painted rows (the table) or cards, scrolling with the page.
// A press and release on the same part of a row edits or deletes that doctor.
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTimer>

#include "widgets/page_list_view.h"

class DoctorTableModel;

class DoctorDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Hit { None, Row, Edit, Delete };
  using QStyledItemDelegate::QStyledItemDelegate;
  // What a press at `pos` inside the row drawn at `itemRect` means.
  virtual Hit hitAt(const QRect& itemRect, const QModelIndex& index, const QPoint& pos) const = 0;
  // Where the edit and delete controls of a row are drawn.
  virtual QRect editRect(const QRect& itemRect, const QModelIndex& index) const = 0;
  virtual QRect deleteRect(const QRect& itemRect, const QModelIndex& index) const = 0;
};

class DoctorListView : public PageListView {
  Q_OBJECT
 public:
  // Takes the delegate. With `appearMs` > 0 each row fades in the first time
  // it is painted, over that many milliseconds.
  DoctorListView(DoctorDelegate* delegate, int appearMs, QWidget* parent = nullptr);

  DoctorDelegate* doctorDelegate() const { return delegate_; }
  // 0 .. 1 for the row of `id`; the first call starts its appearance.
  qreal appearance(const QString& id) const;
  // Whether the pointer is over the given part of the row of `index`.
  bool isHovered(const QModelIndex& index, DoctorDelegate::Hit part) const;
  // Where a part of a row is, in viewport coordinates (tests press there).
  QRect partRect(int row, DoctorDelegate::Hit part) const;

 signals:
  void editRequested(int row);
  void deleteRequested(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  DoctorDelegate::Hit hitAt(const QPoint& pos, int* row) const;

  DoctorDelegate* delegate_;
  int appearMs_;
  mutable QHash<QString, qint64> appearStart_;
  mutable QTimer appearTick_;
  QElapsedTimer clock_;
  int pressedRow_ = -1;
  DoctorDelegate::Hit pressedHit_ = DoctorDelegate::Hit::None;
};
