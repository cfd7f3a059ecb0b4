/*
 * Sizes and paints the status pill from one font and padding rule, and paint builds its rectangle
 * from size(), so the measured and the drawn pill always match. Text and colour come from
 * invoice_texts.
 */
#include "screens/billing/widgets/invoice_status_badge.h"

#include <QFontMetricsF>
#include <QPainter>

#include "tables/invoice_texts.h"
#include "ui/text_style.h"
#include "ui/theme.h"
#include "ui/theme_binding.h"

namespace invoice_status_badge {

namespace {

QFont badgeFontInvoiceStatusBadge(qreal fontSize) { return ui::fontFor({fontSize, QFont::Bold}); }
// Padding scales with the font: at size 12 each side gets 10.8 horizontally and 4.8 vertically.
QSizeF padding(qreal fontSize) { return {fontSize * 0.9, fontSize * 0.4}; }

}  // namespace

QSizeF size(InvoiceStatus status, qreal fontSize) {
  const QFontMetricsF metrics(badgeFontInvoiceStatusBadge(fontSize));
  const QSizeF pad = padding(fontSize);
  return {metrics.horizontalAdvance(invoice_texts::statusText(status)) + 2 * pad.width(),
          metrics.height() + 2 * pad.height()};
}

void paint(QPainter& painter, QPointF topLeft, InvoiceStatus status, qreal fontSize) {
  const QColor colour = invoice_texts::statusColor(status);
  const QRectF pill(topLeft, size(status, fontSize));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ui::withAlpha(colour, 0.1));
  // A radius of half the height gives fully round ends.
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setPen(ui::Theme::current().colorScheme.tintText(colour));
  painter.setFont(badgeFontInvoiceStatusBadge(fontSize));
  painter.drawText(pill, Qt::AlignCenter, invoice_texts::statusText(status));
  painter.restore();
}

}  // namespace invoice_status_badge
