/*
 * Shows the doctors as delegate-painted rows or cards, with the DoctorDelegate doing the painting,
 * hit-testing and control placement. appearance() gives each doctor id a fade-in value that starts
 * on its first paint, and a 16 ms timer repaints the viewport while any such fade is still
 * running. A left press records which part of which row was hit, and the matching release turns
 * that into an edit or delete request. Arriving photos and theme changes repaint the viewport too.
 */
#include "screens/doctors/widgets/doctor_list_view.h"

#include <QEasingCurve>
#include <QMouseEvent>

#include "core/services/image_loader.h"
#include "tables/doctor_table_model.h"
#include "ui/theme_binding.h"

DoctorListView::DoctorListView(DoctorDelegate* delegate, int appearMs, QWidget* parent)
    : PageListView(parent), delegate_(delegate), appearMs_(appearMs) {
  // Parenting the delegate to the view makes the view own it, so the delegate is destroyed with
  // the view.
  delegate_->setParent(this);
  setItemDelegate(delegate_);
  clock_.start();
  appearTick_.setInterval(16);
  connect(&appearTick_, &QTimer::timeout, this, [this] {
    const qint64 now = clock_.elapsed();
    bool running = false;
    // Running while any recorded start is younger than appearMs_; with 500 ms, a start at 1000 and
    // now at 1400 keeps the timer going.
    for (qint64 start : std::as_const(appearStart_)) running = running || now - start < appearMs_;
    // Repainting before the stop check means the tick that finds every fade done still paints its
    // final frame at full opacity.
    viewport()->update();
    if (!running) appearTick_.stop();
  });
  // A photo that arrives repaints the rows in view.
  connect(&ImageLoader::instance(), &ImageLoader::finished, this, [this](const QString&, bool) {
    // A picture in, or an initial in place of one that failed.
    viewport()->update();
  });
  ui::bindTheme(this, [this](const ui::ThemeData&) { viewport()->update(); });
}

qreal DoctorListView::appearance(const QString& id) const {
  // With no appearance time nothing is recorded and every row is fully shown.
  if (appearMs_ <= 0) return 1.0;
  const qint64 now = clock_.elapsed();
  auto found = appearStart_.constFind(id);
  if (found == appearStart_.constEnd()) {
    // The first call for an id stores the current time, so that paint gets t = 0 and the row
    // starts invisible; the mutable hash and timer let this const method do it.
    found = appearStart_.insert(id, now);
    if (!appearTick_.isActive()) appearTick_.start();
  }
  // Example: with 500 ms and 250 ms elapsed, t = 0.5 and OutCubic gives 1 − 0.5³ = 0.875.
  const qreal t = std::clamp(qreal(now - *found) / appearMs_, 0.0, 1.0);
  return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
}

DoctorDelegate::Hit DoctorListView::hitAt(const QPoint& pos, int* row) const {
  const QModelIndex index = indexAt(pos);
  *row = index.isValid() ? index.row() : -1;
  if (!index.isValid()) return DoctorDelegate::Hit::None;
  return delegate_->hitAt(visualRect(index), index, pos);
}

bool DoctorListView::isHovered(const QModelIndex& index, DoctorDelegate::Hit part) const {
  const std::optional<QPoint> pos = hoverPosition();
  // The pointer must lie inside this row's rectangle before the delegate is asked which part it is
  // over.
  if (!pos || !index.isValid() || !visualRect(index).contains(*pos)) return false;
  return delegate_->hitAt(visualRect(index), index, *pos) == part;
}

QRect DoctorListView::partRect(int row, DoctorDelegate::Hit part) const {
  // A row outside the model, or no model at all, yields an empty rectangle.
  if (!model() || row < 0 || row >= model()->rowCount()) return {};
  const QModelIndex index = model()->index(row, 0);
  const QRect item = visualRect(index);
  switch (part) {
    case DoctorDelegate::Hit::Edit: return delegate_->editRect(item, index);
    case DoctorDelegate::Hit::Delete: return delegate_->deleteRect(item, index);
    case DoctorDelegate::Hit::Row: return item;
    case DoctorDelegate::Hit::None: return {};
  }
  return {};
}

void DoctorListView::mousePressEvent(QMouseEvent* event) {
  pressedHit_ = DoctorDelegate::Hit::None;
  pressedRow_ = -1;
  // Only a left press records a part; any other button leaves None, so its release is ignored.
  if (event->button() == Qt::LeftButton) pressedHit_ = hitAt(event->position().toPoint(), &pressedRow_);
  event->accept();
}

// No drag selection: the rows are buttons.
void DoctorListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

// The second click of a double click counts as a fresh press, so its release still completes an
// action.
void DoctorListView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void DoctorListView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || pressedHit_ == DoctorDelegate::Hit::None) return;
  int row = -1;
  const DoctorDelegate::Hit hit = hitAt(event->position().toPoint(), &row);
  const DoctorDelegate::Hit pressed = pressedHit_;
  const int pressedRow = pressedRow_;
  pressedHit_ = DoctorDelegate::Hit::None;
  pressedRow_ = -1;
  // Moving off the pressed part or row before releasing cancels the action; a release on the row
  // body (Row) edits, just as Edit does.
  if (hit != pressed || row != pressedRow) return;
  if (hit == DoctorDelegate::Hit::Delete) {
    emit deleteRequested(row);
  } else {
    emit editRequested(row);
  }
}
