/*
 * Checks a tokenized statement against Oracle's rules on grouping, sequences and datatypes without
 * building a syntax tree. Shape matches the parentheses, and blocks cuts the statement into one
 * Block for each SELECT, with its clauses and select items as ranges of tokens. The grouping and
 * sequence checks work on those alone. The type checks also need the vector that columnTypes
 * makes, one type for each token, so it must come from the same token list. A type that can't be
 * told is Unknown and raises no error; a broken rule throws db::Error with an ORA code.
 */
#include "platform/db/dialect/QueryChecks.h"

#include "platform/db/Catalog.h"
#include "platform/db/Types.h"
#include "platform/db/dialect/OracleFormat.h"
#include "platform/db/dialect/OracleNumber.h"

#include <QHash>
#include <algorithm>

namespace db::dialect {

namespace {

// Marks an absent position. It is larger than any index, so a position that may be absent is
// compared with none before it is used.
constexpr size_t none = size_t(-1);

bool isAnyWord(const Token& tk, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return tk.isWord(w); });
}

// Keywords are words too, so SELECT or NULL passes; callers sort those out with isValueWord or by
// the place they stand in.
bool isName(const Token& tk) {
    return tk.kind == Token::Word || tk.kind == Token::Quoted;
}

bool isSetOperator(const Token& tk) {
    return isAnyWord(tk, {"UNION", "INTERSECT", "MINUS", "EXCEPT"});
}

// Takes the name in upper case. The name alone doesn't make an aggregate: callers also look for
// the "(" after it and for OVER, which makes it analytic.
bool isAggregate(QStringView upper) {
    static const QStringList names{"AVG",         "COUNT",     "MAX",      "MIN",     "SUM",
                                   "STDDEV",      "VARIANCE",  "MEDIAN",   "LISTAGG", "STDDEV_POP",
                                   "STDDEV_SAMP", "VAR_POP",   "VAR_SAMP", "COLLECT", "CORR",
                                   "COVAR_POP",   "COVAR_SAMP"};
    return names.contains(upper);
}

// Words that are never a column of a value.
bool isValueWord(const Token& tk) {
    // DATE is not here, as it is no column only in front of a string literal; the code that meets
    // it tests for that.
    static const QStringList words{
        "CASE",     "WHEN",      "THEN",      "ELSE",      "END",       "NULL",    "AND",
        "OR",       "NOT",       "IS",        "IN",        "LIKE",      "BETWEEN", "ESCAPE",
        "DISTINCT", "ALL",       "FROM",      "AS",        "ASC",       "DESC",    "NULLS",
        "FIRST",    "LAST",      "BOTH",      "LEADING",   "TRAILING",  "SYSDATE", "ROWNUM",
        "LEVEL",    "USER",      "OVER",      "PARTITION", "BY",        "ORDER",   "ROWS",
        "RANGE",    "UNBOUNDED", "PRECEDING", "FOLLOWING", "CURRENT",   "ROW",     "EXISTS",
        "ANY",      "SOME",      "UNIQUE",    "KEEP",      "DENSE_RANK"};
    // A quoted "LEVEL" is a column, so quoted names never count.
    return tk.kind == Token::Word && words.contains(tk.upper);
}

// The form in which two expressions are compared token by token. The colon keeps the bind :DEPT
// apart from a column DEPT.
QString norm(const Token& tk) {
    if (tk.kind == Token::Quoted) return nameText(tk);
    if (tk.kind == Token::Bind) return u':' + tk.upper.toString();
    return tk.upper.toString();
}

// A statement's significant tokens with their parentheses matched.
struct Shape {
    // Refers to the caller's list, which must outlive the Shape and keep its length.
    const std::vector<Token>& t;
    // Indices into t. Positions in this file (k, q, Span, Block) count in sig, as do close and
    // depth; sig[k] leads back to the token.
    std::vector<int> sig;
    std::vector<size_t> close;  // for a "(": the index of its ")"; else none
    std::vector<int> depth;     // of each token (inside n parentheses)

    explicit Shape(const std::vector<Token>& tokens) : t(tokens), sig(significantIndices(tokens)) {
        close.assign(sig.size(), none);
        depth.assign(sig.size(), 0);
        // The "(" still open, innermost last. A ")" without a partner is passed over, and a "("
        // never closed keeps none.
        std::vector<size_t> open;
        for (size_t k = 0; k < sig.size(); ++k) {
            if (at(k).isOp(")") && !open.empty()) {
                close[open.back()] = k;
                open.pop_back();
            }
            // Taken after a ")" is popped and before a "(" is pushed, so both parentheses have the
            // depth outside them: F ( A ) gives 0 0 1 0.
            depth[k] = int(open.size());
            if (at(k).isOp("(")) open.push_back(k);
        }
    }
    const Token& at(size_t k) const { return t[sig[k]]; }
    // A "(" opening a subquery that is closed: an unclosed one is left to
    // the engine's syntax error (skipping to its close would never end).
    bool subquery(size_t k) const {
        return at(k).isOp("(") && close[k] != none && k + 1 < sig.size() &&
               (at(k + 1).isWord("SELECT") || at(k + 1).isWord("WITH"));
    }
    // Index just past the dotted name at k.
    size_t nameEnd(size_t k) const { return skipName(t, sig, k); }
};

// Half open: from is the first position, to the one past the last.
struct Span {
    size_t from = 0, to = 0;
};

// One query block: SELECT ... to where its level goes on with a set
// operator or ends.
struct Block {
    size_t select = 0, end = 0;
    // Positions of the first word of each clause (GROUP, not BY).
    size_t from = none, groupBy = none, having = none, orderBy = none;
    // The block is a branch of a set operator, so its ORDER BY is not checked against its own
    // columns.
    bool compound = false;
    std::vector<Span> items;  // without their aliases
    QStringList aliases;      // of each item, "" when it has none
};

