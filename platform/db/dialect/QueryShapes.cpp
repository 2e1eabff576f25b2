/*
 * Rewrites the token list of a statement written for Oracle so that it keeps its meaning on an
 * engine that reads it differently. A rewrite first maps the significant tokens to their positions
 * in the list (sig), then scans those while tracking parenthesis depth, and edits the list last,
 * since an insertion shifts the positions behind it. Select item names, scalar subqueries and set
 * operators collect text pieces for apply(); outer joins and EXISTS splice in tokens of proper
 * kinds themselves. The CREATE TABLE part leaves the tokens alone and returns the text of SQLite
 * triggers that check and round what is stored.
 */
#include "platform/db/dialect/QueryShapes.h"

#include "platform/db/Types.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/Rewriter.h"

#include <algorithm>

namespace db::dialect {

// A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
QString quotedName(const QString& name) {
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    return u'"' + n + u'"';
}

namespace {

// Positions here count the tokens of the list, spaces included, while the scans below work with
// indices into sig; sig[k] turns the second into the first.
struct Insert {
    int at;  // token position; the text goes before the token there
    QString text;
};

// Applies the inserts as Raw tokens, later positions first so that the
// earlier ones stay valid.
void apply(Tokens& tokens, std::vector<Insert> inserts) {
    // Pieces with the same position are inserted one after the other at that place, so the one
    // pushed last ends up in front: A and then B pushed at 5 read B A in the result.
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const Insert& a, const Insert& b) { return a.at > b.at; });
    for (Insert& ins : inserts) {
        tokens.madeUp << ins.text;
        // A token holds a view, not a string. It has to point at the copy in madeUp, which stays
        // with the tokens, because ins is gone when apply() returns.
        const QStringView view = tokens.madeUp.last();
        tokens.list.insert(tokens.list.begin() + ins.at, Token{Token::Raw, view, view});
    }
}

// Index in sig of the ")" closing the "(" at sig[open] (sig.size() if none).
size_t closing(const std::vector<Token>& t, const std::vector<int>& sig, size_t open) {
    // sig[open] must be the "(" itself: it lifts depth to 1, and the ")" that brings it back to 0
    // is the match.
    int depth = 0;
    for (size_t k = open; k < sig.size(); ++k) {
        if (t[sig[k]].isOp("(")) ++depth;
        if (t[sig[k]].isOp(")") && --depth == 0) return k;
    }
    return sig.size();
}

bool isAnyWord(const Token& tk, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return tk.isWord(w); });
}

// Words that never end a value: after one of them an identifier is not an
// alias.
bool isClauseWord(const Token& tk) {
    // In NOT x the last word belongs to the value, while in y x it is an alias; the word before it
    // decides.
    return isAnyWord(tk, {"SELECT", "FROM",    "WHERE",    "AND",  "OR",   "NOT",  "ON", "AS",
                          "BY",     "HAVING",  "THEN",     "ELSE", "WHEN", "CASE", "IN", "IS",
                          "LIKE",   "BETWEEN", "DISTINCT", "ALL",  "ASC",  "DESC"});
}

// The "(" at sig[k] opens a subquery that stands for one value.
bool isScalarPlace(const std::vector<Token>& t, const std::vector<int>& sig, size_t k) {
    // A "(" that opens the statement holds the query itself, not a value.
    if (k == 0) return false;
    const Token& prev = t[sig[k - 1]];
    // After these words the subquery stands for a set of rows, a table or the body of a WITH (the
    // AS), where several rows are right and must not be counted.
    if (isAnyWord(prev, {"IN", "EXISTS", "ANY", "ALL", "SOME", "AS", "UNION", "INTERSECT", "MINUS",
                         "EXCEPT", "FROM", "JOIN", "INTO", "TABLE"}))
        return false;
    // Extra parentheses are looked through: in x = ((SELECT ...)) the inner one asks about the
    // outer, which follows "=", so it is a value; in IN ((SELECT ...)) both tests say no. A name
    // before the outer parenthesis means a function argument.
    if (prev.isOp("("))
        return isScalarPlace(t, sig, k - 1) ||
               (k >= 2 &&
                (t[sig[k - 2]].kind == Token::Word || t[sig[k - 2]].kind == Token::Quoted) &&
                !isClauseWord(t[sig[k - 2]]));
    if (prev.isOp(",")) {
        // In a FROM list a subquery is a table: look back for the clause.
        int depth = 0;
        // Walks backwards, so ")" opens a group to step over and "(" ends it. The nearest deciding
        // word wins: SELECT a, (SELECT ...) reaches SELECT and is a value, FROM t, (SELECT ...)
        // reaches FROM and is a table.
        for (size_t q = k - 1; q-- > 0;) {
            const Token& x = t[sig[q]];
            if (x.isOp(")")) ++depth;
            if (x.isOp("(")) {
                // This "(" encloses the comma, so the list is that of a call or of a parenthesised
                // group, and what stands before it decides.
                if (depth == 0)
                    return isScalarPlace(t, sig, q + 1) || q == 0 ||
                           !isAnyWord(t[sig[q - 1]], {"IN"});
                --depth;
            }
            if (depth == 0 && x.kind == Token::Word) {
                if (x.isWord("FROM")) return false;
                if (isAnyWord(x, {"SELECT", "WHERE", "SET", "VALUES", "BY", "HAVING", "ON"}))
                    return true;
            }
        }
        return false;
    }
    return true;
}

