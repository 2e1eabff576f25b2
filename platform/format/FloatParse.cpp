#include "platform/format/Format.h"

#include <QByteArray>
#include <cmath>

namespace format {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The number in C notation ("-1500.25e3"), or an empty array when the text
// does not follow the settings.
QByteArray plainNotation(const QString& typed, const FormatSettings& s) {
    const QString t = typed.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    QByteArray out;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-') out += '-';
        ++i;
    }

    // Whole part. Once a thousands separator shows, every group after the
    // first holds exactly three digits, and the first neither more than three
    // nor a leading zero ("0.500" is no way to write five hundred).
    QByteArray whole;
    int groupDigits = 0;
    int separators = 0;
    for (; i < n; ++i) {
        if (isAsciiDigit(t[i])) {
            whole += char(t[i].unicode());
            ++groupDigits;
        } else if (t[i] == s.thousandSeparator) {
            const bool firstGroupOk =
                separators > 0 || (groupDigits >= 1 && groupDigits <= 3 && whole.front() != '0');
            if (!firstGroupOk || (separators > 0 && groupDigits != 3)) return {};
            ++separators;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (separators > 0 && groupDigits != 3) return {};

    QByteArray fraction;
    if (i < n && t[i] == s.decimalSeparator) {
        for (++i; i < n && isAsciiDigit(t[i]); ++i) fraction += char(t[i].unicode());
    }
    if (whole.isEmpty() && fraction.isEmpty()) return {};
    out += whole.isEmpty() ? QByteArray("0") : whole;
    if (!fraction.isEmpty()) out += '.' + fraction;

    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        out += 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) out += char(t[i++].unicode());
        const qsizetype expStart = i;
        for (; i < n && isAsciiDigit(t[i]); ++i) out += char(t[i].unicode());
        if (i == expStart) return {};
    }
    if (i != n) return {};
    return out;
}

}  // namespace

bool tryStrToFloat(const QString& text, double* value, const FormatSettings& s) {
    const QByteArray plain = plainNotation(text, s);
    if (plain.isEmpty()) return false;
    bool ok = false;
    const double d = plain.toDouble(&ok);  // C notation whatever the process locale
    if (!ok || !std::isfinite(d)) return false;
    *value = d;
    return true;
}

double strToFloat(const QString& text, const FormatSettings& s) {
    double d = 0;
    if (!tryStrToFloat(text, &d, s))
        throw Error(QStringLiteral("'%1' não é um valor numérico válido: use \"%2\" para os "
                                   "decimais e \"%3\" entre os milhares, como em %4")
                        .arg(text, QString(s.decimalSeparator), QString(s.thousandSeparator),
                             formatFloat(QStringLiteral("#,##0.00"), 1500.25, s)));
    return d;
}

}  // namespace format