// The end of the clause that starts at k (the next clause word of the block's
// level, or its end).
size_t clauseEnd(const Shape& s, const Block& b, size_t k) {
    // Only words of the block's own level end a clause: the FROM in EXTRACT(YEAR FROM D) lies one
    // level deeper and is passed.
    const int level = s.depth[b.select];
    for (size_t q = k + 1; q < b.end; ++q) {
        if (s.depth[q] != level) continue;
        const Token& x = s.at(q);
        if (isAnyWord(x, {"FROM", "WHERE", "HAVING", "CONNECT", "START", "OFFSET", "FETCH"}))
            return q;
        // BY is asked for because GROUP also stands in WITHIN GROUP (...), which ends nothing.
        if (isAnyWord(x, {"GROUP", "ORDER"}) && q + 1 < b.end && s.at(q + 1).isWord("BY")) return q;
        if (x.isWord("FOR") && q + 1 < b.end && s.at(q + 1).isWord("UPDATE")) return q;
    }
    return b.end;
}

// Splits sig[from, to) at the commas of its level.
std::vector<Span> splitItems(const Shape& s, size_t from, size_t to) {
    std::vector<Span> out;
    size_t start = from;
    for (size_t k = from; k < to; ++k) {
        // Jumps to the closing parenthesis, so NVL(A, B), C makes two items and not three.
        if (s.at(k).isOp("(") && s.close[k] != none) {
            k = s.close[k];
            continue;
        }
        if (s.at(k).isOp(",")) {
            out.push_back({start, k});
            start = k + 1;
        }
    }
    // An empty range gives no items, and nothing is added after a trailing comma.
    if (start < to) out.push_back({start, to});
    return out;
}

// Drops "AS alias" or a trailing alias; returns the alias.
QString stripAlias(const Shape& s, Span& item) {
    // An alias needs an expression in front of it, so a single token is never one.
    if (item.to - item.from < 2) return {};
    const Token& last = s.at(item.to - 1);
    const Token& before = s.at(item.to - 2);
    // END closes a CASE, and a name after a dot is the column of T.X; neither is an alias.
    if (!isName(last) || last.isWord("END") || before.isOp(".")) return {};
    if (before.isWord("AS")) {
        item.to -= 2;
        return nameText(last);
    }
    // An alias can only follow something that ends an expression. In A + B the token before B is
    // an operator, so B stays in the item.
    if (before.isOp(")") || before.kind == Token::String || before.kind == Token::Number ||
        before.kind == Token::Bind || isName(before)) {
        // In A IS NULL the last word is a name by its kind, but IS before it shows that the
        // expression goes on.
        if (isName(before) && (isValueWord(before) || before.isWord("DATE"))) return {};
        --item.to;
        return nameText(last);
    }
    return {};
}

// One block for each SELECT, in the order of the text, so an outer block comes before those nested
// in it; checkSequenceUses relies on the first being the outermost one of an INSERT.
std::vector<Block> blocks(const Shape& s) {
    std::vector<Block> out;
    for (size_t k = 0; k < s.sig.size(); ++k) {
        if (!s.at(k).isWord("SELECT")) continue;
        Block b;
        b.select = k;
        const int level = s.depth[k];
        // Without a set operator or an enclosing parenthesis the block runs to the end of the
        // statement.
        b.end = s.sig.size();
        for (size_t q = k + 1; q < s.sig.size(); ++q) {
            if (s.depth[q] < level) {  // the ")" of its enclosing parenthesis
                b.end = q;
                break;
            }
            if (s.depth[q] == level && isSetOperator(s.at(q))) {
                b.end = q;
                b.compound = true;
                break;
            }
        }
        // A branch after a set operator, possibly in its own parentheses.
        size_t p = k;
        while (p > 0 && s.at(p - 1).isOp("(")) --p;
        // ALL counts only after UNION, since it also stands in a comparison such as > ALL (SELECT
        // ...).
        if (p > 0 && (isSetOperator(s.at(p - 1)) ||
                      (s.at(p - 1).isWord("ALL") && p > 1 && s.at(p - 2).isWord("UNION"))))
            b.compound = true;
        // A first branch in its own parentheses ends at its ")", and the operator comes after
        // that.
        if (b.end < s.sig.size() && s.at(b.end).isOp(")")) {
            const size_t after = b.end + 1;
            if (after < s.sig.size() && isSetOperator(s.at(after))) b.compound = true;
        }
        for (size_t q = k + 1; q < b.end; ++q) {
            if (s.depth[q] != level) continue;
            const Token& x = s.at(q);
            const bool by = q + 1 < b.end && s.at(q + 1).isWord("BY");
            // The first FROM of the level starts the source list, and it also marks where the
            // select list ends.
            if (x.isWord("FROM") && b.from == none) b.from = q;
            if (x.isWord("GROUP") && by) b.groupBy = q;
            if (x.isWord("HAVING")) b.having = q;
            if (x.isWord("ORDER") && by) b.orderBy = q;
        }
        // DISTINCT and its like belong to the block; left in, they would become part of the first
        // item.
        size_t first = k + 1;
        while (first < b.end && isAnyWord(s.at(first), {"DISTINCT", "UNIQUE", "ALL"})) ++first;
        const size_t listEnd = b.from != none ? b.from : clauseEnd(s, b, k);
        // A copy, because stripAlias shortens it. Items and aliases grow together, so one index
        // serves both.
        for (Span item : splitItems(s, first, listEnd)) {
            b.aliases << stripAlias(s, item);
            b.items.push_back(item);
        }
        out.push_back(std::move(b));
    }
    return out;
}

// A grouped expression of a block, as its tokens.
struct GroupExpr {
    // Normalized with norm, ready to be compared with the tokens of an item.
    QStringList tokens;
    bool column = false;  // a plain (dotted) column name
    QStringList parts;    // of that name
};

// Checks one block. run first collects the GROUP BY expressions, then demands that each select
// item, HAVING and ORDER BY be built from those, aggregates and values that are no columns.
// Without a GROUP BY, groups_ stays empty, so any plain column beside an aggregate fails.
class GroupingCheck {
public:
    GroupingCheck(const Shape& s, const Block& b) : s_(s), b_(b) {}

