/*
 * Paints one schedule cell at a time from a ScheduleCells table whose cells hold indices into a
 * shared bookings list; setContent must supply both together, since painting and lookups index the
 * list with those numbers. kindAt sorts a position into Blocked, Booked, Free or None, and paint
 * draws the cell's background and grid lines before dispatching on that kind. Resting booked and
 * blocked card backgrounds are rendered once into pixmaps cached in backdrops_, keyed by kind,
 * compact mode, box size and device pixel ratio; a hovered booked card is drawn directly. clear
 * empties that cache.
 */
#include "screens/appointments/widgets/schedule_grid_cells.h"

#include <QPainterPath>

#include "ui/theme.h"

namespace {

// Inset from the cell's edges to its card box.
constexpr int kCellMargin = 7;
constexpr qreal kBackdropPad = 8;  // room for a card's shadow around its box
const QColor kScheduleGridRed(0xEF, 0x44, 0x44);

}  // namespace

// Nothing is repainted or dropped here; the flag is part of the backdrop key, so pixmaps cached
// for the other mode are simply not reused.
void ScheduleGridCells::setCompact(bool mobile) { mobile_ = mobile; }

void ScheduleGridCells::setContent(std::shared_ptr<const std::vector<Appointment>> bookings, ScheduleCells cells) {
  bookings_ = std::move(bookings);
  cells_ = std::move(cells);
}

ScheduleCellKind ScheduleGridCells::kindAt(int row, int day) const {
  // Positions outside the table yield None, so callers may ask about any point.
  if (row < 0 || row >= cells_.rowCount || day < 0 || day >= cells_.dayCount) return ScheduleCellKind::None;
  const ScheduleCell& cell = cells_.at(row, day);
  // A blocked day wins over any bookings it holds and shows as closed.
  if (cell.blocked) return ScheduleCellKind::Blocked;
  return cell.bookings.empty() ? ScheduleCellKind::Free : ScheduleCellKind::Booked;
}

std::vector<Appointment> ScheduleGridCells::bookingsAt(int row, int day) const {
  std::vector<Appointment> out;
  if (kindAt(row, day) != ScheduleCellKind::Booked) return out;
  // Copies the bookings in the cell's index order.
  for (int i : cells_.at(row, day).bookings) out.push_back((*bookings_)[size_t(i)]);
  return out;
}

const Appointment& ScheduleGridCells::firstBookingAt(int row, int day) const {
  // The cell must be Booked: nothing is checked here, and front() needs a non-empty index list.
  return (*bookings_)[size_t(cells_.at(row, day).bookings.front())];
}

// Drops every cached backdrop; the next paint of each kind and size renders it again.
void ScheduleGridCells::clear() { backdrops_.clear(); }

void ScheduleGridCells::paint(QPainter& p, int row, int day, const QRect& r, qreal hover, qreal ratio) const {
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  p.fillRect(r, c.surfaceContainerLowest);
  const QColor line = ui::withAlpha(c.outlineVariant, 0.6);
  const QRect right(r.right(), r.top(), 1, r.height());
  schedule_paint::inBands(p, right, schedule_paint::kStripRows, [&] { p.fillRect(right, line); });
  p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
  // A 200×120 cell gives a box 7 in from the top and left and 8 from the right and bottom,
  // 185×105, clear of the 1-pixel grid lines.
  const QRectF box = QRectF(r).adjusted(kCellMargin, kCellMargin, -kCellMargin - 1, -kCellMargin - 1);
  // at() is called before kindAt's range check, so row and day must be inside the table here.
  const ScheduleCell& cell = cells_.at(row, day);
  switch (kindAt(row, day)) {
    case ScheduleCellKind::Blocked: paintBlocked(p, box, ratio); break;
    case ScheduleCellKind::Booked: paintBooked(p, cell, box, hover, ratio); break;
    case ScheduleCellKind::Free: paintFree(p, box, hover); break;
    case ScheduleCellKind::None: break;
  }
}

