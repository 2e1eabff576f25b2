// Oracle's operators and aggregates on the embedded connection: NUMBER and
// DATE arithmetic, comparison with Oracle's implicit conversions, LIKE, SUM
// and AVG, a scalar subquery's single row, and what a column accepts when it
// is written. The rewriter turns the operators of a statement into these
// calls; their results are Oracle's, or an error in Oracle's words.

#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/dialect/OracleFormat.h"
#include "platform/db/dialect/OracleNumber.h"

#include <cstring>
#include <vector>

namespace db::sqlite {

namespace number = dialect::number;
using dialect::addDays;
using dialect::addFunction;
using dialect::checkDateFunction;
using dialect::checkNumberFunction;
using dialect::checkTextFunction;
using dialect::compareFunction;
using dialect::dateCollation;
using dialect::dateOperandFunction;
using dialect::daysBetween;
using dialect::divideFunction;
using dialect::multiplyFunction;
using dialect::negateFunction;
using dialect::numberOperandFunction;
using dialect::OracleDate;
using dialect::oracleNumberText;
using dialect::parseSessionText;
using dialect::parseStorage;
using dialect::sessionText;
using dialect::singleRowFunction;
using dialect::storageText;
using dialect::storeDateFunction;
using dialect::storeNumberFunction;
using dialect::subtractFunction;
using dialect::textOperandFunction;

namespace {

Error inconsistent(const char* expected, const char* got) {
    return Error(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                     .arg(QLatin1String(expected), QLatin1String(got)));
}
Error invalidNumber() {
    return Error(QStringLiteral("ORA-01722: invalid number"));
}
Error notADate() {
    return Error(QStringLiteral("ORA-01861: literal does not match format string"));
}

// One argument as Oracle sees it. Dates travel as their storage text.
struct Arg {
    enum Kind { Null, Number, Date, Text, Blob };
    Kind kind = Null;
    double number = 0;
    OracleDate date;
    sqlite3_value* raw = nullptr;

    QString text() const {
        switch (kind) {
            case Number:
                return oracleNumberText(number);
            case Date:
                return sessionText(date);
            case Text: {
                const void* p = sqlite3_value_text16(raw);
                return QString(static_cast<const QChar*>(p), sqlite3_value_bytes16(raw) / 2);
            }
            default:
                return {};
        }
    }
    double toNumber() const {
        if (kind == Number) return number;
        if (kind == Date) throw inconsistent("NUMBER", "DATE");
        if (kind == Blob) throw inconsistent("NUMBER", "BINARY");
        const std::optional<double> v = number::parseNumber(text());
        if (!v) throw invalidNumber();
        return *v;
    }
    OracleDate toDate() const {
        if (kind == Date) return date;
        if (kind == Number) throw inconsistent("DATE", "NUMBER");
        if (kind == Blob) throw inconsistent("DATE", "BINARY");
        const std::optional<OracleDate> d = parseSessionText(text());
        if (!d) throw notADate();
        return *d;
    }
};

Arg classify(sqlite3_value* v) {
    Arg a;
    a.raw = v;
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            a.kind = Arg::Number;
            a.number = sqlite3_value_double(v);
            break;
        case SQLITE_BLOB:
            a.kind = Arg::Blob;
            break;
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            if (const auto d = parseStorage(p, sqlite3_value_bytes(v))) {
                a.kind = Arg::Date;
                a.date = *d;
            } else {
                a.kind = Arg::Text;
            }
        }
    }
    return a;
}

