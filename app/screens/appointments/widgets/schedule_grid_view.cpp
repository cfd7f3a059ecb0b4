/*
 * Paints the whole schedule grid into one scroll area's viewport. The cells go in the body first,
 * then the day headers, the doctor column, the fixed corner and two edge lines go over them. The
 * scroll bars hold pixel offsets. The three rect methods subtract those offsets, so cells follow
 * both axes, day headers only the horizontal and doctor headers only the vertical. Mouse moves
 * pick a cell through cellAt. setHovered then runs enter_ for the cell under the pointer and
 * leave_ for the one just left, and their values reach the cards through hoverOf. A left press and
 * release on the same cell emits a signal chosen by the cell's kind.
 */
#include "screens/appointments/widgets/schedule_grid_view.h"

#include <algorithm>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include "ui/scroll_area.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

// Length in milliseconds of both the enter and leave animations.
constexpr int kHoverMs = 200;

}  // namespace

ScheduleGridView::Sizes ScheduleGridView::sizesFor(bool mobile) {
  // In the order doctorColumn, dayColumn, row, header. The compact grid has a 125 doctor column,
  // 135 day columns, 85 rows and a 54 header.
  return mobile ? Sizes{125, 135, 85, 54} : Sizes{260, 230, 120, 90};
}

ScheduleGridView::ScheduleGridView(QWidget* parent) : QAbstractScrollArea(parent), sizes_(sizesFor(false)) {
  setObjectName("scheduleGrid");
  setFrameShape(QFrame::NoFrame);
  // Mouse tracking lets moves arrive with no button held, which hover needs.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // Every pixel of the viewport is painted here, so nothing under it needs to be.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(24);
  verticalScrollBar()->setSingleStep(24);
  ui::useThinScrollBars(this);
  // The sideways bar starts right of the doctor column, which never scrolls sideways.
  barLead_ = new QWidget(this);
  barLead_->setObjectName("scheduleBarLead");
  // Matching the doctor column makes the bar begin where the day columns begin.
  barLead_->setFixedWidth(sizes_.doctorColumn);
  addScrollBarWidget(barLead_, Qt::AlignLeft);
  for (QVariantAnimation* a : {&enter_, &leave_}) {
    a->setDuration(kHoverMs);
    a->setEasingCurve(QEasingCurve::OutCubic);
  }
  enter_.setStartValue(0.0);
  enter_.setEndValue(1.0);
  // leave_'s start value is set each time a cell is left, from the hover it had reached.
  leave_.setEndValue(0.0);
  // Each animation frame repaints only the cell it animates.
  connect(&enter_, &QVariantAnimation::valueChanged, this, [this] { updateCell(hovered_); });
  connect(&leave_, &QVariantAnimation::valueChanged, this, [this] { updateCell(leaving_); });
  ui::bindTheme(this, [this](const ui::ThemeData&) {
    // The typeface and colours may have changed.
    painter_.clear();
    // cells_.clear drops the kept card backgrounds, and painter_.clear drops the fonts and cut
    // texts.
    cells_.clear();
    viewport()->update();
  });
}

void ScheduleGridView::setCompact(bool mobile) {
  // An unchanged mode returns early and causes no repaint.
  if (mobile == mobile_) return;
  mobile_ = mobile;
  sizes_ = sizesFor(mobile);
  cells_.setCompact(mobile);
  barLead_->setFixedWidth(sizes_.doctorColumn);
  updateScrollRanges();
  viewport()->update();
}

void ScheduleGridView::setContent(std::vector<ScheduleDoctor> rows, std::vector<QDate> days, QDate today,
                                  std::shared_ptr<const std::vector<Appointment>> bookings, ScheduleCells cells) {
  doctorColumn_.setRows(std::move(rows));
  headerBand_.setDays(std::move(days), today);
  cells_.setContent(std::move(bookings), std::move(cells));
  // A hover on a row past the new row count is forgotten, so later repaints and animations don't
  // refer to it.
  if (hovered_.row >= rowCount()) hovered_ = {};
  if (leaving_.row >= rowCount()) leaving_ = {};
  // QScrollBar::setRange clamps the current value, which keeps the scroll position inside the new
  // extent.
  updateScrollRanges();
  viewport()->update();
}