// SQLite takes the first row of a scalar subquery and ignores the rest, so the row count is handed
// to a function together with the value. (SELECT name n FROM t) becomes (SELECT f(COUNT(*) OVER
// (), name) n FROM t), f being singleRowFunction; the alias stays outside the call.
void wrapScalar(const std::vector<Token>& t, const std::vector<int>& sig, size_t open,
                std::vector<Insert>& inserts) {
    const size_t close = closing(t, sig, open);
    // An unclosed parenthesis is left for the engine to report.
    if (close >= sig.size()) return;
    size_t item = open + 2;  // past "(" SELECT
    // DISTINCT needs no such step: it sets rowsChangeAfter below, and that path does not use item.
    if (item < close && t[sig[item]].isWord("ALL")) ++item;
    size_t from = 0;
    bool rowsChangeAfter = false;  // DISTINCT, a set operator or a row limit
    int depth = 0;
    for (size_t k = open + 1; k < close; ++k) {
        const Token& x = t[sig[k]];
        if (x.isOp("(")) ++depth;
        if (x.isOp(")")) --depth;
        if (depth != 0) continue;
        if (isAnyWord(x, {"DISTINCT", "UNIQUE", "UNION", "INTERSECT", "MINUS", "EXCEPT", "LIMIT"}))
            rowsChangeAfter = true;
        // A comma after FROM separates tables or sort keys, so it says nothing about the number of
        // columns.
        if (x.isOp(",") && !from) return;  // several columns: not a value
        // The depth test above keeps the FROM of EXTRACT(YEAR FROM d) from being taken for the
        // clause. Index 0 can mean "none" because the search starts behind the "(".
        if (x.isWord("FROM") && !from) from = k;
    }
    if (!from) return;  // no FROM: one row
    // Window functions are computed before DISTINCT and LIMIT, and within one branch of a set
    // operator. (SELECT DISTINCT c FROM t) therefore becomes a WITH holding the whole query, and
    // the outer SELECT counts its final rows. The column list of the WITH names the value, so its
    // own alias does not matter.
    if (rowsChangeAfter) {
        // A count at the subquery's own level would be taken before those
        // apply: its rows are counted one level out instead.
        inserts.push_back({sig[open + 1], QStringLiteral("WITH KORVA_ONE(KORVA_V) AS (")});
        inserts.push_back({sig[close], QStringLiteral(") SELECT ") +
                                           QLatin1String(singleRowFunction) +
                                           QStringLiteral("(COUNT(*) OVER (), KORVA_V) FROM "
                                                          "KORVA_ONE")});
        return;
    }
    bool grouped = false;
    depth = 0;
    // A GROUP at a deeper level belongs to a nested query and does not count.
    for (size_t k = from; k < close; ++k) {
        const Token& x = t[sig[k]];
        if (x.isOp("(")) ++depth;
        if (x.isOp(")")) --depth;
        if (depth == 0 && x.isWord("GROUP")) grouped = true;
    }
    // An aggregate without GROUP BY gives exactly one row.
    const Token& first = t[sig[item]];
    // The call must end right before FROM: MAX(x) OVER () also starts with an aggregate name but
    // gives a row for each row read. A form such as MAX(x) + 1 goes on to be wrapped, which does
    // no harm, as the window count runs after the aggregation and sees one row.
    if (!grouped && item + 1 < from && t[sig[item + 1]].isOp("(") &&
        isAnyWord(first, {"COUNT", "SUM", "MIN", "MAX", "AVG"})) {
        const size_t callEnd = closing(t, sig, item + 1);
        if (callEnd + 1 == from) return;
    }
    // The value ends before its alias, if it has one.
    size_t valueEnd = from;  // exclusive, in sig
    // An alias needs at least two tokens, the value and the name.
    if (from - item >= 2) {
        const Token& last = t[sig[from - 1]];
        const Token& before = t[sig[from - 2]];
        // In f(x) y the ")" before y makes y an alias; in a.b the dot and in a + b the operator
        // make b part of the value. With AS, two tokens are cut off instead of one.
        if (last.kind == Token::Word || last.kind == Token::Quoted) {
            if (before.isWord("AS"))
                valueEnd = from - 2;
            else if (!isClauseWord(before) && !before.isOp(".") &&
                     (before.kind != Token::Operator || before.isOp(")")))
                valueEnd = from - 1;
        }
    }
    inserts.push_back(
        {sig[item], QLatin1String(singleRowFunction) + QStringLiteral("(COUNT(*) OVER (), ")});
    // Goes straight behind the last token of the value, before the space that leads to the alias
    // or FROM.
    inserts.push_back({sig[valueEnd - 1] + 1, QStringLiteral(")")});
}

}  // namespace

