#include "platform/format/Decimal_p.h"
#include "platform/format/Format.h"

#include <QByteArray>
#include <cmath>

namespace format {

namespace {

// Beyond these the general text switches to the exponent form.
constexpr int kMaxIntegerDigits = 15;
constexpr int kMinPointPos = -3;  // 0.0001 is the smallest value written plainly

}  // namespace

QString formatGeneral(double value, const FormatSettings& s) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    detail::DecimalDigits d = detail::toDecimal(value);
    if (d.isZero()) return QStringLiteral("0");
    // Next to the largest double the 15-digit rounding passes it
    // (1,79769313486232E308 is no double): the last digit one lower is the
    // nearest text that still reads back as a number.
    const QByteArray notation = "0." + d.digits.toLatin1() + 'e' + QByteArray::number(d.pointPos);
    bool reads = false;
    if (!std::isfinite(notation.toDouble(&reads)) || !reads)
        d.digits.back() = QChar(d.digits.back().unicode() - 1);

    QString out = d.negative ? QStringLiteral("-") : QString();
    if (d.pointPos > kMaxIntegerDigits || d.pointPos < kMinPointPos) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += s.decimalSeparator + d.digits.mid(1);
        out += 'E' + QString::number(d.pointPos - 1);
        return out;
    }
    const QString whole = detail::integerDigits(d);
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    const int decimals = int(d.digits.size()) - d.pointPos;
    if (decimals > 0) out += s.decimalSeparator + detail::fractionDigits(d, decimals);
    return out;
}

}  // namespace format