    void run() {
        if (b_.groupBy != none) {
            // Past GROUP and BY.
            const size_t from = b_.groupBy + 2;
            const size_t to = clauseEnd(s_, b_, b_.groupBy + 1);
            // These groupings are not modelled, so the whole block goes unchecked rather than
            // being refused wrongly.
            for (size_t k = from; k < to; ++k)
                if (isAnyWord(s_.at(k), {"ROLLUP", "CUBE", "GROUPING"})) return;
            for (const Span& g : splitItems(s_, from, to)) {
                GroupExpr e;
                for (size_t k = g.from; k < g.to; ++k) e.tokens << norm(s_.at(k));
                // The dotted name covers the whole expression. Such a group is matched by its name
                // parts, others token by token.
                e.column = s_.nameEnd(g.from) == g.to && isName(s_.at(g.from));
                if (e.column)
                    for (size_t k = g.from; k < g.to; k += 2) e.parts << nameText(s_.at(k));
                groups_.push_back(e);
            }
        } else if (!aggregateAtLevel()) {
            // Neither GROUP BY nor an aggregate: an ordinary query, with nothing to check.
            return;
        }
        // SELECT DEPT, COUNT(*) FROM T gives ORA-00937; with GROUP BY REGION added it gives
        // ORA-00979.
        const char* error = b_.groupBy != none ? "ORA-00979: not a GROUP BY expression"
                                               : "ORA-00937: not a single-group group function";
        for (const Span& item : b_.items)
            if (!grouped(item.from, item.to)) throw Error(QString::fromLatin1(error));
        if (b_.having != none && !grouped(b_.having + 1, clauseEnd(s_, b_, b_.having)))
            throw Error(QString::fromLatin1(error));
        // The ORDER BY after a set operator sorts the combined result, not the rows of this block.
        if (b_.orderBy != none && !b_.compound) {
            const size_t to = clauseEnd(s_, b_, b_.orderBy + 1);
            for (Span o : splitItems(s_, b_.orderBy + 2, to))
                if (!orderItemGrouped(o)) throw Error(QString::fromLatin1(error));
        }
    }

private:
    // True when the select list, HAVING or ORDER BY has an aggregate of this block itself.
    bool aggregateAtLevel() const {
        auto any = [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k) {
                // Aggregates in a subquery belong to its own block and don't turn this one into a
                // grouped query.
                if (s_.subquery(k)) {
                    k = s_.close[k];
                    continue;
                }
                if (s_.at(k).kind == Token::Word && isAggregate(s_.at(k).upper) && k + 1 < to &&
                    s_.at(k + 1).isOp("(") && s_.close[k + 1] != none) {
                    // COUNT(*) OVER (...) is analytic and leaves the rows ungrouped.
                    const size_t c = s_.close[k + 1];
                    if (c + 1 >= s_.sig.size() || !s_.at(c + 1).isWord("OVER")) return true;
                }
            }
            return false;
        };
        for (const Span& item : b_.items)
            if (any(item.from, item.to)) return true;
        if (b_.having != none && any(b_.having, clauseEnd(s_, b_, b_.having))) return true;
        if (b_.orderBy != none && !b_.compound &&
            any(b_.orderBy, clauseEnd(s_, b_, b_.orderBy + 1)))
            return true;
        return false;
    }

    bool orderItemGrouped(Span o) const {
        // Peels from the end: SAL DESC NULLS LAST loses LAST, then NULLS, then DESC, and SAL is
        // left.
        while (o.to > o.from && isAnyWord(s_.at(o.to - 1), {"ASC", "DESC", "FIRST", "LAST"})) {
            --o.to;
            if (o.to > o.from && s_.at(o.to - 1).isWord("NULLS")) --o.to;
        }
        // A lone number is the position of a select item, as in ORDER BY 2.
        if (o.to == o.from + 1 && s_.at(o.from).kind == Token::Number) return true;
        if (o.to == o.from + 1 && isName(s_.at(o.from)) &&
            b_.aliases.contains(nameText(s_.at(o.from))))
            return true;
        // An item written as in the select list needs no second look: run has already checked
        // those, which is why ORDER BY comes last.
        for (const Span& item : b_.items)
            if (sameTokens(item.from, item.to, o.from, o.to)) return true;
        return grouped(o.from, o.to);
    }

    bool sameTokens(size_t a, size_t aEnd, size_t b, size_t bEnd) const {
        if (aEnd - a != bEnd - b) return false;
        for (; a < aEnd; ++a, ++b)
            if (norm(s_.at(a)) != norm(s_.at(b))) return false;
        return true;
    }

    // Length of a grouped expression written at k (0: none).
    size_t groupAt(size_t k, size_t to) const {
        // The first group that matches at k decides, and its length tells grouped how far to move
        // on.
        for (const GroupExpr& g : groups_) {
            if (g.column) {
                if (!isName(s_.at(k))) continue;
                const size_t end = s_.nameEnd(k);
                // The name must end inside the range, and a name followed by "(" is a function and
                // not the grouped column.
                if (end > to || (end < s_.sig.size() && s_.at(end).isOp("("))) continue;
                QStringList parts;
                for (size_t q = k; q < end; q += 2) parts << nameText(s_.at(q));
                // T.X and X are one column; T.X and U.X are not.
                if (parts.last() != g.parts.last()) continue;
                if (parts.size() > 1 && g.parts.size() > 1 && parts != g.parts) continue;
                return end - k;
            }
            const size_t n = size_t(g.tokens.size());
            if (k + n > to) continue;
            bool same = true;
            for (size_t q = 0; q < n && same; ++q) same = norm(s_.at(k + q)) == g.tokens[q];
            if (!same) continue;
            // Not a part of a larger product or name: A + B is not A + B * C.
            if (k + n < to &&
                (s_.at(k + n).isOp("*") || s_.at(k + n).isOp("/") || s_.at(k + n).isOp(".")))
                continue;
            // The same from the left: with A + B grouped, C - A + B is not C minus the group.
            if (k > 0 && (s_.at(k - 1).isOp("*") || s_.at(k - 1).isOp("/") ||
                          s_.at(k - 1).isOp(".") || s_.at(k - 1).isOp("-")))
                continue;
            return n;
        }
        return 0;
    }

    // Walks the expression from left to right and moves past whatever is allowed in a grouped
    // query; the first name left over is an ungrouped column and fails.
    bool grouped(size_t from, size_t to) const {
        // SELECT * stands for all columns. The star of COUNT(*) never gets here alone, as the
        // whole call is skipped below.
        if (to == from + 1 && s_.at(from).isOp("*")) return false;
        for (size_t k = from; k < to;) {
            // Tried first, so a grouped expression is taken whole: with TRUNC(D) grouped, the D
            // inside isn't judged by itself.
            if (const size_t n = groupAt(k, to)) {
                k += n;
                continue;
            }
            const Token& x = s_.at(k);
            // A subquery is passed over here; checkGrouping looks at its block separately.
            if (s_.subquery(k)) {
                k = s_.close[k] + 1;
                continue;
            }
            if (x.isOp("*") && k > from && s_.at(k - 1).isOp(".")) return false;
            // Operators, parentheses, literals and binds don't depend on a row.
            if (!isName(x)) {
                ++k;
                continue;
            }
            const size_t end = s_.nameEnd(k);
            const bool call = end < to && s_.at(end).isOp("(") && s_.close[end] != none;
            if (call) {
                const size_t c = s_.close[end];
                // The arguments of an aggregate may use any column, so the call is skipped. With
                // OVER it isn't, and its arguments have to be grouped.
                if (end == k + 1 && isAggregate(x.upper) &&
                    (c + 1 >= to || !s_.at(c + 1).isWord("OVER"))) {
                    k = c + 1;
                    // KEEP (DENSE_RANK ...) is part of the aggregate, and its columns are as free
                    // as the arguments.
                    if (k + 1 < to && s_.at(k).isWord("KEEP") && s_.at(k + 1).isOp("(") &&
                        s_.close[k + 1] != none)
                        k = s_.close[k + 1] + 1;
                    continue;
                }
                if (end == k + 1 && x.isWord("EXTRACT")) {
                    k = end + 2;  // the field is a word of the function
                    continue;
                }
                // Only the value before AS is checked, as the type name after it would look like a
                // column. The depth test passes the AS of a CAST nested in the value.
                if (end == k + 1 && x.isWord("CAST")) {
                    size_t as = end + 1;
                    while (as < c && !(s_.at(as).isWord("AS") && s_.depth[as] == s_.depth[end] + 1))
                        ++as;
                    if (!grouped(end + 1, as)) return false;
                    k = c + 1;
                    continue;
                }
                // Any other call: steps inside the "(" so that the loop checks the arguments.
                k = end + 1;
                continue;
            }
            if (isValueWord(x) && end == k + 1) {
                ++k;
                continue;
            }
            // The DATE of a literal such as DATE '2024-01-31', skipped with its string.
            if (x.isWord("DATE") && end == k + 1 && end < to && s_.at(end).kind == Token::String) {
                k = end + 1;
                continue;
            }
            QStringList parts;
            for (size_t q = k; q < end; q += 2) parts << nameText(s_.at(q));
            if (parts.size() > 1 && (parts.last() == u"NEXTVAL" || parts.last() == u"CURRVAL")) {
                k = end;
                continue;
            }
            // A function that needs no arguments may be written without parentheses and then looks
            // just like a column.
            const auto& functions = Catalog::instance().functions();
            const auto fn = functions.constFind(parts.join(u'.').toUpper());
            if (fn != functions.constEnd() && fn->minArgs == 0) {
                k = end;
                continue;
            }
            return false;
        }
        return true;
    }

    // References only: the Shape and the Block must live as long as the check.
    const Shape& s_;
    const Block& b_;
    std::vector<GroupExpr> groups_;
};

}  // namespace