// Oracle names an unnamed select item by its text in capitals without spaces, and callers may look
// a column up by that name. SELECT a + 1, count(*) FROM t gets AS "A+1" and AS "COUNT(*)".
// Subqueries and later branches of a set operator are visited too, since the scan stops at each
// SELECT.
void nameSelectItems(Tokens& tokens) {
    const std::vector<Token>& t = tokens.list;
    const std::vector<int> sig = significantIndices(t);
    std::vector<Insert> inserts;
    for (size_t k = 0; k < sig.size(); ++k) {
        if (!t[sig[k]].isWord("SELECT")) continue;
        size_t item = k + 1;
        // These words belong to the SELECT; left in, they would become part of the first item's
        // name.
        if (item < sig.size() && isAnyWord(t[sig[item]], {"DISTINCT", "UNIQUE", "ALL"})) ++item;
        int depth = 0;
        for (size_t q = item; q < sig.size(); ++q) {
            const Token& x = t[sig[q]];
            if (x.isOp("(")) ++depth;
            // At depth 0 this ")" closes the subquery that holds the SELECT, so its list ends
            // here.
            if (x.isOp(")") && depth-- == 0) break;
            // INTO ends the list as FROM does, so that the variables after it are not given names.
            // Commas inside a call, as in NVL(a, b), are at a deeper level.
            const bool end = depth == 0 && (x.isOp(",") || x.isWord("FROM") || x.isWord("INTO"));
            if (!end) continue;
            // sig[item .. q) is one value, maybe with an alias.
            const size_t count = q - item;
            const Token& last = t[sig[q - 1]];
            // An empty item counts as named, so nothing is inserted for it and the syntax error
            // stays the engine's to report.
            bool named = count == 0;
            // The END of a CASE is no alias.
            if (count >= 2 && (last.kind == Token::Word || last.kind == Token::Quoted) &&
                !last.isWord("END")) {
                const Token& before = t[sig[q - 2]];
                named =
                    before.isWord("AS") || (!isClauseWord(before) && !before.isOp(".") &&
                                            (before.kind != Token::Operator || before.isOp(")")));
            }
            // A column, schema.table.column or t.* names itself; a sequence's
            // NEXTVAL or CURRVAL is named by that word alone.
            bool plain = true;
            // Names or * must stand at the even places and dots at the odd ones: s.t.c and t.*
            // fit, a + b does not.
            for (size_t r = item; r < q && plain; ++r) {
                const Token& y = t[sig[r]];
                plain = ((r - item) % 2 == 0)
                            ? (y.kind == Token::Word || y.kind == Token::Quoted || y.isOp("*"))
                            : y.isOp(".");
            }
            const bool sequence = plain && count >= 3 && isAnyWord(last, {"NEXTVAL", "CURRVAL"});
            // SYSDATE and NULL have the shape of a column but are none, so they still get a name:
            // AS "SYSDATE".
            if (plain && !sequence && count > 0 && !isAnyWord(t[sig[item]], {"SYSDATE", "NULL"}))
                named = true;
            if (!named) {
                // For S.NEXTVAL the name is "NEXTVAL". For other items the significant tokens are
                // joined, which is what drops spaces.
                QString name = sequence ? last.text.toString().toUpper() : QString();
                for (size_t r = item; r < q && !sequence; ++r)
                    name += t[sig[r]].text.toString().toUpper();
                inserts.push_back({sig[q - 1] + 1, QStringLiteral(" AS ") + quotedName(name)});
            }
            // FROM or INTO was reached: the list is done, and the outer loop goes on to the next
            // SELECT.
            if (!x.isOp(",")) break;
            item = q + 1;
        }
    }
    if (!inserts.empty()) apply(tokens, std::move(inserts));
}

// Nested subqueries are handled in the same pass: the inserts of the outer and the inner one both
// refer to the unchanged list, and apply() runs once at the end.
void fixScalarSubqueries(Tokens& tokens) {
    const std::vector<Token>& t = tokens.list;
    const std::vector<int> sig = significantIndices(t);
    std::vector<Insert> inserts;
    for (size_t k = 0; k + 1 < sig.size(); ++k)
        if (t[sig[k]].isOp("(") && t[sig[k + 1]].isWord("SELECT") && isScalarPlace(t, sig, k))
            wrapScalar(t, sig, k, inserts);
    if (!inserts.empty()) apply(tokens, std::move(inserts));
}

