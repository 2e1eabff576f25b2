/*
 * Reshapes one statement's tokens in place, with sig mapping significant positions to indices in
 * the token list. Two kinds of edit are used: overwriting a token with blank() keeps those indices
 * valid, while inserting tokens shifts the ones behind it. Each function therefore blanks first
 * and inserts afterwards, from the back of the statement to the front. After an insertion sig no
 * longer matches the tokens and must be computed again before further use. A statement without the
 * expected shape is left as it was.
 */
#include "platform/db/dialect/TokenFixes.h"

#include "platform/db/Types.h"

#include <algorithm>

namespace db::dialect {

namespace {

// Assigning this empty token over another removes its text but keeps the list's length.
const Token& blank() {
    static const Token b = synthetic(Token::Space, u"");
    return b;
}

// UPDATE t a SET a.x = 1, a.y = 2: SQLite wants the bare column names. The
// qualifiers are blanked in place, so token positions stay valid.
void dropSetQualifiers(std::vector<Token>& t, const std::vector<int>& sig) {
    // Without a SET this runs to the end and the loop below does nothing.
    size_t k = 0;
    while (k < sig.size() && !t[sig[k]].isWord("SET")) ++k;
    int depth = 0;
    bool targetStart = true;
    for (++k; k < sig.size(); ++k) {
        const Token& tk = t[sig[k]];
        if (tk.isOp("(")) ++depth;
        if (tk.isOp(")")) --depth;
        if (depth == 0 && tk.isWord("WHERE")) break;
        // Just the target before "=" loses its qualifier: in SET a.x = a.y + 1 the second "a."
        // belongs to the value and stays.
        if (targetStart && k + 3 < sig.size() && tk.kind == Token::Word &&
            t[sig[k + 1]].isOp(".") && t[sig[k + 2]].kind == Token::Word &&
            t[sig[k + 3]].isOp("=")) {
            targetStart = false;
            t[sig[k]] = blank();
            t[sig[k + 1]] = blank();
            continue;
        }
        // A comma inside parentheses separates arguments or selected columns, so a new target
        // starts only after one at depth 0.
        targetStart = depth == 0 && tk.isOp(",");
    }
}

// Aggregate and analytic functions, and OVER: they read several rows.
bool readsRows(QStringView upper) {
    // OVER covers analytic functions not named here: LAG(x) OVER (...) is caught by its OVER.
    static const char* const names[] = {"COUNT",      "SUM",    "MIN",        "MAX",         "AVG",
                                        "LISTAGG",    "STDDEV", "VARIANCE",   "MEDIAN",      "OVER",
                                        "ROW_NUMBER", "RANK",   "DENSE_RANK", "GROUP_CONCAT"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* w) { return upper == QLatin1String(w); });
}

}  // namespace

void fixDeleteAndUpdate(std::vector<Token>& t, const std::vector<int>& sig) {
    if (sig.empty()) return;
    const bool isDelete = t[sig[0]].isWord("DELETE");
    const bool isUpdate = t[sig[0]].isWord("UPDATE");
    if (!isDelete && !isUpdate) return;
    size_t k = 1;
    bool addFrom = false;
    if (isDelete) {
        if (k < sig.size() && t[sig[k]].isWord("FROM"))
            ++k;
        else
            addFrom = true;
    }
    // skipName returns the position after the dotted name. If it did not move there is no name,
    // and no alias is looked for.
    const size_t afterName = skipName(t, sig, k);
    int aliasAt = -1;
    if (afterName < sig.size() && afterName > k) {
        const Token& alias = t[sig[afterName]];
        const char* keyword = isDelete ? "WHERE" : "SET";
        // An alias already introduced by AS needs no change, and the clause keywords are not
        // aliases.
        if ((alias.kind == Token::Word && !alias.isWord(keyword) && !alias.isWord("AS") &&
             !alias.isWord("RETURNING")) ||
            alias.kind == Token::Quoted)
            aliasAt = sig[afterName];
    }
    // Has to run before the insertions below, which would put sig out of step with the tokens.
    if (isUpdate) dropSetQualifiers(t, sig);
    // Later positions first, so the earlier one stays valid.
    if (aliasAt >= 0)
        t.insert(t.begin() + aliasAt,
                 {synthetic(Token::Word, u"AS"), synthetic(Token::Space, u" ")});
    if (addFrom)
        t.insert(t.begin() + sig[0] + 1,
                 {synthetic(Token::Space, u" "), synthetic(Token::Word, u"FROM")});
}

