// A statistic's value text split around the number inside it, so a count can
// run to that number and still be shown in the text's own form ("$2,450",
// "1.5k", "9.25%"). QtCore only.
#pragma once

#include <QString>

struct ParsedValue {
  QString prefix;
  QString suffix;
  double number = 0;
  QString numberText;  // as written, without thousands separators
  bool hasCommas = false;
  bool isInteger = true;

  // Commas are dropped before the first run of digits (with an optional
  // decimal part) is taken as the number.
  static ParsedValue parse(const QString& valueText);

  // `value` in the form of the parsed text: whole numbers (except with the
  // suffix "k") rounded, with separators when the text had commas; otherwise
  // as many decimals as the text had.
  QString format(double value) const;

  // "2450" -> "2,450".
  static QString addCommas(const QString& digits);

  // A text without any digit: shown as it is instead of being counted.
  bool hasNumber() const { return !numberText.isEmpty(); }
};
