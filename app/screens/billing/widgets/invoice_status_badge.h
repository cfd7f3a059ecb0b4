// The status pill of an invoice, painted: the status text in bold in its
// colour on a 10 % tint of it. Shared by the table rows and the cards.
#pragma once

#include <QRectF>

#include "core/models/invoice_model.h"

class QPainter;

namespace invoice_status_badge {

// The pill's size for `status` at `fontSize`.
QSizeF size(InvoiceStatus status, qreal fontSize);
// Paints the pill with its top-left corner at `topLeft`.
void paint(QPainter& painter, QPointF topLeft, InvoiceStatus status, qreal fontSize);

}  // namespace invoice_status_badge