// Oracle runs set operators from left to right with equal rank, while standard SQL lets INTERSECT
// bind tighter. A UNION B INTERSECT C is therefore written (A UNION B) INTERSECT C, and with a
// further MINUS D it becomes ((A UNION B) INTERSECT C) MINUS D.
void groupSetOperators(Tokens& tokens) {
    const std::vector<Token>& t = tokens.list;
    const std::vector<int> sig = significantIndices(t);
    struct Level {
        // Not the start of the statement: in INSERT INTO t SELECT ... or WITH x AS (...) SELECT
        // ... the parentheses must open at the query. Stays -1 when the first branch is itself in
        // parentheses.
        int lastSelect = -1;  // token of the SELECT before the first operator
        std::vector<size_t> ops;
    };
    std::vector<Level> levels{Level{}};
    std::vector<Insert> inserts;
    auto close = [&](const Level& level) {
        const auto& ops = level.ops;
        // An INTERSECT that comes first is run first under both rules, so just those from the
        // second operator on matter. The min keeps the iterator in range for a level without
        // operators.
        const bool intersectLater =
            std::any_of(ops.begin() + std::min<size_t>(1, ops.size()), ops.end(),
                        [&](size_t k) { return t[sig[k]].isWord("INTERSECT"); });
        if (!intersectLater) return;
        // The first branch: its SELECT, or its parentheses.
        int first = level.lastSelect;
        // No SELECT at this level before the operator, as in (SELECT ...) UNION ...: the branch is
        // found by walking back from the ")" before the operator to its "(".
        if (first < 0) {
            if (ops[0] == 0 || !t[sig[ops[0] - 1]].isOp(")")) return;
            const size_t before = ops[0] - 1;
            int depth = 0;
            for (size_t q = before + 1; q-- > 0;) {
                if (t[sig[q]].isOp(")")) ++depth;
                if (t[sig[q]].isOp("(") && --depth == 0) {
                    first = sig[q];
                    break;
                }
            }
            if (first < 0) return;
        }
        // One "(" fewer than there are operators, all at the first branch; the loop then closes
        // one before the second and each later operator. The last operator needs no pair around
        // it.
        inserts.push_back({first, QString(qsizetype(ops.size() - 1), u'(')});
        for (size_t n = 1; n < ops.size(); ++n)
            inserts.push_back({sig[ops[n]], QStringLiteral(") ")});
    };
    for (size_t k = 0; k < sig.size(); ++k) {
        const Token& x = t[sig[k]];
        if (x.isOp("(")) {
            // One level per open parenthesis, so that the operators of a subquery do not mix with
            // those of the query around it.
            levels.push_back(Level{});
        } else if (x.isOp(")") && levels.size() > 1) {
            // The size test above keeps the outermost level on the stack even when there is a ")"
            // too many.
            close(levels.back());
            levels.pop_back();
        } else if (x.isWord("SELECT") && levels.back().ops.empty()) {
            levels.back().lastSelect = sig[k];
        } else if (isAnyWord(x, {"UNION", "INTERSECT", "MINUS", "EXCEPT"})) {
            levels.back().ops.push_back(k);
        }
    }
    close(levels.front());
    if (!inserts.empty()) apply(tokens, std::move(inserts));
}

// Expects CREATE TABLE with the name at the third significant token. Returns the CREATE TRIGGER
// statements for the column types, to be run once the table exists; the tokens are only read.
QStringList addTableChecks(Tokens& tokens) {
    const std::vector<Token>& t = tokens.list;
    const std::vector<int> sig = significantIndices(t);
    const size_t nameEnd = skipName(t, sig, 2);
    // Without a column list, as in CREATE TABLE t AS SELECT, there are no declared types to check.
    if (nameEnd >= sig.size() || !t[sig[nameEnd]].isOp("(")) return {};
    QString schema, table;
    // Three tokens make schema, dot and table, at 2, 3 and 4.
    if (nameEnd - 2 == 3) {
        schema = nameText(t[sig[2]]);
        table = nameText(t[sig[4]]);
    } else {
        table = nameText(t[sig[2]]);
    }
    const size_t listEnd = closing(t, sig, nameEnd);
    QStringList checks, storeConditions, storeSets, storeColumns;
    size_t item = nameEnd + 1;
    while (item < listEnd) {
        // The item runs to the next comma of the list.
        size_t end = item;
        int depth = 0;
        // The depth keeps the comma in NUMBER(10, 2) from ending the item.
        for (; end < listEnd; ++end) {
            if (t[sig[end]].isOp("(")) ++depth;
            if (t[sig[end]].isOp(")")) --depth;
            if (depth == 0 && t[sig[end]].isOp(",")) break;
        }
        const Token& first = t[sig[item]];
        // A column is a name followed by a type word; table constraints start with one of the
        // listed words.
        const bool column =
            (first.kind == Token::Word || first.kind == Token::Quoted) && item + 1 < end &&
            !isAnyWord(first, {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}) &&
            t[sig[item + 1]].kind == Token::Word;
        if (column) {
            const QString name = nameText(first);
            const QString col = quotedName(name);
            const QString onNew = QStringLiteral("NEW.") + col;
            const QStringView type = t[sig[item + 1]].upper;
            // Numbers between the type's parentheses: NUMBER(10, 2) gives 10 and 2, VARCHAR2(20
            // CHAR) gives 20, since CHAR is no number token.
            QList<int> args;
            if (item + 2 < end && t[sig[item + 2]].isOp("("))
                for (size_t k = item + 3; k < end && !t[sig[k]].isOp(")"); ++k)
                    if (t[sig[k]].kind == Token::Number) args << t[sig[k]].text.toInt();
            if ((type == u"CHAR" || type == u"NCHAR") && args.isEmpty()) args << 1;  // CHAR(1)
            const QString label =
                quoteString((schema.isEmpty() ? QString() : quotedName(schema) + u'.') +
                            quotedName(table) + u'.' + col);
            QString check;
            int scale = -1;  // rounding on store, when >= 0
            if (type == u"NUMBER" || type == u"NUMERIC" || type == u"DECIMAL") {
                const QString precision =
                    args.isEmpty() ? QStringLiteral("NULL") : QString::number(args[0]);
                // NUMBER alone keeps scale at -1 and is not rounded; NUMBER(10) rounds to 0 digits
                // and NUMBER(10, 2) to 2.
                if (!args.isEmpty()) scale = args.size() > 1 ? args[1] : 0;
                check = QStringLiteral("%1(%2, %3, %4, %5)")
                            .arg(QLatin1String(checkNumberFunction), onNew, precision)
                            .arg(qMax(scale, 0))
                            .arg(label);
            } else if (type == u"INTEGER" || type == u"INT" || type == u"SMALLINT") {
                // Oracle's integer types are NUMBER(38, 0), hence the 38 in the check and the
                // rounding to whole numbers.
                scale = 0;
                check = QStringLiteral("%1(%2, 38, 0, %3)")
                            .arg(QLatin1String(checkNumberFunction), onNew, label);
            } else if (type == u"FLOAT") {
                check = QStringLiteral("%1(%2, NULL, 0, %3)")
                            .arg(QLatin1String(checkNumberFunction), onNew, label);
            } else if ((type == u"VARCHAR2" || type == u"VARCHAR" || type == u"NVARCHAR2" ||
                        type == u"CHAR" || type == u"NCHAR") &&
                       !args.isEmpty()) {
                check = QStringLiteral("%1(%2, %3, %4)")
                            .arg(QLatin1String(checkTextFunction), onNew)
                            .arg(args[0])
                            .arg(label);
            } else if (type == u"DATE") {
                check = QStringLiteral("%1(%2)").arg(QLatin1String(checkDateFunction), onNew);
                // IS NOT compares nulls like other values in SQLite, whereas <> with a null gives
                // null.
                storeConditions << QStringLiteral("NEW.%1 IS NOT %2(NEW.%1)")
                                       .arg(col, QLatin1String(storeDateFunction));
                storeSets
                    << QStringLiteral("%1 = %2(%1)").arg(col, QLatin1String(storeDateFunction));
                storeColumns << col;
            }
            if (scale >= 0) {
                storeConditions << QStringLiteral("NEW.%1 IS NOT %2(NEW.%1, %3)")
                                       .arg(col, QLatin1String(storeNumberFunction))
                                       .arg(scale);
                storeSets << QStringLiteral("%1 = %2(%1, %3)")
                                 .arg(col, QLatin1String(storeNumberFunction))
                                 .arg(scale);
                storeColumns << col;
            }
            if (!check.isEmpty()) checks << check;
        }
        item = end + 1;
    }
    const QString prefix = schema.isEmpty() ? QString() : quotedName(schema) + u'.';
    QStringList triggers = columnCheckTriggers(prefix, table, checks);
    // Columns such as VARCHAR2 are checked but stored as given, so a table with none to convert
    // needs no second pair of triggers.
    if (storeSets.isEmpty()) return triggers;
    // A BEFORE trigger in SQLite cannot assign to NEW, so the row is corrected by an UPDATE after
    // it is written. WHEN skips rows that already have the stored form, also when that UPDATE
    // fires the update trigger. SQLite refuses a schema before the table inside a trigger, so the
    // schema goes on the trigger's own name.
    const QString body = QStringLiteral(
                             " FOR EACH ROW WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = "
                             "NEW.rowid; END")
                             .arg(storeConditions.join(QLatin1String(" OR ")), quotedName(table),
                                  storeSets.join(QLatin1String(", ")));
    triggers << QStringLiteral("CREATE TRIGGER %1%2 AFTER INSERT ON %3")
                        .arg(prefix, quotedName(QStringLiteral("KORVA_STORE_%1_I").arg(table)),
                             quotedName(table)) +
                    body
             << QStringLiteral("CREATE TRIGGER %1%2 AFTER UPDATE OF %3 ON %4")
                        .arg(prefix, quotedName(QStringLiteral("KORVA_STORE_%1_U").arg(table)),
                             storeColumns.join(QLatin1String(", ")), quotedName(table)) +
                    body;
    return triggers;
}

