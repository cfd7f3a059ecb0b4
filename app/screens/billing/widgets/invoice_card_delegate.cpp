/*
 * Paints each invoice card onto the view from the model's roles: status, identifier, initials,
 * amount text, short date, patient and treatment names. sizeHint reserves kCardHeight plus kGap
 * per row while paint draws only kCardHeight, so the gap stays blank under each card. Every text
 * goes through drawElidedText, which cuts long values to their boxes.
 */
#include "screens/billing/widgets/invoice_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/billing/widgets/invoice_status_badge.h"
#include "tables/invoice_table_model.h"
#include "ui/elided_text.h"
#include "ui/text_style.h"
#include "ui/theme_binding.h"

namespace {

constexpr int kPadding = 16;
constexpr int kTopLine = 24;
constexpr int kInvoiceCardAvatar = 44;

// Turns the text style into a font before eliding and drawing.
void drawTextInvoiceCard(QPainter& p, const QRectF& box, int flags, const QString& text, const ui::TextStyle& style,
                         const QColor& colour) {
  ui::drawElidedText(p, box, text, ui::fontFor(style), colour, flags);
}

}  // namespace

InvoiceCardDelegate::InvoiceCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize InvoiceCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // Height 125 + 16 = 141 per row: the card plus the blank gap under it.
  return {200, kCardHeight + kGap};
}

void InvoiceCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Colours are read from the current theme on each paint, so a theme switch shows on the next
  // repaint.
  const ui::ColorScheme& c = ui::Theme::current().colorScheme;
  const QColor muted = ui::withAlpha(c.onSurface, 0.6);
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // The half-pixel inset keeps the 1-pixel border inside the row's rectangle, 125 tall from the
  // row's top.
  const QRectF card =
      QRectF(option.rect.x(), option.rect.y(), option.rect.width(), kCardHeight).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.6), 1));
  p.setBrush(c.surface);
  p.drawRoundedRect(card, 16, 16);

  const QRectF inner = card.adjusted(kPadding, kPadding, -kPadding, -kPadding);
  const auto status = InvoiceStatus(index.data(InvoiceTableModel::StatusRole).toInt());
  // The badge is measured first because its width decides both its own position and how much room
  // the identifier gets.
  const QSizeF badge = invoice_status_badge::size(status, 11);
  // Right-aligned in the inner box and centred vertically in the 24-pixel top line.
  invoice_status_badge::paint(p, {inner.right() - badge.width(), inner.top() + (kTopLine - badge.height()) / 2}, status,
                              11);
  // The identifier box ends 12 pixels before the badge, so a long identifier is elided rather than
  // running under it.
  drawTextInvoiceCard(p, QRectF(inner.left(), inner.top(), inner.width() - badge.width() - 12, kTopLine),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(InvoiceTableModel::IdRole).toString(),
                      {15, QFont::Bold}, c.primaryText);

  // With the 0.5 inset, 16 padding and 24 top line, the divider lands 53 pixels below the row's
  // top.
  const qreal dividerY = inner.top() + kTopLine + 12.5;
  p.setPen(QPen(ui::withAlpha(c.outlineVariant, 0.6), 1));
  p.drawLine(QPointF(inner.left(), dividerY), QPointF(inner.right(), dividerY));

  // The bottom block starts 12.5 below the divider, at 65.5 below the row's top, and is one avatar
  // (44) tall.
  const qreal bottom = dividerY + 12.5;
  const QRectF avatar(inner.left(), bottom, kInvoiceCardAvatar, kInvoiceCardAvatar);
  p.setPen(Qt::NoPen);
  p.setBrush(ui::withAlpha(c.primary, 0.15));
  p.drawEllipse(avatar);
  drawTextInvoiceCard(p, avatar, Qt::AlignCenter, index.data(InvoiceTableModel::InitialsRole).toString(),
                      {14, QFont::Bold}, c.primaryText);

  const QString amount = index.data(InvoiceTableModel::AmountTextRole).toString();
  const QString date = index.data(InvoiceTableModel::ShortDateRole).toString();
  const QFont amountFont = ui::fontFor({15, QFont::Bold});
  // The end block is as wide as the wider of amount and date, plus one pixel of headroom; an
  // amount of 80.3 and a date of 60 give 81.3.
  const qreal endWidth = std::max(QFontMetricsF(amountFont).horizontalAdvance(amount),
                                  QFontMetricsF(ui::fontFor({12})).horizontalAdvance(date)) +
                         1;
  const QRectF end(inner.right() - endWidth, bottom, endWidth, kInvoiceCardAvatar);
  // Amount in the upper half of the block (from 2 down to the midline), date in the lower half
  // (from the midline to 2 above the bottom).
  drawTextInvoiceCard(p, end.adjusted(0, 2, 0, -kInvoiceCardAvatar / 2.0), Qt::AlignRight | Qt::AlignVCenter, amount,
                      {15, QFont::Bold}, c.onSurface);
  drawTextInvoiceCard(p, end.adjusted(0, kInvoiceCardAvatar / 2.0, 0, -2), Qt::AlignRight | Qt::AlignVCenter, date,
                      {12}, muted);

  const qreal textLeft = avatar.right() + 12;
  // Names fill what lies between the avatar plus 12 and the end block minus 12, so a wider amount
  // narrows them.
  const QRectF texts(textLeft, bottom, end.left() - 12 - textLeft, kInvoiceCardAvatar);
  drawTextInvoiceCard(p, texts.adjusted(0, 2, 0, -kInvoiceCardAvatar / 2.0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(InvoiceTableModel::PatientNameRole).toString(), {15, QFont::Bold}, c.onSurface);
  drawTextInvoiceCard(p, texts.adjusted(0, kInvoiceCardAvatar / 2.0, 0, -2), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(InvoiceTableModel::TreatmentNameRole).toString(), {13}, muted);
  p.restore();
}
