// How invoices read on the billing page and in the new-invoice dialog: money,
// dates, the search rule and the three summary figures. QtCore only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QString>

#include "core/models/invoice_model.h"

namespace invoice_texts {

// Rounded to a whole number, a half away from zero, in 64 bits; values past
// the 64-bit range saturate, and a value that is not a number gives 0.
std::int64_t roundedAmount(double amount);
// "PKR " and the rounded amount, without separators: 25.5 gives "PKR 26".
QString money(double amount);
// "MMM dd, yyyy" in English: "May 04, 2026".
QString longDate(const QDateTime& moment);
// "MMM dd" in English: "May 04".
QString shortDate(const QDateTime& moment);

// The trimmed text read as a real number; none for text that does not read as
// one, and for "nan", "inf" or a value too large for a double ("1e999").
std::optional<double> parseAmount(const QString& text);
// A cost as the amount field shows it: at least one decimal (3000 gives "3000.0").
QString amountText(double value);

// Whether a text holds ASCII characters only.
bool isAscii(const QString& text);
// Whether the three texts the search looks in are ASCII: for them a
// case-insensitive match is the same as a match of the lower-cased texts.
bool searchTextsAreAscii(const Invoice& invoice);
// The search rule: the lower-cased patient name, identifier or treatment name
// contains `loweredQuery` (lower-cased, not trimmed), tested in that order; an
// empty query passes all. `asciiMatch` (texts and query both ASCII) compares
// without making lower-cased copies.
bool passes(const Invoice& invoice, const QString& loweredQuery, bool asciiMatch = false);

struct Summary {
  double totalRevenue = 0;   // every amount
  double outstanding = 0;    // the pending invoices' amounts
  double averageTicket = 0;  // total / count; 0 without invoices
};
Summary summarize(const std::vector<Invoice>& invoices);

// The status badge: its text and colour.
QString statusText(InvoiceStatus status);
QColor statusColor(InvoiceStatus status);

}  // namespace invoice_texts