void checkGrouping(const Tokens& tokens) {
    const Shape s(tokens.list);
    for (const Block& b : blocks(s)) GroupingCheck(s, b).run();
}

void checkSequenceUses(const Tokens& tokens) {
    const Shape s(tokens.list);
    std::vector<Block> bs;
    // Starts at 1 because the token before is read.
    for (size_t k = 1; k < s.sig.size(); ++k) {
        if (!isAnyWord(s.at(k), {"NEXTVAL", "CURRVAL"}) || !s.at(k - 1).isOp(".")) continue;
        // Worked out at the first sequence found, so statements without one don't pay for it. The
        // vector isn't changed afterwards, which keeps the pointers into it valid.
        if (bs.empty()) bs = blocks(s);
        // The innermost query block around the sequence, if any: VALUES of
        // an INSERT and SET of an UPDATE have none and take it anywhere.
        const Block* b = nullptr;
        // Of the blocks around k, the one whose SELECT comes last is the innermost.
        for (const Block& c : bs)
            if (c.select < k && k < c.end && (!b || c.select > b->select)) b = &c;
        if (!b) continue;
        bool inList = false;
        for (const Span& item : b->items) inList = inList || (item.from <= k && k < item.to);
        const bool distinct = isAnyWord(s.at(b->select + 1), {"DISTINCT", "UNIQUE"});
        // Oracle takes it only in the select list of the statement's own
        // query (or of an INSERT's), of one that neither sorts, groups,
        // removes duplicates nor joins another with a set operator.
        const bool nested = s.at(0).isWord("INSERT") ? b != &bs.front() : s.depth[b->select] > 0;
        if (nested || !inList || distinct || b->groupBy != none || b->orderBy != none ||
            b->compound)
            throw Error(QStringLiteral("ORA-02287: sequence number not allowed here"));
    }
}

// ---- types ----

