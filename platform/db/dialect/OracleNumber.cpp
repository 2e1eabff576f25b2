#include "platform/db/dialect/OracleNumber.h"

#include "platform/db/Types.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace db::dialect::number {

namespace {

using Int = Int128;

// |mantissa| stays below this after every exact step (10^37, well inside
// the 1.7 * 10^38 an __int128 holds).
const Int limit = [] {
    Int v = 1;
    for (int i = 0; i < 37; ++i) v *= 10;
    return v;
}();

Int power10(int n) {
    Int v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

Int magnitude(Int v) {
    return v < 0 ? -v : v;
}

// Zero has no digits here (0 -> 0, 7 -> 1, 120 -> 3).
int digitCount(Int v) {
    v = magnitude(v);
    int n = 0;
    while (v > 0) {
        v /= 10;
        ++n;
    }
    return n;
}

// Brings a and b to one exponent; false when that would overflow.
bool align(Decimal& a, Decimal& b) {
    // Zero fits any exponent, so it takes the other's and can never be the reason for a failure.
    if (a.mantissa == 0) a.exponent = b.exponent;
    if (b.mantissa == 0) b.exponent = a.exponent;
    Decimal& high = a.exponent > b.exponent ? a : b;
    const Decimal& low = a.exponent > b.exponent ? b : a;
    const int shift = high.exponent - low.exponent;
    if (shift == 0) return true;
    // A mantissa of n digits moved by shift has n + shift digits; 37 at most keeps it below 10^37,
    // so that the sum of two aligned mantissas still fits. 1e20 and 0.5 align: 1 digit + shift 21
    // = 22.
    if (shift > 36 || digitCount(high.mantissa) + shift > 37) return false;
    high.mantissa *= power10(shift);
    high.exponent = low.exponent;
    return true;
}

}  // namespace

Decimal decimalOf(double v) {
    char buf[64];
    // Shortest round-trip digits, as d.ddddde±x.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    // 12.5 is written "1.25e+01": the mantissa gathers 125 with 2 fraction digits, and the
    // exponent becomes 1 - 2 = -1, that is 125 * 10^-1.
    Decimal d;
    bool negative = false;
    int fractionDigits = 0;
    bool inFraction = false;
    const char* p = buf;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        d.mantissa = d.mantissa * 10 + (*p - '0');
        if (inFraction) ++fractionDigits;
    }
    int exponent = 0;
    // from_chars refuses a leading '+', which to_chars writes for exponents from zero up, so it is
    // stepped over.
    if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    d.exponent = exponent - fractionDigits;
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

// Builds the text "mantissa e exponent" from the end of the buffer backwards and lets from_chars
// find the nearest double, so the only rounding happens there.
double toDouble(const Decimal& d) {
    if (d.mantissa == 0) return 0.0;
    char buf[80];
    char* end = buf + sizeof buf;
    char* p = end;
    Int m = magnitude(d.mantissa);
    // Exponent first (written backwards), then the digits.
    int e = d.exponent;
    const bool negativeExponent = e < 0;
    if (negativeExponent) e = -e;
    do {
        *--p = char('0' + e % 10);
        e /= 10;
    } while (e > 0);
    if (negativeExponent) *--p = '-';
    *--p = 'e';
    do {
        *--p = char('0' + int(m % 10));
        m /= 10;
    } while (m > 0);
    if (d.mantissa < 0) *--p = '-';
    double v = 0;
    std::from_chars(p, end, v);
    return v;
}

double add(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a + b;
    Decimal x = decimalOf(a), y = decimalOf(b);
    if (!align(x, y)) return a + b;
    return toDouble(Decimal{x.mantissa + y.mantissa, x.exponent});
}

double subtract(double a, double b) {
    return add(a, -b);
}

double multiply(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a * b;
    const Decimal x = decimalOf(a), y = decimalOf(b);
    // Two mantissas of at most 17 digits give at most 34, so this product needs no overflow check.
    return toDouble(Decimal{x.mantissa * y.mantissa, x.exponent + y.exponent});
}

double divide(double a, double b) {
    if (b == 0) throw Error(QStringLiteral("ORA-01476: divisor is equal to zero"));
    if (!std::isfinite(a) || !std::isfinite(b) || a == 0) return a / b;
    const Decimal x = decimalOf(a), y = decimalOf(b);
    // Widens the dividend to 36 digits before the integer division, which cuts off the rest. 0.3 /
    // 0.1: 3 * 10^35 / 1 with exponent -1 - 35 + 1 = -35, which is 3.
    const int shift = 36 - digitCount(x.mantissa);
    const Int q = (x.mantissa * power10(shift)) / y.mantissa;
    return toDouble(Decimal{q, x.exponent - shift - y.exponent});
}

namespace {
double cut(double v, int places, bool roundHalf) {
    if (!std::isfinite(v) || v == 0) return v;
    const Decimal d = decimalOf(v);
    // How many trailing digits of the mantissa go. 1.005 to 2 places is 1005 * 10^-3, so drop is
    // -2 + 3 = 1; q is 100 and the remainder 5 is half of 10, so rounding gives 101 * 10^-2.
    const long long drop = -(long long)places - d.exponent;
    if (drop <= 0) return v;
    if (drop >= 19) return 0.0;  // every digit is below the place kept
    const Int p = power10(int(drop));
    Int q = d.mantissa / p;
    // The remainder has the sign of the dividend, so its magnitude is compared; the step away from
    // zero then follows the sign of the mantissa.
    const Int r = magnitude(d.mantissa % p);
    if (roundHalf && 2 * r >= p) q += d.mantissa < 0 ? -1 : 1;
    if (q == 0) return 0.0;
    return toDouble(Decimal{q, -places});
}
}  // namespace

double round(double v, int places) {
    return cut(v, places, true);
}

double truncate(double v, int places) {
    return cut(v, places, false);
}

int integerDigits(double v) {
    if (!std::isfinite(v) || v == 0) return 0;
    const Decimal d = decimalOf(v);
    // 1234.5 is 12345 * 10^-1, 5 - 1 = 4 digits; 0.05 is 5 * 10^-2 and comes out negative, so 0.
    const int n = digitCount(d.mantissa) + d.exponent;
    return n > 0 ? n : 0;
}

void Sum::accumulate(double v, int sign) {
    if (sign > 0)
        ++count_;
    else
        --count_;
    if (exactValid_ && std::isfinite(v)) {
        Decimal x = decimalOf(v);
        if (sign < 0) x.mantissa = -x.mantissa;
        // A copy, because align may change its arguments even when it fails, and exact_ must keep
        // the total so far for the fallback.
        Decimal total = exact_;
        if (align(total, x) && magnitude(total.mantissa + x.mantissa) < limit) {
            exact_ = Decimal{total.mantissa + x.mantissa, total.exponent};
            // Trailing zeros go, so that later values align again.
            while (exact_.mantissa != 0 && exact_.mantissa % 10 == 0) {
                exact_.mantissa /= 10;
                ++exact_.exponent;
            }
            return;
        }
        exactValid_ = false;
        // The exact total so far seeds the fallback; v itself is added below.
        fallback_ = (long double)toDouble(exact_);
    }
    fallback_ += sign * (long double)v;
}

void Sum::add(double v) {
    accumulate(v, 1);
}

void Sum::remove(double v) {
    accumulate(v, -1);
}

double Sum::value() const {
    return exactValid_ ? toDouble(exact_) : double(fallback_);
}

}  // namespace db::dialect::number

namespace db::dialect::number {

std::optional<double> parseNumber(QStringView textIn) {
    const QStringView text = textIn.trimmed();
    if (text.isEmpty() || text.size() > 200) return std::nullopt;
    char buf[208];
    qsizetype n = 0;
    bool digits = false, point = false, exponent = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent) {
            exponent = true;
            // The exponent needs digits of its own, so "1e" is refused.
            digits = false;
        } else if ((c == '+' || c == '-') &&
                   (i == 0 || text[i - 1] == u'e' || text[i - 1] == u'E')) {
            if (c == '+') continue;  // from_chars takes no '+'
        } else {
            return std::nullopt;
        }
        buf[n++] = char(c);
    }
    if (!digits) return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(buf, buf + n, v);
    // A number out of a double's range, or one that leaves characters unread, is no number either.
    if (res.ec != std::errc() || res.ptr != buf + n) return std::nullopt;
    return v;
}

}  // namespace db::dialect::number
