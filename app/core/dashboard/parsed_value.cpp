/*
 * Splits a value text around its first number and rebuilds texts in that shape. parse records the
 * prefix, the number, the suffix and how the number was written. format later writes any value
 * with the same prefix, suffix, separators and decimal count.
 */
#include "core/dashboard/parsed_value.h"

#include <cmath>

#include <QRegularExpression>

ParsedValue ParsedValue::parse(const QString& valueText) {
  // One or more digits, an optional dot, then any digits: "9.25%" gives "9.25", "1." gives "1.",
  // and ".5" gives "5" with prefix ".".
  static const QRegularExpression kNumber(QStringLiteral("(\\d+\\.?\\d*)"));
  QString cleaned = valueText;
  cleaned.remove(QLatin1Char(','));
  const QRegularExpressionMatch match = kNumber.match(cleaned);
  ParsedValue parsed;
  if (!match.hasMatch()) {
    parsed.prefix = valueText;
    return parsed;
  }
  parsed.numberText = match.captured(1);
  bool ok = false;
  const double number = parsed.numberText.toDouble(&ok);
  // An overlong digit run reads as infinity; a count cannot run to it.
  parsed.number = ok && std::isfinite(number) ? number : 0.0;
  // Prefix and suffix come from the comma-free text, so "$2,450" gives prefix "$", number text
  // "2450" and an empty suffix.
  parsed.prefix = cleaned.left(match.capturedStart(1));
  parsed.suffix = cleaned.mid(match.capturedEnd(1));
  parsed.hasCommas = valueText.contains(QLatin1Char(','));
  parsed.isInteger = !parsed.numberText.contains(QLatin1Char('.'));
  return parsed;
}

QString ParsedValue::format(double value) const {
  if (isInteger && suffix != QLatin1String("k")) {
    // std::round takes halves away from zero; 'f' with 0 decimals never
    // switches to exponent form, whatever the size.
    QString digits = QString::number(std::round(value), 'f', 0);
    if (digits == QLatin1String("-0")) digits = QStringLiteral("0");
    if (hasCommas) digits = addCommas(digits);
    return prefix + digits + suffix;
  }
  const int dot = numberText.indexOf(QLatin1Char('.'));
  // Decimals follow the written number: "9.25" gives 2, "1.5" with suffix "k" gives 1, and both
  // "1." and "1" with suffix "k" give 0.
  const int decimals = dot < 0 ? 0 : int(numberText.size() - dot - 1);
  return prefix + QString::number(value, 'f', decimals) + suffix;
}

QString ParsedValue::addCommas(const QString& digits) {
  static const QRegularExpression kGroups(QStringLiteral("(\\d{1,3})(?=(\\d{3})+(?!\\d))"));
  QString out = digits;
  out.replace(kGroups, QStringLiteral("\\1,"));
  return out;
}