void resultDate(sqlite3_context* ctx, const OracleDate& d) {
    const QByteArray text = storageText(d).toLatin1();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

template <typename F>
void guarded(sqlite3_context* ctx, F&& body) {
    try {
        body();
    } catch (const Error& e) {
        sqlite3_result_error(ctx, e.text().toUtf8().constData(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// ---- arithmetic ----

void add(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Arg a = classify(argv[0]), b = classify(argv[1]);
        if (a.kind == Arg::Date && b.kind == Arg::Date)
            throw Error(QStringLiteral("ORA-00975: date + date not allowed"));
        if (a.kind == Arg::Date) return resultDate(ctx, addDays(a.date, b.toNumber()));
        if (b.kind == Arg::Date) return resultDate(ctx, addDays(b.date, a.toNumber()));
        sqlite3_result_double(ctx, number::add(a.toNumber(), b.toNumber()));
    });
}

void subtract(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const Arg a = classify(argv[0]), b = classify(argv[1]);
        if (a.kind == Arg::Date && b.kind == Arg::Date)
            return sqlite3_result_double(ctx, daysBetween(a.date, b.date));
        if (a.kind == Arg::Date) return resultDate(ctx, addDays(a.date, -b.toNumber()));
        sqlite3_result_double(ctx, number::subtract(a.toNumber(), b.toNumber()));
    });
}

void multiply(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        sqlite3_result_double(
            ctx, number::multiply(classify(argv[0]).toNumber(), classify(argv[1]).toNumber()));
    });
}

void divide(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        sqlite3_result_double(
            ctx, number::divide(classify(argv[0]).toNumber(), classify(argv[1]).toNumber()));
    });
}

void negate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        const double v = classify(argv[0]).toNumber();
        sqlite3_result_double(ctx, v == 0 ? 0.0 : -v);  // Oracle has no -0
    });
}

// ---- comparison ----

// Oracle compares a number with a number (a text beside a number is read as
// one), a date with a date (a text beside a date in the session's format),
// and texts by their characters. Null when either side is null.
int compareArgs(const Arg& a, const Arg& b) {
    if (a.kind == Arg::Number || b.kind == Arg::Number) {
        const double x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.kind == Arg::Date || b.kind == Arg::Date) {
        const OracleDate x = a.toDate(), y = b.toDate();
        if (x.julianDay != y.julianDay) return x.julianDay < y.julianDay ? -1 : 1;
        return x.second < y.second ? -1 : x.second > y.second ? 1 : 0;
    }
    const int c = a.text().compare(b.text());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void compare(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx,
            [&] { sqlite3_result_int(ctx, compareArgs(classify(argv[0]), classify(argv[1]))); });
}

// A value read as the type beside it; null and '' stay null.
template <typename Result>
void operandAs(sqlite3_context* ctx, sqlite3_value** argv, Result&& result) {
    guarded(ctx, [&] {
        const Arg a = classify(argv[0]);
        if (a.kind == Arg::Null || (a.kind == Arg::Text && a.text().isEmpty()))
            return sqlite3_result_null(ctx);
        result(a);
    });
}

void numberOperand(sqlite3_context* ctx, int, sqlite3_value** argv) {
    operandAs(ctx, argv, [&](const Arg& a) { sqlite3_result_double(ctx, a.toNumber()); });
}

// A number bound beside a text: Oracle reads the text column as a number,
// which its index cannot serve, and the bind's type is known only now.
void textOperand(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        if (classify(argv[0]).kind == Arg::Number)
            throw Error(
                QStringLiteral("Construção não suportada pelo banco embutido: número "
                               "comparado com um texto (use TO_CHAR ou TO_NUMBER)"));
        sqlite3_result_value(ctx, argv[0]);
    });
}

// A bind beside a date: a date stays itself, a text in the session's format
// is that date, as Oracle converts it (ORA-01861 for a text that is none).
void dateOperand(sqlite3_context* ctx, int, sqlite3_value** argv) {
    operandAs(ctx, argv, [&](const Arg& a) { resultDate(ctx, a.toDate()); });
}

