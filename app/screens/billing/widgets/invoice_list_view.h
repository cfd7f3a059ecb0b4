// A list of invoices that builds and paints only the rows in view but never
// scrolls by itself: it is as tall as all its rows and the page scrolls it.
// Rows react to nothing (no selection, no hover, no focus).
#pragma once

#include <QListView>

class InvoiceListView : public QListView {
  Q_OBJECT
 public:
  // `rowHeight` includes `gap`, the space below every row but the last.
  InvoiceListView(int rowHeight, int gap, QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  int rowHeight() const { return rowHeight_; }
  // The height all rows take.
  int contentHeight() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void fitHeight();

  int rowHeight_;
  int gap_;
};