ScheduleGridView::CellKind ScheduleGridView::cellKind(int row, int day) const { return cells_.kindAt(row, day); }

std::vector<Appointment> ScheduleGridView::cellBookings(int row, int day) const { return cells_.bookingsAt(row, day); }

QRect ScheduleGridView::cellRect(int row, int day) const {
  // Content x minus scroll. For example, on desktop with day 2 and a horizontal scroll of 100, the
  // cell starts at 260 + 2*230 - 100 = 620.
  return {sizes_.doctorColumn + day * sizes_.dayColumn - horizontalScrollBar()->value(),
          sizes_.header + row * sizes_.row - verticalScrollBar()->value(), sizes_.dayColumn, sizes_.row};
}

QRect ScheduleGridView::dayHeaderRect(int day) const {
  return {sizes_.doctorColumn + day * sizes_.dayColumn - horizontalScrollBar()->value(), 0, sizes_.dayColumn,
          sizes_.header};
}

QRect ScheduleGridView::doctorHeaderRect(int row) const {
  return {0, sizes_.header + row * sizes_.row - verticalScrollBar()->value(), sizes_.doctorColumn, sizes_.row};
}

void ScheduleGridView::updateScrollRanges() {
  const QSize view = viewport()->size();
  // The content's full size. Each range is whatever exceeds the viewport, and never falls below 0.
  const int width = sizes_.doctorColumn + int(days().size()) * sizes_.dayColumn;
  const int height = sizes_.header + rowCount() * sizes_.row;
  horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
  // One page is the size of the scrolling part, which leaves out the fixed column or header, and
  // is at least 1.
  horizontalScrollBar()->setPageStep(std::max(1, view.width() - sizes_.doctorColumn));
  verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
  verticalScrollBar()->setPageStep(std::max(1, view.height() - sizes_.header));
}

void ScheduleGridView::setBottomCornerRadius(int radius) {
  cornerRadius_ = radius;
  updateMask();
}

void ScheduleGridView::updateMask() {
  if (cornerRadius_ <= 0) {
    clearMask();
    return;
  }
  // What lies outside the corners is the frame's to paint, with its smooth edge.
  const int r = std::min({cornerRadius_, width() / 2, height() / 2});
  const int d = 2 * r;
  // The mask is the full rect without its bottom r rows, plus the bottom strip between the
  // corners, plus a circle of diameter d in each bottom corner.
  QRegion shape(0, 0, width(), height() - r);
  shape += QRect(r, height() - r, width() - d, r);
  shape += QRegion(QRect(0, height() - d, d, d), QRegion::Ellipse);
  shape += QRegion(QRect(width() - d, height() - d, d, d), QRegion::Ellipse);
  setMask(shape);
}

void ScheduleGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
  updateMask();
}

// Every position is worked out from the scroll values at paint time, so a scroll repaints the
// whole viewport and moves no pixels.
void ScheduleGridView::scrollContentsBy(int, int) { viewport()->update(); }

ScheduleGridView::CellRef ScheduleGridView::cellAt(const QPoint& pos) const {
  // Points in the header row or the doctor column hit no cell.
  if (pos.x() < sizes_.doctorColumn || pos.y() < sizes_.header) return {};
  const int x = pos.x() - sizes_.doctorColumn + horizontalScrollBar()->value();
  const int y = pos.y() - sizes_.header + verticalScrollBar()->value();
  // Both offsets are non-negative here, so division gives the cell. For example, on desktop at x
  // 500 with no scroll: 500 - 260 = 240, which is day 1.
  const int day = x / sizes_.dayColumn, row = y / sizes_.row;
  // Space past the last day or below the last row hits no cell.
  if (day < 0 || day >= int(days().size()) || row < 0 || row >= rowCount()) return {};
  return {row, day};
}

qreal ScheduleGridView::cardScale(int row, int day) const {
  // Only booked cards grow. A hover of 0.5 scales the card to 1.015.
  return cellKind(row, day) == CellKind::Booked ? 1.0 + 0.03 * hoverOf({row, day}) : 1.0;
}

