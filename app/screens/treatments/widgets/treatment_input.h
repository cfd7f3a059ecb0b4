// How the treatment form reads its number fields and writes a cost back.
#pragma once

#include <cstdint>

#include <QString>

namespace treatment_input {

// A decimal real number with an optional sign and exponent, blanks around it
// ignored. Anything else, and a value that is not finite ("nan", "inf",
// "1e999"), gives 0: no request ever carries a non-finite cost.
double parseCost(const QString& text);

// A whole decimal number with an optional sign, blanks around it ignored;
// 0 when it does not parse or does not fit 64 bits.
std::int64_t parseDuration(const QString& text);

// The shortest text that reads back as `cost`, with ".0" on whole values
// (1500 gives "1500.0"); exponent form from 1e21 up and below 1e-6.
QString costText(double cost);

}  // namespace treatment_input
