#include "screens/appointments/widgets/schedule_grid_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

#include "ui/material_icons.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace {

constexpr int kCellMargin = 7;
constexpr int kHoverMs = 200;
constexpr qreal kBackdropPad = 8;  // room for a card's shadow around its box
const QColor kScheduleGridRed(0xEF, 0x44, 0x44);
// Device rows a band may hold: one span a row for a thin strip, several for a round shape.
constexpr int kStripRows = 64;
constexpr int kShapeRows = 16;

// Qt's raster engine hands a fill of about a hundred spans or more to its
// worker threads and waits for them. For a thin line or a small round shape
// that hand-off costs more than the pixels, and on a busy machine the wait is
// long, so such fills are made in bands of a few rows that stay on this thread.
// Bands meet at whole device pixels and each pixel lies in one of them, so the
// picture is the same; under a fractional scale the fill is made whole.
template <class Fill>
void inBands(QPainter& p, const QRectF& bounds, int deviceRows, const Fill& fill) {
  const QTransform t = p.deviceTransform();
  const qreal scale = t.m11();
  const bool whole = t.type() <= QTransform::TxScale && scale == t.m22() && scale >= 1 && scale == std::floor(scale) &&
                     t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
  const int rows = whole ? std::max(1, deviceRows / int(scale)) : 0;
  const int top = int(std::floor(bounds.top())) - 1;
  const int bottom = int(std::ceil(bounds.bottom())) + 1;
  if (rows == 0 || bottom - top <= rows) {
    fill();
    return;
  }
  for (int y = top; y < bottom; y += rows) {
    p.save();
    p.setClipRect(QRect(int(std::floor(bounds.left())) - 1, y, int(std::ceil(bounds.width())) + 3, rows),
                  Qt::IntersectClip);
    fill();
    p.restore();
  }
}

}  // namespace

ScheduleGridView::Sizes ScheduleGridView::sizesFor(bool mobile) {
  return mobile ? Sizes{125, 135, 85, 54} : Sizes{260, 230, 120, 90};
}

ScheduleGridView::ScheduleGridView(QWidget* parent) : QAbstractScrollArea(parent), sizes_(sizesFor(false)) {
  setObjectName("scheduleGrid");
  setFrameShape(QFrame::NoFrame);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // Every pixel of the viewport is painted here, so nothing under it needs to be.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  horizontalScrollBar()->setSingleStep(24);
  verticalScrollBar()->setSingleStep(24);
  for (QVariantAnimation* a : {&enter_, &leave_}) {
    a->setDuration(kHoverMs);
    a->setEasingCurve(QEasingCurve::OutCubic);
  }
  enter_.setStartValue(0.0);
  enter_.setEndValue(1.0);
  leave_.setEndValue(0.0);
  connect(&enter_, &QVariantAnimation::valueChanged, this, [this] { updateCell(hovered_); });
  connect(&leave_, &QVariantAnimation::valueChanged, this, [this] { updateCell(leaving_); });
  ui::bindTheme(this, [this](const ui::ThemeData&) {
    dropCaches();  // the typeface and colours may have changed
    viewport()->update();
  });
}

void ScheduleGridView::setCompact(bool mobile) {
  if (mobile == mobile_) return;
  mobile_ = mobile;
  sizes_ = sizesFor(mobile);
  updateScrollRanges();
  viewport()->update();
}

void ScheduleGridView::setContent(std::vector<ScheduleDoctor> rows, std::vector<QDate> days, QDate today,
                                  std::shared_ptr<const std::vector<Appointment>> bookings, ScheduleCells cells) {
  rows_ = std::move(rows);
  initials_.clear();
  for (const auto& row : rows_) initials_.push_back(schedule_rules::initialOf(row.name));
  days_ = std::move(days);
  today_ = today;
  bookings_ = std::move(bookings);
  cells_ = std::move(cells);
  if (hovered_.row >= rowCount()) hovered_ = {};
  if (leaving_.row >= rowCount()) leaving_ = {};
  updateScrollRanges();
  viewport()->update();
}

ScheduleGridView::CellKind ScheduleGridView::cellKind(int row, int day) const {
  if (row < 0 || row >= cells_.rowCount || day < 0 || day >= cells_.dayCount) return CellKind::None;
  const ScheduleCell& cell = cells_.at(row, day);
  if (cell.blocked) return CellKind::Blocked;
  return cell.bookings.empty() ? CellKind::Free : CellKind::Booked;
}