namespace {

// Words for the ORA-00932 message. checkResultTypes skips Unknown, so "?" doesn't show up there.
const char* typeName(StaticType t) {
    switch (t) {
        case StaticType::Number:
            return "NUMBER";
        case StaticType::Text:
            return "CHAR";
        case StaticType::Date:
            return "DATE";
        default:
            return "?";
    }
}

// The END of the CASE at k (none when missing).
size_t caseEnd(const Shape& s, size_t k, size_t to) {
    // k must be at the CASE itself, which raises the count to 1. CASE ... THEN CASE ... END END
    // counts 1, 2, 1, 0 and ends at the second END.
    int nested = 0;
    for (size_t q = k; q < to; ++q) {
        if (s.at(q).isOp("(") && s.close[q] != none) {
            q = s.close[q];
            continue;
        }
        if (s.at(q).isWord("CASE")) ++nested;
        if (s.at(q).isWord("END") && --nested == 0) return q;
    }
    return none;
}

// The results of the CASE at sig[k, end]: what follows each THEN and ELSE.
std::vector<Span> caseResults(const Shape& s, size_t k, size_t end) {
    std::vector<Span> out;
    // Where the result being read begins; none while in a condition.
    size_t start = none;
    for (size_t q = k + 1; q < end; ++q) {
        if (s.at(q).isOp("(") && s.close[q] != none) {
            q = s.close[q];
            continue;
        }
        // A nested CASE is passed whole, so its THEN and ELSE don't count as ours; when it is
        // itself a result, it stays within that span.
        if (s.at(q).isWord("CASE")) {
            q = caseEnd(s, q, end);
            if (q == none) return out;
            continue;
        }
        // Closing comes before opening, because ELSE does both: it ends the THEN before it and
        // starts its own result.
        if (isAnyWord(s.at(q), {"WHEN", "ELSE"}) && start != none) {
            out.push_back({start, q});
            start = none;
        }
        if (isAnyWord(s.at(q), {"THEN", "ELSE"})) start = q + 1;
    }
    if (start != none) out.push_back({start, end});
    return out;
}

// Declared ahead because typeOf and its helpers call each other. columns is indexed by token and
// not by position in sig, hence the s.sig[...] wherever it is read.
StaticType typeOf(const Shape& s, size_t from, size_t to, const std::vector<StaticType>& columns);

// A NULL or a bind among the spans has no type of its own, so the first one that has decides.
StaticType firstKnown(const Shape& s, const std::vector<Span>& spans,
                      const std::vector<StaticType>& columns) {
    for (const Span& sp : spans)
        if (const StaticType t = typeOf(s, sp.from, sp.to, columns); t != StaticType::Unknown)
            return t;
    return StaticType::Unknown;
}

// k is the function's name and open its "(", which must be closed. A function in none of the lists
// gives Unknown.
StaticType callType(const Shape& s, size_t k, size_t open, const std::vector<StaticType>& columns) {
    const QStringView f = s.at(k).upper;
    static const QStringList texts{"TO_CHAR", "SUBSTR",    "UPPER", "LOWER", "INITCAP",
                                   "TRIM",    "LTRIM",     "RTRIM", "RPAD",  "LPAD",
                                   "REPLACE", "TRANSLATE", "CHR",   "CONCAT"};
    static const QStringList numbers{
        "TO_NUMBER", "LENGTH",     "INSTR", "ASCII",     "ABS",  "SIGN",
        "FLOOR",     "CEIL",       "MOD",   "POWER",     "SQRT", "EXP",
        "LN",        "LOG",        "COUNT", "SUM",       "AVG",  "MONTHS_BETWEEN",
        "EXTRACT",   "ROW_NUMBER", "RANK",  "DENSE_RANK"};
    static const QStringList dates{"TO_DATE", "ADD_MONTHS", "LAST_DAY"};
    static const QStringList firstArgument{"NVL",      "COALESCE", "MAX",   "MIN",
                                           "GREATEST", "LEAST",    "TRUNC", "ROUND"};
    if (texts.contains(f)) return StaticType::Text;
    if (numbers.contains(f)) return StaticType::Number;
    if (dates.contains(f)) return StaticType::Date;
    const std::vector<Span> args = splitItems(s, open + 1, s.close[open]);
    if (args.empty()) return StaticType::Unknown;
    if (f == u"NVL" || f == u"COALESCE") return firstKnown(s, args, columns);
    // These return the type they are given: TRUNC(SYSDATE) is a date, TRUNC(2.5) a number.
    if (firstArgument.contains(f)) return typeOf(s, args[0].from, args[0].to, columns);
    // DECODE(expr, search, result, ...): the third argument is the first result.
    if (f == u"DECODE" && args.size() >= 3) return typeOf(s, args[2].from, args[2].to, columns);
    // NVL2(expr, ifNotNull, ifNull): the second argument is the first result; the first is only
    // tested.
    if (f == u"NVL2" && args.size() >= 2) return typeOf(s, args[1].from, args[1].to, columns);
    if (f == u"CAST") {
        for (size_t q = open + 1; q < s.close[open]; ++q) {
            if (!s.at(q).isWord("AS") || q + 1 >= s.close[open]) continue;
            const Token& type = s.at(q + 1);
            if (isAnyWord(type, {"NUMBER", "INTEGER", "INT", "DECIMAL", "NUMERIC", "FLOAT"}))
                return StaticType::Number;
            if (isAnyWord(type, {"VARCHAR2", "VARCHAR", "CHAR"})) return StaticType::Text;
            if (type.isWord("DATE")) return StaticType::Date;
        }
    }
    return StaticType::Unknown;
}

StaticType typeOf(const Shape& s, size_t from, size_t to, const std::vector<StaticType>& columns) {
    // Peels parentheses only when they hold the whole range: (A) + (B) starts with "(" and ends
    // with ")", but the first closes early. A subquery stays as it is and ends up Unknown.
    while (to - from >= 2 && s.at(from).isOp("(") && s.close[from] == to - 1 && !s.subquery(from)) {
        ++from;
        --to;
    }
    if (to <= from) return StaticType::Unknown;
    const Token& first = s.at(from);
    if (to == from + 1) {
        switch (first.kind) {
            case Token::Number:
                return StaticType::Number;
            case Token::String:
                // Oracle takes '' for NULL, which goes with any type.
                return first.text == u"''" ? StaticType::Unknown : StaticType::Text;
            case Token::Word:
                if (first.isWord("SYSDATE")) return StaticType::Date;
                if (first.isWord("NULL")) return StaticType::Unknown;
                [[fallthrough]];
            case Token::Quoted:
                // The bounds check lets a caller pass a shorter or empty vector; columns are then
                // Unknown.
                return size_t(s.sig[from]) < columns.size() ? columns[size_t(s.sig[from])]
                                                            : StaticType::Unknown;
            default:
                return StaticType::Unknown;
        }
    }
    if (to == from + 2 && first.isWord("DATE") && s.at(from + 1).kind == Token::String)
        return StaticType::Date;
    // A dotted name carries its type at its first token, where columnTypes puts it.
    if (isName(first) && s.nameEnd(from) == to)
        return size_t(s.sig[from]) < columns.size() ? columns[size_t(s.sig[from])]
                                                    : StaticType::Unknown;
    // The operators of this level.
    bool concat = false, product = false, sum = false, other = false;
    std::vector<Span> operands;
    size_t start = from;
    for (size_t q = from; q < to; ++q) {
        const Token& x = s.at(q);
        if (x.isOp("(") && s.close[q] != none) {
            q = s.close[q];
            continue;
        }
        if (x.isWord("CASE")) {
            const size_t e = caseEnd(s, q, to);
            if (e == none) return StaticType::Unknown;
            q = e;
            continue;
        }
        // A sign is binary only once its operand has begun: in A * -1 the operand after "*" starts
        // at the "-" itself, so no empty operand arises.
        const bool sign = (x.isOp("+") || x.isOp("-")) && q > start;
        if (x.isOp("||") || x.isOp("*") || x.isOp("/") || sign) {
            concat = concat || x.isOp("||");
            product = product || x.isOp("*") || x.isOp("/");
            sum = sum || sign;
            operands.push_back({start, q});
            start = q + 1;
        } else if (x.kind == Token::Operator && !x.isOp(".") && !x.isOp("+") && !x.isOp("-")) {
            other = true;
        } else if (x.kind == Token::Word && isAnyWord(x, {"AND", "OR", "NOT", "IS", "IN", "LIKE",
                                                          "BETWEEN", "FROM", "SELECT"})) {
            other = true;
        }
    }
    // A comparison or a condition has no type a value could be checked against.
    if (other) return StaticType::Unknown;
    if (concat) return StaticType::Text;
    if (product) return StaticType::Number;
    if (sum) {
        // The last operand has no operator after it to close it.
        operands.push_back({start, to});
        // A date, or a value that may be one (a bind), makes a date or days.
        for (const Span& o : operands) {
            const StaticType t = typeOf(s, o.from, o.to, columns);
            if (t == StaticType::Date || t == StaticType::Unknown) return StaticType::Unknown;
        }
        return StaticType::Number;
    }
    // A leading sign makes a number of a text too, as in -'5'; on anything else the type stays
    // open.
    if (first.isOp("-") || first.isOp("+")) {
        const StaticType t = typeOf(s, from + 1, to, columns);
        return t == StaticType::Number || t == StaticType::Text ? StaticType::Number
                                                                : StaticType::Unknown;
    }
    if (first.isWord("CASE") && caseEnd(s, from, to) == to - 1)
        return firstKnown(s, caseResults(s, from, to - 1), columns);
    // The call must reach the end of the range. COUNT(*) OVER (...) goes on after its ")" and so
    // stays Unknown.
    if (first.kind == Token::Word && from + 1 < to && s.at(from + 1).isOp("(") &&
        s.close[from + 1] == to - 1)
        return callType(s, from, from + 1, columns);
    return StaticType::Unknown;
}

// Where a query block's names come from.
struct Source {
    // schema and alias are empty when not written. With an alias, the table's own name no longer
    // qualifies a column.
    QString schema, table, alias;
    bool derived = false;
    bool opaque = false;                 // a derived table whose columns are not all known (*)
    QHash<QString, StaticType> columns;  // of a derived table
};

struct Scope {
    size_t from = 0, to = 0;  // the block's tokens
    std::vector<Source> sources;
    // Index in the vector of scopes; -1 for the statement itself, where the search outward ends.
    int parent = -1;
};

bool isJoinWord(const Token& x) {
    return isAnyWord(x, {"JOIN", "LEFT", "RIGHT", "INNER", "OUTER", "FULL", "CROSS", "NATURAL"});
}

// The sources of the FROM list at sig[from, to).
std::vector<Source> sources(const Shape& s, size_t from, size_t to, const std::vector<Block>& bs,
                            const std::vector<StaticType>& columns) {
    // Moves along the list one source at a time; commas and join words only separate them.
    std::vector<Source> out;
    size_t k = from;
    while (k < to) {
        const Token& x = s.at(k);
        if (x.isOp(",") || isJoinWord(x)) {
            ++k;
            continue;
        }
        if (x.isWord("ON") || x.isWord("USING")) {  // a join's condition
            ++k;
            while (k < to && !s.at(k).isOp(",") && !isJoinWord(s.at(k))) {
                // Jumps over parentheses, so a comma within a function call doesn't end the
                // condition.
                if (s.at(k).isOp("(") && s.close[k] != none) k = s.close[k];
                ++k;
            }
            continue;
        }
        Source src;
        size_t after = k;
        if (x.isOp("(") && s.close[k] != none) {
            src.derived = true;
            // A derived table's block is the one whose SELECT follows the "(". If there is none,
            // as with WITH, nothing is known of its columns.
            const auto inner = std::find_if(bs.begin(), bs.end(),
                                            [&](const Block& b) { return b.select == k + 1; });
            if (inner == bs.end()) {
                src.opaque = true;
            } else {
                for (size_t n = 0; n < inner->items.size(); ++n) {
                    const Span& item = inner->items[n];
                    QString name = inner->aliases[n];
                    // T.X without an alias is known outside as X.
                    if (name.isEmpty() && isName(s.at(item.to - 1)) &&
                        s.nameEnd(item.to - 1) == item.to)
                        name = nameText(s.at(item.to - 1));
                    if (s.at(item.to - 1).isOp("*")) src.opaque = true;
                    // Uses the types found so far; in the first round of columnTypes the columns
                    // in there are still Unknown.
                    if (!name.isEmpty()) src.columns[name] = typeOf(s, item.from, item.to, columns);
                }
            }
            after = s.close[k] + 1;
        } else if (isName(x)) {
            after = s.nameEnd(k);
            QStringList parts;
            for (size_t q = k; q < after; q += 2) parts << nameText(s.at(q));
            src.table = parts.last();
            if (parts.size() > 1) src.schema = parts[parts.size() - 2];
        } else {
            // A token that starts no source is stepped over, so the loop always moves on.
            ++k;
            continue;
        }
        if (after < to && s.at(after).isWord("AS")) ++after;
        // Join words and ON are names by their kind, and would be taken for the alias in T LEFT
        // JOIN U.
        if (after < to && isName(s.at(after)) && !isJoinWord(s.at(after)) &&
            !isAnyWord(s.at(after), {"ON", "USING", "WHERE"})) {
            src.alias = nameText(s.at(after));
            ++after;
        }
        out.push_back(std::move(src));
        k = after;
    }
    return out;
}

// nullopt says that the source has no such column, Unknown that it has one whose type can't be
// told. resolve counts matches by this difference.
std::optional<StaticType> typeIn(const Source& src, const QString& column,
                                 const ColumnTypeLookup& lookup) {
    if (src.derived) {
        const auto it = src.columns.constFind(column);
        if (it != src.columns.constEnd()) return *it;
        return std::nullopt;
    }
    return lookup(src.schema, src.table, column);
}

}  // namespace

