/*
 * Paints each booking straight onto the view with QPainter rather than through child widgets: a
 * rounded card, the patient's initial in a circle, then fields read from the model's roles.
 * columns() and compactColumns() split the width after the avatar by fixed weights, and paint()
 * picks one layout by compact_. Every text is cut to a single line that fits its box, and chips
 * size themselves to their text. The painter state is saved on entry and restored on both return
 * paths, and sizeHint adds kGap, which paint leaves empty below each card.
 */
#include "screens/appointments/widgets/appointment_row_delegate.h"

#include <QPainter>

#include "tables/appointment_table_model.h"
#include "ui/elided_text.h"
#include "ui/material_icons.h"
#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace {

// Space before the avatar and after the last column; with kAvatar and kPartGap, columns begin 16 +
// 42 + 12 = 70 px in from the row's left edge.
constexpr int kInset = 16;
constexpr int kAvatar = 42;
constexpr int kPartGap = 12;
// Weights for patient, phone, e-mail, date and doctor, in that order; they sum to 86, and each
// part gets its weight's share of the width left beside the status column.
constexpr std::array<int, 5> kWeights{25, 15, 19, 14, 13};
// Patient and type, phone and e-mail, date and time, doctor and status.
constexpr std::array<int, 4> kCompactWeights{26, 30, 18, 26};
const QColor kBlue(0x21, 0x96, 0xF3);

qreal drawText(QPainter& p, const QRectF& box, const QString& text, const ui::TextStyle& style, const QColor& colour,
               int flags = Qt::AlignLeft | Qt::AlignVCenter) {
  // Qt::TextSingleLine is added to whatever flags come in, so the text never wraps and is cut to
  // fit `box` instead.
  return ui::drawElidedText(p, box, text, ui::fontFor(style), colour, flags | Qt::TextSingleLine);
}

void drawIcon(QPainter& p, const QString& name, const QPointF& topLeft, int size, const QColor& color) {
  p.setFont(ui::MaterialIcons::font(size));
  p.setPen(color);
  p.drawText(QRectF(topLeft, QSizeF(size, size)), Qt::AlignCenter, ui::MaterialIcons::glyph(name));
}

// A rounded chip on a faint tint of `colour`, with `text` in the theme's
// shade of it that reads there; gives its width.
qreal drawChip(QPainter& p, const QPointF& topLeft, qreal maxWidth, const QString& text, const ui::TextStyle& style,
               const QColor& colour, qreal height, bool border) {
  const QFont font = ui::fontFor(style);
  const qreal pad = 10;
  // The width is the text's advance plus 10 px on each side, capped at maxWidth; a 60 px label
  // gives 80, or 50 when maxWidth is 50, and then its text is cut short.
  const qreal width = std::min(maxWidth, QFontMetricsF(font).horizontalAdvance(text) + 2 * pad);
  // Clamping at zero keeps a negative maxWidth from a very narrow column from making an inverted
  // rectangle.
  const QRectF box(topLeft, QSizeF(std::max<qreal>(0, width), height));
  p.setPen(border ? QPen(ui::withAlpha(colour, 0.5), 1) : Qt::NoPen);
  p.setBrush(ui::withAlpha(colour, 0.12));
  // Corner radii of half the height give the chip rounded ends.
  p.drawRoundedRect(box, height / 2, height / 2);
  drawText(p, box.adjusted(pad, 0, -pad, 0), text, style, ui::Theme::current().colorScheme.tintText(colour),
           Qt::AlignCenter);
  return width;
}

}  // namespace

AppointmentRowDelegate::AppointmentRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