std::vector<Appointment> ScheduleGridView::cellBookings(int row, int day) const {
  std::vector<Appointment> out;
  if (cellKind(row, day) != CellKind::Booked) return out;
  for (int i : cells_.at(row, day).bookings) out.push_back((*bookings_)[size_t(i)]);
  return out;
}

QRect ScheduleGridView::cellRect(int row, int day) const {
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
  const int width = sizes_.doctorColumn + int(days_.size()) * sizes_.dayColumn;
  const int height = sizes_.header + rowCount() * sizes_.row;
  horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
  horizontalScrollBar()->setPageStep(std::max(1, view.width() - sizes_.doctorColumn));
  verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
  verticalScrollBar()->setPageStep(std::max(1, view.height() - sizes_.header));
}

void ScheduleGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
}

void ScheduleGridView::scrollContentsBy(int, int) { viewport()->update(); }

ScheduleGridView::CellRef ScheduleGridView::cellAt(const QPoint& pos) const {
  if (pos.x() < sizes_.doctorColumn || pos.y() < sizes_.header) return {};
  const int x = pos.x() - sizes_.doctorColumn + horizontalScrollBar()->value();
  const int y = pos.y() - sizes_.header + verticalScrollBar()->value();
  const int day = x / sizes_.dayColumn, row = y / sizes_.row;
  if (day < 0 || day >= int(days_.size()) || row < 0 || row >= rowCount()) return {};
  return {row, day};
}

qreal ScheduleGridView::cardScale(int row, int day) const {
  return cellKind(row, day) == CellKind::Booked ? 1.0 + 0.03 * hoverOf({row, day}) : 1.0;
}

qreal ScheduleGridView::hoverOf(CellRef cell) const {
  if (cell.row < 0) return 0;
  if (cell == hovered_) return enter_.state() == QAbstractAnimation::Running ? enter_.currentValue().toReal() : 1.0;
  if (cell == leaving_ && leave_.state() == QAbstractAnimation::Running) return leave_.currentValue().toReal();
  return 0;
}

void ScheduleGridView::updateCell(CellRef cell) {
  if (cell.row < 0) return;
  // The hovered card grows a little past its cell.
  viewport()->update(cellRect(cell.row, cell.day).adjusted(-8, -8, 8, 8));
}