// Gives each name the type of the column it stands for, at the name's first token; all other
// tokens stay Unknown. It builds a tree of scopes, then looks each name up from its own scope
// outward.
std::vector<StaticType> columnTypes(const Tokens& tokens, const ColumnTypeLookup& lookup) {
    std::vector<StaticType> types(tokens.list.size(), StaticType::Unknown);
    if (!lookup) return types;
    const Shape s(tokens.list);
    if (s.sig.empty()) return types;
    const std::vector<Block> bs = blocks(s);
    // The statement is the outermost scope: UPDATE t, DELETE FROM t and
    // CREATE INDEX i ON t (...) name it.
    std::vector<Scope> scopes(1);
    scopes[0].to = s.sig.size();
    {
        // Position of the target table's name; 0 when the statement has none of these forms.
        size_t k = 0;
        if (s.at(0).isWord("UPDATE")) k = 1;
        if (s.at(0).isWord("DELETE")) k = s.sig.size() > 1 && s.at(1).isWord("FROM") ? 2 : 1;
        // INDEX is the third word in CREATE UNIQUE INDEX.
        const bool index = s.at(0).isWord("CREATE") && s.sig.size() > 2 &&
                           (s.at(1).isWord("INDEX") || s.at(2).isWord("INDEX"));
        if (index) {
            while (k < s.sig.size() && !s.at(k).isWord("ON")) ++k;
            if (k < s.sig.size()) ++k;
        }
        if (k > 0 && k < s.sig.size() && isName(s.at(k))) {
            // For an index the name stands alone, as its column list follows; for UPDATE and
            // DELETE the range runs on to SET or WHERE to take in an alias.
            size_t end = s.nameEnd(k);
            while (!index && end < s.sig.size() && !isAnyWord(s.at(end), {"SET", "WHERE"})) ++end;
            scopes[0].sources = sources(s, k, end, bs, types);
        }
    }
    std::vector<size_t> scopeOfBlock(bs.size());
    for (size_t n = 0; n < bs.size(); ++n) {
        Scope sc;
        sc.from = bs[n].select;
        sc.to = bs[n].end;
        scopes.push_back(std::move(sc));
        scopeOfBlock[n] = scopes.size() - 1;
    }
    // Parents: the innermost other scope whose tokens hold the block's.
    for (size_t a = 1; a < scopes.size(); ++a) {
        // 0 is the statement, which holds all blocks, and also means that nothing closer has been
        // found yet.
        int best = 0;
        for (size_t c = 1; c < scopes.size(); ++c) {
            if (c == a) continue;
            if (scopes[c].from < scopes[a].from && scopes[a].to <= scopes[c].to &&
                (best == 0 || scopes[c].from > scopes[size_t(best)].from))
                best = int(c);
        }
        scopes[a].parent = best;
    }
    // The same search for a single token; one outside all blocks belongs to the statement.
    auto innermost = [&](size_t k) {
        int best = 0;
        for (size_t c = 1; c < scopes.size(); ++c)
            if (scopes[c].from < k && k < scopes[c].to &&
                (best == 0 || scopes[c].from > scopes[size_t(best)].from))
                best = int(c);
        return best;
    };
    // Looks a name up from its scope outward, which is how a correlated subquery finds the columns
    // of the query around it. An inner match hides the outer ones.
    auto resolve = [&](int scope, const QStringList& parts) -> StaticType {
        const QString& column = parts.last();
        for (int sc = scope; sc >= 0; sc = scopes[size_t(sc)].parent) {
            std::optional<StaticType> found;
            int matches = 0;
            for (const Source& src : scopes[size_t(sc)].sources) {
                if (parts.size() >= 2) {
                    const QString& q = parts[parts.size() - 2];
                    const bool named = src.alias.isEmpty() ? src.table == q : src.alias == q;
                    if (!named) continue;
                    if (parts.size() >= 3 && src.schema != parts[parts.size() - 3]) continue;
                    const auto t = typeIn(src, column, lookup);
                    // A qualifier that names a source settles the matter, whether or not the
                    // column is found there.
                    return t ? *t : StaticType::Unknown;
                }
                // The unqualified name might be one of the columns hidden behind the "*", so a
                // match elsewhere proves nothing.
                if (src.opaque) return StaticType::Unknown;
                if (const auto t = typeIn(src, column, lookup)) {
                    found = t;
                    ++matches;
                }
            }
            // Ambiguous between two sources; no type is guessed.
            if (matches > 1) return StaticType::Unknown;
            if (matches == 1) return *found;
            if (sc == 0) break;
        }
        return StaticType::Unknown;
    };
    // A derived table's columns take the types of its own columns: a few
    // rounds reach the nesting the suite writes.
    for (int round = 0; round < 3; ++round) {
        // The sources are rebuilt in each round from the types of the round before. In SELECT X
        // FROM (SELECT X FROM T) the inner X is typed in round 1 and the outer in round 2, so
        // three rounds reach through two derived tables.
        for (size_t n = 0; n < bs.size(); ++n) {
            const Block& b = bs[n];
            if (b.from != none)
                scopes[scopeOfBlock[n]].sources =
                    sources(s, b.from + 1, clauseEnd(s, b, b.from), bs, types);
        }
        for (size_t k = 0; k < s.sig.size(); ++k) {
            const Token& x = s.at(k);
            // The later parts of a dotted name are covered by its first token.
            if (!isName(x) || (k > 0 && s.at(k - 1).isOp("."))) continue;
            const size_t end = s.nameEnd(k);
            if (end < s.sig.size() && s.at(end).isOp("(")) continue;
            if (isValueWord(x) && end == k + 1) continue;
            QStringList parts;
            for (size_t q = k; q < end; q += 2) parts << nameText(s.at(q));
            types[size_t(s.sig[k])] = resolve(innermost(k), parts);
        }
    }
    return types;
}

