/*
 * Turns tokenised Oracle-style SQL into the target engine's text in one left-to-right pass, with
 * no syntax tree. sequence() walks one nesting level: clause() takes the operators and clauses
 * that depend on the value before them, unitOfLevel() the rest, through signedUnit(), primary()
 * and name(). Text is appended to out_, and a Unit records where its own text starts and ends
 * there, so a later step can cut or wrap what is already written. Choices that differ by engine go
 * to TargetWriter, which receives the walk and can call back into it. A refused construct throws
 * Error, so the caller gets a whole statement or none.
 */
#include "platform/db/dialect/Rewriter.h"

#include "platform/db/Catalog.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/dialect/TargetWriter.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <string_view>

namespace db::dialect {

using namespace Qt::Literals::StringLiterals;

// The dialect's refusal, on either backend.
Error unsupported(QStringView construct) {
    // Returned, not thrown: callers write `throw unsupported(...)`, which keeps the exit visible
    // where it happens.
    return Error(QStringLiteral("Construção SQL não suportada: %1").arg(construct));
}

// Binary search in a table sorted once, on the first call. The word must already be in upper case:
// "select" is not found, "SELECT" is. plainWord() relies on this to keep words such as IN or
// VALUES, often followed by "(", from being taken for function calls.
bool isKeyword(QStringView upper) {
    static const auto words = [] {
        // The size must match the list: a shorter array does not compile, and a longer one would
        // add empty entries to the search.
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
        // Sorted by bytes. The search below compares in UTF-16, which gives the same order because
        // the words are all ASCII; a word outside ASCII would break that.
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

// Takes n >= 0. The remainders come out lowest digit first and are then read backwards: 305 fills
// the buffer with 5, 0, 3 and appends "305".
void appendNumber(QString& out, qint64 n) {
    // A qint64 has at most 19 digits, so 24 places are enough.
    char digits[24];
    int k = 0;
    // The body runs once even for 0, which therefore gives "0" and not an empty text.
    do {
        digits[k++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += QLatin1Char(digits[--k]);
}

namespace {

// A name part compared with an upper-case word: words by their upper case,
// quoted names as written between the quotes.
bool partIs(const Token& t, const char* word) {
    if (t.kind == Token::Word) return t.upper == QLatin1String(word);
    // Drops one quote at each end. A quoted name in lower case does not match, as its case counts.
    return t.text.mid(1, t.text.size() - 2) == QLatin1String(word);
}

// Tells nothing about position: the "*" of SELECT * or COUNT(*) passes too. Callers therefore
// first check that a value stands to the left.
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
    // "||" shares level 1 with + and -, so a || b + c groups as (a || b) + c.
    return op == u"*" || op == u"/" ? 2 : 1;
}

// True when the text between the quotes parses in the session's date format. primary() then marks
// the literal SessionDate instead of Text, so that the writer can tell the two apart in a
// comparison.
bool isSessionDateLiteral(const Token& t) {
    return t.kind == Token::String && parseSessionText(stringValue(t)).has_value();
}

using Kind = UnitKind;

// Both the walker and the Walk interface handed to the writer. The two share the position i, the
// output and lastSig_, so a Walk method that consumes tokens must leave all three in step. An
// object serves for one statement: run() moves the output away.
class Rewriter final : public Walk {
public:
    Rewriter(const std::vector<Token>& tokens, bool createTable, Translation& tr,
             TargetWriter& writer, const ValueTypes* types)
        : t_(tokens),
          tr_(tr),
          writer_(writer),
          types_(types),
          createTable_(createTable),
          end_(int(tokens.size())) {}

    // The outermost sequence() stops early only at a ")" that no group() opened, so i short of the
    // end means an unbalanced statement.
    QString run() {
        // The text grows only a little: a reserve covers nearly every statement.
        qsizetype size = 0;
        for (const Token& tk : t_) size += tk.text.size();
        // A statement of 200 characters reserves 200 + 100 + 64 = 364.
        out_.reserve(size + size / 2 + 64);
        int i = 0;
        sequence(i, Stop::None);
        if (i < end_) throw Error(QStringLiteral("Parêntese fechado sem abertura no comando SQL"));
        return std::move(out_);
    }

    // Walk
    const Token& token(int i) const override { return t_[i]; }
    // The first token at or after i that is not blank or comment, or end_ when there is none.
    // Results must be checked against end_ before they index t_.
    int next(int i) const override { return nextSignificant(t_, i, end_); }
    int end() const override { return end_; }
    QString& out() override { return out_; }
    Translation& translation() override { return tr_; }

    // Gives the 1-based position of a named parameter, adding the name at its first use. :A, :B,
    // :A yield 1, 2, 1, and paramNames holds A and B once each.
    int param(QStringView upperName) override {
        QStringList& params = tr_.paramNames;
        qsizetype i = params.indexOf(upperName);
        if (i < 0) {
            params.append(upperName.toString());
            i = params.size() - 1;
        }
        return int(i) + 1;
    }

    bool knowsTypes() const override { return types_ != nullptr; }
    // Types are optional, and a unit without a token range has a negative from; either case gives
    // Unknown rather than a lookup.
    StaticType typeOf(int from, int to) const override {
        return types_ && from >= 0 ? types_->of(from, to) : StaticType::Unknown;
    }

    void group(int& i) override {  // at "(": the parenthesised text, rewritten
        ++i;
        out_ += u'(';
        sequence(i, Stop::Paren);
        if (i >= end_ || !t_[i].isOp(")"))
            throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
        out_ += u')';
        ++i;
        // The walk inside left lastSig_ at an inner token. It must name the closing parenthesis,
        // since name() and primary() judge a token by the one before it.
        lastSig_ = i - 1;
    }

    // Lowers end_ for the duration, so that next() and the bounds checks below treat stop as the
    // end of the statement. cast() uses it to keep the value from running into its AS.
    void writeUntil(int& i, int stop) override {
        const int savedEnd = end_;
        end_ = stop;
        sequence(i, Stop::None);
        end_ = savedEnd;
    }

    // Reads a whole arithmetic run as one value: in a = b + 1 the right side comes back as a
    // single unit for b + 1. A keyword or punctuation is returned as it is, for the caller to test
    // with operand().
    Unit operand(int& i) override {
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

    // Unquoted names come out in upper case, as Oracle folds them; quoted ones go to the writer
    // with their quotes. Blanks around the dots are not kept.
    void writeName(std::span<const int> parts) override {
        for (size_t p = 0; p < parts.size(); ++p) {
            if (p > 0) out_ += u'.';
            const Token& pt = t_[parts[p]];
            if (pt.kind == Token::Word)
                out_ += pt.upper;
            else
                writer_.quotedName(out_, pt.text);
        }
    }

    void callArguments(int& i, int paren) override {
        // Jumps straight to the parenthesis, so blanks or a comment between the name and "(" are
        // dropped: F (x) becomes F(x).
        i = paren;
        group(i);
        analyticClauses(i);
    }

    // Numbers between the parentheses after a column type: NUMBER(10, 2) gives "10" and "2",
    // VARCHAR2(20 CHAR) gives "20". Without parentheses the list is empty and i stays where it
    // was.
    QStringList typeSizes(QStringView type, int& i) override {
        QStringList sizes;
        const int k = next(i);
        if (k < end_ && t_[k].isOp("(")) {
            int p = next(k + 1);
            for (; p < end_ && !t_[p].isOp(")"); p = next(p + 1)) {
                if (t_[p].isOp(",")) continue;
                if (t_[p].isWord("BYTE") || t_[p].isWord("CHAR")) continue;
                if (t_[p].kind != Token::Number)
                    throw unsupported(QStringLiteral("tipo %1").arg(type));
                sizes << t_[p].text.toString();
            }
            if (p >= end_) throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            movePast(i, p);
        }
        return sizes;
    }

    // For code that has looked ahead without consuming: last becomes the token just handled and i
    // the one after it.
    void movePast(int& i, int last) override {
        i = last + 1;
        lastSig_ = last;
    }

private:
    // What ends a sequence(): for None and Paren a ")", which the caller then checks or reports;
    // for End the word END of a CASE.
    enum class Stop { None, Paren, End };

    // An ORDER BY list of the current level: Oracle sorts nulls last going
    // up and first going down, SQLite the other way round, so every item
    // without its own NULLS FIRST/LAST gets Oracle's.
    struct OrderBy {
        bool active = false;
        bool descending = false;
        bool explicitNulls = false;
        bool any = false;  // the item has text
    };
    // Finishes the current item and resets its flags for the next one; the list itself stays
    // active. With no list or no text since the last item it does nothing, so calling it twice
    // adds no second NULLS clause.
    void closeOrderItem(OrderBy& o) {
        if (!o.active || !o.any) return;
        if (!o.explicitNulls) {
            // Before the blanks already written after the item.
            qsizetype at = out_.size();
            while (at > 0 && out_[at - 1].isSpace()) --at;
            // For "a DESC , b" the text goes in right after DESC, giving "a DESC NULLS FIRST , b".
            out_.insert(at, o.descending ? u" NULLS FIRST" : u" NULLS LAST");
        }
        o.descending = o.explicitNulls = o.any = false;
    }

    // What one level of the walk remembers between its units.
    struct Level {
        // The unit just written. clause() reads it to decide whether an operator has a left side;
        // after a keyword, comma or comparison it holds no operand.
        Unit last;
        OrderBy order;
        int between = 0;       // 1: BETWEEN's low bound comes; 2: its high bound
        Unit betweenValue;     // what BETWEEN tests
        Unit notValue;         // the value before NOT (BETWEEN)
        bool setList = false;  // UPDATE's SET: its "=" assigns
    };

    // Writes tokens up to the stop.
    void sequence(int& i, Stop stop) {
        // Each call has its own state, so an ORDER BY or BETWEEN inside a subquery cannot disturb
        // the one around it.
        Level level;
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
            // Inside a CASE a ")" does not stop the walk; its groups are consumed by group(),
            // which matches its own parentheses.
            if (stop != Stop::End && tk.isOp(")")) break;
            if (stop == Stop::End && tk.isWord("END")) break;
            if (!clause(i, level)) unitOfLevel(i, level);
        }
        // The last item has no comma after it, so it is closed here. This also serves a list that
        // ends at the ")" of OVER (...).
        closeOrderItem(level.order);
    }

    // An operator after a value, an IN list, a row limit, FOR UPDATE or
    // ORDER BY at i. False, with nothing written, for anything else.
    bool clause(int& i, Level& level) {
        const Token& tk = t_[i];
        // The operand test separates multiplication from a star: in SELECT * or t.* the token
        // before "*" is no value, so it is copied as plain text.
        if (level.last.operand() && isArithmetic(tk)) {
            level.last = arithmetic(i, level.last);
            return true;
        }
        if (level.last.operand() && isComparison(tk)) {
            // In UPDATE t SET a = 1 WHERE b = 2 the first "=" assigns and the second compares,
            // because WHERE clears setList.
            assignment_ = level.setList && tk.isOp("=");
            comparison(i, level.last);
            // A comparison yields no value to build on, so an operator that follows must not take
            // its right side as a left operand.
            level.last = Unit{};
            return true;
        }
        if (tk.isWord("IN")) {
            // In x NOT IN (...) the last unit is NOT itself, so the tested value comes from
            // notValue.
            const Unit value = level.last.operand() ? level.last : level.notValue;
            if (value.operand() && writer_.inList(*this, i, value)) {
                level.last = Unit{};
                return true;
            }
        }
        if (tk.isWord("OFFSET") || tk.isWord("FETCH")) {
            // The row limit ends an ORDER BY list (no column goes by these
            // names there).
            closeOrderItem(level.order);
            if (rowLimit(i)) {
                level.order.active = false;
                level.last = Unit{};
                return true;
            }
        }
        if (tk.isWord("FOR") && next(i + 1) < end_ && t_[next(i + 1)].isWord("UPDATE")) {
            forUpdate(i);
            return true;
        }
        if (tk.isWord("ORDER")) {
            const int k = next(i + 1);
            if (k < end_ && t_[k].isWord("BY")) {
                // A list still open on this level is finished before the new one replaces its
                // state.
                closeOrderItem(level.order);
                out_ += u"ORDER";
                i = k;
                out_ += u" BY";
                ++i;
                level.order = OrderBy{};
                level.order.active = true;
                level.last = Unit{};
                return true;
            }
        }
        return false;
    }

    // The unit at i, with what it tells the level: the ORDER BY item it
    // belongs to, the BETWEEN it bounds, the SET list it is in.
    void unitOfLevel(int& i, Level& level) {
        const Token& tk = t_[i];
        OrderBy& order = level.order;
        if (tk.kind == Token::Word) {
            if (order.active) {
                // These words end the list: the first three start a row limit or a lock, ROWS and
                // RANGE the frame of a window. They must not count as text of an item.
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
            if (tk.isWord("SET")) level.setList = true;
            if (tk.isWord("WHERE")) level.setList = false;
            if (tk.isWord("BETWEEN")) level.between = 1;
            // The first AND after BETWEEN separates its bounds. In x BETWEEN 1 AND 5 AND y = 2 the
            // state goes 1 at BETWEEN, 2 at this AND and 0 after the 5, so the second AND is a
            // plain conjunction.
            if (tk.isWord("AND") && level.between == 1) level.between = 2;
        }
        // Commas inside a function call do not reach this point, as group() walks them on a level
        // of their own; ORDER BY NVL(a, b) stays one item.
        if (order.active && tk.isOp(",")) {
            closeOrderItem(order);
        } else if (order.active) {
            order.any = true;
        }
        const int pending = level.between;
        // Saved before NOT replaces last, for the BETWEEN or IN that may follow.
        if (tk.isWord("NOT")) level.notValue = level.last;
        if (tk.isWord("BETWEEN"))
            level.betweenValue = level.last.operand() ? level.last : level.notValue;
        level.last = signedUnit(i);
        // Called after the unit is written, so the writer can still change its text. It also
        // receives the words BETWEEN and AND themselves, which are no operands.
        if (pending > 0) writer_.betweenBound(*this, level.betweenValue, level.last);
        // The high bound has been seen. The AND before it is no operand and so leaves the state at
        // 2.
        if (pending == 2 && level.last.operand()) level.between = 0;
    }

    // [OFFSET m ROW[S]] [FETCH FIRST|NEXT n ROW[S] ONLY] -> LIMIT n OFFSET m.
    // False (nothing written) when the words at i are not that clause.
    bool rowLimit(int& i) {
        int k = i;
        int offset = -1, limit = -1;  // token positions of the counts
        // A count must be one number or one bind; an expression is refused instead of being
        // copied.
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
            // Without ROW or ROWS after the count this is not Oracle's clause, and the word is
            // left to the ordinary walk.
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
            // Past FIRST or NEXT the clause is certain, so a form that does not fit is refused;
            // returning false would pass it on untranslated.
            if (!rows(unit) || only >= end_ || !t_[only].isWord("ONLY"))
                throw unsupported(u"FETCH ... (PERCENT, WITH TIES)");
            limit = count(n);
            k = only + 1;
        } else if (offset < 0) {
            return false;
        }
        auto write = [&](int at) {
            if (t_[at].kind == Token::Bind)
                writer_.parameter(out_, param(t_[at].upper));
            else
                out_ += t_[at].text;
        };
        out_ += u" LIMIT ";
        // SQLite accepts OFFSET only after a LIMIT, so an OFFSET alone still needs one, and the
        // writer supplies the value that means no limit.
        if (limit < 0)
            out_ += writer_.unlimitedRows();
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

    // Takes a unit's text out of the output. Everything from its start on goes, including blanks
    // written after it, so the unit has to be the last thing there.
    QString cut(const Unit& u) {
        QString text = out_.mid(u.start, u.end - u.start);
        out_.truncate(u.start);
        return text;
    }

    // a + b * c || d: the run of arithmetic after its first operand, written
    // in Oracle's precedence; || is KORVA_CONCAT on both engines (null is
    // the empty text, numbers and dates as Oracle writes them).
    Unit arithmetic(int& i, const Unit& first) {
        std::vector<QString> values{cut(first)};
        std::vector<QStringView> ops;
        auto reduce = [&] {
            // Moved out before pop_back(), which destroys the element; values.back() is then the
            // left operand, replaced by the result.
            QString b = std::move(values.back());
            values.pop_back();
            QString& a = values.back();
            const QStringView op = ops.back();
            if (op == u"||")
                a = QLatin1String(concatFunction) + u'(' + a + QLatin1String(", ") + b + u')';
            else
                a = writer_.arithmetic(op, a, b);
            ops.pop_back();
        };
        for (;;) {
            const QStringView op = t_[i].text;
            const int from = next(i + 1);
            if (from >= end_)
                throw Error(QStringLiteral("Operador %1 sem operando à direita").arg(op));
            i = from;
            // The right operand is written to the output like any unit and then lifted onto the
            // stack, so nested calls need no other buffer.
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
        // The unit covers the tokens of the whole run, so a type lookup sees the expression and
        // not just its first operand.
        u.from = first.from;
        u.to = i;
        return u;
    }

    // left op right; what Oracle converts between the sides is the writer's.
    void comparison(int& i, const Unit& left) {
        const Token& opToken = t_[i];
        const QString op = opToken.text == u"^=" ? QStringLiteral("<>") : opToken.text.toString();
        // Drops the blanks written after the left side; a single one is put back, so a  =  b
        // becomes a = b.
        out_.truncate(left.end);
        out_ += u' ';
        const qsizetype opStart = out_.size();
        out_ += op;
        out_ += u' ';
        i = next(i + 1);
        if (i >= end_) throw Error(QStringLiteral("Operador %1 sem operando à direita").arg(op));
        const Unit right = operand(i);
        // After = ANY or = ALL the right side is a keyword, not a value, and the text stays as
        // written.
        if (right.operand()) writer_.comparison(*this, left, right, op, opStart, assignment_);
    }

    // A unit with its unary signs: -x is the writer's negation; a sign
    // before a number literal stays with it.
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
            // "- 5" becomes "-5" and keeps the kind Number, so it is still treated as a literal
            // and not as an expression.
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
            // Recursion handles stacked signs: for - -x the inner negation is written first and
            // the outer one wraps its text.
            const Unit inner = signedUnit(i);
            if (!inner.operand()) throw Error(QStringLiteral("Sinal %1 sem operando").arg(tk.text));
            // A plus sign writes nothing, but the result is still Other, no longer a bare column.
            if (negative) {
                const QString value = out_.mid(mark);
                out_.truncate(mark);
                out_ += writer_.negation(value);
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

    // Writes one unit and says what it is.
    Kind primary(int& i) {
        const Token& tk = t_[i];
        // Saved first, because group() and the branches below overwrite lastSig_.
        const int before = lastSig_;
        switch (tk.kind) {
            case Token::Bind:
                ++i;
                lastSig_ = i - 1;
                return writer_.bind(*this, tk.upper);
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
                    // The writer is told once the subquery is complete, with i just past its ")",
                    // so it can still look at what follows, such as an alias.
                    if (before >= 0 && (t_[before].isWord("FROM") || t_[before].isWord("JOIN")))
                        writer_.subqueryInFrom(*this, i);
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

    // After a call: OVER (...), KEEP (...) and WITHIN GROUP (...) belong to it.
    void analyticClauses(int& i) {
        for (;;) {
            int k = next(i);
            if (k >= end_ || t_[k].kind != Token::Word) return;
            if (t_[k].isWord("WITHIN")) {
                const int g = next(k + 1);
                // WITHIN without GROUP is an ordinary word here, for instance an alias, so nothing
                // is consumed.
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
        // Kept for castType(), which learns the target type only after the value is written and
        // may need to go back to the start.
        const qsizetype castStart = out_.size();
        writer_.castOpening(out_);
        ++i;
        // The value runs to the AS of this level.
        int depth = 0, as = -1;
        // In CAST(CAST(x AS INTEGER) AS DATE) the inner AS lies at depth 1 and is passed over; the
        // second one, at depth 0, is taken. A ")" at depth 0 closes the CAST itself and ends the
        // search.
        for (int k = i; k < end_; ++k) {
            if (t_[k].isOp("(")) ++depth;
            if (t_[k].isOp(")") && depth-- == 0) break;
            if (depth == 0 && t_[k].isWord("AS")) {
                as = k;
                break;
            }
        }
        if (as < 0) throw Error(QStringLiteral("CAST sem AS no comando SQL"));
        writeUntil(i, as);
        int k = next(as + 1);
        if (k >= end_ || t_[k].kind != Token::Word) throw unsupported(u"CAST");
        const QStringView type = t_[k].upper;
        QStringList sizes;
        k = next(k + 1);
        if (k < end_ && t_[k].isOp("(")) {
            for (k = next(k + 1); k < end_ && !t_[k].isOp(")"); k = next(k + 1)) {
                if (t_[k].isOp(",")) continue;
                // Two sizes at most, as in NUMBER(10, 2). Unlike typeSizes(), a CHAR or BYTE after
                // the number is refused.
                if (t_[k].kind != Token::Number || sizes.size() == 2) throw unsupported(u"CAST");
                sizes << t_[k].text.toString();
            }
            if (k >= end_) throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            k = next(k + 1);
        }
        writer_.castType(out_, castStart, type, sizes);
        // A type of more than one word leaves something other than ")" here and is refused.
        if (k >= end_ || !t_[k].isOp(")")) throw unsupported(u"CAST");
        out_ += u')';
        movePast(i, k);
    }

    // The FROM belongs to EXTRACT, so it is consumed here; the general walk would copy it as the
    // FROM of a query. The writer opens the call from the field name, and the source is then
    // walked up to the ")".
    void extract(int& i) {  // at the "(" after EXTRACT
        const int field = next(i + 1);
        const int from = field < end_ ? next(field + 1) : end_;
        if (from >= end_ || t_[field].kind != Token::Word || !t_[from].isWord("FROM"))
            throw unsupported(u"EXTRACT");
        writer_.extractOpening(out_, t_[field].upper);
        i = from + 1;
        sequence(i, Stop::Paren);
        if (i >= end_ || !t_[i].isOp(")"))
            throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
        out_ += u')';
        lastSig_ = i;
        ++i;
    }

    // DATE 'YYYY-MM-DD': that day, from the storage text of its date.
    void dateLiteral(int& i, int literal) {
        const std::optional<OracleDate> day = parseDay(stringValue(t_[literal]));
        if (!day) throw Error(QStringLiteral("ORA-01861: literal does not match format string"));
        // The writer receives the day already as a quoted literal in storage form and decides what
        // to put around it.
        writer_.dateLiteral(out_, quoteString(storageText(*day)));
        movePast(i, literal);
    }

    // The order of the tests matters: special forms and refusals come before the dotted chain,
    // sequences and catalog functions before table names, and keywords before calls. A name that
    // matches nothing is written as a column or passed on as a call.
    Kind name(int& i, int before) {
        const Token& first = t_[i];
        if (first.isWord("CASE")) {
            ++i;
            out_ += u"CASE";
            // A nested CASE comes back through here and consumes its own END, so the first END
            // seen on this level is the right one.
            sequence(i, Stop::End);
            if (i >= end_) throw Error(QStringLiteral("CASE sem END no comando SQL"));
            out_ += u"END";
            ++i;
            lastSig_ = i - 1;
            return Kind::Other;
        }
        // Checks just the first part of a chain, and unquoted words alone: USER is refused, T.USER
        // and "USER" are not.
        refuseWord(i);
        if (first.kind == Token::Word && wordForm(i)) return Kind::Other;

        // A dotted chain: schema.table.column, package function, sequence.
        QVarLengthArray<int, 4> parts{i};
        int j = i;
        // Stops before a dot with no name after it. For t.* the chain is t, and the dot and the
        // star are then written as separate units.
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

        // Tested on the last part, so T.ROWID is caught as well as ROWID.
        if (partIs(t_[parts.back()], "ROWID") && !writer_.hasRowid())
            throw Error(QStringLiteral(
                "ROWID não existe num banco do servidor; use a chave primária da tabela."));
        if (parts.size() >= 2) {
            if (sequenceValue(parts)) return Kind::Other;
            if (catalogFunction(parts, i, call ? after : -1)) return Kind::Other;
        }
        // A table name before its column list: INSERT INTO t (...), CREATE
        // TABLE t (...), REFERENCES t (...), CREATE INDEX i ON t (...).
        if (before >= 0 && t_[before].kind == Token::Word) {
            const QStringView b = t_[before].upper;
            if (b == u"INTO" || b == u"TABLE" || b == u"REFERENCES" ||
                (b == u"ON" && onNamesIndexTable(before))) {
                writeName(parts);
                // None rather than Column or a call, so the "(" that follows is walked as a column
                // list and not as arguments.
                return Kind::None;
            }
        }
        if (parts.size() >= 2 && call) {
            // An unknown function with one name is passed on to the engine, but a dotted one is
            // refused here with its full name.
            QStringList names;
            for (int p : parts) names << nameText(t_[p]);
            throw Error(QStringLiteral("Função desconhecida: %1").arg(names.join(u'.')));
        }
        if (parts.size() == 1 && first.kind == Token::Word) {
            const std::optional<Kind> word = plainWord(first, i, before, call);
            if (word) return *word;
            if (call && writer_.call(*this, first.upper, i, after)) return Kind::Other;
        }
        writeName(parts);
        if (call) {
            callArguments(i, after);
            return Kind::Other;
        }
        return Kind::Column;
    }

    // The ON of CREATE INDEX [schema.]name ON table, as against a join's ON,
    // after which a function is a function (ON TRIM(a.x) = b.y).
    bool onNamesIndexTable(int on) const {
        int k = on - 1;
        auto previous = [&] {
            while (k >= 0 && !t_[k].significant()) --k;
        };
        previous();
        // The index's name, dotted or not.
        while (k >= 0 && (t_[k].kind == Token::Word || t_[k].kind == Token::Quoted)) {
            --k;
            previous();
            if (k < 0 || !t_[k].isOp(".")) break;
            --k;
            previous();
        }
        return k >= 0 && t_[k].isWord("INDEX");
    }

    // CAST, EXTRACT, DATE '...' and the functions the writer writes in a
    // form of its own, at their word. False, with nothing written, for
    // another word.
    bool wordForm(int& i) {
        const Token& first = t_[i];
        const int k = next(i + 1);
        if (k >= end_) return false;
        if (t_[k].isOp("(")) {
            if (first.isWord("CAST")) {
                i = k;
                cast(i);
                return true;
            }
            if (writer_.ownForm(*this, first.upper, i, k)) return true;
            if (first.isWord("EXTRACT")) {
                i = k;
                extract(i);
                return true;
            }
        }
        // In CREATE TABLE the word DATE is left for the column types.
        if (first.isWord("DATE") && t_[k].kind == Token::String && !createTable_) {
            dateLiteral(i, k);
            return true;
        }
        return false;
    }

    // SEQ.NEXTVAL and SEQ.CURRVAL. False, with nothing written, for another name.
    bool sequenceValue(const QVarLengthArray<int, 4>& parts) {
        const Token& last = t_[parts.back()];
        const bool nextValue = partIs(last, "NEXTVAL");
        if (!nextValue && !partIs(last, "CURRVAL")) return false;
        QStringList seq;
        // All parts but the last: S.SEQ.NEXTVAL names the sequence S.SEQ.
        for (qsizetype p = 0; p + 1 < parts.size(); ++p) seq << nameText(t_[parts[p]]);
        const QString sequence = quoteString(seq.join(u'.'));
        if (!nextValue) {
            writer_.currentValue(out_, sequence);
            return true;
        }
        out_ += QLatin1String(nextValFunction);
        out_ += u'(';
        out_ += sequence;
        // Each place that names NEXTVAL is told apart, so that a row naming
        // it twice gets one value (see the sequence functions).
        out_ += u", ";
        // The count starts at 1 in each statement: two NEXTVALs in one INSERT get places 1 and 2.
        appendNumber(out_, ++nextValPlaces_);
        out_ += u')';
        return true;
    }

    // A function of the catalog: without parentheses only one that takes no
    // argument is a call; otherwise the chain is a column of the same
    // spelling. False, with nothing written, when the chain names none.
    bool catalogFunction(const QVarLengthArray<int, 4>& parts, int& i, int paren) {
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
        if (fn == functions.constEnd() || (paren < 0 && fn->minArgs != 0)) return false;
        writer_.catalogCall(*this, qualified_, *fn, i, paren);
        return true;
    }

    // NULL, a keyword, SYSDATE, MINUS and CREATE TABLE's column types: the
    // word written. nullopt, with nothing written, for any other word.
    std::optional<Kind> plainWord(const Token& word, int& i, int before, bool call) {
        const QStringView w = word.upper;
        if (w == u"NULL") {
            out_ += u"NULL";
            return Kind::Null;
        }
        if (isKeyword(w)) {
            // The pattern is already in the output when ESCAPE arrives, so the writer gets the
            // position where it starts and can go back to it. This happens before ESCAPE itself is
            // written.
            if (w == u"ESCAPE") writer_.likeEscape(*this, i, likePattern_);
            out_ += w;
            if (w == u"LIKE") likePattern_ = out_.size();
            return Kind::None;
        }
        if (w == u"SYSDATE" && !call) {
            out_ += QLatin1String(sysdateFunction);
            out_ += u'(';
            writer_.sysdateArguments(*this);
            out_ += u')';
            return Kind::Other;
        }
        if (w == u"MINUS") {
            out_ += u"EXCEPT";
            return Kind::None;
        }
        // A type follows a name. In CREATE TABLE t (id NUMBER(10)), id comes after "(" and is a
        // column, while NUMBER comes after id and goes to columnType().
        if (createTable_ && before >= 0 &&
            (t_[before].kind == Token::Word || t_[before].kind == Token::Quoted) &&
            writer_.columnType(*this, w, i))
            return Kind::None;
        return std::nullopt;
    }

    // Throws for constructs that have no translation here, before anything of them is written.
    // CONNECT, START and TIMESTAMP are refused only with the word or string that makes them
    // special, so they remain usable as names.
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
            tk.upper == u"CURRENT_TIMESTAMP" || tk.upper == u"INTERVAL" || tk.upper == u"USER")
            throw unsupported(tk.upper);
        if (tk.upper == u"TIMESTAMP" && followedByString()) throw unsupported(u"TIMESTAMP '...'");
    }

    const std::vector<Token>& t_;
    // Filled during the walk: param() adds the parameter names to it.
    Translation& tr_;
    TargetWriter& writer_;
    // May be null, which knowsTypes() reports to the writer.
    const ValueTypes* types_;
    bool createTable_;
    // The current limit of the walk, not always the end of the statement: writeUntil() lowers it
    // for a while.
    int end_;
    // Index of the last significant token handled, -1 before the first. It is how a name knows
    // that it follows INTO, FROM or a column name, so code that consumes tokens by hand has to
    // update it.
    int lastSig_ = -1;
    int nextValPlaces_ = 0;
    qsizetype likePattern_ = -1;  // where the pattern of the last LIKE starts
    bool assignment_ = false;     // the comparison being written is SET's "="
    QString out_;
    QString qualified_;  // reused for every dotted name
};

}  // namespace

// Builds a new Rewriter each time, so parameter lookup aside, nothing carries over between
// statements. types may be null. Error is thrown for refused or malformed SQL, and tr may by then
// already hold some parameter names.
QString rewriteStatement(const std::vector<Token>& tokens, bool createTable, Translation& tr,
                         TargetWriter& writer, const ValueTypes* types) {
    return Rewriter(tokens, createTable, tr, writer, types).run();
}

}  // namespace db::dialect