void ScheduleGridView::setHovered(CellRef cell) {
  const CellKind kind = cellKind(cell.row, cell.day);
  if (kind != CellKind::Booked && kind != CellKind::Free) cell = {};
  if (cell == hovered_) return;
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
  if (cell == leaving_) leave_.stop();
  if (cell.row >= 0) {
    enter_.stop();
    enter_.start();
  }
  viewport()->setCursor(cell.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  updateCell(hovered_);
  updateCell(leaving_);
}

void ScheduleGridView::mouseMoveEvent(QMouseEvent* event) {
  setHovered(cellAt(event->position().toPoint()));
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ScheduleGridView::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : CellRef{};
  QAbstractScrollArea::mousePressEvent(event);
}

void ScheduleGridView::mouseReleaseEvent(QMouseEvent* event) {
  const CellRef cell = cellAt(event->position().toPoint());
  const bool click = event->button() == Qt::LeftButton && cell.row >= 0 && cell == pressed_;
  pressed_ = {};
  QAbstractScrollArea::mouseReleaseEvent(event);
  if (!click) return;
  switch (cellKind(cell.row, cell.day)) {
    case CellKind::Booked: emit bookedCellClicked((*bookings_)[size_t(cells_.at(cell.row, cell.day).bookings.front())]); break;
    case CellKind::Free: emit freeCellClicked(); break;
    default: break;
  }
}

bool ScheduleGridView::viewportEvent(QEvent* event) {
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
  const int days = int(days_.size());
  paintedCells_ = 0;

  // Cells first, clipped to the body; the headers then lie over them.
  const QRect body(sizes_.doctorColumn, sizes_.header, view.width() - sizes_.doctorColumn,
                   view.height() - sizes_.header);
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
    for (const QRect& rest : {right & body & dirty, below & body & dirty}) {
      if (!rest.isEmpty()) p.fillRect(rest, c.surfaceContainerLowest);
    }
    p.save();
    p.setClipRect(body & dirty);
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int d = firstDay; d <= lastDay; ++d) {
        const QRect cell = cellRect(r, d);
        if (!cell.adjusted(-8, -8, 8, 8).intersects(dirty)) continue;
        paintCell(p, r, d, cell);
        ++paintedCells_;
      }
    }
    // A hovered card drawn again last, so its grown edge lies over neighbours.
    for (const CellRef& h : {leaving_, hovered_}) {
      if (h.row >= firstRow && h.row <= lastRow && h.day >= firstDay && h.day <= lastDay &&
          cellKind(h.row, h.day) == CellKind::Booked && hoverOf(h) > 0) {
        paintCell(p, h.row, h.day, cellRect(h.row, h.day));
      }
    }
    p.restore();
  }

  // The day headers, following the cells sideways only.
  const QRect headerBand(sizes_.doctorColumn, 0, view.width() - sizes_.doctorColumn, sizes_.header);
  if (headerBand.intersects(dirty)) {
    p.save();
    p.setClipRect(headerBand);
    p.fillRect(headerBand, c.surfaceContainerLow);
    for (int d = firstDay; d <= lastDay; ++d) paintDayHeader(p, d, dayHeaderRect(d));
    p.restore();
  }
  // The doctor column, following the cells up and down only.
  const QRect doctorBand(0, sizes_.header, sizes_.doctorColumn, view.height() - sizes_.header);
  if (doctorBand.intersects(dirty)) {
    p.save();
    p.setClipRect(doctorBand);
    p.fillRect(doctorBand, c.surfaceContainerLowest);
    for (int r = firstRow; r <= lastRow; ++r) paintDoctorHeader(p, r, doctorHeaderRect(r));
    p.restore();
  }
  paintCorner(p);
  // Edges between the fixed parts and the scrolling ones.
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, theme.isDark() ? 0.6 : 1.0), 1));
  const QLineF edge(QPointF(sizes_.doctorColumn - 0.5, 0), QPointF(sizes_.doctorColumn - 0.5, view.height()));
  inBands(p, QRectF(edge.x1() - 1, 0, 2, view.height()), kStripRows, [&] { p.drawLine(edge); });
  p.drawLine(QPointF(0, sizes_.header - 0.5), QPointF(view.width(), sizes_.header - 0.5));
}

void ScheduleGridView::paintCorner(QPainter& p) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const QRect r(0, 0, sizes_.doctorColumn, sizes_.header);
  p.fillRect(r, c.surfaceContainerLow);
  const bool compact = sizes_.doctorColumn < 200;
  const int pad = compact ? 12 : 24;
  const QFont& title = fontOf({compact ? 10.0 : 12.0, QFont::ExtraBold, 1.2});
  const QFont& sub = fontOf({compact ? 10.0 : 12.0, QFont::Medium});
  const qreal lineH = compact ? 16 : 20;
  const qreal top = r.center().y() - lineH - 1;
  drawLine(p, QStringLiteral("DOCTOR ROSTER"), QRectF(pad, top, r.width() - 2 * pad, lineH), title, c.primary);
  drawLine(p, compact ? QStringLiteral("Select slot") : QStringLiteral("Select slot to view details"),
           QRectF(pad, top + lineH + 2, r.width() - 2 * pad, lineH), sub, ui::withAlpha(c.onSurface, 0.5));
}