struct ValueTypes::Data {
    // Refers to the token list given to the constructor, so that list must outlive the ValueTypes.
    Shape shape;
    std::vector<StaticType> columns;
};

ValueTypes::ValueTypes(const std::vector<Token>& tokens, std::vector<StaticType> columns)
    : d_(new Data{Shape(tokens), std::move(columns)}) {}

ValueTypes::~ValueTypes() = default;

// from and to are token indices and are turned into positions in sig. With sig 0, 2, 4, of(1, 5)
// covers positions 1 and 2, the tokens 2 and 4.
StaticType ValueTypes::of(int from, int to) const {
    const std::vector<int>& sig = d_->shape.sig;
    const size_t a = size_t(std::lower_bound(sig.begin(), sig.end(), from) - sig.begin());
    const size_t b = size_t(std::lower_bound(sig.begin(), sig.end(), to) - sig.begin());
    return typeOf(d_->shape, a, b, d_->columns);
}

// Turns the text in NVL(number, 'text') into a number literal: NVL(SAL, '007') becomes NVL(SAL,
// 7), while 'abc' throws ORA-01722. A first argument not known to be a number is left alone.
void fixNvlArguments(Tokens& tokens, const std::vector<StaticType>& columns) {
    const Shape s(tokens.list);
    std::vector<std::pair<int, QString>> numbers;  // token, its text as a number
    for (size_t k = 0; k + 1 < s.sig.size(); ++k) {
        if (!s.at(k).isWord("NVL") || !s.at(k + 1).isOp("(") || s.close[k + 1] == none) continue;
        const std::vector<Span> args = splitItems(s, k + 2, s.close[k + 1]);
        // Only a second argument that is a single literal can be swapped token for token.
        if (args.size() != 2 || args[1].to != args[1].from + 1) continue;
        const Token& second = s.at(args[1].from);
        if (second.kind != Token::String || second.text == u"''") continue;
        if (typeOf(s, args[0].from, args[0].to, columns) != StaticType::Number) continue;
        const std::optional<double> v = number::parseNumber(stringValue(second));
        if (!v) throw Error(QStringLiteral("ORA-01722: invalid number"));
        numbers.emplace_back(s.sig[args[1].from], oracleNumberText(*v));
    }
    // Replaced after the walk, so that all calls are judged on the tokens as written. One token
    // takes the place of one, so the indices in columns still hold.
    for (const auto& [at, text] : numbers) {
        // The token only views its text, so madeUp has to own it as long as the list is in use.
        tokens.madeUp << text;
        const QStringView view = tokens.madeUp.last();
        tokens.list[size_t(at)] = Token{Token::Number, view, view};
    }
}

