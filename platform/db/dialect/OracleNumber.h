#pragma once
// Oracle's NUMBER on doubles. A double stands for the decimal that is its
// shortest round-trip text (0.1 is one tenth, not 0.1000000000000000055...).
// Sums, differences and products are worked out exactly on those decimals and
// only the result is rounded to the nearest double, so 0.1 + 0.2 = 0.3 and ten
// times 0.1 add up to 1, as on the server. Quotients carry 36 significant
// digits before that rounding, so 0.3 / 0.1 is 3.

#include <cstdint>

namespace db::dialect::number {

// A 128-bit integer (a compiler extension): room for the product of two
// 17-digit mantissas.
__extension__ typedef __int128 Int128;

// value = mantissa * 10^exponent; the mantissa has at most 17 digits when it
// comes from a double.
struct Decimal {
    Int128 mantissa = 0;
    int exponent = 0;
};

Decimal decimalOf(double v);  // v finite
double toDouble(const Decimal& d);

double add(double a, double b);
double subtract(double a, double b);
double multiply(double a, double b);
// db::Error ORA-01476 when b is zero.
double divide(double a, double b);

// ROUND(v, places) half away from zero, TRUNC(v, places) toward zero, on the
// decimal digits (no binary surprises: ROUND(1.005, 2) = 1.01).
double round(double v, int places);
double truncate(double v, int places);

// Digits before the point of the decimal (0 for 0.5): NUMBER(p,s) checks.
int integerDigits(double v);

// An exact running sum of doubles, as SUM of NUMBER values. It falls back to
// plain double arithmetic only where the exponents lie more than 19 decades
// apart, far outside amounts and quantities.
class Sum {
public:
    void add(double v);
    void remove(double v);  // sliding windows
    double value() const;
    bool empty() const { return count_ == 0; }
    long long count() const { return count_; }

private:
    void accumulate(double v, int sign);
    Decimal exact_;
    bool exactValid_ = true;
    long double fallback_ = 0;
    long long count_ = 0;
};

}  // namespace db::dialect::number

#include <QStringView>
#include <optional>

namespace db::dialect::number {

// Oracle's implicit TO_NUMBER of a text: blanks around, an optional sign,
// digits with one '.', an optional exponent. Nothing else (no "inf", no
// thousands separators): nullopt, which callers turn into ORA-01722.
std::optional<double> parseNumber(QStringView text);

}  // namespace db::dialect::number