void ScheduleGridView::paintDayHeader(QPainter& p, int day, const QRect& r) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const QDate date = days_[size_t(day)];
  const bool today = date == today_;
  const bool compact = sizes_.header < 65;
  if (today) {
    p.fillRect(r, ui::withAlpha(c.sky, theme.isDark() ? 0.16 : 0.08));
    p.fillRect(QRect(r.left(), r.bottom() - 2, r.width(), 3), c.sky);
  } else {
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ui::withAlpha(c.outlineVariant, 0.8));
  }
  p.fillRect(QRect(r.right(), r.top(), 1, r.height()), ui::withAlpha(c.outlineVariant, 0.6));

  const QFont& weekday = fontOf({compact ? 11.0 : 13.0, QFont::ExtraBold, 1.0});
  const QFont& number = fontOf({compact ? 14.0 : 20.0, QFont::Bold});
  const QFont& month = fontOf({compact ? 11.0 : 14.0, QFont::Medium});
  const QFont& pill = fontOf({compact ? 8.0 : 9.0, QFont::ExtraBold, 0.8});
  const qreal pillH = compact ? 13 : 18;
  const qreal weekdayH = compact ? 14 : 18;
  const qreal numberH = compact ? 18 : 26;
  const qreal gap = compact ? 1 : 4;
  const qreal total = (today ? pillH + gap : 0) + weekdayH + gap + numberH;
  qreal y = r.top() + (r.height() - total) / 2;
  // Today's texts in the sky's text shade, readable on its tint.
  const QColor strong = today ? c.skyText : c.onSurface;
  if (today) {
    const QString text = QStringLiteral("TODAY");
    const qreal w = textWidth(text, pill) + (compact ? 10 : 14);
    const QRectF box(r.center().x() - w / 2, y, w, pillH);
    p.setPen(Qt::NoPen);
    p.setBrush(c.skyBadge);
    p.drawRoundedRect(box, pillH / 2, pillH / 2);
    drawLine(p, text, box, pill, c.onSkyBadge, Qt::AlignCenter);
    y += pillH + gap;
  }
  drawLine(p, schedule_rules::weekdayText(date), QRectF(r.left() + 4, y, r.width() - 8, weekdayH), weekday,
           today ? c.skyText : ui::withAlpha(c.onSurface, 0.55), Qt::AlignCenter);
  y += weekdayH + gap;
  // "14 Dec": the month lighter, the pair centred.
  const QString dayText = QString::number(date.day()) + QLatin1Char(' ');
  const QString monthText = schedule_rules::monthText(date);
  const qreal w1 = textWidth(dayText, number), w2 = textWidth(monthText, month);
  const qreal x = r.center().x() - (w1 + w2) / 2;
  drawLine(p, dayText, QRectF(x, y, w1 + 1, numberH), number, strong);
  drawLine(p, monthText, QRectF(x + w1, y + 1, w2 + 1, numberH), month, ui::withAlpha(c.onSurface, 0.45));
}

void ScheduleGridView::paintDoctorHeader(QPainter& p, int row, const QRect& r) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const ScheduleDoctor& doctor = rows_[size_t(row)];
  const bool compact = sizes_.doctorColumn < 200;
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), ui::withAlpha(c.outlineVariant, 0.6));
  const qreal pad = compact ? 10 : 20;
  const qreal avatar = compact ? 30 : 48;
  const QRectF circle(r.left() + pad, r.center().y() - avatar / 2, avatar, avatar);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, theme.isDark() ? 0.25 : 0.12));
  inBands(p, circle, kShapeRows, [&] { p.drawEllipse(circle); });
  drawLine(p, initials_[size_t(row)], circle, fontOf({compact ? 13.0 : 19.0, QFont::Bold}), c.primary,
           Qt::AlignCenter);

  const qreal textX = circle.right() + (compact ? 8 : 14);
  const qreal textW = r.right() - pad / 2 - textX;
  const qreal nameH = compact ? 16 : 22;
  const qreal chipH = compact ? 16 : 22;
  const qreal gap = compact ? 4 : 6;
  const qreal top = r.center().y() - (nameH + gap + chipH) / 2;
  drawLine(p, doctor.name, QRectF(textX, top, textW, nameH), fontOf({compact ? 11.0 : 15.0, QFont::Bold}),
           c.onSurface);
  const QFont& chipFont = fontOf({compact ? 8.0 : 10.0, QFont::Bold, 0.5});
  const qreal chipPad = compact ? 6 : 8;
  const QString specialty = doctor.specialty.toUpper();
  const qreal chipW = std::min(textW, textWidth(specialty, chipFont) + 2 * chipPad);
  const QRectF chip(textX, top + nameH + gap, chipW, chipH);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, theme.isDark() ? 0.2 : 0.08));
  p.drawRoundedRect(chip, 6, 6);
  drawLine(p, specialty, chip.adjusted(chipPad, 0, -chipPad, 0), chipFont, ui::withAlpha(c.primary, 0.9));
}

void ScheduleGridView::paintCell(QPainter& p, int row, int day, const QRect& r) const {
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  p.fillRect(r, c.surfaceContainerLowest);
  const QColor line = ui::withAlpha(c.outlineVariant, 0.6);
  const QRect right(r.right(), r.top(), 1, r.height());
  inBands(p, right, kStripRows, [&] { p.fillRect(right, line); });
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
  const QRectF box = QRectF(r).adjusted(kCellMargin, kCellMargin, -kCellMargin - 1, -kCellMargin - 1);
  const ScheduleCell& cell = cells_.at(row, day);
  switch (cellKind(row, day)) {
    case CellKind::Blocked: paintBlocked(p, box); break;
    case CellKind::Booked: paintBooked(p, cell, box, hoverOf({row, day})); break;
    case CellKind::Free: paintFree(p, box, hoverOf({row, day})); break;
    case CellKind::None: break;
  }
}