// The date collation: a stored date against a text in the session's format
// compares as two dates; anything else compares as plain text.
int compareAsDates(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const char*>(p1);
    const auto* b = static_cast<const char*>(p2);
    std::optional<OracleDate> x = parseStorage(a, n1), y = parseStorage(b, n2);
    if (x && !y) y = parseSessionText(QString::fromUtf8(b, n2));
    if (y && !x) x = parseSessionText(QString::fromUtf8(a, n1));
    if (x && y) {
        if (x->julianDay != y->julianDay) return x->julianDay < y->julianDay ? -1 : 1;
        return x->second < y->second ? -1 : x->second > y->second ? 1 : 0;
    }
    const int c = std::memcmp(a, b, size_t(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
}

// (SELECT ...) used as a value: its row count rides along, and more than
// one row is Oracle's error instead of the first row.
void singleRow(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_int64(argv[0]) > 1) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    sqlite3_result_value(ctx, argv[1]);
}

// ---- LIKE ----

// value LIKE pattern [ESCAPE e]: case-sensitive, % and _, numbers and dates
// matched through their text, as on the server.
bool likeMatch(const QString& value, const QString& pattern, QChar escape, bool hasEscape) {
    struct Piece {
        enum { Literal, One, Any } kind;
        QChar c;
    };
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (hasEscape && c == escape) {
            if (i + 1 >= pattern.size() ||
                (pattern[i + 1] != u'%' && pattern[i + 1] != u'_' && pattern[i + 1] != escape))
                throw Error(QStringLiteral(
                    "ORA-01424: missing or illegal character following the escape character"));
            pieces.push_back({Piece::Literal, pattern[++i]});
        } else if (c == u'%') {
            pieces.push_back({Piece::Any, c});
        } else if (c == u'_') {
            pieces.push_back({Piece::One, c});
        } else {
            pieces.push_back({Piece::Literal, c});
        }
    }
    // Greedy match with one backtrack point: the last %.
    size_t p = 0, v = 0, starP = size_t(-1), starV = 0;
    const size_t n = size_t(value.size());
    while (v < n) {
        if (p < pieces.size() && pieces[p].kind == Piece::Any) {
            starP = p++;
            starV = v;
        } else if (p < pieces.size() &&
                   (pieces[p].kind == Piece::One ||
                    (pieces[p].kind == Piece::Literal && pieces[p].c == value[qsizetype(v)]))) {
            ++p;
            ++v;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    while (p < pieces.size() && pieces[p].kind == Piece::Any) ++p;
    return p == pieces.size();
}

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        // like(pattern, value[, escape]) is "value LIKE pattern".
        const QString pattern = classify(argv[0]).text();
        const QString value = classify(argv[1]).text();
        QChar escape;
        if (argc > 2) {
            const QString e = classify(argv[2]).text();
            if (e.size() != 1)
                throw Error(QStringLiteral(
                    "ORA-01425: escape character must be character string of length 1"));
            escape = e[0];
        }
        sqlite3_result_int(ctx, likeMatch(value, pattern, escape, argc > 2) ? 1 : 0);
    });
}

// ---- SUM and AVG ----

struct SumState {
    number::Sum sum;
};

// The aggregate context holds a pointer: the exact sum needs the 16-byte
// alignment that SQLite's context memory does not promise.
SumState* sumState(sqlite3_context* ctx, bool create) {
    auto** slot =
        static_cast<SumState**>(sqlite3_aggregate_context(ctx, create ? sizeof(SumState*) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new SumState();
    return *slot;
}

void releaseSum(sqlite3_context* ctx) {
    auto** slot = static_cast<SumState**>(sqlite3_aggregate_context(ctx, 0));
    if (slot) {
        delete *slot;
        *slot = nullptr;
    }
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    guarded(ctx, [&] {
        SumState* s = sumState(ctx, true);
        if (s) s->sum.add(classify(argv[0]).toNumber());
    });
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    guarded(ctx, [&] {
        SumState* s = sumState(ctx, true);
        if (s) s->sum.remove(classify(argv[0]).toNumber());
    });
}

void sumValue(sqlite3_context* ctx) {
    SumState* s = sumState(ctx, false);
    if (!s || s->sum.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, s->sum.value());
}

void avgValue(sqlite3_context* ctx) {
    SumState* s = sumState(ctx, false);
    if (!s || s->sum.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, number::divide(s->sum.value(), double(s->sum.count())));
}

void sumFinal(sqlite3_context* ctx) {
    sumValue(ctx);
    releaseSum(ctx);
}

void avgFinal(sqlite3_context* ctx) {
    guarded(ctx, [&] { avgValue(ctx); });
    releaseSum(ctx);
}

// ---- what a column accepts ----

// (value, precision or null, scale, column): a NUMBER(p,s) column refuses a
// text and a value with more integer digits than p - s.
void checkNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const Arg v = classify(argv[0]);
        if (v.kind == Arg::Null) return sqlite3_result_int(ctx, 1);
        if (v.kind == Arg::Date) throw inconsistent("NUMBER", "DATE");
        if (v.kind != Arg::Number) throw invalidNumber();
        if (sqlite3_value_type(argv[1]) != SQLITE_NULL) {
            const int precision = sqlite3_value_int(argv[1]);
            const int scale = sqlite3_value_int(argv[2]);
            if (number::integerDigits(number::round(v.number, scale)) > precision - scale)
                throw Error(QStringLiteral(
                    "ORA-01438: value larger than specified precision allowed for this column"));
        }
        sqlite3_result_int(ctx, 1);
    });
}