void ScheduleGridCells::paintBooked(QPainter& p, const ScheduleCell& cell, const QRectF& base, qreal hover,
                                    qreal ratio) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const bool dark = theme.isDark();
  const Appointment& first = (*bookings_)[size_t(cell.bookings.front())];
  // Hover grows the card by up to 3% about its centre; a 185-wide box becomes 190.55 at full
  // hover.
  const qreal scale = 1.0 + 0.03 * hover;
  const QPointF centre = base.center();
  QRectF box(0, 0, base.width() * scale, base.height() * scale);
  box.moveCenter(centre);
  // Only the unscaled resting card comes from the cache, since hover changes both size and shadow
  // strength.
  if (hover == 0 && box == base) {
    const QPixmap& rest = backdrop(Backdrop::Booked, box.size(), ratio);
    // The cached pixmap has kBackdropPad of room for the shadow on every side, so it is placed
    // that far up and left.
    p.drawPixmap(box.topLeft() - QPointF(kBackdropPad, kBackdropPad), rest);
  } else {
    paintBookedBackdrop(p, box, hover);
  }

  const qreal pad = mobile_ ? 8 : 12;
  const QRectF inner = box.adjusted(pad, pad, -pad, -pad);
  const int iconSize = mobile_ ? 11 : 14;
  const QFont& pillFont = painter_.fontOf({mobile_ ? 9.0 : 11.0, QFont::Bold});
  const qreal pillH = mobile_ ? 18 : 24;
  // Time pill, and "+N" at the far end.
  QString more;
  // +N counts the bookings after the first, which is the one shown; three bookings give "+2".
  if (cell.bookings.size() > 1) more = QStringLiteral("+%1").arg(cell.bookings.size() - 1);
  const qreal moreW = more.isEmpty() ? 0 : painter_.textWidth(more, pillFont) + (mobile_ ? 10 : 14);
  // The time pill gets the width left after the +N pill and a 4-pixel gap.
  const qreal timeMax = inner.width() - (moreW > 0 ? moreW + 4 : 0);
  const qreal timeW = std::min(timeMax, painter_.textWidth(first.time(), pillFont) + iconSize + (mobile_ ? 14 : 20));
  // Clamped at zero so a very narrow cell never gives a negative width.
  const QRectF timePill(inner.left(), inner.top(), std::max<qreal>(0, timeW), pillH);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, dark ? 0.25 : 0.12));
  schedule_paint::inBands(p, timePill, schedule_paint::kShapeRows,
                          [&] { p.drawRoundedRect(timePill, pillH / 2, pillH / 2); });
  const qreal ipad = mobile_ ? 5 : 8;
  painter_.drawIcon(p, QStringLiteral("schedule"),
                    QPointF(timePill.left() + ipad, timePill.center().y() - iconSize / 2.0), iconSize, c.primaryText);
  painter_.drawLine(p, first.time(), timePill.adjusted(ipad + iconSize + 3, 0, -ipad / 2, 0), pillFont, c.primaryText);
  if (!more.isEmpty()) {
    const QRectF morePill(inner.right() - moreW, inner.top(), moreW, pillH);
    p.setPen(Qt::NoPen);
    p.setBrush(c.skyBadge);
    schedule_paint::inBands(p, morePill, schedule_paint::kShapeRows,
                            [&] { p.drawRoundedRect(morePill, pillH / 2, pillH / 2); });
    painter_.drawLine(p, more, morePill, pillFont, c.onSkyBadge, Qt::AlignCenter);
  }
  const qreal nameH = mobile_ ? 16 : 22;
  const qreal typeH = mobile_ ? 14 : 18;
  // Name and type are pinned to the card's bottom, the time pill to its top.
  const qreal nameTop = inner.bottom() - nameH - typeH - (mobile_ ? 1 : 3);
  painter_.drawLine(p, first.patientName(), QRectF(inner.left(), nameTop, inner.width(), nameH),
                    painter_.fontOf({mobile_ ? 11.5 : 15.0, QFont::Bold}), c.onSurface);
  const QRectF typeRow(inner.left(), inner.bottom() - typeH, inner.width(), typeH);
  const int typeIcon = mobile_ ? 11 : 14;
  painter_.drawIcon(p, QStringLiteral("medical_services"),
                    QPointF(typeRow.left(), typeRow.center().y() - typeIcon / 2.0), typeIcon,
                    ui::withAlpha(c.onSurface, 0.45));
  painter_.drawLine(p, first.type(), typeRow.adjusted(typeIcon + 4, 0, 0, 0),
                    painter_.fontOf({mobile_ ? 9.5 : 12.0, QFont::Medium}), c.mutedText);
}

void ScheduleGridCells::paintBookedBackdrop(QPainter& p, const QRectF& box, qreal hover) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const bool dark = theme.isDark();
  const qreal radius = mobile_ ? 10 : 14;
  // Shadow: a few soft rings under the card, stronger while hovered.
  p.setPen(Qt::NoPen);
  // Shadow strength runs from 0.05 at rest to 0.12 at full hover; each ring takes it divided by
  // its number, so the outermost ring is faintest.
  const qreal shadow = 0.05 + 0.07 * hover;
  for (int i = 3; i >= 1; --i) {
    p.setBrush(ui::withAlpha(dark ? QColor(0, 0, 0) : c.primary, shadow / i));
    p.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
  }
  // An opaque base first, then the primary tint and outline over it, so the tint never mixes with
  // the grid beneath.
  p.setBrush(dark ? c.surfaceContainerHigh : QColor(255, 255, 255));
  p.drawRoundedRect(box, radius, radius);
  p.setBrush(ui::withAlpha(c.primary, dark ? 0.14 : 0.06));
  // The outline thickens from 1 to 2 pixels and darkens as hover rises.
  p.setPen(QPen(ui::withAlpha(c.primary, 0.25 + 0.45 * hover), 1 + hover));
  p.drawRoundedRect(box, radius, radius);
}