void ScheduleGridView::paintBooked(QPainter& p, const ScheduleCell& cell, const QRectF& base, qreal hover) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const bool dark = theme.isDark();
  const Appointment& first = (*bookings_)[size_t(cell.bookings.front())];
  const qreal scale = 1.0 + 0.03 * hover;
  const QPointF centre = base.center();
  QRectF box(0, 0, base.width() * scale, base.height() * scale);
  box.moveCenter(centre);
  if (hover == 0 && box == base) {
    const QPixmap& rest = backdrop(Backdrop::Booked, box.size());
    p.drawPixmap(box.topLeft() - QPointF(kBackdropPad, kBackdropPad), rest);
  } else {
    paintBookedBackdrop(p, box, hover);
  }

  const qreal pad = mobile_ ? 8 : 12;
  const QRectF inner = box.adjusted(pad, pad, -pad, -pad);
  const int iconSize = mobile_ ? 11 : 14;
  const QFont& pillFont = fontOf({mobile_ ? 9.0 : 11.0, QFont::Bold});
  const qreal pillH = mobile_ ? 18 : 24;
  // Time pill, and "+N" at the far end.
  QString more;
  if (cell.bookings.size() > 1) more = QStringLiteral("+%1").arg(cell.bookings.size() - 1);
  const qreal moreW = more.isEmpty() ? 0 : textWidth(more, pillFont) + (mobile_ ? 10 : 14);
  const qreal timeMax = inner.width() - (moreW > 0 ? moreW + 4 : 0);
  const qreal timeW = std::min(timeMax, textWidth(first.time(), pillFont) + iconSize + (mobile_ ? 14 : 20));
  const QRectF timePill(inner.left(), inner.top(), std::max<qreal>(0, timeW), pillH);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, dark ? 0.25 : 0.12));
  inBands(p, timePill, kShapeRows, [&] { p.drawRoundedRect(timePill, pillH / 2, pillH / 2); });
  const qreal ipad = mobile_ ? 5 : 8;
  drawIcon(p, QStringLiteral("schedule"), QPointF(timePill.left() + ipad, timePill.center().y() - iconSize / 2.0),
           iconSize, c.primary);
  drawLine(p, first.time(), timePill.adjusted(ipad + iconSize + 3, 0, -ipad / 2, 0), pillFont, c.primary);
  if (!more.isEmpty()) {
    const QRectF morePill(inner.right() - moreW, inner.top(), moreW, pillH);
    p.setPen(Qt::NoPen);
    p.setBrush(c.skyBadge);
    inBands(p, morePill, kShapeRows, [&] { p.drawRoundedRect(morePill, pillH / 2, pillH / 2); });
    drawLine(p, more, morePill, pillFont, c.onSkyBadge, Qt::AlignCenter);
  }
  const qreal nameH = mobile_ ? 16 : 22;
  const qreal typeH = mobile_ ? 14 : 18;
  const qreal nameTop = inner.bottom() - nameH - typeH - (mobile_ ? 1 : 3);
  drawLine(p, first.patientName(), QRectF(inner.left(), nameTop, inner.width(), nameH),
           fontOf({mobile_ ? 11.5 : 15.0, QFont::Bold}), c.onSurface);
  const QRectF typeRow(inner.left(), inner.bottom() - typeH, inner.width(), typeH);
  const int typeIcon = mobile_ ? 11 : 14;
  drawIcon(p, QStringLiteral("medical_services"), QPointF(typeRow.left(), typeRow.center().y() - typeIcon / 2.0),
           typeIcon, ui::withAlpha(c.onSurface, 0.45));
  drawLine(p, first.type(), typeRow.adjusted(typeIcon + 4, 0, 0, 0), fontOf({mobile_ ? 9.5 : 12.0, QFont::Medium}),
           ui::withAlpha(c.onSurface, 0.6));
}

