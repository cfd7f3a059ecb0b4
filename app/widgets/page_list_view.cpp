#include "widgets/page_list_view.h"

#include <algorithm>

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

PageListView::PageListView(QWidget* parent) : QListView(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setResizeMode(QListView::Adjust);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAttribute(Qt::WA_TranslucentBackground);
  setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int PageListView::rowAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  return index.isValid() ? index.row() : -1;
}

QSize PageListView::sizeHint() const { return {QListView::sizeHint().width(), rowsHeight()}; }

QSize PageListView::minimumSizeHint() const { return {0, rowsHeight()}; }

void PageListView::scrollTo(const QModelIndex&, ScrollHint) {}

void PageListView::updateGeometries() {
  QListView::updateGeometries();
  fitHeight();
}

void PageListView::resizeEvent(QResizeEvent* event) {
  // The view takes the height of its rows, and rows one under the other do
  // not move when only the height changes: the list's own resize would lay
  // them all out again, after its delay, for every new height it is given.
  if (event->size().width() == event->oldSize().width() && !isWrapping() && flow() == TopToBottom) {
    QAbstractItemView::resizeEvent(event);
    return;
  }
  QListView::resizeEvent(event);
}

int PageListView::rowsHeight() const {
  // A list emptied by a reset keeps its last contents size, so no rows means 0.
  if (!model() || model()->rowCount(rootIndex()) == 0) return 0;
  return std::max(0, contentsSize().height());  // -1 without rows
}

void PageListView::fitHeight() {
  const int height = rowsHeight();
  if (height != this->height() || minimumHeight() != height) {
    setFixedHeight(height);
    updateGeometry();
  }
  verticalScrollBar()->setValue(0);
}

bool PageListView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
      hover_ = static_cast<QHoverEvent*>(event)->position().toPoint();
      const int row = rowAt(*hover_);
      // The row under the pointer paints its hover look (icons included).
      if (shownRow_ >= 0 && model()) viewport()->update(visualRect(model()->index(shownRow_, 0)));
      if (row >= 0 && model()) viewport()->update(visualRect(model()->index(row, 0)));
      viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
      shownRow_ = row;
      break;
    }
    case QEvent::HoverLeave:
      hover_.reset();
      if (shownRow_ >= 0 && model()) viewport()->update(visualRect(model()->index(shownRow_, 0)));
      shownRow_ = -1;
      viewport()->unsetCursor();
      break;
    default: break;
  }
  return QListView::viewportEvent(event);
}

void PageListView::wheelEvent(QWheelEvent* event) { event->ignore(); }
