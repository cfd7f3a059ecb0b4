// A list of painted rows that scrolls with the page around it: the view is as
// tall as all its rows and never scrolls itself, while it paints and hit-tests
// only the rows in the part the page shows. Wheel turns go to the page.
#pragma once

#include <optional>

#include <QListView>

class PageListView : public QListView {
  Q_OBJECT
 public:
  explicit PageListView(QWidget* parent = nullptr);

  // The row under `pos` (viewport coordinates), -1 when none.
  int rowAt(const QPoint& pos) const;
  // The position last seen under the pointer; none when outside.
  std::optional<QPoint> hoverPosition() const { return hover_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // Never scrolls itself: the page shows the row.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int rowsHeight() const;
  void fitHeight();

  std::optional<QPoint> hover_;
  int shownRow_ = -1;
};