void ScheduleGridView::paintBookedBackdrop(QPainter& p, const QRectF& box, qreal hover) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const bool dark = theme.isDark();
  const qreal radius = mobile_ ? 10 : 14;
  // Shadow: a few soft rings under the card, stronger while hovered.
  p.setPen(Qt::NoPen);
  const qreal shadow = 0.05 + 0.07 * hover;
  for (int i = 3; i >= 1; --i) {
    p.setBrush(ui::withAlpha(dark ? QColor(0, 0, 0) : c.primary, shadow / i));
    p.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
  }
  p.setBrush(dark ? c.surfaceContainerHigh : QColor(255, 255, 255));
  p.drawRoundedRect(box, radius, radius);
  p.setBrush(ui::withAlpha(c.primary, dark ? 0.14 : 0.06));
  p.setPen(QPen(ui::withAlpha(c.primary, 0.25 + 0.45 * hover), 1 + hover));
  p.drawRoundedRect(box, radius, radius);
}

void ScheduleGridView::paintFree(QPainter& p, const QRectF& box, qreal hover) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const qreal radius = mobile_ ? 10 : 14;
  if (hover > 0) {
    p.setPen(QPen(ui::withAlpha(c.primary, 0.35 * hover), 1, Qt::DashLine));
    p.setBrush(ui::withAlpha(c.primary, (theme.isDark() ? 0.14 : 0.07) * hover));
    p.drawRoundedRect(box, radius, radius);
  }
  if (hover < 1) {
    p.setOpacity(1 - hover);
    drawLine(p, QStringLiteral("\u00B7\u00B7\u00B7"), box, fontOf({mobile_ ? 16.0 : 22.0, QFont::Bold}),
             ui::withAlpha(c.onSurface, 0.18), Qt::AlignCenter);
    p.setOpacity(1);
  }
  if (hover > 0) {
    p.setOpacity(hover);
    const QFont& font = fontOf({mobile_ ? 11.0 : 13.0, QFont::Bold});
    const int icon = mobile_ ? 14 : 18;
    const QString text = QStringLiteral("Book");
    const qreal w = icon + 4 + textWidth(text, font);
    const qreal x = box.center().x() - w / 2;
    drawIcon(p, QStringLiteral("add"), QPointF(x, box.center().y() - icon / 2.0), icon, c.primary);
    drawLine(p, text, QRectF(x + icon + 4, box.top(), w - icon - 4 + 1, box.height()), font, c.primary);
    p.setOpacity(1);
  }
}

void ScheduleGridView::paintBlocked(QPainter& p, const QRectF& box) const {
  const bool dark = ui::Theme::current().isDark();
  p.drawPixmap(box.topLeft() - QPointF(kBackdropPad, kBackdropPad), backdrop(Backdrop::Blocked, box.size()));
  const int icon = mobile_ ? 16 : 22;
  const QFont& font = fontOf({mobile_ ? 9.0 : 11.0, QFont::ExtraBold, 0.6});
  const qreal textH = mobile_ ? 14 : 16;
  const qreal total = icon + 4 + textH;
  const qreal top = box.center().y() - total / 2;
  const QColor red = ui::withAlpha(kScheduleGridRed, dark ? 0.85 : 0.7);
  drawIcon(p, QStringLiteral("event_busy"), QPointF(box.center().x() - icon / 2.0, top), icon, red);
  drawLine(p, QStringLiteral("OFF / CLOSED"), QRectF(box.left() + 2, top + icon + 4, box.width() - 4, textH), font, red,
           Qt::AlignCenter);
}

void ScheduleGridView::paintBlockedBackdrop(QPainter& p, const QRectF& box) const {
  const bool dark = ui::Theme::current().isDark();
  const qreal radius = mobile_ ? 10 : 14;
  p.setPen(QPen(ui::withAlpha(kScheduleGridRed, dark ? 0.3 : 0.18), 1));
  p.setBrush(ui::withAlpha(kScheduleGridRed, dark ? 0.12 : 0.05));
  p.drawRoundedRect(box, radius, radius);
}

