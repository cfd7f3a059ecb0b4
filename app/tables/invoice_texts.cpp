/*
 * Formats invoice amounts, dates and status badges, reads typed amounts, applies the search test
 * and sums the billing figures. Dates use one fixed US English locale, so month names never follow
 * the system locale.
 */
#include "tables/invoice_texts.h"

#include <cmath>
#include <limits>

#include <QLocale>

namespace invoice_texts {

namespace {

const QLocale& english() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

}  // namespace

std::int64_t roundedAmount(double amount) {
  if (std::isnan(amount)) return 0;
  // 2^63 is the first double past the range; llround is undefined from there.
  constexpr double kLimit = 9223372036854775808.0;
  // -2^63 itself still fits in 64 bits, hence >= for the upper bound and < for the lower.
  if (amount >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (amount < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return std::llround(amount);
}

QString money(double amount) { return QStringLiteral("PKR ") + QString::number(roundedAmount(amount)); }

QString longDate(const QDateTime& moment) { return english().toString(moment, QStringLiteral("MMM dd, yyyy")); }

QString shortDate(const QDateTime& moment) { return english().toString(moment, QStringLiteral("MMM dd")); }

std::optional<double> parseAmount(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString amountText(double value) {
  // Whole finite values in range print without exponent and get ".0" added. Fractions, huge
  // values, NaN and infinities take the shortest form that reads back: 25.5 gives "25.5".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e21) {
    return QString::number(value, 'f', 0) + QStringLiteral(".0");
  }
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool isAscii(const QString& text) {
  for (const QChar c : text) {
    // A UTF-16 unit above 0x7F, either half of a surrogate pair included, makes the text
    // non-ASCII.
    if (c.unicode() > 0x7F) return false;
  }
  return true;
}

bool searchTextsAreAscii(const Invoice& invoice) {
  return isAscii(invoice.patientName()) && isAscii(invoice.id()) && isAscii(invoice.treatmentName());
}

bool passes(const Invoice& invoice, const QString& loweredQuery, bool asciiMatch) {
  if (loweredQuery.isEmpty()) return true;
  if (asciiMatch) {
    return invoice.patientName().contains(loweredQuery, Qt::CaseInsensitive) ||
           invoice.id().contains(loweredQuery, Qt::CaseInsensitive) ||
           invoice.treatmentName().contains(loweredQuery, Qt::CaseInsensitive);
  }
  // Because || stops at the first match, later texts are lower-cased only when earlier ones miss.
  return invoice.patientName().toLower().contains(loweredQuery) || invoice.id().toLower().contains(loweredQuery) ||
         invoice.treatmentName().toLower().contains(loweredQuery);
}

Summary summarize(const std::vector<Invoice>& invoices) {
  Summary summary;
  for (const Invoice& invoice : invoices) {
    summary.totalRevenue += invoice.amount();
    // Only pending invoices count as outstanding; overdue ones add to revenue but not here.
    if (invoice.status() == InvoiceStatus::pending) summary.outstanding += invoice.amount();
  }
  // An empty list keeps the average at 0 rather than dividing by zero.
  if (!invoices.empty()) summary.averageTicket = summary.totalRevenue / double(invoices.size());
  return summary;
}

QString statusText(InvoiceStatus status) {
  switch (status) {
    case InvoiceStatus::paid: return QStringLiteral("Paid");
    case InvoiceStatus::pending: return QStringLiteral("Pending");
    case InvoiceStatus::overdue: return QStringLiteral("Overdue");
    case InvoiceStatus::cancelled: return QStringLiteral("Cancelled");
  }
  // Reached only for a value outside the listed enumerators; it reads as pending, as the colour
  // does.
  return QStringLiteral("Pending");
}

QColor statusColor(InvoiceStatus status) {
  switch (status) {
    case InvoiceStatus::paid: return QColor::fromRgba(0xFF4CAF50);
    case InvoiceStatus::pending: return QColor::fromRgba(0xFFFF9800);
    case InvoiceStatus::overdue: return QColor::fromRgba(0xFFF44336);
    case InvoiceStatus::cancelled: return QColor::fromRgba(0xFF9E9E9E);
  }
  return QColor::fromRgba(0xFFFF9800);
}

}  // namespace invoice_texts
