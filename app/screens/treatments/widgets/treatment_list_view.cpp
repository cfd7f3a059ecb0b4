/*
 * Shows every treatment row at once with no scrolling of its own. fitHeight fixes the view's
 * height to fit all rows whenever the model's rows change, and wheel events pass to the page. It
 * records when each treatment id is first painted, and a 16 ms timer repaints while any card is
 * still fading in. Clicks are hit-tested with the delegates' actionRect and become editRequested
 * or deleteRequested signals.
 */
#include "screens/treatments/widgets/treatment_list_view.h"

#include <algorithm>

#include <QMouseEvent>
#include <QWheelEvent>

#include "screens/treatments/widgets/treatment_card_delegate.h"
#include "screens/treatments/widgets/treatment_row_delegate.h"
#include "tables/treatment_table_model.h"

TreatmentListView::TreatmentListView(Look look, TreatmentTableModel* model, QWidget* parent)
    : QListView(parent), look_(look), model_(model) {
  setObjectName(look == Look::Table ? "treatmentsTable" : "treatmentsCards");
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::NoFocus);
  setUniformItemSizes(true);
  setMouseTracking(true);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAttribute(Qt::WA_TranslucentBackground);
  QPalette transparent = palette();
  transparent.setColor(QPalette::Base, Qt::transparent);
  setPalette(transparent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (look == Look::Table) {
    setItemDelegate(new TreatmentRowDelegate(this));
  } else {
    setItemDelegate(new TreatmentCardDelegate(this));
  }
  setModel(model);
  clock_.start();
  frames_.setInterval(16);
  connect(&frames_, &QTimer::timeout, this, [this] { viewport()->update(); });
  // Any change in the row count resizes the view.
  for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(model, signal, this, &TreatmentListView::fitHeight);
  }
  connect(model, &QAbstractItemModel::modelReset, this, &TreatmentListView::fitHeight);
  connect(model, &QAbstractItemModel::layoutChanged, this, &TreatmentListView::fitHeight);
  fitHeight();
}

// Stops all model tracking and repainting for a view awaiting deletion.
void TreatmentListView::detach() {
  disconnect(model_, nullptr, this, nullptr);
  frames_.stop();
  setModel(nullptr);
}

int TreatmentListView::itemHeight() const {
  return look_ == Look::Table ? TreatmentRowDelegate::kRowHeight
                              : TreatmentCardDelegate::kCardHeight + TreatmentCardDelegate::kGap;
}

// Example: three cards give 3 × 276 - 20 = 808 px; table rows give rows × kRowHeight.
void TreatmentListView::fitHeight() {
  const int rows = model_->rowCount();
  int height = rows * itemHeight();
  // No gap after the last card.
  if (look_ == Look::Cards && rows > 0) height -= TreatmentCardDelegate::kGap;
  setFixedHeight(std::max(height, 0));
  updateGeometry();
}

QSize TreatmentListView::sizeHint() const { return {QListView::sizeHint().width(), height()}; }

// Buttons are checked first. A table row's other points also mean Edit; elsewhere on a card
// nothing happens.
TreatmentListView::Action TreatmentListView::actionAt(const QPoint& pos) const {
  const QModelIndex index = indexAt(pos);
  if (!index.isValid()) return Action::None;
  for (const Action action : {Action::Edit, Action::Delete}) {
    if (actionRect(index.row(), action).contains(pos)) return action;
  }
  // A table row opens its treatment wherever it is tapped; a card only by its button.
  if (look_ == Look::Table) return Action::Edit;
  return Action::None;
}

QRect TreatmentListView::actionRect(int row, Action action) const {
  const QRect item = visualRect(model_->index(row));
  if (look_ == Look::Table) return TreatmentRowDelegate::actionRect(item, action == Action::Delete);
  return TreatmentCardDelegate::actionRect(item, action == Action::Delete);
}

// Keyed by id, so a card that reappears after filtering does not animate again. Progress is
// elapsed time over kCardFadeMs, clamped to 0..1. While any value is below 1 the painting is
// marked as animating.
qreal TreatmentListView::appearance(const QModelIndex& index) const {
  const QString id = index.data(TreatmentTableModel::IdRole).toString();
  const qint64 now = clock_.elapsed();
  auto found = firstPainted_.constFind(id);
  if (found == firstPainted_.constEnd()) found = firstPainted_.insert(id, now);
  const qreal t = std::clamp(qreal(now - *found) / kCardFadeMs, 0.0, 1.0);
  if (t < 1) animating_ = true;
  return t;
}

// The flag is reset before painting, and each delegate's appearance call may set it again; the
// timer follows it.
void TreatmentListView::paintEvent(QPaintEvent* event) {
  animating_ = false;
  QListView::paintEvent(event);
  // Keep painting frames while a card is still coming in.
  if (animating_ && !frames_.isActive()) frames_.start();
  if (!animating_ && frames_.isActive()) frames_.stop();
}

void TreatmentListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  pressed_ = indexAt(pos);
  pressedAction_ = actionAt(pos);
  event->accept();
}

// Emits only when release hits the same row and action as the press, so sliding from one button to
// another cancels.
void TreatmentListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint pos = event->position().toPoint();
  const QModelIndex index = indexAt(pos);
  const Action action = actionAt(pos);
  const bool same = pressed_.isValid() && index == pressed_ && action == pressedAction_;
  pressed_ = QPersistentModelIndex();
  pressedAction_ = Action::None;
  event->accept();
  if (!same) return;
  if (action == Action::Edit) emit editRequested(index.row());
  if (action == Action::Delete) emit deleteRequested(index.row());
}

void TreatmentListView::mouseMoveEvent(QMouseEvent* event) {
  const bool actionable = actionAt(event->position().toPoint()) != Action::None;
  viewport()->setCursor(actionable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  event->accept();
}

// The second press of a double click arrives here instead of in mousePressEvent. pressed_ was
// cleared by the first release, so the second release emits nothing and a double click acts once.
void TreatmentListView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

// Ignoring the event lets it propagate to the page's scroll area.
void TreatmentListView::wheelEvent(QWheelEvent* event) {
  // The page scrolls, not the list.
  event->ignore();
}
