/*
 * Keeps the list exactly as tall as its rows: fitHeight fixes the height to contentHeight on each
 * setModel and whenever the model inserts, removes, resets or relays out rows. Scroll bars are off
 * and wheel events are ignored, so scrolling is left to the widget around it. Hover, selection,
 * focus and editing are all turned off.
 */
#include "screens/billing/widgets/invoice_list_view.h"

#include <QWheelEvent>

InvoiceListView::InvoiceListView(int rowHeight, int gap, QWidget* parent)
    : QListView(parent), rowHeight_(rowHeight), gap_(gap) {
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
  setResizeMode(QListView::Adjust);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(false);
  viewport()->setAttribute(Qt::WA_Hover, false);
  setAttribute(Qt::WA_Hover, false);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InvoiceListView::setModel(QAbstractItemModel* model) {
  // Drops every connection from the old model so its signals no longer resize this view.
  if (QAbstractItemModel* old = this->model()) disconnect(old, nullptr, this, nullptr);
  QListView::setModel(model);
  if (model) {
    connect(model, &QAbstractItemModel::rowsInserted, this, &InvoiceListView::fitHeight);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &InvoiceListView::fitHeight);
    connect(model, &QAbstractItemModel::modelReset, this, &InvoiceListView::fitHeight);
    connect(model, &QAbstractItemModel::layoutChanged, this, &InvoiceListView::fitHeight);
  }
  fitHeight();
}

int InvoiceListView::contentHeight() const {
  const int rows = model() ? model()->rowCount(rootIndex()) : 0;
  // Each row counts rowHeight_ and the last gap is taken off: 3 cards of 141 with a gap of 16 give
  // 407. No model or no rows give 0.
  return rows > 0 ? rows * rowHeight_ - gap_ : 0;
}

QSize InvoiceListView::sizeHint() const { return {200, contentHeight()}; }

QSize InvoiceListView::minimumSizeHint() const { return {0, contentHeight()}; }

void InvoiceListView::wheelEvent(QWheelEvent* event) {
  // Nothing to scroll here: the page takes the wheel.
  event->ignore();
}

void InvoiceListView::fitHeight() {
  // A fixed height stops the layout from stretching or squeezing the list; updateGeometry tells
  // the layout the hints changed.
  setFixedHeight(contentHeight());
  updateGeometry();
}
