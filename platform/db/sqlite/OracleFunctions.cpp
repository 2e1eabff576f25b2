#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/sqlite/OracleFormat.h"
#include "platform/db/sqlite/SqliteValues.h"

#include <cmath>
#include <vector>

namespace db::sqlite {

namespace {

using Args = std::vector<Value>;
using Body = Value (*)(const Args&);

bool isNumber(const Value& v) {
    return v.metaType().id() == QMetaType::Double;
}

QDateTime dateOf(const Value& v) {
    if (v.metaType().id() == QMetaType::QString) return fromStorageText(v.toString());
    return {};
}

QString text(const Value& v) {
    if (isNumber(v)) return oracleNumberText(v.toDouble());
    if (v.metaType().id() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

double number(const Value& v) {
    if (isNumber(v)) return v.toDouble();
    bool ok = false;
    const double d = text(v).trimmed().toDouble(&ok);
    if (!ok) throw Error(QStringLiteral("ORA-01722: invalid number"));
    return d;
}

Value dateValue(const QDateTime& t) {
    return toStorageText(t);
}

// Oracle's equality for DECODE: two nulls match; a number matches text that
// reads as the same number.
bool same(const Value& a, const Value& b) {
    if (isNull(a) || isNull(b)) return isNull(a) && isNull(b);
    if (isNumber(a) || isNumber(b)) {
        bool okA = true, okB = true;
        const double x = isNumber(a) ? a.toDouble() : text(a).trimmed().toDouble(&okA);
        const double y = isNumber(b) ? b.toDouble() : text(b).trimmed().toDouble(&okB);
        return okA && okB && x == y;
    }
    return text(a) == text(b);
}

double roundTo(double v, double decimals, bool truncate) {
    const double scale = std::pow(10.0, std::trunc(decimals));
    const double scaled = v * scale;
    // Decimal representation error (2.675 * 100 = 267.49999...) must not
    // turn a half into less than a half.
    const double nudged = scaled + (scaled >= 0 ? 1e-9 : -1e-9);
    const double r = truncate ? std::trunc(scaled + (scaled >= 0 ? 1e-9 : -1e-9))
                              : (nudged >= 0 ? std::floor(nudged + 0.5) : std::ceil(nudged - 0.5));
    return r / scale;
}

QDateTime truncDate(const QDateTime& t, const QString& model) {
    const QString m = model.toUpper();
    const QDate d = t.date();
    if (m.isEmpty() || m == QLatin1String("DD") || m == QLatin1String("DDD") ||
        m == QLatin1String("J"))
        return QDateTime(d, QTime(0, 0));
    if (m == QLatin1String("MM") || m == QLatin1String("MON") || m == QLatin1String("MONTH"))
        return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0));
    if (m == QLatin1String("YYYY") || m == QLatin1String("YEAR") || m == QLatin1String("YY") ||
        m == QLatin1String("Y"))
        return QDateTime(QDate(d.year(), 1, 1), QTime(0, 0));
    if (m == QLatin1String("HH") || m == QLatin1String("HH24"))
        return QDateTime(d, QTime(t.time().hour(), 0));
    if (m == QLatin1String("MI")) return QDateTime(d, QTime(t.time().hour(), t.time().minute()));
    throw Error(QStringLiteral("ORA-01898: too many precision specifiers"));
}

QDateTime addMonths(const QDateTime& t, int months) {
    const QDate d = t.date();
    const QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
    // The last day of a month maps to the last day of the target month.
    const int day =
        d.day() == d.daysInMonth() ? first.daysInMonth() : qMin(d.day(), first.daysInMonth());
    return QDateTime(QDate(first.year(), first.month(), day), t.time());
}

QString pad(const Args& a, bool left) {
    const QString s = text(a[0]);
    const int n = int(std::trunc(number(a[1])));
    const QString fill = a.size() > 2 ? text(a[2]) : QStringLiteral(" ");
    if (n < 1 || fill.isEmpty()) return {};
    if (s.size() >= n) return s.left(n);
    QString padding;
    while (padding.size() < n - s.size()) padding += fill;
    padding.truncate(n - s.size());
    return left ? padding + s : s + padding;
}

QString trimSet(const QString& s, const QString& set, bool leading, bool trailing) {
    qsizetype from = 0, to = s.size();
    if (leading)
        while (from < to && set.contains(s[from])) ++from;
    if (trailing)
        while (to > from && set.contains(s[to - 1])) --to;
    return s.mid(from, to - from);
}

bool anyNull(const Args& a) {
    for (const Value& v : a)
        if (isNull(v)) return true;
    return false;
}

// ---- the functions ----

Value fnNvl(const Args& a) {
    return isNull(a[0]) ? a[1] : a[0];
}
Value fnNvl2(const Args& a) {
    return isNull(a[0]) ? a[2] : a[1];
}

Value fnDecode(const Args& a) {
    if (a.size() < 3) throw Error(QStringLiteral("ORA-00938: not enough arguments for function"));
    size_t i = 1;
    for (; i + 1 < a.size(); i += 2)
        if (same(a[0], a[i])) return a[i + 1];
    return i < a.size() ? a[i] : Value();
}

Value fnToChar(const Args& a) {
    if (isNull(a[0])) return {};
    const bool hasModel = a.size() > 1 && !isNull(a[1]);
    const QDateTime t = dateOf(a[0]);
    if (t.isValid()) return formatDate(t, hasModel ? text(a[1]) : QStringLiteral("DD/MM/YYYY"));
    if (!hasModel) return text(a[0]);
    return formatNumber(number(a[0]), text(a[1]));
}

Value fnToDate(const Args& a) {
    if (isNull(a[0])) return {};
    const QString s = text(a[0]);
    // A value that is already a date (a bound date parameter) stays itself.
    const QDateTime stored = fromStorageText(s);
    if (stored.isValid()) return dateValue(stored);
    const QString model = a.size() > 1 && !isNull(a[1]) ? text(a[1]) : QStringLiteral("DD/MM/YYYY");
    return dateValue(parseDate(s, model));
}

Value fnToNumber(const Args& a) {
    return isNull(a[0]) ? Value() : Value(number(a[0]));
}

Value fnTrunc(const Args& a) {
    if (isNull(a[0])) return {};
    const QDateTime t = dateOf(a[0]);
    if (t.isValid()) return dateValue(truncDate(t, a.size() > 1 ? text(a[1]) : QString()));
    if (a.size() > 1 && isNull(a[1])) return {};
    return roundTo(number(a[0]), a.size() > 1 ? number(a[1]) : 0, true);
}

Value fnRound(const Args& a) {
    if (isNull(a[0])) return {};
    const QDateTime t = dateOf(a[0]);
    if (t.isValid()) {
        const QDateTime day(t.date(), QTime(0, 0));
        return dateValue(t.time().hour() >= 12 ? day.addDays(1) : day);
    }
    if (a.size() > 1 && isNull(a[1])) return {};
    return roundTo(number(a[0]), a.size() > 1 ? number(a[1]) : 0, false);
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
    if (start == 0) start = 1;
    if (start < 0) start = s.size() + start + 1;
    if (start < 1 || start > s.size()) return {};
    if (a.size() > 2) {
        const double len = std::trunc(number(a[2]));
        if (len < 1) return {};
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
    return s.isEmpty() ? Value() : Value(double(s.size()));
}

Value fnReplace(const Args& a) {
    if (isNull(a[0])) return {};
    QString s = text(a[0]);
    if (isNull(a[1])) return s;
    return s.replace(text(a[1]), a.size() > 2 && !isNull(a[2]) ? text(a[2]) : QString());
}

Value fnInstr(const Args& a) {
    if (anyNull(a)) return {};
    const QString s = text(a[0]), sub = text(a[1]);
    const qsizetype from = a.size() > 2 ? qsizetype(number(a[2])) : 1;
    const int nth = a.size() > 3 ? int(number(a[3])) : 1;
    if (from == 0 || nth < 1) return 0.0;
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
    if (y == 0) return x;
    return x - y * std::trunc(x / y);
}

Value extreme(const Args& a, bool greatest) {
    if (anyNull(a)) return {};
    Value best = a[0];
    const bool numeric = isNumber(a[0]);
    for (size_t i = 1; i < a.size(); ++i) {
        const bool more = numeric ? number(a[i]) > number(best) : text(a[i]) > text(best);
        const bool less = numeric ? number(a[i]) < number(best) : text(a[i]) < text(best);
        if (greatest ? more : less) best = a[i];
    }
    return numeric ? Value(number(best)) : Value(text(best));
}
Value fnGreatest(const Args& a) {
    return extreme(a, true);
}
Value fnLeast(const Args& a) {
    return extreme(a, false);
}

QDateTime requireDate(const Value& v) {
    const QDateTime t = dateOf(v);
    if (!t.isValid())
        throw Error(QStringLiteral("ORA-01861: literal does not match format string"));
    return t;
}

Value fnAddMonths(const Args& a) {
    if (anyNull(a)) return {};
    return dateValue(addMonths(requireDate(a[0]), int(std::trunc(number(a[1])))));
}

Value fnLastDay(const Args& a) {
    if (isNull(a[0])) return {};
    const QDateTime t = requireDate(a[0]);
    return dateValue(
        QDateTime(QDate(t.date().year(), t.date().month(), t.date().daysInMonth()), t.time()));
}

// Oracle concatenation: a null operand counts as '', and '' is null.
Value fnConcat(const Args& a) {
    QString s;
    for (const Value& v : a)
        if (!isNull(v)) s += text(v);
    return s.isEmpty() ? Value() : Value(s);
}

struct Entry {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    Body body;
};

const Entry functions[] = {
    {"NVL", 2, 2, fnNvl},
    {"NVL2", 3, 3, fnNvl2},
    {"DECODE", 3, -1, fnDecode},
    {"TO_CHAR", 1, 2, fnToChar},
    {"TO_DATE", 1, 2, fnToDate},
    {"TO_NUMBER", 1, 1, fnToNumber},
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
    {concatFunction, 1, -1, fnConcat},
};

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const Entry* e = static_cast<const Entry*>(sqlite3_user_data(ctx));
    try {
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
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (const Entry& e : functions) {
        void* data = const_cast<Entry*>(&e);
        if (e.maxArgs < 0) {
            sqlite3_create_function_v2(db, e.name, -1, flags, data, call, nullptr, nullptr,
                                       nullptr);
            continue;
        }
        // One registration per arity, so that SQLite's own functions of the
        // same name never answer instead.
        for (int n = e.minArgs; n <= e.maxArgs; ++n)
            sqlite3_create_function_v2(db, e.name, n, flags, data, call, nullptr, nullptr, nullptr);
    }
}

}  // namespace db::sqlite
