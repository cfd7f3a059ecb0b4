/*
 * Paints each desktop table row from the model's roles, splitting the row with columns() by
 * kColumnWeights inside kInset margins, the same weights the desktop table's caption row uses.
 * Each cell loses kCellGap at its right so neighbouring texts stay apart, and every text is elided
 * to its cell.
 */
#include "screens/billing/widgets/invoice_row_delegate.h"

#include <QPainter>

#include "screens/billing/widgets/invoice_status_badge.h"
#include "tables/invoice_table_model.h"
#include "ui/elided_text.h"
#include "ui/text_style.h"
#include "ui/theme_binding.h"
#include "widgets/table_card.h"

namespace {

constexpr int kInvoiceRowAvatar = 32;
constexpr int kCellGap = 8;

void drawTextInvoiceRow(QPainter& p, const QRectF& box, const QString& text, const ui::TextStyle& style,
                        const QColor& colour, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
  ui::drawElidedText(p, box, text, ui::fontFor(style), colour, flags);
}

}  // namespace

InvoiceRowDelegate::InvoiceRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

std::array<QRectF, 6> InvoiceRowDelegate::columns(const QRectF& row) {
  // The split itself is TableCard::columns, given this table's weights and inset.
  return TableCard::columns(row, kColumnWeights, kInset);
}

// With the desktop table's gap of 0, the list is exactly rows × 72 tall.
QSize InvoiceRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {200, kRowHeight}; }

void InvoiceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF row = option.rect;
  // The first row gets no line because the table's own divider already sits above it.
  if (index.row() > 0) {
    p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.6), 1));
    // The +0.5 centres the 1-pixel line on the row's top pixel row, inset 24 at both ends.
    p.drawLine(QPointF(row.left() + kInset, row.top() + 0.5), QPointF(row.right() - kInset, row.top() + 0.5));
  }
  const std::array<QRectF, 6> cells = columns(row);
  const auto cell = [&](int i) { return cells[size_t(i)].adjusted(0, 0, -kCellGap, 0); };

  drawTextInvoiceRow(p, cell(0), index.data(InvoiceTableModel::IdRole).toString(), {14, QFont::Bold}, c.onSurface);

  const QRectF patient = cell(1);
  // The avatar is centred vertically in the patient cell; the name starts 12 pixels after it.
  const QRectF avatar(patient.left(), patient.center().y() - kInvoiceRowAvatar / 2.0, kInvoiceRowAvatar,
                      kInvoiceRowAvatar);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, 0.15));
  p.drawEllipse(avatar);
  drawTextInvoiceRow(p, avatar, index.data(InvoiceTableModel::InitialsRole).toString(), {11, QFont::Bold},
                     c.primaryText, Qt::AlignCenter);
  drawTextInvoiceRow(p, patient.adjusted(kInvoiceRowAvatar + 12, 0, 0, 0),
                     index.data(InvoiceTableModel::PatientNameRole).toString(), {14, QFont::Medium}, c.onSurface);

  drawTextInvoiceRow(p, cell(2), index.data(InvoiceTableModel::TreatmentNameRole).toString(), {14},
                     ui::withAlpha(c.onSurface, 0.6));
  drawTextInvoiceRow(p, cell(3), index.data(InvoiceTableModel::AmountTextRole).toString(), {14, QFont::Bold},
                     c.onSurface);

  const auto status = InvoiceStatus(index.data(InvoiceTableModel::StatusRole).toInt());
  const QSizeF badge = invoice_status_badge::size(status, 12);
  // Left-aligned in the status cell and centred on the row, at font size 12.
  invoice_status_badge::paint(p, {cell(4).left(), row.center().y() - badge.height() / 2}, status, 12);

  drawTextInvoiceRow(p, cell(5), index.data(InvoiceTableModel::LongDateRole).toString(), {14}, c.onSurface);
  p.restore();
}