// The column checks run in triggers, not in CHECK constraints: a CHECK
// calling the adapter's functions makes the standard sqlite3 shell's
// integrity check fail ("unknown function"), and a database must pass it.
QStringList columnCheckTriggers(const QString& schemaPrefix, const QString& table,
                                const QStringList& checks) {
    if (checks.isEmpty()) return {};
    // The result of a SELECT in a trigger is thrown away, so a check can refuse a row just by
    // raising an error. Running BEFORE the write, it sees the value as given, not yet rounded.
    const QString body =
        QStringLiteral(" FOR EACH ROW BEGIN SELECT %1; END").arg(checks.join(QLatin1String(", ")));
    return {QStringLiteral("CREATE TRIGGER %1%2 BEFORE INSERT ON %3")
                    .arg(schemaPrefix, quotedName(QStringLiteral("KORVA_CHECK_%1_I").arg(table)),
                         quotedName(table)) +
                body,
            QStringLiteral("CREATE TRIGGER %1%2 BEFORE UPDATE ON %3")
                    .arg(schemaPrefix, quotedName(QStringLiteral("KORVA_CHECK_%1_U").arg(table)),
                         quotedName(table)) +
                body};
}

namespace {

// Returned, not thrown, so that the throw stands at the place that found the unsupported shape.
Error outerJoinUnsupported() {
    return unsupported(
        QStringLiteral("(+) fora de uma condição A.X(+) = ... da cláusula WHERE "
                       "com FROM de vírgulas; escreva LEFT JOIN"));
}

// The (+) marks of one query level, turned into LEFT JOINs. k: sig index of
// the first "(" of a (+).
void outerJoinLevel(Tokens& tokens, const std::vector<int>& sig, size_t k) {
    // FROM a, b WHERE a.id = b.id(+) AND a.x = 1 becomes FROM a LEFT JOIN b ON (a.id = b.id) WHERE
    // 1 = 1 AND a.x = 1. The new FROM list is built completely before the old tokens are touched,
    // since it copies from them.
    std::vector<Token>& t = tokens.list;
    auto tok = [&](size_t q) -> const Token& { return t[sig[q]]; };
    auto isPlus = [&](size_t q) {
        return q + 2 < sig.size() && tok(q).isOp("(") && tok(q + 1).isOp("+") &&
               tok(q + 2).isOp(")");
    };
    // The WHERE, FROM and end of the level that holds it.
    size_t where = 0, from = 0;
    bool found = false;
    int depth = 0;
    // Walks back from the mark. A "(" met at depth 0 encloses the mark within its WHERE, as in
    // (a.x = b.x(+)), and such a condition cannot be moved as a whole.
    for (size_t q = k; q-- > 0;) {
        if (tok(q).isOp(")")) ++depth;
        if (tok(q).isOp("(") && depth-- == 0) throw outerJoinUnsupported();
        if (depth == 0 && tok(q).isWord("WHERE") && !found) {
            where = q;
            found = true;
        }
        if (depth == 0 && found && tok(q).isWord("FROM")) {
            from = q;
            break;
        }
    }
    if (!found || !from) throw outerJoinUnsupported();
    // end is exclusive: the ")" of the subquery, the next clause or set operator, or sig.size().
    size_t end = where + 1;
    depth = 0;
    for (; end < sig.size(); ++end) {
        const Token& x = tok(end);
        if (x.isOp("(")) ++depth;
        if (x.isOp(")") && depth-- == 0) break;
        if (depth == 0 && isAnyWord(x, {"GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "MINUS",
                                        "CONNECT", "START"}))
            break;
    }
    // A (+) after the WHERE clause (in ORDER BY, say) is no join condition.
    if (k >= end) throw outerJoinUnsupported();
    // The conditions: AND-separated at this level (the AND of a BETWEEN
    // belongs to it), no OR.
    struct Condition {
        size_t first, last;  // sig indices, inclusive
        QString alias;       // of its (+) marks; empty without
    };
    std::vector<Condition> conditions;
    size_t start = where + 1;
    int betweens = 0;
    depth = 0;
    // The extra round at q == end stores the last condition, which no AND follows; tok(q) is not
    // read then, as end may be sig.size().
    for (size_t q = where + 1; q <= end; ++q) {
        const bool atEnd = q == end;
        if (!atEnd) {
            const Token& x = tok(q);
            if (x.isOp("(")) ++depth;
            if (x.isOp(")")) --depth;
            if (depth != 0) continue;
            // An OR beside a (+) changes what the join means.
            if (x.isWord("OR")) throw outerJoinUnsupported();
            // In x BETWEEN 1 AND 5 AND y = 2 the first AND uses up the count and the second one
            // separates.
            if (x.isWord("BETWEEN")) ++betweens;
            if (!x.isWord("AND")) continue;
            if (betweens > 0) {
                --betweens;
                continue;
            }
        }
        Condition c{start, q - 1, {}};
        for (size_t r = c.first; r + 2 <= c.last; ++r) {
            if (!isPlus(r)) continue;
            // The mark must follow alias.column: r - 3 is the alias, r - 2 the dot. Without the
            // alias the text does not tell which table is optional. The r < 3 test comes first
            // because the indices are unsigned.
            if (r < 3 || !tok(r - 2).isOp(".") ||
                (tok(r - 3).kind != Token::Word && tok(r - 3).kind != Token::Quoted) ||
                r - 3 < c.first)
                throw outerJoinUnsupported();
            const QString alias = nameText(tok(r - 3)).toUpper();
            // A condition can make one table optional; a.x(+) = b.x(+) names two.
            if (!c.alias.isEmpty() && c.alias != alias) throw outerJoinUnsupported();
            c.alias = alias;
        }
        conditions.push_back(c);
        start = q + 1;
    }
    // The FROM list: items between commas, no JOIN.
    struct Item {
        size_t first, last;  // sig indices, inclusive
        QString alias;
        QList<size_t> conditions;
    };
    std::vector<Item> items;
    start = from + 1;
    depth = 0;
    for (size_t q = from + 1; q <= where; ++q) {
        const bool atEnd = q == where;
        if (!atEnd) {
            const Token& x = tok(q);
            if (x.isOp("(")) ++depth;
            if (x.isOp(")")) --depth;
            // Oracle does not allow (+) together with JOIN in one query block either (ORA-25156).
            if (depth == 0 && x.isWord("JOIN")) throw outerJoinUnsupported();
            if (depth != 0 || !x.isOp(",")) continue;
        }
        if (q == start) throw outerJoinUnsupported();
        // The last token is the alias, or the table's own name when it has none: emp e gives E,
        // emp gives EMP. Capitals on both sides make it match the alias of the (+) marks.
        items.push_back({start, q - 1, nameText(tok(q - 1)).toUpper(), {}});
        start = q + 1;
    }
    for (size_t c = 0; c < conditions.size(); ++c) {
        if (conditions[c].alias.isEmpty()) continue;
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const Item& i) { return i.alias == conditions[c].alias; });
        // The marked table has to be in this FROM list; one of an enclosing query cannot be joined
        // here.
        if (it == items.end()) throw outerJoinUnsupported();
        it->conditions << c;
    }
    // The FROM list is written anew: the items without (+) as a comma list,
    // then each joined item as a LEFT JOIN with its conditions. In WHERE each
    // moved condition becomes 1 = 1.
    // Made-up tokens of their proper kinds, so that later changes see the
    // JOIN and ON they make.
    std::vector<Token> list;
    auto add = [&](std::initializer_list<Token> made) { list.insert(list.end(), made); };
    const Token space = synthetic(Token::Space, u" ");
    // Knows just the pieces used below and turns other text into one space, so a new piece needs
    // its own branch.
    auto raw = [&](const QString& text) {
        if (text == QLatin1String(", "))
            add({synthetic(Token::Operator, u","), space});
        else if (text == QLatin1String(" LEFT JOIN "))
            add({space, synthetic(Token::Word, u"LEFT"), space, synthetic(Token::Word, u"JOIN"),
                 space});
        else if (text == QLatin1String(" ON "))
            add({space, synthetic(Token::Word, u"ON"), space});
        else if (text == QLatin1String(" AND "))
            add({space, synthetic(Token::Word, u"AND"), space});
        else if (text == QLatin1String("("))
            add({synthetic(Token::Operator, u"(")});
        else if (text == QLatin1String(")"))
            add({synthetic(Token::Operator, u")")});
        else
            add({space});
    };
    // Goes by token position, so spaces and comments inside the range come along.
    auto copy = [&](size_t first, size_t last) {
        for (int p = sig[first]; p <= sig[last]; ++p) list.push_back(t[p]);
    };
    size_t kept = 0;
    for (const Item& item : items) {
        if (!item.conditions.isEmpty()) continue;
        raw(kept++ ? QStringLiteral(", ") : QStringLiteral(" "));
        copy(item.first, item.last);
    }
    // A LEFT JOIN needs a table on its left, so at least one item must be without (+).
    if (kept == 0) throw outerJoinUnsupported();
    for (const Item& item : items) {
        if (item.conditions.isEmpty()) continue;
        raw(QStringLiteral(" LEFT JOIN "));
        copy(item.first, item.last);
        raw(QStringLiteral(" ON "));
        for (qsizetype n = 0; n < item.conditions.size(); ++n) {
            const Condition& c = conditions[item.conditions[n]];
            if (n > 0) raw(QStringLiteral(" AND "));
            raw(QStringLiteral("("));
            for (size_t q = c.first; q <= c.last; ++q) {
                // Steps over the three tokens of the mark.
                if (isPlus(q)) {
                    q += 2;
                    continue;
                }
                // The space before each token is copied with it, so the space in front of a
                // dropped (+) goes too and the one after it stays.
                if (q > c.first)
                    for (int p = sig[q - 1] + 1; p < sig[q]; ++p) list.push_back(t[p]);
                list.push_back(tok(q));
            }
            raw(QStringLiteral(")"));
        }
    }
    raw(QStringLiteral(" "));
    const Token blank = synthetic(Token::Space, u"");
    // Tokens are blanked, not erased, so that the positions in sig hold until the single insert at
    // the end.
    for (int p = sig[from] + 1; p < sig[where]; ++p) t[p] = blank;
    for (const Condition& c : conditions) {
        if (c.alias.isEmpty()) continue;
        for (int p = sig[c.first]; p <= sig[c.last]; ++p) t[p] = blank;
        tokens.madeUp << QStringLiteral("1 = 1");
        const QStringView view = tokens.madeUp.last();
        // The AND beside a moved condition stays where it is, so something true has to stand in
        // its place.
        t[sig[c.first]] = Token{Token::Number, view, view};
    }
    t.insert(t.begin() + sig[where], list.begin(), list.end());
}

}  // namespace

