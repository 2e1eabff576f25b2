#pragma once
// Decimal digits of a double, the common ground of the number formatters.
// Masks round on these digits, not on the binary value, so a typed 2.675
// rounds up as a clerk expects.

#include <QString>

namespace format::detail {

// value = 0.d1d2d3... x 10^pointPos. `digits` has no leading or trailing
// zeros and is empty for zero.
struct DecimalDigits {
    bool negative = false;
    QString digits;
    int pointPos = 0;

    bool isZero() const { return digits.isEmpty(); }
};

// The value with 15 significant digits (the precision a double holds
// reliably). `value` must be finite.
DecimalDigits toDecimal(double value);

// Rounds half away from zero to `decimals` fraction digits.
DecimalDigits roundTo(DecimalDigits d, int decimals);

// Digits before the point; empty when the integer part is zero.
QString integerDigits(const DecimalDigits& d);

// Exactly `decimals` digits after the point.
QString fractionDigits(const DecimalDigits& d, int decimals);

}  // namespace format::detail