void fixCreateIndex(std::vector<Token>& t, const std::vector<int>& sig) {
    if (sig.size() < 3 || !t[sig[0]].isWord("CREATE")) return;
    size_t k = 1;
    if (t[sig[k]].isWord("UNIQUE")) ++k;
    if (k >= sig.size() || !t[sig[k]].isWord("INDEX")) return;
    const size_t indexAt = k + 1;
    const size_t indexEnd = skipName(t, sig, indexAt);
    if (indexEnd == indexAt || indexEnd >= sig.size() || !t[sig[indexEnd]].isWord("ON")) return;
    const size_t tableAt = indexEnd + 1;
    // A name's length in significant tokens tells its form: 3 is schema, dot and name; 1 is a bare
    // name.
    const size_t tableEnd = skipName(t, sig, tableAt);
    if (tableEnd - tableAt != 3) return;  // the table is not schema.table
    // A copy, not a reference: its slot is blanked below and the insertion may move the whole
    // list.
    const Token schema = t[sig[tableAt]];
    if (indexEnd - indexAt == 3) {
        if (nameText(t[sig[indexAt]]).compare(nameText(schema), Qt::CaseInsensitive) != 0)
            throw Error(QStringLiteral(
                "CREATE INDEX: o índice e a sua tabela precisam estar no mesmo esquema"));
    } else if (indexEnd - indexAt != 1) {
        return;
    }
    // The table's qualifier goes while sig is still exact; the insertion before the index name
    // then shifts everything behind it.
    t[sig[tableAt]] = blank();
    t[sig[tableAt + 1]] = blank();
    if (indexEnd - indexAt == 1)
        t.insert(t.begin() + sig[indexAt], {schema, synthetic(Token::Operator, u".")});
}

void fixCreateIndexForPostgres(std::vector<Token>& t, const std::vector<int>& sig) {
    if (sig.size() < 3 || !t[sig[0]].isWord("CREATE")) return;
    size_t k = 1;
    if (t[sig[k]].isWord("UNIQUE")) ++k;
    if (k >= sig.size() || !t[sig[k]].isWord("INDEX")) return;
    const size_t indexAt = k + 1;
    // An index name without a schema already suits the server. Nothing is inserted here, so sig
    // stays valid.
    if (skipName(t, sig, indexAt) - indexAt != 3) return;
    t[sig[indexAt]] = blank();
    t[sig[indexAt + 1]] = blank();
}

void qualifyReferences(std::vector<Token>& t, const std::vector<int>& sig) {
    // Expects CREATE TABLE, whose name starts at the third significant token. A table named
    // without a schema has none to pass on.
    if (sig.size() < 5 || skipName(t, sig, 2) - 2 != 3) return;
    const Token schema = t[sig[2]];
    // Later positions first, so that the earlier indices stay valid.
    for (size_t p = sig.size() - 1; p > 0; --p) {
        // A reference that names its schema is three tokens long and is kept.
        if (!t[sig[p - 1]].isWord("REFERENCES") || skipName(t, sig, p) - p != 1) continue;
        t.insert(t.begin() + sig[p], {schema, synthetic(Token::Operator, u".")});
    }
}