const QPixmap& ScheduleGridView::backdrop(Backdrop kind, const QSizeF& size) const {
  const qreal ratio = viewport()->devicePixelRatioF();
  const BackdropKey key{int(kind) * 2 + (mobile_ ? 1 : 0), size.width(), size.height(), ratio};
  auto it = backdrops_.find(key);
  if (it != backdrops_.end()) return it->second;
  // Painted as it would be in place: the box sits at whole pixels there too.
  const QSizeF full = size + QSizeF(2 * kBackdropPad, 2 * kBackdropPad);
  QPixmap pixmap((full * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    QPainter pp(&pixmap);
    pp.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(kBackdropPad, kBackdropPad), size);
    if (kind == Backdrop::Booked) {
      paintBookedBackdrop(pp, box, 0);
    } else {
      paintBlockedBackdrop(pp, box);
    }
  }
  return backdrops_.emplace(key, std::move(pixmap)).first->second;
}

const QFont& ScheduleGridView::fontOf(const ui::TextStyle& style) const {
  const FontKey key{style.size, style.weight, style.letterSpacing, style.italic};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) it = fonts_.emplace(key, ui::fontFor(style)).first;
  return it->second;
}

const QFont& ScheduleGridView::iconFont(int size) const {
  auto it = iconFonts_.find(size);
  if (it == iconFonts_.end()) it = iconFonts_.emplace(size, ui::MaterialIcons::font(size)).first;
  return it->second;
}

void ScheduleGridView::drawIcon(QPainter& p, const QString& name, const QPointF& topLeft, int size,
                                const QColor& color) const {
  const QFont& font = iconFont(size);
  const Elided& e = elided(ui::MaterialIcons::glyph(name), font, std::numeric_limits<qreal>::infinity());
  p.setFont(font);
  p.setPen(color);
  drawElided(p, e, QRectF(topLeft, QSizeF(size, size)), font, Qt::AlignCenter);
}

const ScheduleGridView::Elided& ScheduleGridView::elided(const QString& text, const QFont& font, qreal width) const {
  const ElideKey key{text, &font, width};
  auto it = elided_.constFind(key);
  if (it != elided_.constEnd()) return *it;
  // Hover animations ask for many widths; keep the cache from growing without end.
  if (elided_.size() > 4096) elided_.clear();
  const QFontMetricsF fm(font);
  Elided e;
  e.shown = std::isinf(width) ? text : fm.elidedText(text, Qt::ElideRight, width);
  e.width = fm.horizontalAdvance(e.shown);
  return *elided_.insert(key, std::move(e));
}

void ScheduleGridView::drawElided(QPainter& p, const Elided& e, const QRectF& box, const QFont& font,
                                  Qt::Alignment align) const {
  if (e.shown.isEmpty()) return;
  if (e.laidOut.text().isEmpty()) {
    // One line, as drawText's single-line mode makes it.
    QString line = e.shown;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    QTextLayout layout(line, font);
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(qreal(0x01000000));  // no wrapping, as drawText lays out a single line
      e.height += l.height();
      e.natural = std::max(e.natural, l.naturalTextWidth());
    }
    layout.endLayout();
    e.laidOut.setTextFormat(Qt::PlainText);
    e.laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    e.laidOut.setText(line);
    e.laidOut.prepare(QTransform(), font);
  }
  // Placed and clipped as drawText places and clips a line.
  qreal y = box.y();
  if (align & Qt::AlignBottom) {
    y += box.height() - e.height;
  } else if (align & Qt::AlignVCenter) {
    y += (box.height() - e.height) / 2;
  }
  qreal x = box.x(), boundsX = box.x();
  if (align & Qt::AlignRight) {
    x += box.width() - e.width;
    boundsX += box.width() - e.natural;
  } else if (align & Qt::AlignHCenter) {
    x += (box.width() - e.width) / 2;
    boundsX += (box.width() - e.natural) / 2;
  }
  const bool clip = !box.contains(QRectF(boundsX, y, e.natural, e.height));
  if (clip) {
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
  }
  p.drawStaticText(QPointF(x, y), e.laidOut);
  if (clip) p.restore();
}

qreal ScheduleGridView::drawLine(QPainter& p, const QString& text, const QRectF& box, const QFont& font,
                                 const QColor& color, Qt::Alignment align) const {
  const Elided& e = elided(text, font, box.width());
  p.setFont(font);
  p.setPen(color);
  drawElided(p, e, box, font, align);
  return e.width;
}

qreal ScheduleGridView::textWidth(const QString& text, const QFont& font) const { return elided(text, font, std::numeric_limits<qreal>::infinity()).width;
}

void ScheduleGridView::dropCaches() {
  elided_.clear();
  fonts_.clear();
  iconFonts_.clear();
  backdrops_.clear();
}