void fixOuterJoins(Tokens& tokens) {
    const auto marks = [&](const std::vector<int>& sig, size_t& first) {
        int count = 0;
        first = sig.size();
        for (size_t k = 0; k + 2 < sig.size(); ++k)
            if (tokens.list[sig[k]].isOp("(") && tokens.list[sig[k + 1]].isOp("+") &&
                tokens.list[sig[k + 2]].isOp(")")) {
                if (count++ == 0) first = k;
            }
        return count;
    };
    size_t k = 0;
    std::vector<int> sig = significantIndices(tokens.list);
    for (int left = marks(sig, k); left > 0;) {
        outerJoinLevel(tokens, sig, k);
        // The insert has shifted the positions, so sig and the first mark are looked up again for
        // the next level.
        sig = significantIndices(tokens.list);
        // Each level rewritten takes its marks away; one that did not
        // would be rewritten again and again.
        const int now = marks(sig, k);
        if (now >= left) throw outerJoinUnsupported();
        left = now;
    }
}

namespace {

bool isComparison(const Token& tk) {
    return tk.isOp("=") || tk.isOp("<") || tk.isOp(">") || tk.isOp("<=") || tk.isOp(">=") ||
           tk.isOp("<>") || tk.isOp("!=");
}

// These do not depend on a row, so a comparison with one means the same outside the subquery as
// inside.
bool isPlainValue(const Token& tk) {
    return tk.kind == Token::Bind || tk.kind == Token::Number || tk.kind == Token::String;
}

bool isNamePart(const Token& tk) {
    return tk.kind == Token::Word || tk.kind == Token::Quoted;
}

// The qualifier of a condition "q.col op value" or "value op q.col" that
// spans sig[from, to); empty for any other shape.
QString qualifierOfPlainCondition(const std::vector<Token>& t, const std::vector<int>& sig,
                                  size_t from, size_t to) {
    // Both shapes have exactly five tokens, e.id = :k and :k = e.id, so the fixed offsets below
    // stay in range.
    if (to - from != 5) return {};
    auto column = [&](size_t k) {
        return isNamePart(t[sig[k]]) && t[sig[k + 1]].isOp(".") && isNamePart(t[sig[k + 2]]);
    };
    if (column(from) && isComparison(t[sig[from + 3]]) && isPlainValue(t[sig[from + 4]]))
        return nameText(t[sig[from]]);
    if (isPlainValue(t[sig[from]]) && isComparison(t[sig[from + 1]]) && column(from + 2))
        return nameText(t[sig[from + 2]]);
    return {};
}

}  // namespace

