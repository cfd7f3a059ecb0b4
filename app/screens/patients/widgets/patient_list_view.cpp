/*
 * Maps pointer positions to a row's controls through the delegate's actionRect and hitAt. A left
 * press and release on the same control of the same row become actionRequested. isHovered uses the
 * same hit test, so the highlight the delegates paint matches what a click would do.
 */
#include "screens/patients/widgets/patient_list_view.h"

#include <QMouseEvent>

#include "ui/theme_binding.h"

PatientDelegate::Action PatientDelegate::hitAt(const QRect& itemRect, const QModelIndex& index,
                                               const QPoint& pos) const {
  // Controls are tried before the row itself, and the first that contains the point wins. A
  // delegate whose Row rectangle is empty gives None anywhere off its controls.
  for (const Action action : {Action::Complete, Action::Edit, Action::Chart, Action::Delete}) {
    if (actionRect(itemRect, index, action).contains(pos)) return action;
  }
  const QRect row = actionRect(itemRect, index, Action::Row);
  return row.contains(pos) ? Action::Row : Action::None;
}

PatientListView::PatientListView(PatientDelegate* delegate, QWidget* parent)
    : PageListView(parent), delegate_(delegate) {
  // The view becomes the delegate's parent, and a theme change repaints the viewport.
  delegate_->setParent(this);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  ui::bindTheme(this, [this](const ui::ThemeData&) { viewport()->update(); });
}

QRect PatientListView::actionRect(int row, PatientDelegate::Action action) const {
  // With no model or a row out of range, the rectangle is empty.
  if (!model() || row < 0 || row >= model()->rowCount()) return {};
  const QModelIndex index = model()->index(row, 0);
  return delegate_->actionRect(visualRect(index), index, action);
}

bool PatientListView::isHovered(const QModelIndex& index, PatientDelegate::Action action) const {
  const std::optional<QPoint> pos = hoverPosition();
  if (!pos || !index.isValid()) return false;
  const QRect item = visualRect(index);
  return item.contains(*pos) && delegate_->hitAt(item, index, *pos) == action;
}

PatientDelegate::Action PatientListView::hitAt(const QPoint& pos, int* row) const {
  const QModelIndex index = indexAt(pos);
  *row = index.isValid() ? index.row() : -1;
  if (!index.isValid()) return PatientDelegate::Action::None;
  return delegate_->hitAt(visualRect(index), index, pos);
}

void PatientListView::mousePressEvent(QMouseEvent* event) {
  // Every press clears the last one, and only the left button records a new one.
  pressed_ = PatientDelegate::Action::None;
  pressedRow_ = -1;
  if (event->button() == Qt::LeftButton) pressed_ = hitAt(event->position().toPoint(), &pressedRow_);
  event->accept();
}

// No drag selection: the controls are buttons.
void PatientListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

// The second press of a double click counts as a fresh press, so its release still asks for the
// action.
void PatientListView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void PatientListView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || pressed_ == PatientDelegate::Action::None) return;
  int row = -1;
  const PatientDelegate::Action hit = hitAt(event->position().toPoint(), &row);
  const PatientDelegate::Action pressed = pressed_;
  const int pressedRow = pressedRow_;
  // The press is cleared before the signal. Releasing on another control or another row asks for
  // nothing.
  pressed_ = PatientDelegate::Action::None;
  pressedRow_ = -1;
  if (hit == pressed && row == pressedRow) emit actionRequested(row, hit);
}