// Checks the results of each CASE against one another, then the select items of neighbouring
// branches of a set operator.
void checkResultTypes(const Tokens& tokens, const std::vector<StaticType>& columns) {
    const Shape s(tokens.list);
    for (size_t k = 0; k < s.sig.size(); ++k) {
        if (!s.at(k).isWord("CASE")) continue;
        const size_t end = caseEnd(s, k, s.sig.size());
        if (end == none) continue;
        StaticType first = StaticType::Unknown;
        for (const Span& r : caseResults(s, k, end)) {
            const StaticType t = typeOf(s, r.from, r.to, columns);
            if (t == StaticType::Unknown) continue;
            // The first known result sets the type expected: CASE WHEN A = 1 THEN 1 ELSE 'x' END
            // throws "expected NUMBER got CHAR".
            if (first == StaticType::Unknown) first = t;
            if (t != first)
                throw Error(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                                .arg(QLatin1String(typeName(first)), QLatin1String(typeName(t))));
        }
    }
    const std::vector<Block> bs = blocks(s);
    for (const Block& b : bs) {
        size_t q = b.end;
        while (q < s.sig.size() && s.at(q).isOp(")")) ++q;
        if (q >= s.sig.size() || !isSetOperator(s.at(q))) continue;
        while (q < s.sig.size() && !s.at(q).isWord("SELECT")) ++q;
        // The branch after the operator is the block of the next SELECT.
        const auto next =
            std::find_if(bs.begin(), bs.end(), [&](const Block& o) { return o.select == q; });
        if (next == bs.end()) continue;
        // Compares only as many items as both branches have; a different number of columns isn't
        // reported here.
        for (size_t n = 0; n < std::min(b.items.size(), next->items.size()); ++n) {
            const StaticType x = typeOf(s, b.items[n].from, b.items[n].to, columns);
            const StaticType y = typeOf(s, next->items[n].from, next->items[n].to, columns);
            if (x != StaticType::Unknown && y != StaticType::Unknown && x != y)
                throw Error(QStringLiteral(
                    "ORA-01790: expression must have same datatype as corresponding expression"));
        }
    }
}

}  // namespace db::dialect
