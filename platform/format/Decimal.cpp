/*
 * Gets decimal digits from a double through its printed form and does the rest on text.
 * toDecimal() gives the digits and the point's place, roundTo() shortens them with a carry, and
 * the last two functions read out the parts on each side of the point, filling in zeros.
 */
#include "platform/format/Decimal_p.h"

#include <cmath>
#include <cstdio>

namespace format::detail {

namespace {

void stripTrailingZeros(DecimalDigits& d) {
    int end = d.digits.size();
    while (end > 0 && d.digits[end - 1] == '0') --end;
    d.digits.truncate(end);
    // Gives zero a single form, whatever exponent it came with.
    if (d.digits.isEmpty()) d.pointPos = 0;
}

}  // namespace

DecimalDigits toDecimal(double value) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    // "%.14e" is the correctly rounded 15-digit decimal form: "d.dddddddddddddde+XX".
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buf);
    const int e = text.indexOf('e');
    d.digits = text.left(e).remove('.');
    // 2.675 prints as 2.67500000000000e+00 and becomes digits 2675 with pointPos 1.
    d.pointPos = text.mid(e + 1).toInt() + 1;
    stripTrailingZeros(d);
    return d;
}

DecimalDigits roundTo(DecimalDigits d, int decimals) {
    // How many digits survive. For 2.675 at two decimals it is 3, and the 5 after them makes 267
    // into 268. 0.006 keeps none, yet its 6 carries into 0.01.
    const int keep = d.pointPos + decimals;
    if (keep >= d.digits.size()) return d;
    if (keep < 0) {
        d.digits.clear();
        d.pointPos = 0;
        return d;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            d.digits[i] = QChar(d.digits[i].unicode() + 1);
        } else {
            // All nines (or nothing kept): the carry adds a leading digit.
            d.digits.prepend('1');
            ++d.pointPos;
        }
    }
    stripTrailingZeros(d);
    return d;
}

QString integerDigits(const DecimalDigits& d) {
    if (d.isZero() || d.pointPos <= 0) return {};
    QString out = d.digits.left(d.pointPos);
    return out.leftJustified(d.pointPos, '0');
}

QString fractionDigits(const DecimalDigits& d, int decimals) {
    QString out;
    out.reserve(decimals);
    for (int i = 0; i < decimals; ++i) {
        // Negative for zeros right after the point: 0.05 has pointPos -1, so two decimals read 0
        // and then 5.
        const int index = d.pointPos + i;
        out += (index >= 0 && index < d.digits.size()) ? d.digits[index] : QChar('0');
    }
    return out;
}

}  // namespace format::detail