qreal ScheduleGridView::hoverOf(CellRef cell) const {
  if (cell.row < 0) return 0;
  // The hovered cell takes the enter value while that animation runs, and holds at 1 once it ends.
  if (cell == hovered_) return enter_.state() == QAbstractAnimation::Running ? enter_.currentValue().toReal() : 1.0;
  // The left cell counts only while leave_ runs; after that it is at rest.
  if (cell == leaving_ && leave_.state() == QAbstractAnimation::Running) return leave_.currentValue().toReal();
  return 0;
}

void ScheduleGridView::updateCell(CellRef cell) {
  if (cell.row < 0) return;
  // The hovered card grows a little past its cell.
  viewport()->update(cellRect(cell.row, cell.day).adjusted(-8, -8, 8, 8));
}

void ScheduleGridView::setHovered(CellRef cell) {
  // Only booked and free cells take hover; every other kind counts as no cell.
  const CellKind kind = cellKind(cell.row, cell.day);
  if (kind != CellKind::Booked && kind != CellKind::Free) cell = {};
  if (cell == hovered_) return;
  // The old hover becomes the leaving cell. The earlier leaving cell's area is repainted first,
  // because that cell is about to lose its animation. leave_ starts from the hover already
  // reached, so a half-grown card shrinks from where it stands.
  if (hovered_.row >= 0) {
    updateCell(leaving_);
    const qreal from = hoverOf(hovered_);
    enter_.stop();
    leaving_ = hovered_;
    leave_.stop();
    leave_.setStartValue(from);
    leave_.start();
  }
  hovered_ = cell;
  // Going back to the cell being left stops its leave, so it is not animated twice.
  if (cell == leaving_) leave_.stop();
  if (cell.row >= 0) {
    enter_.stop();
    enter_.start();
  }
  // A pointing hand shows over any cell that can be clicked.
  viewport()->setCursor(cell.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateCell(hovered_);
  updateCell(leaving_);
}

void ScheduleGridView::mouseMoveEvent(QMouseEvent* event) {
  setHovered(cellAt(event->position().toPoint()));
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ScheduleGridView::mousePressEvent(QMouseEvent* event) {
  // Only a left press is remembered; any other button clears the press.
  pressed_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : CellRef{};
  QAbstractScrollArea::mousePressEvent(event);
}

void ScheduleGridView::mouseReleaseEvent(QMouseEvent* event) {
  const CellRef cell = cellAt(event->position().toPoint());
  // A click needs a left release on the same cell that was pressed.
  const bool click = event->button() == Qt::LeftButton && cell.row >= 0 && cell == pressed_;
  pressed_ = {};
  QAbstractScrollArea::mouseReleaseEvent(event);
  if (!click) return;
  switch (cellKind(cell.row, cell.day)) {
    // The first of the booked cell's bookings is sent.
    case CellKind::Booked: emit bookedCellClicked(cells_.firstBookingAt(cell.row, cell.day)); break;
    case CellKind::Free: emit freeCellClicked(); break;
    default: break;
  }
}

bool ScheduleGridView::viewportEvent(QEvent* event) {
  // When the pointer leaves the viewport the hover clears, and the last card runs its leave
  // animation.
  if (event->type() == QEvent::Leave) setHovered({});
  return QAbstractScrollArea::viewportEvent(event);
}

void ScheduleGridView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const QRect view = viewport()->rect();
  const QRect dirty = event->rect();
  const int hs = horizontalScrollBar()->value(), vs = verticalScrollBar()->value();
  const int days = int(this->days().size());
  // Counted again in each frame, for lastPaintedCells.
  paintedCells_ = 0;
  const qreal ratio = viewport()->devicePixelRatioF();

  // Cells first, clipped to the body; the headers then lie over them.
  const QRect body(sizes_.doctorColumn, sizes_.header, view.width() - sizes_.doctorColumn,
                   view.height() - sizes_.header);
  // These are the visible day and row ranges. For example, on desktop with a horizontal scroll of
  // 500 and a body 700 wide, days run from 500/230 = 2 to 1199/230 = 5, capped at the last day.
  // With no days or rows, last is below first and the loops don't run.
  const int firstDay = std::max(0, hs / sizes_.dayColumn);
  const int lastDay = std::min(days - 1, (hs + std::max(0, body.width()) - 1) / sizes_.dayColumn);
  const int firstRow = std::max(0, vs / sizes_.row);
  const int lastRow = std::min(rowCount() - 1, (vs + std::max(0, body.height()) - 1) / sizes_.row);
  if (body.intersects(dirty)) {
    // Past the last day and below the last row the frame's own fill shows.
    const int contentRight = sizes_.doctorColumn + days * sizes_.dayColumn - hs;
    const int contentBottom = sizes_.header + rowCount() * sizes_.row - vs;
    const QRect right(contentRight, body.top(), body.right() - contentRight + 1, body.height());
    const QRect below(body.left(), contentBottom, body.width(), body.bottom() - contentBottom + 1);
    // Each remaining area is filled only where it is also in the body and the dirty rect.
    for (const QRect& rest : {right & body & dirty, below & body & dirty}) {
      if (!rest.isEmpty()) p.fillRect(rest, c.surfaceContainerLowest);
    }
    p.save();
    p.setClipRect(body & dirty);
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int d = firstDay; d <= lastDay; ++d) {
        const QRect cell = cellRect(r, d);
        // A cell is skipped unless its area, grown by the same 8 pixels that updateCell repaints,
        // meets the dirty rect.
        if (!cell.adjusted(-8, -8, 8, 8).intersects(dirty)) continue;
        cells_.paint(p, r, d, cell, hoverOf({r, d}), ratio);
        ++paintedCells_;
      }
    }
    // A hovered card drawn again last, so its grown edge lies over neighbours.
    for (const CellRef& h : {leaving_, hovered_}) {
      // A card is drawn again only if it is booked, in the visible range and still has some hover.
      if (h.row >= firstRow && h.row <= lastRow && h.day >= firstDay && h.day <= lastDay &&
          cellKind(h.row, h.day) == CellKind::Booked && hoverOf(h) > 0) {
        cells_.paint(p, h.row, h.day, cellRect(h.row, h.day), hoverOf(h), ratio);
      }
    }
    p.restore();
  }

  // The day headers, following the cells sideways only.
  const QRect headerBand(sizes_.doctorColumn, 0, view.width() - sizes_.doctorColumn, sizes_.header);
  if (headerBand.intersects(dirty)) {
    p.save();
    p.setClipRect(headerBand);
    // The header background is filled first, under the day headers.
    p.fillRect(headerBand, c.surfaceContainerLow);
    for (int d = firstDay; d <= lastDay; ++d) headerBand_.paintDay(p, d, dayHeaderRect(d));
    p.restore();
  }
  // The doctor column, following the cells up and down only.
  const QRect doctorBand(0, sizes_.header, sizes_.doctorColumn, view.height() - sizes_.header);
  if (doctorBand.intersects(dirty)) {
    p.save();
    p.setClipRect(doctorBand);
    p.fillRect(doctorBand, c.surfaceContainerLowest);
    for (int r = firstRow; r <= lastRow; ++r) doctorColumn_.paintRow(p, r, doctorHeaderRect(r));
    p.restore();
  }
  // The corner is drawn after both bands, with no clip.
  headerBand_.paintCorner(p, QRect(0, 0, sizes_.doctorColumn, sizes_.header));
  // Edges between the fixed parts and the scrolling ones.
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, theme.isDark() ? 0.6 : 1.0), 1));
  // Half a pixel in, so that a 1-pixel pen fills exactly one pixel column at scale 1.
  const QLineF edge(QPointF(sizes_.doctorColumn - 0.5, 0), QPointF(sizes_.doctorColumn - 0.5, view.height()));
  // The vertical line spans the whole height, so it is filled in strips of rows on this thread.
  schedule_paint::inBands(p, QRectF(edge.x1() - 1, 0, 2, view.height()), schedule_paint::kStripRows,
                          [&] { p.drawLine(edge); });
  p.drawLine(QPointF(0, sizes_.header - 0.5), QPointF(view.width(), sizes_.header - 0.5));
}
