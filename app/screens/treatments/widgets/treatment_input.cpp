/*
 * Reads the form's number fields and writes a cost back as text. Each parser first checks the text
 * against a strict decimal pattern, then converts, then rejects failed or out-of-range results.
 * costText splits Qt's shortest scientific form into digits and an exponent and lays them out
 * positionally or in exponent form.
 */
#include "screens/treatments/widgets/treatment_input.h"

#include <cmath>

#include <QLocale>
#include <QRegularExpression>

namespace treatment_input {

double parseCost(const QString& text) {
  static const QRegularExpression kReal(QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
  const QString trimmed = text.trimmed();
  if (!kReal.match(trimmed).hasMatch()) return 0.0;
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

std::int64_t parseDuration(const QString& text) {
  static const QRegularExpression kWhole(QStringLiteral(R"(^[+-]?[0-9]+$)"));
  const QString trimmed = text.trimmed();
  if (!kWhole.match(trimmed).hasMatch()) return 0;
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok, 10);
  // toLongLong fails on values beyond 64 bits, which gives 0.
  return ok ? std::int64_t(value) : 0;
}

QString costText(double cost) {
  if (std::isnan(cost)) return QStringLiteral("NaN");
  if (std::isinf(cost)) return cost > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  if (cost == 0) return std::signbit(cost) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
  // Shortest round-trip digits and their decimal exponent.
  const QString sci = QString::number(cost, 'e', QLocale::FloatingPointShortest);
  const qsizetype e = sci.indexOf(u'e');
  const int exponent = sci.mid(e + 1).toInt();
  QString mantissa = sci.left(e);
  const bool negative = mantissa.startsWith(u'-');
  if (negative) mantissa.remove(0, 1);
  const QString digits = QString(mantissa).remove(u'.');
  QString out;
  // Examples: 1500 gives "1.5e+03", digits "15", exponent 3, padded to "1500.0". 0.00012 gives
  // exponent -4, so "0." + "000" + "12". 12.5 gives digits "125" split after 2, "12.5".
  if (exponent >= 21 || exponent < -6) {
    out = digits.left(1);
    if (digits.size() > 1) out += u'.' + digits.mid(1);
    out += u'e' + QString(exponent >= 0 ? QStringLiteral("+") : QString()) + QString::number(exponent);
  } else if (exponent < 0) {
    out = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
  } else if (digits.size() <= exponent + 1) {
    out = digits + QString(exponent + 1 - digits.size(), u'0') + QStringLiteral(".0");
  } else {
    out = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
  }
  return negative ? u'-' + out : out;
}

}  // namespace treatment_input
