#include "platform/db/dialect/Rewriter.h"

#include "platform/db/Catalog.h"
#include "platform/db/dialect/ServerModels.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/dialect/OracleFormat.h"
#include "platform/db/dialect/OracleNumber.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <string_view>

namespace db::dialect {

namespace {

using namespace Qt::Literals::StringLiterals;

Error unsupported(QStringView construct) {
    return Error(QStringLiteral("Construção não suportada pelo banco embutido: %1").arg(construct));
}

// Words that are never a value nor a function, even before "(".
bool isKeyword(QStringView upper) {
    static const auto words = [] {
        std::array<QLatin1String, 63> w{
            "SELECT"_L1,    "FROM"_L1,       "WHERE"_L1,   "AND"_L1,        "OR"_L1,
            "NOT"_L1,       "IN"_L1,         "EXISTS"_L1,  "ON"_L1,         "AS"_L1,
            "BY"_L1,        "HAVING"_L1,     "UNION"_L1,   "ALL"_L1,        "EXCEPT"_L1,
            "INTERSECT"_L1, "VALUES"_L1,     "INTO"_L1,    "SET"_L1,        "THEN"_L1,
            "ELSE"_L1,      "WHEN"_L1,       "IS"_L1,      "LIKE"_L1,       "ESCAPE"_L1,
            "BETWEEN"_L1,   "DISTINCT"_L1,   "JOIN"_L1,    "USING"_L1,      "ORDER"_L1,
            "GROUP"_L1,     "INSERT"_L1,     "UPDATE"_L1,  "DELETE"_L1,     "TABLE"_L1,
            "CREATE"_L1,    "INDEX"_L1,      "PRIMARY"_L1, "KEY"_L1,        "UNIQUE"_L1,
            "CHECK"_L1,     "REFERENCES"_L1, "FOREIGN"_L1, "CONSTRAINT"_L1, "DEFAULT"_L1,
            "WITH"_L1,      "RETURNING"_L1,  "LEFT"_L1,    "RIGHT"_L1,      "INNER"_L1,
            "OUTER"_L1,     "CROSS"_L1,      "FULL"_L1,    "NATURAL"_L1,    "ASC"_L1,
            "DESC"_L1,      "NULLS"_L1,      "LIMIT"_L1,   "OFFSET"_L1,     "ANY"_L1,
            "SOME"_L1,      "PARTITION"_L1,  "OVER"_L1};
        std::sort(w.begin(), w.end(), [](QLatin1String a, QLatin1String b) {
            return std::string_view(a.data(), size_t(a.size())) <
                   std::string_view(b.data(), size_t(b.size()));
        });
        return w;
    }();
    const auto it =
        std::lower_bound(words.begin(), words.end(), upper,
                         [](QLatin1String w, QStringView u) { return u.compare(w) > 0; });
    return it != words.end() && upper.compare(*it) == 0;
}

// A name part compared with an upper-case word: words by their upper case,
// quoted names as written between the quotes.
bool partIs(const Token& t, const char* word) {
    if (t.kind == Token::Word) return t.upper == QLatin1String(word);
    return t.text.mid(1, t.text.size() - 2) == QLatin1String(word);
}

void appendNumber(QString& out, qint64 n) {
    char digits[24];
    int k = 0;
    do {
        digits[k++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += QLatin1Char(digits[--k]);
}

// What the last unit written is, as far as the rewrites need to know.
enum class Kind {
    None,         // not a value: a keyword, a comma, an operator
    Text,         // a text literal
    SessionDate,  // a text literal in the session's date format
    Column,       // a plain column reference
    Bind,         // a bind parameter
    Number,       // a number literal
    Null,         // NULL or ''
    Other         // any other value: call, arithmetic, CASE, subquery, ...
};

struct Unit {
    qsizetype start = -1;  // its text in the output
    qsizetype end = -1;
    Kind kind = Kind::None;
    int from = -1, to = -1;  // its tokens
    bool operand() const { return kind != Kind::None; }
};

bool isArithmetic(const Token& t) {
    return t.kind == Token::Operator && (t.text == u"+" || t.text == u"-" || t.text == u"*" ||
                                         t.text == u"/" || t.text == u"||");
}

bool isComparison(const Token& t) {
    return t.kind == Token::Operator &&
           (t.text == u"=" || t.text == u"<>" || t.text == u"!=" || t.text == u"^=" ||
            t.text == u"<" || t.text == u">" || t.text == u"<=" || t.text == u">=");
}

// Oracle: unary signs, then * and /, then + - || (one level, left to right).
int precedence(QStringView op) {
    return op == u"*" || op == u"/" ? 2 : 1;
}

QLatin1String arithmeticFunction(QStringView op) {
    if (op == u"+") return QLatin1String(addFunction);
    if (op == u"-") return QLatin1String(subtractFunction);
    if (op == u"*") return QLatin1String(multiplyFunction);
    if (op == u"/") return QLatin1String(divideFunction);
    return QLatin1String(concatFunction);
}

bool isSessionDateLiteral(const Token& t) {
    return t.kind == Token::String && parseSessionText(stringValue(t)).has_value();
}

class Rewriter {
public:
    Rewriter(const std::vector<Token>& tokens, bool createTable, QStringList& params,
             Target target = Target::Sqlite, QList<ClientCall>* clientCalls = nullptr)
        : t_(tokens),
          params_(params),
          createTable_(createTable),
          postgres_(target == Target::Postgres),
          clientCalls_(clientCalls),
          end_(int(tokens.size())) {}

    void setTypes(const ValueTypes* types) { types_ = types; }

    QString run() {
        // The text grows only a little: a reserve covers nearly every statement.
        qsizetype size = 0;
        for (const Token& tk : t_) size += tk.text.size();
        out_.reserve(size + size / 2 + 64);
        int i = 0;
        sequence(i, Stop::None);
        if (i < end_) throw Error(QStringLiteral("Parêntese fechado sem abertura no comando SQL"));
        return std::move(out_);
    }

private:
    enum class Stop { None, Paren, End };

    int next(int i) const { return nextSignificant(t_, i, end_); }

    int param(QStringView upperName) {
        qsizetype i = params_.indexOf(upperName);
        if (i < 0) {
            params_.append(upperName.toString());
            i = params_.size() - 1;
        }
        return int(i) + 1;
    }

    // An ORDER BY list of the current level: Oracle sorts nulls last going
    // up and first going down, SQLite the other way round, so every item
    // without its own NULLS FIRST/LAST gets Oracle's.
    struct OrderBy {
        bool active = false;
        bool descending = false;
        bool explicitNulls = false;
        bool any = false;  // the item has text
    };
    void closeOrderItem(OrderBy& o) {
        if (!o.active || !o.any) return;
        if (!o.explicitNulls) {
            // Before the blanks already written after the item.
            qsizetype at = out_.size();
            while (at > 0 && out_[at - 1].isSpace()) --at;
            out_.insert(at, o.descending ? u" NULLS FIRST" : u" NULLS LAST");
        }
        o.descending = o.explicitNulls = o.any = false;
    }

    // Writes tokens up to the stop.
    void sequence(int& i, Stop stop) {
        Unit last;
        OrderBy order;
        int between = 0;       // 1: BETWEEN's low bound comes; 2: its high bound
        Unit betweenValue;     // what BETWEEN tests
        Unit notValue;         // the value before NOT (BETWEEN)
        bool setList = false;  // UPDATE's SET: its "=" assigns
        while (i < end_) {
            const Token& tk = t_[i];
            if (tk.kind == Token::Space || tk.kind == Token::Raw) {
                out_ += tk.text;
                ++i;
                continue;
            }
            if (tk.kind == Token::Comment) {
                out_ += u' ';
                ++i;
                continue;
            }
            if (stop != Stop::End && tk.isOp(")")) break;
            if (stop == Stop::End && tk.isWord("END")) break;
            if (last.operand() && isArithmetic(tk)) {
                last = arithmetic(i, last);
                continue;
            }
            if (last.operand() && isComparison(tk)) {
                assignment_ = setList && tk.isOp("=");
                comparison(i, last);
                last = Unit{};
                continue;
            }
            if (tk.isWord("IN") && types_) {
                const Unit value = last.operand() ? last : notValue;
                if (value.operand() && inList(i, value)) {
                    last = Unit{};
                    continue;
                }
            }
            if (tk.isWord("OFFSET") || tk.isWord("FETCH")) {
                // The row limit ends an ORDER BY list (no column goes by
                // these names there).
                closeOrderItem(order);
                if (rowLimit(i)) {
                    order.active = false;
                    last = Unit{};
                    continue;
                }
            }
            if (tk.isWord("FOR") && next(i + 1) < end_ && t_[next(i + 1)].isWord("UPDATE")) {
                forUpdate(i);
                continue;
            }
            if (tk.kind == Token::Word) {
                if (tk.isWord("ORDER")) {
                    const int k = next(i + 1);
                    if (k < end_ && t_[k].isWord("BY")) {
                        closeOrderItem(order);
                        out_ += u"ORDER";
                        i = k;
                        out_ += u" BY";
                        ++i;
                        order = OrderBy{};
                        order.active = true;
                        last = Unit{};
                        continue;
                    }
                }
                if (order.active) {
                    if (tk.isWord("LIMIT") || tk.isWord("OFFSET") || tk.isWord("FOR") ||
                        tk.isWord("ROWS") || tk.isWord("RANGE")) {
                        closeOrderItem(order);
                        order.active = false;
                    } else if (tk.isWord("DESC")) {
                        order.descending = true;
                    } else if (tk.isWord("NULLS")) {
                        order.explicitNulls = true;
                    }
                }
                if (tk.isWord("SET")) setList = true;
                if (tk.isWord("WHERE")) setList = false;
                if (tk.isWord("BETWEEN")) between = 1;
                if (tk.isWord("AND") && between == 1) between = 2;
            }
            if (order.active && tk.isOp(",")) {
                closeOrderItem(order);
            } else if (order.active) {
                order.any = true;
            }
            const int pending = between;
            if (tk.isWord("NOT")) notValue = last;
            if (tk.isWord("BETWEEN")) betweenValue = last.operand() ? last : notValue;
            last = signedUnit(i);
            if (pending > 0 && last.kind == Kind::SessionDate) collateAsDate(last);
            if (pending > 0 && last.operand() && types_) boundByType(betweenValue, last);
            if (pending == 2 && last.operand()) between = 0;
        }
        closeOrderItem(order);
    }

    // [OFFSET m ROW[S]] [FETCH FIRST|NEXT n ROW[S] ONLY] -> LIMIT n OFFSET m.
    // False (nothing written) when the words at i are not that clause.
    bool rowLimit(int& i) {
        int k = i;
        int offset = -1, limit = -1;  // token positions of the counts
        auto count = [&](int at) {
            if (at >= end_ || (t_[at].kind != Token::Number && t_[at].kind != Token::Bind))
                throw unsupported(u"OFFSET/FETCH");
            return at;
        };
        auto rows = [&](int at) {
            return at < end_ && (t_[at].isWord("ROW") || t_[at].isWord("ROWS"));
        };
        if (t_[k].isWord("OFFSET")) {
            const int n = next(k + 1);
            if (n >= end_ || !rows(next(n + 1))) return false;
            offset = count(n);
            k = next(next(n + 1) + 1);
        }
        if (k < end_ && t_[k].isWord("FETCH")) {
            const int first = next(k + 1);
            if (first >= end_ || !(t_[first].isWord("FIRST") || t_[first].isWord("NEXT")))
                return false;
            const int n = next(first + 1);
            const int unit = n < end_ ? next(n + 1) : end_;
            const int only = unit < end_ ? next(unit + 1) : end_;
            if (!rows(unit) || only >= end_ || !t_[only].isWord("ONLY"))
                throw unsupported(u"FETCH ... (PERCENT, WITH TIES)");
            limit = count(n);
            k = only + 1;
        } else if (offset < 0) {
            return false;
        }
        auto write = [&](int at) {
            if (t_[at].kind == Token::Bind) {
                out_ += postgres_ ? u'$' : u'?';
                appendNumber(out_, param(t_[at].upper));
            } else {
                out_ += t_[at].text;
            }
        };
        out_ += u" LIMIT ";
        if (limit < 0)
            out_ += postgres_ ? QLatin1String("ALL") : QLatin1String("-1");
        else
            write(limit);
        if (offset >= 0) {
            out_ += u" OFFSET ";
            write(offset);
        }
        i = k;
        lastSig_ = k - 1;
        return true;
    }

    // FOR UPDATE [OF columns] [NOWAIT | WAIT n]: the rows are the same; the
    // embedded database locks on writing, so the clause has nothing to add.
    void forUpdate(int& i) {
        int k = next(next(i + 1) + 1);
        if (k < end_ && t_[k].isWord("OF")) {
            k = next(k + 1);
            while (k < end_ && (t_[k].kind == Token::Word || t_[k].kind == Token::Quoted ||
                                t_[k].isOp(".") || t_[k].isOp(",")))
                k = next(k + 1);
        }
        if (k < end_ && t_[k].isWord("NOWAIT")) k = next(k + 1);
        if (k < end_ && t_[k].isWord("WAIT")) k = next(next(k + 1) + 1);
        if (k < end_ && t_[k].isWord("SKIP")) throw unsupported(u"FOR UPDATE SKIP LOCKED");
        i = k;
    }

    QString cut(const Unit& u) {
        QString text = out_.mid(u.start, u.end - u.start);
        out_.truncate(u.start);
        return text;
    }

    // a + b * c || d: the run of arithmetic after its first operand, written
    // as calls that give Oracle's precedence, numbers and date arithmetic.
    Unit arithmetic(int& i, const Unit& first) {
        std::vector<QString> values{cut(first)};
        std::vector<QStringView> ops;
        auto reduce = [&] {
            QString b = std::move(values.back());
            values.pop_back();
            QString& a = values.back();
            const QStringView op = ops.back();
            if (!postgres_ || op == u"||")
                a = QString(arithmeticFunction(op)) + u'(' + a + QLatin1String(", ") + b + u')';
            else if (op == u"/")  // true division, also between integers
                a = QLatin1String("(CAST(") + a + QLatin1String(" AS NUMERIC) / ") + b + u')';
            else  // the parentheses keep Oracle's order of evaluation
                a = u'(' + a + u' ' + op.toString() + u' ' + b + u')';
            ops.pop_back();
        };
        for (;;) {
            const QStringView op = t_[i].text;
            const int from = next(i + 1);
            if (from >= end_)
                throw Error(QStringLiteral("Operador %1 sem operando à direita").arg(op));
            i = from;
            const qsizetype mark = out_.size();
            const Unit right = signedUnit(i);
            if (!right.operand())
                throw Error(QStringLiteral("Operador %1 sem operando à direita").arg(op));
            QString value = out_.mid(mark);
            out_.truncate(mark);
            while (!ops.empty() && precedence(ops.back()) >= precedence(op)) reduce();
            ops.push_back(op);
            values.push_back(std::move(value));
            const int k = next(i);
            if (k < end_ && isArithmetic(t_[k])) {
                i = k;
                continue;
            }
            break;
        }
        while (!ops.empty()) reduce();
        Unit u;
        u.start = out_.size();
        out_ += values.front();
        u.end = out_.size();
        u.kind = Kind::Other;
        u.from = first.from;
        u.to = i;
        return u;
    }

    // One operand with its arithmetic, as on either side of a comparison.
    Unit operand(int& i) {
        Unit u = signedUnit(i);
        if (!u.operand()) return u;
        const int k = next(i);
        if (k < end_ && isArithmetic(t_[k])) {
            out_.truncate(u.end);
            i = k;
            u = arithmetic(i, u);
        }
        return u;
    }

    StaticType typeOf(const Unit& u) const {
        return types_ && u.from >= 0 ? types_->of(u.from, u.to) : StaticType::Unknown;
    }

    void wrap(Unit& u, const char* function) {
        out_.insert(u.end, u')');
        out_.insert(u.start, QLatin1String(function) + u'(');
        u.end += qsizetype(qstrlen(function)) + 2;
    }

    // left op right on the embedded files where the types are known: a text
    // beside a number is read as a number, as Oracle reads it (ORA-01722 when
    // it is not one), a bind takes the type of the column or value beside it.
    // The number side stays as written, so a column's index stays usable.
    // True when it wrote the comparison.
    bool compareByType(Unit left, Unit right, const QString& op, qsizetype opStart) {
        const StaticType a = typeOf(left), b = typeOf(right);
        auto dateAndNumber = [](StaticType x, StaticType y) {
            return x == StaticType::Date && y == StaticType::Number;
        };
        if (dateAndNumber(a, b) || dateAndNumber(b, a))
            throw Error(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                            .arg(a == StaticType::Date ? u"DATE"_s : u"NUMBER"_s,
                                 a == StaticType::Date ? u"NUMBER"_s : u"DATE"_s));
        // Right first: its text comes later, so the left one stays in place.
        if (a == StaticType::Number && b == StaticType::Text) {
            wrap(right, numberOperandFunction);
            return true;
        }
        if (a == StaticType::Text && b == StaticType::Number) {
            wrap(left, numberOperandFunction);
            return true;
        }
        if (bindBeside(right, a) || bindBeside(left, b)) return true;
        // A column of no known type beside a number, a bind, or a text that
        // is no number: its values tell how to compare.
        auto unknownColumn = [](const Unit& u, StaticType t) {
            return u.kind == Kind::Column && t == StaticType::Unknown;
        };
        auto numberOrWord = [&](const Unit& u, StaticType t) {
            if (t == StaticType::Number || u.kind == Kind::Bind) return true;
            if (u.kind != Kind::Text) return false;
            const QString literal = stringValue(t_[size_t(u.from)]);
            return !number::parseNumber(literal) && !parseSessionText(literal);
        };
        if ((unknownColumn(left, a) && numberOrWord(right, b)) ||
            (unknownColumn(right, b) && numberOrWord(left, a))) {
            const QString r = out_.mid(right.start, right.end - right.start);
            out_.truncate(opStart);
            const QString l = out_.mid(left.start, left.end - left.start);
            out_.truncate(left.start);
            out_ += QString(QLatin1String(compareFunction)) + u'(' + l + QLatin1String(", ") + r +
                    QLatin1String(") ") + op + QLatin1String(" 0");
            return true;
        }
        return false;
    }

    // value [NOT] IN (a, b, ...) on the embedded files, each item beside the
    // value as "=" has them: a text beside a number is read as a number, a
    // bind takes the value's type, a text in the session's format beside a
    // DATE is that date (written as its storage text, so the column's index
    // stays usable; ORA-01861 for a text that is no date), and a text value
    // beside a list of numbers is read as a number. False, with nothing
    // written, when the parenthesis holds a subquery.
    bool inList(int& i, Unit value) {
        const int open = next(i + 1);
        if (open >= end_ || !t_[open].isOp("(")) return false;
        const int first = next(open + 1);
        if (first >= end_ || t_[first].isWord("SELECT") || t_[first].isWord("WITH")) return false;
        const StaticType valueType = typeOf(value);
        out_ += u"IN (";
        i = first;
        bool numbers = false, others = false;
        for (;;) {
            if (i >= end_) throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            Unit item = operand(i);
            if (!item.operand())
                throw Error(QStringLiteral("Valor esperado na lista de IN do comando SQL"));
            const StaticType itemType = typeOf(item);
            if (valueType == StaticType::Number && itemType == StaticType::Text) {
                wrap(item, numberOperandFunction);
            } else if (valueType == StaticType::Date &&
                       (item.kind == Kind::SessionDate || item.kind == Kind::Text)) {
                const QString literal = stringValue(t_[size_t(item.from)]);
                const auto day = parseSessionText(literal);
                if (!day && !parseStorage(literal))
                    throw Error(QStringLiteral("ORA-01861: literal does not match format string"));
                if (day) {
                    out_.truncate(item.start);
                    out_ += quoteString(storageText(*day));
                }
            } else {
                bindBeside(item, valueType);
            }
            (itemType == StaticType::Number ? numbers : others) = true;
            i = next(i);
            if (i < end_ && t_[i].isOp(",")) {
                out_ += QLatin1String(", ");
                i = next(i + 1);
                continue;
            }
            if (i >= end_ || !t_[i].isOp(")"))
                throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            out_ += u')';
            lastSig_ = i++;
            break;
        }
        if (valueType == StaticType::Text && numbers) {
            if (others)
                throw Error(QStringLiteral(
                    "Lista de IN com números e textos ao lado de um texto: escreva os valores "
                    "num só tipo"));
            wrap(value, numberOperandFunction);
        }
        return true;
    }

    // A bind beside a value of a known type takes that type: a number is
    // read from a text, a text refuses a number, a date is read from a text
    // in the session's format. True when it wrapped the bind.
    bool bindBeside(Unit& bind, StaticType other) {
        if (bind.kind != Kind::Bind) return false;
        const char* function = other == StaticType::Number ? numberOperandFunction
                               : other == StaticType::Text ? textOperandFunction
                               : other == StaticType::Date ? dateOperandFunction
                                                           : nullptr;
        if (function) wrap(bind, function);
        return function != nullptr;
    }

    // A bound of BETWEEN beside the value it bounds, as a comparison.
    void boundByType(Unit& value, Unit& bound) {
        const StaticType a = typeOf(value), b = typeOf(bound);
        if (bindBeside(bound, a)) return;
        if (a == StaticType::Number && b == StaticType::Text) wrap(bound, numberOperandFunction);
        if (a == StaticType::Text && b == StaticType::Number && value.start >= 0) {
            const qsizetype grown = out_.size();
            wrap(value, numberOperandFunction);
            const qsizetype added = out_.size() - grown;
            bound.start += added;
            bound.end += added;
            value = Unit{};  // once, for both bounds
        }
    }

    void collateAsDate(Unit& u) {
        if (postgres_) return;  // the server converts the text to the column's type
        out_.insert(u.end, QLatin1String(" COLLATE ") + QLatin1String(dateCollation));
        u.end = out_.size();
    }

    // left op right. Oracle converts a text to the type of the other side:
    // to a number beside a number, to a date (session format) beside a date.
    // A column keeps the native comparison (it has a type, and its index stays
    // usable): a date text beside it compares through the date collation.
    // Other values beside a text literal go through the comparison function.
    void comparison(int& i, const Unit& left) {
        const Token& opToken = t_[i];
        const QString op = opToken.text == u"^=" ? QStringLiteral("<>") : opToken.text.toString();
        out_.truncate(left.end);
        out_ += u' ';
        const qsizetype opStart = out_.size();
        out_ += op;
        out_ += u' ';
        i = next(i + 1);
        if (i >= end_) throw Error(QStringLiteral("Operador %1 sem operando à direita").arg(op));
        Unit right = operand(i);
        if (!right.operand() || postgres_) return;  // the server converts natively
        // An assignment converts to the column's type, which its checks do.
        if (types_ && !assignment_ && compareByType(left, right, op, opStart)) return;
        auto isText = [](Kind k) { return k == Kind::Text || k == Kind::SessionDate; };
        auto needsFunction = [](Kind k) {
            return k == Kind::Other || k == Kind::Bind || k == Kind::Number;
        };
        if ((isText(left.kind) && needsFunction(right.kind)) ||
            (isText(right.kind) && needsFunction(left.kind))) {
            const QString r = out_.mid(right.start, right.end - right.start);
            out_.truncate(opStart);
            QString l = out_.mid(left.start, left.end - left.start);
            out_.truncate(left.start);
            out_ += QString(QLatin1String(compareFunction)) + u'(' + l + QLatin1String(", ") + r +
                    QLatin1String(") ") + op + QLatin1String(" 0");
            return;
        }
        if (left.kind == Kind::SessionDate && right.kind == Kind::Column) {
            const QString rest = out_.mid(left.end);
            out_.truncate(left.end);
            out_ += QLatin1String(" COLLATE ") + QLatin1String(dateCollation) + rest;
        } else if (right.kind == Kind::SessionDate && left.kind == Kind::Column) {
            collateAsDate(right);
        }
    }

    // A unit with its unary signs: -x is a call (a date has no sign); a
    // sign before a number literal stays with it.
    Unit signedUnit(int& i) {
        const int from = i;
        Unit u = signedUnitText(i);
        u.from = from;
        u.to = i;
        return u;
    }

    Unit signedUnitText(int& i) {
        const Token& tk = t_[i];
        if (tk.isOp("-") || tk.isOp("+")) {
            const bool negative = tk.isOp("-");
            const int k = next(i + 1);
            if (k >= end_) throw Error(QStringLiteral("Sinal %1 sem operando").arg(tk.text));
            Unit u;
            u.start = out_.size();
            if (t_[k].kind == Token::Number) {
                if (negative) out_ += u'-';
                out_ += t_[k].text;
                i = k + 1;
                lastSig_ = k;
                u.end = out_.size();
                u.kind = Kind::Number;
                return u;
            }
            i = k;
            const qsizetype mark = out_.size();
            const Unit inner = signedUnit(i);
            if (!inner.operand()) throw Error(QStringLiteral("Sinal %1 sem operando").arg(tk.text));
            if (negative) {
                out_.insert(mark, postgres_ ? QStringLiteral("(-")
                                            : QLatin1String(negateFunction) + QStringLiteral("("));
                out_ += u')';
            }
            u.end = out_.size();
            u.kind = Kind::Other;
            return u;
        }
        Unit u;
        u.start = out_.size();
        u.kind = primary(i);
        u.end = out_.size();
        return u;
    }

    void group(int& i) {  // at "(": the parenthesised text, rewritten
        ++i;
        out_ += u'(';
        sequence(i, Stop::Paren);
        if (i >= end_ || !t_[i].isOp(")"))
            throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
        out_ += u')';
        ++i;
        lastSig_ = i - 1;
    }

    // Writes one unit and says what it is.
    Kind primary(int& i) {
        const Token& tk = t_[i];
        const int before = lastSig_;
        switch (tk.kind) {
            case Token::Bind:
                ++i;
                lastSig_ = i - 1;
                if (arguments_) return expressionBind(tk.upper);
                out_ += postgres_ ? u'$' : u'?';
                appendNumber(out_, param(tk.upper));
                return Kind::Bind;
            case Token::String:
                ++i;
                lastSig_ = i - 1;
                // Oracle: the empty string is null.
                if (tk.text == u"''") {
                    out_ += u"NULL";
                    return Kind::Null;
                }
                out_ += tk.text;
                return isSessionDateLiteral(tk) ? Kind::SessionDate : Kind::Text;
            case Token::Number:
                ++i;
                lastSig_ = i - 1;
                out_ += tk.text;
                return Kind::Number;
            case Token::Operator:
                if (tk.isOp("(")) {
                    group(i);
                    if (postgres_ && before >= 0 &&
                        (t_[before].isWord("FROM") || t_[before].isWord("JOIN")))
                        nameSubquery(i);
                    return Kind::Other;
                }
                if (tk.isOp(":=") || tk.isOp("=>")) throw unsupported(tk.text);
                ++i;
                lastSig_ = i - 1;
                out_ += tk.text;
                return Kind::None;
            case Token::Word:
            case Token::Quoted:
                return name(i, before);
            default:
                ++i;
                out_ += tk.text;
                return Kind::None;
        }
    }

    void writeParts(const QVarLengthArray<int, 4>& parts, qsizetype count) {
        for (qsizetype p = 0; p < count; ++p) {
            if (p > 0) out_ += u'.';
            const Token& pt = t_[parts[p]];
            if (pt.kind == Token::Word)
                out_ += pt.upper;
            else if (postgres_)
                out_ += serverQuotedName(pt.text);
            else
                out_ += pt.text;
        }
    }

    // Oracle keeps unquoted names in upper case, the server in lower case:
    // a quoted name in upper case ("NUMERO_ANO") is the unquoted name on
    // Oracle, so it is the lower-case one on the server.
    static QString serverQuotedName(QStringView quoted) {
        const QStringView inside = quoted.mid(1, quoted.size() - 2);
        if (inside.isEmpty() || inside.toString() != inside.toString().toUpper())
            return quoted.toString();
        return u'"' + inside.toString().toLower() + u'"';
    }

    // After a call: OVER (...), KEEP (...) and WITHIN GROUP (...) belong to it.
    void analyticClauses(int& i) {
        for (;;) {
            int k = next(i);
            if (k >= end_ || t_[k].kind != Token::Word) return;
            if (t_[k].isWord("WITHIN")) {
                const int g = next(k + 1);
                if (g >= end_ || !t_[g].isWord("GROUP")) return;
                out_ += u" WITHIN GROUP ";
                k = g;
            } else if (t_[k].isWord("OVER") || t_[k].isWord("KEEP")) {
                out_ += u' ';
                out_ += t_[k].upper;
                out_ += u' ';
            } else {
                return;
            }
            const int paren = next(k + 1);
            if (paren >= end_ || !t_[paren].isOp("(")) throw unsupported(t_[k].upper);
            i = paren;
            group(i);
        }
    }

    // CAST(x AS type): Oracle's conversions (to INTEGER rounds, to a text of
    // n characters refuses a longer one, to DATE reads the session format).
    void cast(int& i) {  // at the "(" after CAST
        const qsizetype castStart = out_.size();
        out_ += postgres_ ? QLatin1String("CAST") : QLatin1String(castFunction);
        out_ += u'(';
        ++i;
        // The value runs to the AS of this level.
        int depth = 0, as = -1;
        for (int k = i; k < end_; ++k) {
            if (t_[k].isOp("(")) ++depth;
            if (t_[k].isOp(")") && depth-- == 0) break;
            if (depth == 0 && t_[k].isWord("AS")) {
                as = k;
                break;
            }
        }
        if (as < 0) throw Error(QStringLiteral("CAST sem AS no comando SQL"));
        const int savedEnd = end_;
        end_ = as;
        sequence(i, Stop::None);
        end_ = savedEnd;
        int k = next(as + 1);
        if (k >= end_ || t_[k].kind != Token::Word) throw unsupported(u"CAST");
        const QStringView type = t_[k].upper;
        QStringList sizes;
        k = next(k + 1);
        if (k < end_ && t_[k].isOp("(")) {
            for (k = next(k + 1); k < end_ && !t_[k].isOp(")"); k = next(k + 1)) {
                if (t_[k].isOp(",")) continue;
                if (t_[k].kind != Token::Number || sizes.size() == 2) throw unsupported(u"CAST");
                sizes << t_[k].text.toString();
            }
            if (k >= end_) throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            k = next(k + 1);
        }
        if (postgres_ && (type == u"VARCHAR2" || type == u"VARCHAR") && sizes.size() == 1) {
            // A longer text is refused, not cut (the server's own CAST cuts it).
            out_.insert(castStart, QLatin1String(serverCastTextFunction));
            out_.remove(castStart + qsizetype(qstrlen(serverCastTextFunction)), 4);
            out_ += u", ";
            out_ += sizes[0];
        } else if (postgres_) {
            out_ += u" AS ";
            out_ += postgresType(type, sizes);
        } else {
            out_ += u", '";
            out_ += type;
            out_ += u'\'';
            for (const QString& size : sizes) {
                out_ += u", ";
                out_ += size;
            }
        }
        if (k >= end_ || !t_[k].isOp(")")) throw unsupported(u"CAST");
        out_ += u')';
        i = k + 1;
        lastSig_ = k;
    }

    // EXTRACT(field FROM value) -> KORVA_EXTRACT('FIELD', value).
    void extract(int& i) {  // at the "(" after EXTRACT
        const int field = next(i + 1);
        const int from = field < end_ ? next(field + 1) : end_;
        if (from >= end_ || t_[field].kind != Token::Word || !t_[from].isWord("FROM"))
            throw unsupported(u"EXTRACT");
        if (postgres_) {
            // A DATE has no time-zone fields, and this dialect has no TIMESTAMP.
            const QStringView f = t_[field].upper;
            if (f != u"YEAR" && f != u"MONTH" && f != u"DAY")
                throw Error(QStringLiteral("ORA-30076: invalid extract field for extract source"));
            out_ += u"EXTRACT(";
            out_ += t_[field].upper;
            out_ += u" FROM ";
        } else {
            out_ += QLatin1String(extractFunction);
            out_ += u"('";
            out_ += t_[field].upper;
            out_ += u"', ";
        }
        i = from + 1;
        sequence(i, Stop::Paren);
        if (i >= end_ || !t_[i].isOp(")"))
            throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
        out_ += u')';
        lastSig_ = i;
        ++i;
    }

    // DATE 'YYYY-MM-DD': the storage text of that day.
    void dateLiteral(int& i, int literal) {
        const QString value = stringValue(t_[literal]);
        const QDate d = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (value.size() != 10 || !d.isValid())
            throw Error(QStringLiteral("ORA-01861: literal does not match format string"));
        const QString text = quoteString(storageText(OracleDate::from(d)));
        out_ += postgres_ ? QStringLiteral("CAST(%1 AS TIMESTAMP(0))").arg(text) : text;
        i = literal + 1;
        lastSig_ = literal;
    }

    Kind name(int& i, int before) {
        const Token& first = t_[i];
        if (first.isWord("CASE")) {
            ++i;
            out_ += u"CASE";
            sequence(i, Stop::End);
            if (i >= end_) throw Error(QStringLiteral("CASE sem END no comando SQL"));
            out_ += u"END";
            ++i;
            lastSig_ = i - 1;
            return Kind::Other;
        }
        refuseWord(i);
        if (first.kind == Token::Word) {
            const int k = next(i + 1);
            if (first.isWord("CAST") && k < end_ && t_[k].isOp("(")) {
                i = k;
                cast(i);
                return Kind::Other;
            }
            if (postgres_ && first.isWord("DECODE") && k < end_ && t_[k].isOp("(")) {
                i = k;
                decodeAsCase(i);
                return Kind::Other;
            }
            if (postgres_ && (first.isWord("TO_CHAR") || first.isWord("TO_DATE")) && k < end_ &&
                t_[k].isOp("(") && modelCall(i, k))
                return Kind::Other;
            if (first.isWord("EXTRACT") && k < end_ && t_[k].isOp("(")) {
                i = k;
                extract(i);
                return Kind::Other;
            }
            if (first.isWord("DATE") && k < end_ && t_[k].kind == Token::String && !createTable_) {
                dateLiteral(i, k);
                return Kind::Other;
            }
        }

        // A dotted chain: schema.table.column, package function, sequence.
        QVarLengthArray<int, 4> parts{i};
        int j = i;
        for (;;) {
            const int dot = next(j + 1);
            if (dot >= end_ || !t_[dot].isOp(".")) break;
            const int m = next(dot + 1);
            if (m >= end_ || (t_[m].kind != Token::Word && t_[m].kind != Token::Quoted)) break;
            parts.push_back(m);
            j = m;
        }
        i = j + 1;
        lastSig_ = j;
        const int after = next(i);
        const bool call = after < end_ && t_[after].isOp("(");
        const Token& last = t_[parts.back()];

        if (parts.size() >= 2 && (partIs(last, "NEXTVAL") || partIs(last, "CURRVAL"))) {
            QStringList seq;
            for (qsizetype p = 0; p + 1 < parts.size(); ++p) seq << nameText(t_[parts[p]]);
            const bool nextValue = partIs(last, "NEXTVAL");
            if (postgres_ && !nextValue) {
                out_ += u"CURRVAL(";
                out_ += quoteString(seq.join(u'.'));
                out_ += u')';
                return Kind::Other;
            }
            out_ += QLatin1String(nextValue ? nextValFunction : currValFunction);
            out_ += u'(';
            out_ += quoteString(seq.join(u'.'));
            if (nextValue) {
                // Each place that names NEXTVAL is told apart, so that a row
                // naming it twice gets one value (see the sequence functions).
                out_ += u", ";
                appendNumber(out_, ++nextValPlaces_);
            }
            out_ += u')';
            return Kind::Other;
        }
        if (parts.size() >= 2) {
            // Without parentheses only a function that takes no argument is a
            // call; otherwise the chain is a column of the same spelling.
            qualified_.clear();
            for (qsizetype p = 0; p < parts.size(); ++p) {
                if (p > 0) qualified_ += u'.';
                const Token& pt = t_[parts[p]];
                if (pt.kind == Token::Word)
                    qualified_ += pt.upper;
                else
                    qualified_ += stringValue(pt).toUpper();
            }
            const auto& functions = Catalog::instance().functions();
            const auto fn = functions.constFind(qualified_);
            if (fn != functions.constEnd() && (call || fn->minArgs == 0)) {
                if (postgres_ && !fn->expression.isEmpty()) {
                    if (call) i = after;
                    inlineExpression(fn->expression, i, call);
                    return Kind::Other;
                }
                if (postgres_) {
                    clientCall(i, call ? after : -1);
                    return Kind::Other;
                }
                out_ += catalogFunctionName(qualified_);
                if (call) {
                    i = after;
                    group(i);
                } else {
                    out_ += u"()";
                }
                return Kind::Other;
            }
        }
        // A table name before its column list: INSERT INTO t (...), CREATE
        // TABLE t (...), REFERENCES t (...), CREATE INDEX i ON t (...).
        if (before >= 0 && t_[before].kind == Token::Word) {
            const QStringView b = t_[before].upper;
            if (b == u"INTO" || b == u"TABLE" || b == u"REFERENCES" || b == u"ON") {
                writeParts(parts, parts.size());
                return Kind::None;
            }
        }
        if (parts.size() >= 2 && call) {
            QStringList names;
            for (int p : parts) names << nameText(t_[p]);
            throw Error(QStringLiteral("Função desconhecida: %1").arg(names.join(u'.')));
        }
        if (parts.size() == 1 && first.kind == Token::Word) {
            if (first.upper == u"NULL") {
                out_ += u"NULL";
                return Kind::Null;
            }
            if (isKeyword(first.upper)) {
                if (postgres_ && first.upper == u"ESCAPE") escapeOnServer(i);
                out_ += first.upper;
                if (first.upper == u"LIKE") likePattern_ = out_.size();
                return Kind::None;
            }
            if (first.upper == u"SYSDATE" && !call) {
                out_ += QLatin1String(sysdateFunction);
                out_ += u'(';
                // The server's clock moved as the session says (see
                // clockOffsetDays), as on the embedded backend.
                if (postgres_) sessionValueBind(QStringLiteral("CLOCK_OFFSET_DAYS"));
                out_ += u')';
                return Kind::Other;
            }
            if (first.upper == u"MINUS") {
                out_ += u"EXCEPT";
                return Kind::None;
            }
            if (createTable_ && before >= 0 &&
                (t_[before].kind == Token::Word || t_[before].kind == Token::Quoted) &&
                columnType(first.upper, i))
                return Kind::None;
        }
        if (!postgres_ && call && parts.size() == 1 && first.isWord("TRUNC") &&
            dayOfDateColumn(i, after))
            return Kind::Other;
        if (!postgres_ && call && parts.size() == 1 && first.kind == Token::Word &&
            isDialectFunction(first.upper))
            out_ += QLatin1String(dialectFunctionPrefix);  // see Dialect.h
        if (postgres_ && call && parts.size() == 1 && first.kind == Token::Word) {
            // The server's GREATEST and LEAST skip nulls; Oracle's answer null.
            // Oracle compares in the first argument's type: after a text
            // literal, the others are compared as Oracle's texts.
            if (first.upper == u"GREATEST" || first.upper == u"LEAST") {
                out_ += u"KORVA_";
                writeParts(parts, parts.size());
                i = after;
                const qsizetype mark = out_.size();
                group(i);
                const QStringList args =
                    splitArguments(QStringView(out_).mid(mark + 1, out_.size() - mark - 2));
                if (!args.isEmpty() && args[0].startsWith(u'\'')) {
                    out_.truncate(mark);
                    QStringList asText;
                    for (const QString& a : args)
                        asText << QStringLiteral("KORVA_TEXT((%1))").arg(a);
                    out_ += u'(' + asText.join(QLatin1String(", ")) + u')';
                }
                return Kind::Other;
            }
            if (first.upper == u"TRIM") {  // syntax of the server's own, not a function
                out_ += u"NULLIF(TRIM";
                i = after;
                const qsizetype mark = out_.size();
                group(i);
                checkTrimSet(mark);
                out_ += u", '')";
                return Kind::Other;
            }
        }
        writeParts(parts, parts.size());
        if (call) {
            i = after;
            group(i);
            analyticClauses(i);
            return Kind::Other;
        }
        return Kind::Column;
    }

    // TRUNC(column) of a DATE column, at the "(": the day written with
    // SQLite's own date(), which gives the same day as the dialect's TRUNC
    // for every stored date. An index on a day (IX_NOTA_ENTRADA_DIA) is
    // made of the same expression, so the standard tools read and check it
    // as the backend does, and a query's day still finds the index.
    bool dayOfDateColumn(int& i, int paren) {
        if (!types_) return false;
        std::vector<int> ref;
        int k = next(paren + 1);
        while (k < end_ && (t_[k].kind == Token::Word || t_[k].kind == Token::Quoted) &&
               ref.size() < 3) {
            ref.push_back(k);
            const int dot = next(k + 1);
            if (dot >= end_ || !t_[dot].isOp(".")) break;
            k = next(dot + 1);
        }
        if (ref.empty()) return false;
        const int close = next(ref.back() + 1);
        if (close >= end_ || !t_[close].isOp(")")) return false;
        if (types_->of(ref.front(), close) != StaticType::Date) return false;
        out_ += QLatin1String("(date(");
        writeParts(QVarLengthArray<int, 4>(ref.begin(), ref.end()), qsizetype(ref.size()));
        out_ += QLatin1String(") || ' 00:00:00')");
        i = close + 1;
        lastSig_ = close;
        return true;
    }

    // Column types of CREATE TABLE: numbers become REAL so that arithmetic is
    // never integer division; precision and scale are checked and applied by
    // the column's own check and the table's store trigger (TableChecks).
    bool columnType(QStringView word, int& i) {
        if (postgres_) return postgresColumnType(word, i);
        static const QLatin1String numeric[] = {"NUMBER"_L1, "INTEGER"_L1, "INT"_L1,
                                                "FLOAT"_L1,  "DECIMAL"_L1, "NUMERIC"_L1};
        if (std::any_of(std::begin(numeric), std::end(numeric),
                        [&](QLatin1String n) { return word == n; })) {
            const int k = next(i);
            if (k < end_ && t_[k].isOp("(")) {
                const qsizetype mark = out_.size();
                i = k;
                group(i);
                out_.truncate(mark);
            }
            out_ += u"REAL";
            return true;
        }
        if (word == u"CLOB" || word == u"LONG") {
            out_ += u"CLOB";
            return true;
        }
        // A text type keeps its name and length (the column's check trigger
        // enforces it); "10 CHAR" or "10 BYTE" is a length in SQLite's eyes too.
        if (word == u"VARCHAR2" || word == u"VARCHAR" || word == u"NVARCHAR2" || word == u"CHAR" ||
            word == u"NCHAR") {
            const QStringList sizes = typeSizes(word, i);
            out_ += word;
            if (!sizes.isEmpty()) out_ += u'(' + sizes.join(u", ") + u')';
            return true;
        }
        return false;
    }

    // Oracle's column and CAST types as PostgreSQL names them: NUMBER is an
    // exact NUMERIC, DATE a timestamp to the second.
    static QString postgresType(QStringView type, const QStringList& sizes) {
        const QString args = sizes.isEmpty() ? QString() : u'(' + sizes.join(u", ") + u')';
        if (type == u"NUMBER" || type == u"DECIMAL" || type == u"NUMERIC" || type == u"FLOAT")
            return QStringLiteral("NUMERIC") + (type == u"FLOAT" ? QString() : args);
        if (type == u"INTEGER" || type == u"INT" || type == u"SMALLINT")
            return QStringLiteral("NUMERIC(38)");
        if (type == u"VARCHAR2" || type == u"VARCHAR" || type == u"NVARCHAR2")
            return QStringLiteral("VARCHAR") + args;
        if (type == u"CHAR" || type == u"NCHAR") return QStringLiteral("CHAR") + args;
        if (type == u"DATE") return QStringLiteral("TIMESTAMP(0)");
        if (type == u"CLOB" || type == u"LONG" || type == u"NCLOB") return QStringLiteral("TEXT");
        if (type == u"BLOB" || type == u"RAW") return QStringLiteral("BYTEA");
        throw unsupported(QStringLiteral("tipo %1").arg(type));
    }

    bool postgresColumnType(QStringView word, int& i) {
        static const QLatin1String types[] = {
            "NUMBER"_L1,  "INTEGER"_L1,  "INT"_L1,     "SMALLINT"_L1,  "FLOAT"_L1, "DECIMAL"_L1,
            "NUMERIC"_L1, "VARCHAR2"_L1, "VARCHAR"_L1, "NVARCHAR2"_L1, "CHAR"_L1,  "NCHAR"_L1,
            "DATE"_L1,    "CLOB"_L1,     "LONG"_L1,    "NCLOB"_L1,     "BLOB"_L1,  "RAW"_L1};
        if (std::none_of(std::begin(types), std::end(types),
                         [&](QLatin1String n) { return word == n; }))
            return false;
        out_ += postgresType(word, typeSizes(word, i));
        return true;
    }

    // The sizes of the column type at i, "(10 CHAR)" -> {"10"}; i moves past
    // them. Empty when the type has none.
    QStringList typeSizes(QStringView word, int& i) {
        QStringList sizes;
        const int k = next(i);
        if (k < end_ && t_[k].isOp("(")) {
            int p = next(k + 1);
            for (; p < end_ && !t_[p].isOp(")"); p = next(p + 1)) {
                if (t_[p].isOp(",")) continue;
                if (t_[p].isWord("BYTE") || t_[p].isWord("CHAR")) continue;
                if (t_[p].kind != Token::Number)
                    throw unsupported(QStringLiteral("tipo %1").arg(word));
                sizes << t_[p].text.toString();
            }
            if (p >= end_) throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            i = p + 1;
            lastSig_ = p;
        }
        return sizes;
    }

    // A catalog function with an expression, written in place: its :n are
    // the arguments as rewritten here, its :SESSION_<KEY> client values.
    void inlineExpression(const QString& expression, int& i, bool call) {
        QStringList args;
        if (call) {  // at "("
            const qsizetype mark = out_.size();
            group(i);
            args = splitArguments(QStringView(out_).mid(mark + 1, out_.size() - mark - 2));
            out_.truncate(mark);
        }
        Tokens tokens = tokenize(expression);
        Rewriter inner(tokens.list, false, params_, Target::Postgres, clientCalls_);
        inner.arguments_ = &args;
        out_ += u'(';
        out_ += inner.run();
        out_ += u')';
    }

    Kind expressionBind(QStringView name) {
        bool number = false;
        const int n = name.toInt(&number);
        if (number) {
            if (n < 1 || n > arguments_->size()) {
                out_ += u"NULL";
                return Kind::Null;
            }
            out_ += u'(' + arguments_->at(n - 1) + u')';
            return Kind::Other;
        }
        if (!name.startsWith(u"SESSION_"))
            throw Error(QStringLiteral("Parâmetro %1 na expressão de função").arg(name));
        sessionValueBind(name.mid(8).toString());
        return Kind::Bind;
    }

    // A value of the client's session (Connection::sessionValue), bound to a
    // hidden parameter of the server statement.
    void sessionValueBind(const QString& key) {
        ClientCall c;
        c.sessionKey = key;
        c.param = param(QStringLiteral("#%1").arg(clientCalls_->size())) - 1;
        out_ += u'$';
        appendNumber(out_, c.param + 1);
        clientCalls_->append(c);
    }

    // TRIM([LEADING|TRAILING|BOTH] set FROM text) on the server: Oracle takes
    // a set of one character only (ORA-30001); the server would trim by any
    // set. The set goes through KORVA_TRIM_SET, which refuses another length.
    // mark: where the written "(...)" of the TRIM starts.
    void checkTrimSet(qsizetype mark) {
        const QString inner = out_.mid(mark + 1, out_.size() - mark - 2);
        int depth = 0;
        QChar quote;
        qsizetype from = -1;
        for (qsizetype k = 0; k < inner.size() && from < 0; ++k) {
            const QChar c = inner[k];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            } else if (depth == 0 && inner.mid(k, 4) == QLatin1String("FROM") &&
                       (k == 0 || !inner[k - 1].isLetterOrNumber()) &&
                       (k + 4 == inner.size() || !inner[k + 4].isLetterOrNumber())) {
                from = k;
            }
        }
        if (from < 0) return;
        QString set = inner.left(from).trimmed();
        QString mode;
        for (const char* word : {"LEADING", "TRAILING", "BOTH"})
            if (set.startsWith(QLatin1String(word)) &&
                (set.size() == qsizetype(qstrlen(word)) || set[qstrlen(word)].isSpace())) {
                mode = QLatin1String(word) + u' ';
                set = set.mid(qstrlen(word)).trimmed();
            }
        if (set.isEmpty()) return;  // a blank, Oracle's default set
        out_.truncate(mark);
        out_ += u'(' + mode + QStringLiteral("KORVA_TRIM_SET(") + set + QStringLiteral(") ") +
                inner.mid(from) + u')';
    }

    // The arguments of a rewritten list, split at the commas of its level.
    static QStringList splitArguments(QStringView text) {
        QStringList args;
        int depth = 0;
        QChar quote;
        qsizetype from = 0;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QChar c = text[k];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"')
                quote = c;
            else if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (c == u',' && depth == 0) {
                args << text.mid(from, k - from).trimmed().toString();
                from = k + 1;
            }
        }
        const QString last = text.mid(from).trimmed().toString();
        if (!last.isEmpty() || !args.isEmpty()) args << last;
        return args;
    }

    // DECODE(a, s1, r1, ..., d) -> CASE WHEN a IS NOT DISTINCT FROM s1 THEN
    // r1 ... ELSE d END: two nulls match, and the server finds the common
    // type of the searches and of the results as it does for any CASE. Oracle
    // compares in the type of the first search: when it is a text literal,
    // a and every search are compared as Oracle's texts (KORVA_TEXT), so
    // DECODE(1, '01', ...) does not match.
    void decodeAsCase(int& i) {  // at "("
        const qsizetype mark = out_.size();
        group(i);
        const QStringList args =
            splitArguments(QStringView(out_).mid(mark + 1, out_.size() - mark - 2));
        out_.truncate(mark);
        if (args.size() < 3)
            throw Error(QStringLiteral("ORA-00938: not enough arguments for function"));
        const bool asText = args[1].startsWith(u'\'');
        const QString compare =
            asText ? QStringLiteral(
                         " WHEN KORVA_TEXT((%1)) IS NOT DISTINCT FROM "
                         "KORVA_TEXT((%2)) THEN %3")
                   : QStringLiteral(" WHEN (%1) IS NOT DISTINCT FROM (%2) THEN %3");
        out_ += u"(CASE";
        qsizetype k = 1;
        for (; k + 1 < args.size(); k += 2) out_ += compare.arg(args[0], args[k], args[k + 1]);
        if (k < args.size()) out_ += QStringLiteral(" ELSE ") + args[k];
        out_ += u" END)";
    }

    // PostgreSQL 15 wants a name for every subquery in FROM; Oracle does not.
    void nameSubquery(int i) {
        const int k = next(i);
        const bool named = k < end_ && (t_[k].kind == Token::Quoted ||
                                        (t_[k].kind == Token::Word && !t_[k].isWord("MINUS") &&
                                         (!isKeyword(t_[k].upper) || t_[k].isWord("AS"))));
        if (named) return;
        out_ += u" KORVA_FROM_";
        appendNumber(out_, ++subqueryNames_);
        out_ += u' ';
    }

    // TO_CHAR and TO_DATE on the server with a model written in the
    // statement: the model is read here by the one grammar of Oracle's
    // models (ServerModels.h). A TO_DATE of literals and binds runs on the
    // client. False (nothing written) for any other form. At the "(".
    bool modelCall(int& i, int paren) {
        const bool toDate = t_[i].isWord("TO_DATE");
        int depth = 0, close = -1;
        std::vector<int> commas;
        bool simple = true;  // every argument one literal or bind
        for (int k = next(paren + 1); k < end_; k = next(k + 1)) {
            const Token& a = t_[k];
            if (a.isOp("(")) ++depth;
            if (a.isOp(")") && depth-- == 0) {
                close = k;
                break;
            }
            if (depth == 0 && a.isOp(",")) {
                commas.push_back(k);
                continue;
            }
            const int before = commas.empty() ? next(paren + 1) : next(commas.back() + 1);
            simple = simple && k == before &&
                     (a.kind == Token::String || a.kind == Token::Bind || a.kind == Token::Number ||
                      a.isWord("NULL"));
        }
        if (close < 0) return false;
        if (toDate && simple && commas.size() <= 1) {
            qualified_ = QLatin1String(clientToDate);
            out_ += u"CAST(";
            clientCall(i, paren);
            out_ += u" AS TIMESTAMP(0))";
            return true;
        }
        if (commas.size() != 1) return false;
        const int model = next(commas[0] + 1);
        if (model >= close || t_[model].kind != Token::String || next(model + 1) != close)
            return false;
        const QString oracleModel = stringValue(t_[model]);
        QString suffix;
        if (toDate) {
            const ServerDateInput in = serverDateInput(oracleModel);
            out_ += u"KORVA_TO_DATE(";
            suffix =
                QStringLiteral(", %1, %2, %3, %4)")
                    .arg(quoteString(in.model), quoteString(in.yearRule),
                         in.hasYear ? u"TRUE"_s : u"FALSE"_s, in.hasMonth ? u"TRUE"_s : u"FALSE"_s);
        } else if (isNumberModel(oracleModel)) {
            out_ += u"KORVA_TO_CHAR_NUMBER(";
            suffix = QStringLiteral(", %1, %2)")
                         .arg(quoteString(oracleModel))
                         .arg(numberModelWidth(oracleModel));
        } else {
            const ServerDateText text = serverDateText(oracleModel);
            QStringList names;
            for (const QString& n : text.names) names << quoteString(n);
            out_ += u"KORVA_DATE_TEXT(";
            suffix = QStringLiteral(", %1, ARRAY[%2]::TEXT[])")
                         .arg(quoteString(text.model), names.join(u", "));
        }
        i = paren + 1;
        const int savedEnd = end_;
        end_ = commas[0];
        sequence(i, Stop::None);
        end_ = savedEnd;
        out_ += suffix;
        i = close + 1;
        lastSig_ = close;
        return true;
    }

    // pattern ESCAPE e on the server: the pattern is checked as Oracle checks
    // it (KORVA_LIKE_PATTERN), the server taking any character after the
    // escape as itself. At ESCAPE, the pattern written since LIKE.
    void escapeOnServer(int at) {
        const int e = next(at + 1);
        if (likePattern_ < 0 || e >= end_) return;
        QString escape;
        if (t_[e].kind == Token::String) {
            escape = t_[e].text.toString();
        } else if (t_[e].kind == Token::Bind) {
            escape = u'$' + QString::number(param(t_[e].upper));
        } else {
            return;
        }
        qsizetype end = out_.size();
        while (end > likePattern_ && out_[end - 1].isSpace()) --end;
        out_.insert(end, QStringLiteral(", %1)").arg(escape));
        out_.insert(likePattern_, u" KORVA_LIKE_PATTERN(");
        likePattern_ = -1;
    }

    // A catalog function on the server: its C++ body runs on the client
    // before the statement, with arguments that are literals or binds, and
    // its result is bound to a hidden parameter. paren: its "(" or -1.
    void clientCall(int& i, int paren) {
        ClientCall c;
        c.function = qualified_;
        if (paren >= 0) {
            int k = next(paren + 1);
            bool expectArgument = true;
            while (k < end_ && !t_[k].isOp(")")) {
                const Token& a = t_[k];
                ClientCall::Argument arg;
                if (!expectArgument && a.isOp(",")) {
                    expectArgument = true;
                    k = next(k + 1);
                    continue;
                }
                if (!expectArgument) throw notClientArgument(a);
                if (a.kind == Token::Bind) {
                    arg.param = param(a.upper);
                    --arg.param;
                } else if (a.kind == Token::String) {
                    arg.literal = a.text == u"''" ? QVariant() : QVariant(stringValue(a));
                } else if (a.kind == Token::Number) {
                    arg.literal = a.text.toString().toDouble();
                } else if (a.isWord("NULL")) {
                } else {
                    throw notClientArgument(a);
                }
                c.args << arg;
                expectArgument = false;
                k = next(k + 1);
            }
            if (k >= end_) throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            i = k + 1;
            lastSig_ = k;
        }
        c.param = param(QStringLiteral("#%1").arg(clientCalls_->size())) - 1;
        out_ += u'$';
        appendNumber(out_, c.param + 1);
        clientCalls_->append(c);
    }

    Error notClientArgument(const Token& t) const {
        return Error(QStringLiteral("A função %1 só aceita literais e parâmetros como argumentos "
                                    "neste banco (recebeu \"%2\")")
                         .arg(qualified_, t.text));
    }

    void refuseWord(int i) {
        const Token& tk = t_[i];
        if (tk.kind != Token::Word) return;
        const int k = next(i + 1);
        auto followedBy = [&](const char* w) { return k < end_ && t_[k].isWord(w); };
        auto followedByString = [&] { return k < end_ && t_[k].kind == Token::String; };
        if (tk.upper == u"CONNECT" && followedBy("BY")) throw unsupported(u"CONNECT BY");
        if (tk.upper == u"START" && followedBy("WITH")) throw unsupported(u"START WITH");
        if (tk.upper == u"MERGE" || tk.upper == u"ROWNUM" || tk.upper == u"PRIOR" ||
            tk.upper == u"SYSTIMESTAMP" || tk.upper == u"LISTAGG" || tk.upper == u"CURRENT_DATE" ||
            tk.upper == u"CURRENT_TIMESTAMP" || tk.upper == u"INTERVAL")
            throw unsupported(tk.upper);
        if (tk.upper == u"TIMESTAMP" && followedByString()) throw unsupported(u"TIMESTAMP '...'");
    }

    const std::vector<Token>& t_;
    QStringList& params_;
    bool createTable_;
    bool postgres_;
    QList<ClientCall>* clientCalls_;
    int end_;
    int lastSig_ = -1;
    int nextValPlaces_ = 0;
    qsizetype likePattern_ = -1;  // where the pattern of the last LIKE starts
    int subqueryNames_ = 0;
    const QStringList* arguments_ = nullptr;  // inside a function's expression
    const ValueTypes* types_ = nullptr;       // the embedded files: what the values are
    bool assignment_ = false;                 // the comparison being written is SET's "="
    QString out_;
    QString qualified_;  // reused for every dotted name
};

}  // namespace

QString rewriteStatement(const std::vector<Token>& tokens, bool createTable,
                         QStringList& paramNames, const ValueTypes* types) {
    Rewriter r(tokens, createTable, paramNames);
    r.setTypes(types);
    return r.run();
}

void rewriteForPostgres(const std::vector<Token>& tokens, bool createTable, Translation& tr) {
    tr.sql = Rewriter(tokens, createTable, tr.paramNames, Target::Postgres, &tr.clientCalls).run();
}

}  // namespace db::dialect