// EXISTS (SELECT 1 FROM b WHERE b.id = a.id AND a.kind = :k) becomes (a.kind = :k AND EXISTS
// (...)), with the subquery unchanged. The outer query can then test a.kind without running the
// subquery. The condition is a copy: when it is false or null the subquery finds no row, so the
// result is false as before, also under NOT.
void hoistExistsConditions(Tokens& tokens) {
    std::vector<Token>& t = tokens.list;
    const std::vector<int> sig = significantIndices(t);
    struct Hoist {
        int before;                                   // token position of EXISTS
        int after;                                    // token position just past its ")"
        std::vector<std::pair<int, int>> conditions;  // token ranges to copy
    };
    std::vector<Hoist> hoists;
    for (size_t k = 0; k + 2 < sig.size(); ++k) {
        if (!t[sig[k]].isWord("EXISTS") || !t[sig[k + 1]].isOp("(") ||
            !t[sig[k + 2]].isWord("SELECT"))
            continue;
        const size_t close = closing(t, sig, k + 1);
        if (close >= sig.size()) continue;
        // The subquery's own FROM list and WHERE, at its own level.
        size_t from = 0, where = 0;
        // Words that make the simple reasoning fail drop the subquery: with UNION, for one,
        // another branch could make EXISTS true while this condition is false.
        bool plain = true;
        int depth = 0;
        for (size_t q = k + 2; q < close && plain; ++q) {
            const Token& x = t[sig[q]];
            if (x.isOp("(")) ++depth;
            if (x.isOp(")")) --depth;
            if (depth != 0) continue;
            if (x.isWord("FROM") && !from)
                from = q;
            else if (x.isWord("WHERE") && from && !where)
                where = q;
            else if (isAnyWord(x, {"GROUP", "HAVING", "UNION", "INTERSECT", "MINUS", "EXCEPT",
                                   "ORDER", "JOIN", "CONNECT", "START", "FETCH", "OFFSET"}))
                plain = false;
        }
        if (!plain || !from || !where) continue;
        QStringList ownNames;
        // Table names and aliases alike are collected, so a qualifier found here belongs to the
        // subquery and its condition stays inside. A derived table in FROM makes the subquery be
        // skipped.
        for (size_t q = from + 1; q < where && plain; ++q) {
            if (t[sig[q]].isOp("(")) plain = false;
            if (isNamePart(t[sig[q]])) ownNames << nameText(t[sig[q]]);
        }
        if (!plain) continue;
        // Its conditions joined by AND at its own level; with an OR there
        // none of them holds alone.
        Hoist h{sig[k], sig[close] + 1, {}};
        size_t start = where + 1;
        bool betweenOpen = false;
        depth = 0;
        for (size_t q = where + 1; q <= close && plain; ++q) {
            const Token& x = t[sig[q]];
            if (x.isOp("(")) ++depth;
            if (x.isOp(")")) --depth;
            const bool end = q == close;
            // The closing ")" takes depth to -1, so the end is tested before the depth; otherwise
            // the last condition would be lost.
            if (!end && depth != 0) continue;
            if (!end && x.isWord("OR")) plain = false;
            if (!end && x.isWord("BETWEEN")) betweenOpen = true;
            if (!end && !x.isWord("AND")) continue;
            if (!end && betweenOpen) {
                betweenOpen = false;
                continue;
            }
            const QString qualifier = qualifierOfPlainCondition(t, sig, start, q);
            if (!qualifier.isEmpty() && !ownNames.contains(qualifier))
                h.conditions.push_back({sig[start], sig[q - 1] + 1});
            start = q + 1;
        }
        if (plain && !h.conditions.empty()) hoists.push_back(std::move(h));
    }
    // Later places first, so that the earlier positions stay valid.
    for (auto it = hoists.rbegin(); it != hoists.rend(); ++it) {
        // The parentheses matter after NOT: NOT EXISTS (...) must negate the copied condition
        // together with the EXISTS. The pieces go into a separate vector first, because a vector
        // cannot insert a range of its own elements.
        std::vector<Token> copy{synthetic(Token::Operator, u"(")};
        for (const auto& [b, e] : it->conditions) {
            copy.insert(copy.end(), t.begin() + b, t.begin() + e);
            copy.push_back(synthetic(Token::Space, u" "));
            copy.push_back(synthetic(Token::Word, u"AND"));
            copy.push_back(synthetic(Token::Space, u" "));
        }
        // The ")" goes in first; inserting at before would shift the position in after.
        t.insert(t.begin() + it->after, synthetic(Token::Operator, u")"));
        t.insert(t.begin() + it->before, copy.begin(), copy.end());
    }
}

}  // namespace db::dialect