// (value, maximum characters, column)
void checkText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const Arg v = classify(argv[0]);
        if (v.kind == Arg::Null) return sqlite3_result_int(ctx, 1);
        const qsizetype length = v.text().size();
        const int maximum = sqlite3_value_int(argv[1]);
        if (length > maximum)
            throw Error(
                QStringLiteral("ORA-12899: value too large for column %1 (actual: %2, maximum: %3)")
                    .arg(classify(argv[2]).text())
                    .arg(length)
                    .arg(maximum));
        sqlite3_result_int(ctx, 1);
    });
}

// (value): a DATE column takes a date, or a text in the session's format
// that its store trigger turns into one.
void checkDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const Arg v = classify(argv[0]);
        if (v.kind != Arg::Null) v.toDate();
        sqlite3_result_int(ctx, 1);
    });
}

void storeNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const Arg v = classify(argv[0]);
    if (v.kind != Arg::Number) return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_double(ctx, number::round(v.number, sqlite3_value_int(argv[1])));
}

void storeDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const Arg v = classify(argv[0]);
    if (v.kind == Arg::Text)
        if (const auto d = parseSessionText(v.text())) return resultDate(ctx, *d);
    sqlite3_result_value(ctx, argv[0]);
}

struct Scalar {
    const char* name;
    int args;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

const Scalar scalars[] = {
    {addFunction, 2, add},
    {subtractFunction, 2, subtract},
    {multiplyFunction, 2, multiply},
    {divideFunction, 2, divide},
    {negateFunction, 1, negate},
    {compareFunction, 2, compare},
    {numberOperandFunction, 1, numberOperand},
    {textOperandFunction, 1, textOperand},
    {dateOperandFunction, 1, dateOperand},
    {singleRowFunction, 2, singleRow},
    {"LIKE", 2, like},
    {"LIKE", 3, like},
    {checkNumberFunction, 4, checkNumber},
    {checkTextFunction, 3, checkText},
    {checkDateFunction, 1, checkDate},
    {storeNumberFunction, 2, storeNumber},
    {storeDateFunction, 1, storeDate},
};

}  // namespace

void registerOracleOperators(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const Scalar& s : scalars)
        sqlite3_create_function_v2(db, s.name, s.args, flags, nullptr, s.body, nullptr, nullptr,
                                   nullptr);
    // SUM and AVG replace SQLite's own, also as window functions.
    sqlite3_create_window_function(db, "SUM", 1, flags, nullptr, sumStep, sumFinal, sumValue,
                                   sumInverse, nullptr);
    sqlite3_create_window_function(db, "AVG", 1, flags, nullptr, sumStep, avgFinal, avgValue,
                                   sumInverse, nullptr);
    sqlite3_create_collation_v2(db, dateCollation, SQLITE_UTF8, nullptr, compareAsDates, nullptr);
}

}  // namespace db::sqlite