void ScheduleGridCells::paintFree(QPainter& p, const QRectF& box, qreal hover) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  const qreal radius = mobile_ ? 10 : 14;
  if (hover > 0) {
    p.setPen(QPen(ui::withAlpha(c.primary, 0.35 * hover), 1, Qt::DashLine));
    p.setBrush(ui::withAlpha(c.primary, (theme.isDark() ? 0.14 : 0.07) * hover));
    p.drawRoundedRect(box, radius, radius);
  }
  // The dots fade out as the "Book" label fades in; at hover 0.5 both show at half opacity.
  if (hover < 1) {
    p.setOpacity(1 - hover);
    painter_.drawLine(p, QStringLiteral("\u00B7\u00B7\u00B7"), box,
                      painter_.fontOf({mobile_ ? 16.0 : 22.0, QFont::Bold}), ui::withAlpha(c.onSurface, 0.18),
                      Qt::AlignCenter);
    // Opacity is put back so later painting is not faded.
    p.setOpacity(1);
  }
  if (hover > 0) {
    p.setOpacity(hover);
    const QFont& font = painter_.fontOf({mobile_ ? 11.0 : 13.0, QFont::Bold});
    const int icon = mobile_ ? 14 : 18;
    const QString text = QStringLiteral("Book");
    // Icon, 4-pixel gap and text are centred as one group.
    const qreal w = icon + 4 + painter_.textWidth(text, font);
    const qreal x = box.center().x() - w / 2;
    painter_.drawIcon(p, QStringLiteral("add"), QPointF(x, box.center().y() - icon / 2.0), icon, c.primaryText);
    painter_.drawLine(p, text, QRectF(x + icon + 4, box.top(), w - icon - 4 + 1, box.height()), font, c.primaryText);
    p.setOpacity(1);
  }
}

void ScheduleGridCells::paintBlocked(QPainter& p, const QRectF& box, qreal ratio) const {
  const bool dark = ui::Theme::current().isDark();
  // Blocked cards have no hover state, so they always come from the cache.
  p.drawPixmap(box.topLeft() - QPointF(kBackdropPad, kBackdropPad), backdrop(Backdrop::Blocked, box.size(), ratio));
  const int icon = mobile_ ? 16 : 22;
  const QFont& font = painter_.fontOf({mobile_ ? 9.0 : 11.0, QFont::ExtraBold, 0.6});
  const qreal textH = mobile_ ? 14 : 16;
  const qreal total = icon + 4 + textH;
  // Icon, gap and label are centred vertically as one block.
  const qreal top = box.center().y() - total / 2;
  const QColor red = ui::withAlpha(kScheduleGridRed, dark ? 0.85 : 0.7);
  painter_.drawIcon(p, QStringLiteral("event_busy"), QPointF(box.center().x() - icon / 2.0, top), icon, red);
  painter_.drawLine(p, QStringLiteral("OFF / CLOSED"), QRectF(box.left() + 2, top + icon + 4, box.width() - 4, textH),
                    font, ui::Theme::current().colorScheme.tintText(kScheduleGridRed), Qt::AlignCenter);
}

void ScheduleGridCells::paintBlockedBackdrop(QPainter& p, const QRectF& box) const {
  const bool dark = ui::Theme::current().isDark();
  const qreal radius = mobile_ ? 10 : 14;
  p.setPen(QPen(ui::withAlpha(kScheduleGridRed, dark ? 0.3 : 0.18), 1));
  p.setBrush(ui::withAlpha(kScheduleGridRed, dark ? 0.12 : 0.05));
  p.drawRoundedRect(box, radius, radius);
}

const QPixmap& ScheduleGridCells::backdrop(Backdrop kind, const QSizeF& size, qreal ratio) const {
  // Kind times two plus the compact bit gives each kind separate keys for both modes; size and
  // ratio complete the key, so any other box size or screen scale renders a new pixmap.
  const BackdropKey key{int(kind) * 2 + (mobile_ ? 1 : 0), size.width(), size.height(), ratio};
  auto it = backdrops_.find(key);
  if (it != backdrops_.end()) return it->second;
  // Painted as it would be in place: the box sits at whole pixels there too.
  const QSizeF full = size + QSizeF(2 * kBackdropPad, 2 * kBackdropPad);
  // The backing store is in device pixels: a 185×105 box at ratio 2 grows to 201×121 with the
  // padding and becomes 402×242.
  QPixmap pixmap((full * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  {
    // The painter lives in its own scope so it has finished with the pixmap before the pixmap is
    // moved into the cache.
    QPainter pp(&pixmap);
    pp.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(kBackdropPad, kBackdropPad), size);
    if (kind == Backdrop::Booked) {
      paintBookedBackdrop(pp, box, 0);
    } else {
      paintBlockedBackdrop(pp, box);
    }
  }
  // Returns the entry just stored in the cache, not the local pixmap it was moved from.
  return backdrops_.emplace(key, std::move(pixmap)).first->second;
}