// For each ROWNUM, finds its query level, checks that the rows could be cut at the level's end
// with the same result, and works out the limit. SELECT a FROM t WHERE x = 1 AND ROWNUM <= 5
// becomes ... WHERE x = 1 AND 1 = 1 LIMIT 5. A ROWNUM that fails a check is passed over unchanged.
bool fixRownum(Tokens& tokens, const std::vector<int>& sig) {
    std::vector<Token>& t = tokens.list;
    const int n = int(sig.size());
    auto tok = [&](int p) -> const Token& { return t[sig[p]]; };
    struct Insert {
        int at;  // token position
        QStringView limit;
    };
    // Collected here and applied after the loop, because inserting at once would shift the tokens
    // that sig still has to find for a later ROWNUM.
    std::vector<Insert> inserts;
    for (int p = 0; p < n; ++p) {
        if (!tok(p).isWord("ROWNUM")) continue;
        // The query level around it: from after its "(" (or the start) to
        // its ")" (or the end).
        int from = p, depth = 0;
        // Walking back, ")" opens a nested pair and "(" closes it; the first "(" met at depth 0 is
        // the level's own. The scan forward mirrors this.
        for (; from > 0; --from) {
            const Token& x = tok(from - 1);
            if (x.isOp(")")) ++depth;
            if (x.isOp("(") && depth-- == 0) break;
        }
        int to = p + 1;
        depth = 0;
        for (; to < n; ++to) {
            const Token& x = tok(to);
            if (x.isOp("(")) ++depth;
            if (x.isOp(")") && depth-- == 0) break;
        }
        // The level must be a query, which leaves out the WHERE of an UPDATE or DELETE, and must
        // have room for an operator and a number after ROWNUM.
        if (!tok(from).isWord("SELECT") || p + 2 >= to) continue;
        // Level clauses at depth 0: WHERE before, nothing that orders, groups
        // or combines rows, no OR above the conditions.
        // The select list may hold nothing that reads several rows at once
        // (DISTINCT, aggregates, analytics): Oracle counts the rows before
        // those, LIMIT after them.
        int where = -1, fromClause = -1;
        bool simple = true, conjunct = false;
        int betweens = 0;
        depth = 0;
        for (int q = from; q < to && simple; ++q) {
            if (fromClause < 0 && tok(q).isOp("(") && q + 1 < to && tok(q + 1).isWord("SELECT")) {
                // A subquery in the select list is a level of its own.
                for (int inner = 0; q < to; ++q) {
                    if (tok(q).isOp("(")) ++inner;
                    if (tok(q).isOp(")") && --inner == 0) break;
                }
                continue;
            }
            const Token& x = tok(q);
            if (x.isOp("(")) ++depth;
            if (x.isOp(")")) --depth;
            // Tested before the depth check below, so that the MAX in NVL(MAX(x), 0) is found too.
            if (fromClause < 0 && x.kind == Token::Word &&
                (x.isWord("DISTINCT") || x.isWord("UNIQUE") ||
                 (q + 1 < n && tok(q + 1).isOp("(") && readsRows(x.upper))))
                simple = false;
            if (depth != 0 || x.kind != Token::Word) continue;
            if (x.isWord("FROM") && fromClause < 0) fromClause = q;
            if (x.isWord("WHERE")) where = q;
            // A second ROWNUM on the same level blocks both, since each sees the other.
            if (x.isWord("GROUP") || x.isWord("ORDER") || x.isWord("HAVING") || x.isWord("UNION") ||
                x.isWord("INTERSECT") || x.isWord("MINUS") || x.isWord("EXCEPT") ||
                x.isWord("CONNECT") || x.isWord("OR") || (x.isWord("ROWNUM") && q != p))
                simple = false;
            if (where < 0 || q == where) continue;
            // An AND closing a BETWEEN joins no conditions.
            if (x.isWord("BETWEEN")) ++betweens;
            // In x BETWEEN 1 AND 9 AND ROWNUM <= 5 the first AND takes the count from 1 back to 0
            // and joins nothing; the second finds 0 and joins two conditions.
            const bool joins = x.isWord("AND") && (betweens == 0 || (--betweens, false));
            // The token before ROWNUM must be such an AND. After NOT, or as the upper bound of a
            // BETWEEN, ROWNUM is no condition of its own.
            if (q == p - 1) conjunct = joins;
            if (q == p + 3 && !joins) simple = false;
        }
        // The loop leaves the WHERE token before it can set conjunct, so a ROWNUM directly after
        // WHERE is accepted here.
        if (where == p - 1) conjunct = true;
        // A WHERE behind p means that this ROWNUM stands in the select list or in FROM.
        if (!simple || !conjunct || where < 0 || where > p) continue;
        // ROWNUM = 1 | ROWNUM <= n | ROWNUM < n, then AND or the level end.
        const Token& op = tok(p + 1);
        const Token& count = tok(p + 2);
        // Refuses a longer expression such as ROWNUM <= 5 + 1, whose limit would not be 5.
        if (p + 3 < to && !tok(p + 3).isWord("AND")) continue;
        bool ok = false;
        // A bind parameter, or a number such as 1.5, leaves ok false and the ROWNUM unchanged.
        const qint64 value = count.kind == Token::Number ? count.text.toLongLong(&ok) : 0;
        if (!ok) continue;
        // ROWNUM < 10 gives 9, and ROWNUM < 0 gives 0, not -1: SQLite reads a negative LIMIT as no
        // limit and PostgreSQL refuses it. Of the equalities just = 1 has a limit with the same
        // meaning; = 2 is passed over.
        qint64 limit;
        if (op.isOp("=") && value == 1)
            limit = 1;
        else if (op.isOp("<="))
            limit = std::max<qint64>(value, 0);
        else if (op.isOp("<"))
            limit = std::max<qint64>(value - 1, 0);
        else
            continue;
        // The LIMIT token holds a view of these digits, so madeUp must own them for as long as the
        // tokens are used.
        tokens.madeUp << QString::number(limit);
        inserts.push_back({to < n ? sig[to] : int(t.size()), tokens.madeUp.last()});
        // The condition becomes true (a comparison: the server wants a truth
        // value, not a number); the level gets its LIMIT.
        t[sig[p]] = synthetic(Token::Number, u"1 = 1");
        // Three tokens stay three, so sig remains valid for the rest of the loop.
        t[sig[p + 1]] = blank();
        t[sig[p + 2]] = blank();
    }
    // Levels nest, so they need not end in the order their ROWNUMs appear. Inserting from the last
    // position back keeps the earlier ones right.
    std::sort(inserts.begin(), inserts.end(),
              [](const Insert& a, const Insert& b) { return a.at > b.at; });
    for (const Insert& ins : inserts) {
        t.insert(t.begin() + ins.at,
                 {synthetic(Token::Space, u" "), synthetic(Token::Word, u"LIMIT"),
                  synthetic(Token::Space, u" "), Token{Token::Number, ins.limit, ins.limit}});
    }
    return !inserts.empty();
}

}  // namespace db::dialect