std::array<QRectF, 6> AppointmentRowDelegate::columns(const QRectF& row, qreal statusWidth) {
  const QRectF inner = row.adjusted(kInset + kAvatar + kPartGap, 0, -kInset, 0);
  // Shared width is clamped at zero so a status column wider than the row cannot give negative
  // boxes.
  const qreal shared = std::max<qreal>(0, inner.width() - statusWidth);
  int total = 0;
  for (int w : kWeights) total += w;
  std::array<QRectF, 6> boxes;
  qreal x = inner.left();
  for (size_t i = 0; i < kWeights.size(); ++i) {
    // Example: a 900 px row gives an inner width of 814; with statusWidth 100, 714 is shared, so
    // the patient box is 714 × 25 / 86 ≈ 207.6 px wide before its gap.
    const qreal width = shared * kWeights[i] / total;
    // Each box gives up kPartGap on its right, but x advances by the full width, so the fifth box
    // ends exactly where the status box begins.
    boxes[i] = QRectF(x, row.top(), width, row.height()).adjusted(0, 0, -kPartGap, 0);
    x += width;
  }
  boxes[5] = QRectF(inner.right() - statusWidth, row.top(), statusWidth, row.height());
  return boxes;
}

std::array<QRectF, 4> AppointmentRowDelegate::compactColumns(const QRectF& row) {
  const QRectF inner = row.adjusted(kInset + kAvatar + kPartGap, 0, -kInset, 0);
  int total = 0;
  for (int w : kCompactWeights) total += w;
  std::array<QRectF, 4> boxes;
  qreal x = inner.left();
  for (size_t i = 0; i < kCompactWeights.size(); ++i) {
    // The compact weights sum to 100, so each column takes that percentage of the whole inner
    // width; there is no separate status column.
    const qreal width = std::max<qreal>(0, inner.width()) * kCompactWeights[i] / total;
    boxes[i] =
        QRectF(x, row.top(), width, row.height()).adjusted(0, 0, i + 1 < kCompactWeights.size() ? -kPartGap : 0, 0);
    x += width;
  }
  return boxes;
}

QSize AppointmentRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // The width is nominal; the height follows compact_ and includes the gap below the card.
  return {300, (compact_ ? kCompactRowHeight : kRowHeight) + kGap};
}

void AppointmentRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const ui::ThemeData& theme = ui::Theme::current();
  const ui::ColorScheme& c = theme.colorScheme;
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The bottom is shortened by kGap so the space between cards stays unpainted, and the half-pixel
  // inset keeps the 1 px border inside option.rect.
  const QRectF row = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -kGap - 0.5);
  const bool hovered = option.state & QStyle::State_MouseOver;
  p.setPen(QPen(hovered ? ui::withAlpha(c.primary, 0.35) : ui::withAlpha(c.outlineVariant, 0.8), 1));
  p.setBrush(hovered ? (theme.isDark() ? c.surfaceContainerHigh : ui::withAlpha(c.primary, 0.04))
                     : c.surfaceContainerLowest);
  p.drawRoundedRect(row, 16, 16);

  const QRectF avatar(row.left() + kInset, row.center().y() - kAvatar / 2.0, kAvatar, kAvatar);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, theme.isDark() ? 0.25 : 0.12));
  p.drawEllipse(avatar);
  drawText(p, avatar, index.data(AppointmentTableModel::InitialRole).toString(), {17, QFont::Bold}, c.primaryText,
           Qt::AlignCenter);

  // The status chip keeps its whole text; the other parts share the rest.
  // The chip's place fits the usual statuses, so their columns line up.
  const QString statusText = index.data(AppointmentTableModel::StatusTextRole).toString();
  const ui::TextStyle chipStyle{10.5, QFont::Bold, 0.5};
  const QFontMetricsF chipMetrics(ui::fontFor(chipStyle));
  // The 20 px added matches drawChip's two 10 px paddings, so a chip of exactly this width shows
  // its whole text.
  const qreal chipW = chipMetrics.horizontalAdvance(statusText) + 20;
  // Example: a status narrower than "IN PROGRESS" still reserves that label's width, so every
  // row's columns start at the same x; a longer status widens only its own row's column.
  const qreal chipPlace = std::max(chipW, chipMetrics.horizontalAdvance(QStringLiteral("IN PROGRESS")) + 20);
  const QColor faint = ui::withAlpha(c.onSurface, 0.4);
  const QString patient = index.data(AppointmentTableModel::PatientNameRole).toString();
  const QString type = index.data(AppointmentTableModel::TypeRole).toString();
  const bool highlight = index.data(AppointmentTableModel::DoctorHighlightRole).toBool();
  const QString doctor = index.data(AppointmentTableModel::DoctorTextRole).toString();
  const ui::TextStyle doctorStyle{13.5, highlight ? QFont::Bold : QFont::Medium};
  const QColor doctorColour = highlight ? c.tintText(AppointmentTableModel::unassignedColor()) : c.onSurface;
  const QColor status = index.data(AppointmentTableModel::StatusColorRole).value<QColor>();
  const auto iconLine = [&](const QRectF& box, const QString& icon, const QString& text) {
    // A 16 px icon centred on the box's middle, with the text starting 22 px in, leaving 6 px
    // after the icon.
    drawIcon(p, icon, QPointF(box.left(), box.center().y() - 8), 16, faint);
    drawText(p, box.adjusted(22, 0, 0, 0), text, {13}, c.mutedText);
  };
  const qreal mid = row.center().y();

  if (compact_) {
    const std::array<QRectF, 4> parts = compactColumns(row);
    // The upper line is 20 px tall and ends 3 px above the row's centre; the lower line starts 3
    // px below it.
    const auto upper = [&](const QRectF& box) { return QRectF(box.left(), mid - 23, box.width(), 20); };
    const auto lower = [&](const QRectF& box) { return QRectF(box.left(), mid + 3, box.width(), 20); };
    drawText(p, upper(parts[0]), patient, {15, QFont::Bold}, c.onSurface);
    drawChip(p, lower(parts[0]).topLeft(), parts[0].width(), type, {10.5, QFont::DemiBold}, kBlue, 20, false);
    iconLine(upper(parts[1]), QStringLiteral("phone"), index.data(AppointmentTableModel::PhoneRole).toString());
    iconLine(lower(parts[1]), QStringLiteral("email"), index.data(AppointmentTableModel::EmailRole).toString());
    drawText(p, upper(parts[2]), index.data(AppointmentTableModel::DateTextRole).toString(), {13.5, QFont::DemiBold},
             c.onSurface);
    drawText(p, lower(parts[2]), index.data(AppointmentTableModel::TimeRole).toString(), {12.5}, c.mutedText);
    drawText(p, upper(parts[3]), doctor, doctorStyle, doctorColour);
    // In compact rows the status chip sits at the column's left, no wider than the column, so a
    // long status is cut rather than overflowing.
    drawChip(p, QPointF(parts[3].left(), mid + 2), std::min(chipW, parts[3].width()), statusText, chipStyle, status, 22,
             true);
    // The early return must restore the painter itself, since the restore at the end is skipped.
    p.restore();
    return;
  }

  const std::array<QRectF, 6> parts = columns(row, chipPlace);
  // Patient, and the type in a small blue chip below.
  {
    const QRectF& box = parts[0];
    drawText(p, QRectF(box.left(), mid - 22, box.width(), 20), patient, {15, QFont::Bold}, c.onSurface);
    drawChip(p, QPointF(box.left(), mid + 3), box.width(), type, {10.5, QFont::DemiBold}, kBlue, 20, false);
  }
  // Phone, then e-mail, each with its icon.
  iconLine(parts[1], QStringLiteral("phone"), index.data(AppointmentTableModel::PhoneRole).toString());
  iconLine(parts[2], QStringLiteral("email"), index.data(AppointmentTableModel::EmailRole).toString());
  // Date, and the time below.
  drawText(p, QRectF(parts[3].left(), mid - 20, parts[3].width(), 19),
           index.data(AppointmentTableModel::DateTextRole).toString(), {13.5, QFont::DemiBold}, c.onSurface);
  drawText(p, QRectF(parts[3].left(), mid + 2, parts[3].width(), 18),
           index.data(AppointmentTableModel::TimeRole).toString(), {12.5}, c.mutedText);
  // Doctor: "Unassigned" and "Auto" in orange.
  drawText(p, parts[4], doctor, doctorStyle, doctorColour);
  // Status chip at the end.
  drawChip(p, QPointF(parts[5].right() - chipW, mid - 13), chipW, statusText, chipStyle, status, 26, true);
  p.restore();
}
