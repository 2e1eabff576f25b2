/*
 * Gives a SQLite connection Oracle's scalar functions, each with a body that takes the arguments
 * as Values and returns one. SQLite enters through call, which finds the table entry in the user
 * data, converts the arguments, runs the body and hands back its result or error text. The bodies
 * lean on text, number and date for Oracle's implicit conversions. Since a stored date is itself a
 * string, dateOf has to be asked before a value is treated as plain text. registerOracleFunctions
 * ties the table to a connection.
 */
#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/dialect/OracleFormat.h"
#include "platform/db/dialect/OracleNumber.h"
#include "platform/db/sqlite/SqliteValues.h"

#include <cmath>
#include <vector>

namespace db::sqlite {

namespace number = dialect::number;
using dialect::addMonths;
using dialect::castFunction;
using dialect::concatFunction;
using dialect::dialectFunctionName;
using dialect::extractFunction;
using dialect::formatDate;
using dialect::formatNumber;
using dialect::lastDay;
using dialect::OracleDate;
using dialect::oracleNumberText;
using dialect::parseDate;
using dialect::parseNumberWithModel;
using dialect::parseSessionText;
using dialect::parseStorage;
using dialect::roundDate;
using dialect::sessionDateFormat;
using dialect::sessionText;
using dialect::storageText;
using dialect::truncDate;

namespace {

using Args = std::vector<Value>;
using Body = Value (*)(const Args&);

// Only a double counts as a number, which is why the bodies below return lengths, positions and
// date parts as double and not as int.
bool isNumber(const Value& v) {
    return v.metaType().id() == QMetaType::Double;
}

// A date travels as its storage text.
std::optional<OracleDate> dateOf(const Value& v) {
    if (v.metaType().id() != QMetaType::QString) return std::nullopt;
    return parseStorage(QStringView(v.toString()));
}

// Oracle's implicit TO_CHAR: a number in its shortest text, a date in the
// session's format.
QString text(const Value& v) {
    // The order matters: a date is also a QString, so the last line would show its storage form
    // instead of the session's. Callers sort out nulls first.
    if (isNumber(v)) return oracleNumberText(v.toDouble());
    if (v.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    if (const auto d = dateOf(v)) return sessionText(*d);
    return v.toString();
}

// The arithmetic reading of an argument: doubles pass through, texts are parsed, dates are refused
// before the parser could blame their text. In number::parseNumber the name before :: means the
// namespace alias, not this function, because lookup there skips functions.
double number(const Value& v) {
    if (isNumber(v)) return v.toDouble();
    if (dateOf(v))
        throw Error(QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
    const std::optional<double> d = number::parseNumber(text(v));
    if (!d) throw Error(QStringLiteral("ORA-01722: invalid number"));
    return *d;
}

// The counterpart of number(): a stored date is taken as it is, a number is refused, and other
// text must follow the session's format.
OracleDate date(const Value& v) {
    if (const auto d = dateOf(v)) return *d;
    if (isNumber(v))
        throw Error(QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
    const auto d = parseSessionText(text(v));
    if (!d) throw Error(QStringLiteral("ORA-01861: literal does not match format string"));
    return *d;
}

Value dateValue(const OracleDate& d) {
    return storageText(d);
}

// v converted to the type of model, as DECODE, NVL, GREATEST and LEAST do.
Value convertLike(const Value& v, const Value& model) {
    // A null model has no type to convert to, so v keeps its own; a null v stays null.
    if (isNull(v) || isNull(model)) return v;
    if (isNumber(model)) return number(v);
    if (dateOf(model)) return dateValue(date(v));
    return text(v);
}

// Oracle's equality for DECODE: two nulls match; otherwise both sides are
// compared as the type of the first search value.
bool same(const Value& a, const Value& b, const Value& firstSearch) {
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    // The conversion can throw: with a number as first search value, a text on either side that is
    // no number ends the whole DECODE with ORA-01722.
    if (isNumber(firstSearch)) return number(a) == number(b);
    if (dateOf(firstSearch)) return date(a) == date(b);
    return text(a) == text(b);
}

QString pad(const Args& a, bool left) {
    const QString s = text(a[0]);
    // The length loses its fraction, so 5.9 pads to 5.
    const int n = int(std::trunc(number(a[1])));
    const QString fill = a.size() > 2 ? text(a[2]) : QStringLiteral(" ");
    // An empty fill would keep the loop below from ever ending.
    if (n < 1 || fill.isEmpty()) return {};
    // Text that is too long loses its right end for both directions: LPAD('abcdef', 3) is abc.
    if (s.size() >= n) return s.left(n);
    QString padding;
    while (padding.size() < n - s.size()) padding += fill;
    // The last repeat of the fill may overshoot: LPAD('7', 4, 'ab') collects abab, is cut to aba
    // and gives aba7.
    padding.truncate(n - s.size());
    return left ? padding + s : s + padding;
}

// The set is a list of single characters, not a substring: trimming xyxa on the left with the set
// xy leaves a. When the whole text belongs to the set, the two ends meet and the result is empty.
QString trimSet(const QString& s, const QString& set, bool leading, bool trailing) {
    qsizetype from = 0, to = s.size();
    if (leading)
        while (from < to && set.contains(s[from])) ++from;
    if (trailing)
        while (to > from && set.contains(s[to - 1])) --to;
    return s.mid(from, to - from);
}

// Also true for an optional argument that is passed as null, which is not the same as one left
// out.
bool anyNull(const Args& a) {
    for (const Value& v : a)
        if (isNull(v)) return true;
    return false;
}

// ---- the functions ----

// NVL(a, b): b is converted to the type of a (a number with a text that is
// not a number is refused even when a is not null, as on the server).
Value fnNvl(const Args& a) {
    if (isNull(a[0])) return a[1];
    // Called only for the error it may throw; the converted value is dropped.
    convertLike(a[1], a[0]);
    return a[0];
}
Value fnNvl2(const Args& a) {
    const Value& chosen = isNull(a[0]) ? a[2] : a[1];
    // The second argument sets the type even when the third is chosen.
    return convertLike(chosen, a[1]);
}

// DECODE compares as the type of the first search value and returns the
// type of the first result (text when that one is null).
Value fnDecode(const Args& a) {
    if (a.size() < 3) throw Error(QStringLiteral("ORA-00938: not enough arguments for function"));
    size_t i = 1;
    Value result;
    // Walks the pairs of search and result. With six arguments i goes 1, 3, 5 and stops on the
    // default at index 5; with five it stops at 5, past the end, and there is none.
    for (; i + 1 < a.size(); i += 2) {
        if (same(a[0], a[i], a[1])) {
            result = a[i + 1];
            break;
        }
    }
    // After a match i + 1 is still inside the arguments, so the default cannot overwrite the
    // result found.
    if (i + 1 >= a.size() && i < a.size()) result = a[i];
    if (isNull(result)) return {};
    if (isNull(a[2])) return text(result);
    return convertLike(result, a[2]);
}

Value fnToChar(const Args& a) {
    if (isNull(a[0])) return {};
    // A null model counts as no model.
    const bool hasModel = a.size() > 1 && !isNull(a[1]);
    // Dates go first; number() would refuse them further down.
    if (const auto d = dateOf(a[0])) return hasModel ? formatDate(*d, text(a[1])) : sessionText(*d);
    if (!hasModel) return text(a[0]);
    return formatNumber(number(a[0]), text(a[1]));
}

// TO_DATE of a date reads it back through its text in the session's
// format, as the server does: TO_DATE(d, 'DD/MM/YYYY') is the day of d. A
// text in the storage form is first read as the text it may be.
Value fnToDate(const Args& a) {
    if (isNull(a[0])) return {};
    const QString model =
        a.size() > 1 && !isNull(a[1]) ? text(a[1]) : QLatin1String(sessionDateFormat);
    if (dateOf(a[0])) {
        // Tries the raw text against the model first. If that fails, the line after the block
        // reads text(a[0]), which is the session form for such a value, and an error from there
        // reaches the caller.
        try {
            return dateValue(parseDate(a[0].toString(), model));
        } catch (const Error&) {
            // a date value: through its session text below
        }
    }
    return dateValue(parseDate(text(a[0]), model));
}

Value fnToNumber(const Args& a) {
    // The model matters for text only; a value that already is a number is returned as it is.
    if (a.size() > 1 && !isNull(a[0]) && !isNull(a[1]) && !isNumber(a[0]))
        return parseNumberWithModel(text(a[0]), text(a[1]));
    return isNull(a[0]) ? Value() : Value(number(a[0]));
}

Value fnTrunc(const Args& a) {
    if (isNull(a[0])) return {};
    // A date with a null model is cut as if no model were given, whereas a number with null places
    // gives null below.
    if (const auto d = dateOf(a[0]))
        return dateValue(truncDate(*d, a.size() > 1 && !isNull(a[1]) ? text(a[1]) : QString()));
    if (a.size() > 1 && isNull(a[1])) return {};
    // The places lose their own fraction first: 1.9 asks for one place.
    return number::truncate(number(a[0]), a.size() > 1 ? int(std::trunc(number(a[1]))) : 0);
}

Value fnRound(const Args& a) {
    if (isNull(a[0])) return {};
    // Same split as in fnTrunc: the first argument decides between a date unit and a number of
    // places.
    if (const auto d = dateOf(a[0]))
        return dateValue(roundDate(*d, a.size() > 1 && !isNull(a[1]) ? text(a[1]) : QString()));
    if (a.size() > 1 && isNull(a[1])) return {};
    return number::round(number(a[0]), a.size() > 1 ? int(std::trunc(number(a[1]))) : 0);
}

Value fnRpad(const Args& a) {
    return anyNull(a) ? Value() : Value(pad(a, false));
}
Value fnLpad(const Args& a) {
    return anyNull(a) ? Value() : Value(pad(a, true));
}

Value fnSubstr(const Args& a) {
    if (anyNull(a)) return {};
    const QString s = text(a[0]);
    qsizetype start = qsizetype(std::trunc(number(a[1])));
    // Position 0 means the first character, as 1 does.
    if (start == 0) start = 1;
    // Negative positions count from the end: -2 in abcde gives 5 - 2 + 1 = 4, so the result starts
    // at d. -7 gives -1 and falls to the range check, which returns null.
    if (start < 0) start = s.size() + start + 1;
    if (start < 1 || start > s.size()) return {};
    if (a.size() > 2) {
        const double len = std::trunc(number(a[2]));
        if (len < 1) return {};
        // A length beyond the end is harmless, as mid() stops at the last character.
        return s.mid(start - 1, qsizetype(len));
    }
    return s.mid(start - 1);
}

Value fnUpper(const Args& a) {
    return isNull(a[0]) ? Value() : Value(text(a[0]).toUpper());
}
Value fnLower(const Args& a) {
    return isNull(a[0]) ? Value() : Value(text(a[0]).toLower());
}

Value fnTrim(const Args& a) {
    // Only blanks go; QString::trimmed() would take tabs and line breaks as well.
    return isNull(a[0]) ? Value() : Value(trimSet(text(a[0]), QStringLiteral(" "), true, true));
}
Value fnLtrim(const Args& a) {
    if (anyNull(a)) return {};
    return trimSet(text(a[0]), a.size() > 1 ? text(a[1]) : QStringLiteral(" "), true, false);
}
Value fnRtrim(const Args& a) {
    if (anyNull(a)) return {};
    return trimSet(text(a[0]), a.size() > 1 ? text(a[1]) : QStringLiteral(" "), false, true);
}

Value fnLength(const Args& a) {
    if (isNull(a[0])) return {};
    const QString s = text(a[0]);
    // An empty text has a null length, not 0, because Oracle treats the empty string as null.
    return s.isEmpty() ? Value() : Value(double(s.size()));
}

Value fnReplace(const Args& a) {
    if (isNull(a[0])) return {};
    QString s = text(a[0]);
    // With nothing to search for, the text comes back unchanged; a null or absent replacement
    // deletes each match.
    if (isNull(a[1])) return s;
    return s.replace(text(a[1]), a.size() > 2 && !isNull(a[2]) ? text(a[2]) : QString());
}

Error outOfRange(double v) {
    return Error(
        QStringLiteral("ORA-01428: argument '%1' is out of range").arg(oracleNumberText(v)));
}

// INSTR: the n-th occurrence from a position (from the end when negative);
// position 0 finds nothing, an occurrence below 1 is out of range.
Value fnInstr(const Args& a) {
    if (anyNull(a)) return {};
    const QString s = text(a[0]), sub = text(a[1]);
    const qsizetype from = a.size() > 2 ? qsizetype(number(a[2])) : 1;
    const double occurrence = a.size() > 3 ? std::trunc(number(a[3])) : 1;
    // Checked before the position, so an occurrence of 0 is an error even when the position is 0.
    if (occurrence < 1) throw outOfRange(occurrence);
    const int nth = int(occurrence);
    if (from == 0) return 0.0;
    // pos is the zero-based index of the last hit. Going forward it starts two below the one-based
    // position, so that pos + 1 is the first index to search. The next search begins one character
    // after a hit, so hits may overlap: the second aa in aaa is at 2.
    qsizetype pos = from > 0 ? from - 2 : s.size();
    for (int k = 0; k < nth; ++k) {
        pos = from > 0 ? s.indexOf(sub, pos + 1)
                       : s.lastIndexOf(sub, (k == 0 ? s.size() + from : pos - 1));
        if (pos < 0) return 0.0;
    }
    return double(pos + 1);
}

Value fnAbs(const Args& a) {
    return isNull(a[0]) ? Value() : Value(std::fabs(number(a[0])));
}
Value fnSign(const Args& a) {
    if (isNull(a[0])) return {};
    const double v = number(a[0]);
    return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
}
Value fnFloor(const Args& a) {
    return isNull(a[0]) ? Value() : Value(std::floor(number(a[0])));
}
Value fnCeil(const Args& a) {
    return isNull(a[0]) ? Value() : Value(std::ceil(number(a[0])));
}

Value fnMod(const Args& a) {
    if (anyNull(a)) return {};
    const double x = number(a[0]), y = number(a[1]);
    // Oracle returns the dividend for a zero divisor, and the division below is never reached with
    // one.
    if (y == 0) return x;
    // Truncating the quotient gives the result the sign of x: for MOD(-7, 3) the quotient is -2,
    // and -7 + 6 is -1.
    return number::subtract(x, number::multiply(y, number::truncate(number::divide(x, y), 0)));
}

// GREATEST and LEAST compare as the type of their first argument.
Value extreme(const Args& a, bool greatest) {
    if (anyNull(a)) return {};
    // The first argument is converted to its own type too, so that both sides of the comparison
    // below have passed through the same conversion.
    Value best = convertLike(a[0], a[0]);
    for (size_t i = 1; i < a.size(); ++i) {
        const Value v = convertLike(a[i], a[0]);
        bool more, less;
        if (isNumber(best)) {
            more = v.toDouble() > best.toDouble();
            less = v.toDouble() < best.toDouble();
        } else {
            // Stored dates sort as their text.
            more = v.toString() > best.toString();
            less = v.toString() < best.toString();
        }
        // The comparison is strict, so among equal values the earliest stays.
        if (greatest ? more : less) best = v;
    }
    return best;
}
Value fnGreatest(const Args& a) {
    return extreme(a, true);
}
Value fnLeast(const Args& a) {
    return extreme(a, false);
}

Value fnAddMonths(const Args& a) {
    if (anyNull(a)) return {};
    // A fraction of a month is dropped: 1.9 adds one month.
    return dateValue(addMonths(date(a[0]), int(std::trunc(number(a[1])))));
}

Value fnLastDay(const Args& a) {
    if (isNull(a[0])) return {};
    return dateValue(lastDay(date(a[0])));
}

// The server refuses what has no real answer, where SQLite's own math
// functions give null.
Value fnSqrt(const Args& a) {
    if (isNull(a[0])) return {};
    const double v = number(a[0]);
    if (v < 0) throw outOfRange(v);
    return std::sqrt(v);
}

Value fnLn(const Args& a) {
    if (isNull(a[0])) return {};
    const double v = number(a[0]);
    if (v <= 0) throw outOfRange(v);
    return std::log(v);
}

Value fnLog(const Args& a) {
    if (anyNull(a)) return {};
    const double base = number(a[0]), v = number(a[1]);
    // Base 1 is refused because its logarithm is 0 and would become the divisor below.
    if (base <= 0 || base == 1) throw outOfRange(base);
    if (v <= 0) throw outOfRange(v);
    return std::log(v) / std::log(base);
}

Value fnPower(const Args& a) {
    if (anyNull(a)) return {};
    const double x = number(a[0]), y = number(a[1]);
    // A negative base has no real power for a fractional exponent, and the next line stops zero
    // from being raised to a negative one, which would be infinite.
    if (x < 0 && y != std::trunc(y)) throw outOfRange(x);
    if (x == 0 && y < 0) throw outOfRange(x);
    return std::pow(x, y);
}

Value fnMonthsBetween(const Args& a) {
    if (anyNull(a)) return {};
    const OracleDate x = date(a[0]), y = date(a[1]);
    const QDate dx = x.date(), dy = y.date();
    // Difference of the calendar months alone, negative when x lies before y.
    const double months = (dx.year() - dy.year()) * 12.0 + (dx.month() - dy.month());
    // The same day of the month, or the last days of both: whole months.
    if (dx.day() == dy.day() || (dx.day() == dx.daysInMonth() && dy.day() == dy.daysInMonth()))
        return months;
    // The rest counts in days with the time of day as a fraction, over a month of 31 days. From 10
    // January to 15 March it is 2 + 5 / 31, about 2.16; with the days swapped it is 2 - 5 / 31,
    // about 1.84.
    const double days = (dx.day() - dy.day()) + (x.second - y.second) / 86400.0;
    return number::add(months, number::divide(days, 31));
}

// EXTRACT(field FROM date), written KORVA_EXTRACT('FIELD', date).
Value fnExtract(const Args& a) {
    if (isNull(a[1])) return {};
    const QString field = text(a[0]);
    // The date is converted before the field is looked at, so a bad date is reported ahead of an
    // unknown field. Field names must be in upper case.
    const QDate d = date(a[1]).date();
    if (field == QLatin1String("YEAR")) return double(d.year());
    if (field == QLatin1String("MONTH")) return double(d.month());
    if (field == QLatin1String("DAY")) return double(d.day());
    throw Error(QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

Value fnInitcap(const Args& a) {
    if (isNull(a[0])) return {};
    QString s = text(a[0]);
    bool wordStart = true;
    for (QChar& c : s) {
        c = wordStart ? c.toUpper() : c.toLower();
        // Any character that is neither letter nor digit starts a new word: o'neil becomes O'Neil,
        // while the d in abc1d stays small.
        wordStart = !c.isLetterOrNumber();
    }
    return s;
}

Value fnTranslate(const Args& a) {
    if (anyNull(a)) return {};
    const QString s = text(a[0]), from = text(a[1]), to = text(a[2]);
    QString out;
    for (const QChar c : s) {
        // The first place of a character in from decides. Characters without a partner in to are
        // dropped: TRANSLATE('a-b-c', 'ab-', 'xy') gives xyc.
        const qsizetype k = from.indexOf(c);
        if (k < 0)
            out += c;
        else if (k < to.size())
            out += to[k];
    }
    return out;
}

Value fnChr(const Args& a) {
    if (isNull(a[0])) return {};
    const double code = number(a[0]);
    // Keeps the cast below within the range of Unicode; a fraction in the code is cut off by it.
    if (code < 0 || code > 0x10FFFF) throw Error(QStringLiteral("ORA-01722: invalid number"));
    const char32_t c = char32_t(code);
    return QString::fromUcs4(&c, 1);
}

Value fnAscii(const Args& a) {
    if (isNull(a[0])) return {};
    const QString s = text(a[0]);
    // Going through UCS-4 joins surrogate pairs, so the whole code point is returned and not its
    // first half.
    return double(s.isEmpty() ? 0 : s.toUcs4().first());
}

// CAST(x AS type[(p[,s])]), written KORVA_CAST(x, 'TYPE'[, p[, s]]).
Value fnCast(const Args& a) {
    if (isNull(a[0])) return {};
    const QString type = text(a[1]);
    if (type == QLatin1String("NUMBER") || type == QLatin1String("INTEGER") ||
        type == QLatin1String("INT") || type == QLatin1String("DECIMAL") ||
        type == QLatin1String("NUMERIC") || type == QLatin1String("SMALLINT")) {
        const double v = number(a[0]);
        // A plain NUMBER without precision keeps the value untouched; all other cases are rounded
        // to the scale, which is 0 when not given.
        const bool integer = type != QLatin1String("NUMBER") || a.size() > 2;
        if (!integer) return v;
        const int scale = a.size() > 3 ? int(number(a[3])) : 0;
        const double r = number::round(v, scale);
        // NUMBER(5, 2) leaves 5 - 2 = 3 places before the point. The check uses the rounded value,
        // so 999.996, which becomes 1000, is refused.
        if (a.size() > 2 && number::integerDigits(r) > int(number(a[2])) - scale)
            throw Error(QStringLiteral(
                "ORA-01438: value larger than specified precision allowed for this column"));
        return r;
    }
    if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL") ||
        type == QLatin1String("BINARY_DOUBLE"))
        return number(a[0]);
    if (type == QLatin1String("VARCHAR2") || type == QLatin1String("VARCHAR") ||
        type == QLatin1String("CHAR") || type == QLatin1String("NVARCHAR2")) {
        QString s = text(a[0]);
        // -1 stands for no limit; CHAR without a size is one character long.
        const int size =
            a.size() > 2 ? int(number(a[2])) : (type == QLatin1String("CHAR") ? 1 : -1);
        // Text that is too long is refused, not cut. CHAR is then filled with blanks: ab as
        // CHAR(4) gets two.
        if (size >= 0 && s.size() > size)
            throw Error(QStringLiteral("ORA-25137: Data value out of range"));
        if (type == QLatin1String("CHAR") && size > 0) s = s.leftJustified(size, u' ');
        return s;
    }
    if (type == QLatin1String("DATE")) return dateValue(date(a[0]));
    throw Error(
        QStringLiteral("Construção não suportada pelo banco embutido: CAST AS %1").arg(type));
}

Value fnConcat(const Args& a) {
    // Nulls add nothing, so joining a text with null gives the text; if nothing remains the result
    // is null.
    QString s;
    for (const Value& v : a)
        if (!isNull(v)) s += text(v);
    return s.isEmpty() ? Value() : Value(s);
}

// One row of the table. A new function needs its body and a row here, and registration follows
// from that.
struct Entry {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    Body body;
};

// The address of each row is given to SQLite as user data and read on later calls, so the table
// must live as long as the connections do.
const Entry functions[] = {
    {"NVL", 2, 2, fnNvl},
    {"NVL2", 3, 3, fnNvl2},
    {"DECODE", 3, -1, fnDecode},
    {"TO_CHAR", 1, 2, fnToChar},
    {"TO_DATE", 1, 2, fnToDate},
    {"TO_NUMBER", 1, 2, fnToNumber},
    {"TRUNC", 1, 2, fnTrunc},
    {"ROUND", 1, 2, fnRound},
    {"RPAD", 2, 3, fnRpad},
    {"LPAD", 2, 3, fnLpad},
    {"SUBSTR", 2, 3, fnSubstr},
    {"UPPER", 1, 1, fnUpper},
    {"LOWER", 1, 1, fnLower},
    {"TRIM", 1, 1, fnTrim},
    {"LTRIM", 1, 2, fnLtrim},
    {"RTRIM", 1, 2, fnRtrim},
    {"LENGTH", 1, 1, fnLength},
    {"REPLACE", 2, 3, fnReplace},
    {"INSTR", 2, 4, fnInstr},
    {"ABS", 1, 1, fnAbs},
    {"SIGN", 1, 1, fnSign},
    {"FLOOR", 1, 1, fnFloor},
    {"CEIL", 1, 1, fnCeil},
    {"MOD", 2, 2, fnMod},
    {"GREATEST", 1, -1, fnGreatest},
    {"LEAST", 1, -1, fnLeast},
    {"ADD_MONTHS", 2, 2, fnAddMonths},
    {"LAST_DAY", 1, 1, fnLastDay},
    {"CONCAT", 2, 2, fnConcat},
    {castFunction, 2, 4, fnCast},
    {extractFunction, 2, 2, fnExtract},
    {"MONTHS_BETWEEN", 2, 2, fnMonthsBetween},
    {"SQRT", 1, 1, fnSqrt},
    {"LN", 1, 1, fnLn},
    {"LOG", 2, 2, fnLog},
    {"POWER", 2, 2, fnPower},
    {"INITCAP", 1, 1, fnInitcap},
    {"TRANSLATE", 3, 3, fnTranslate},
    {"CHR", 1, 1, fnChr},
    {"ASCII", 1, 1, fnAscii},
    {concatFunction, 1, -1, fnConcat},
};

// The single entry point from SQLite. Conversion, body and setResult all run inside the try,
// because an exception must not travel through SQLite's C frames.
void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const Entry* e = static_cast<const Entry*>(sqlite3_user_data(ctx));
    try {
        // Matters for the functions open to any number of arguments, which SQLite calls with too
        // few as well; the others are registered for permitted counts alone.
        if (argc < e->minArgs)
            throw Error(QStringLiteral("ORA-00938: not enough arguments for function"));
        Args args;
        args.reserve(argc);
        for (int i = 0; i < argc; ++i) args.push_back(argumentValue(argv[i]));
        setResult(ctx, e->body(args));
    } catch (const std::exception& ex) {
        // Functions here throw db::Error only; its text is the whole message.
        sqlite3_result_error(ctx, ex.what(), -1);
    }
}

}  // namespace

void registerOracleFunctions(sqlite3* db) {
    // SQLite accepts only functions marked deterministic in index expressions, which the plain
    // names below are kept for.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const Entry& e : functions) {
        // The API takes a plain void pointer; call turns it back into a pointer to const, so the
        // row is not written to.
        void* data = const_cast<Entry*>(&e);
        const QByteArray name(e.name);
        // Statements call the dialect's functions by their KORVA_ names (see
        // dialectFunctionName); the plain names stay for indexes of databases
        // made before that.
        QList<QByteArray> names{name};
        if (dialect::isDialectFunction(QString::fromLatin1(name)))
            names << dialectFunctionName(QString::fromLatin1(name)).toLatin1();
        for (const QByteArray& n : names) {
            // An arity of -1 lets SQLite pass any count, and the minimum is then left to call.
            if (e.maxArgs < 0) {
                sqlite3_create_function_v2(db, n.constData(), -1, flags, data, call, nullptr,
                                           nullptr, nullptr);
                continue;
            }
            // One registration per arity, so that SQLite's own functions of
            // the same name never answer instead.
            for (int arity = e.minArgs; arity <= e.maxArgs; ++arity)
                sqlite3_create_function_v2(db, n.constData(), arity, flags, data, call, nullptr,
                                           nullptr, nullptr);
        }
    }
}

}  // namespace db::sqlite
