/*
 * Turns one Oracle-style command into SQLite text with numbered binds, or into a plan of steps
 * when the command is an anonymous block or SET ROLE. makePlan tokenizes the text, refuses some
 * constructs early and picks a path from the first words. Ordinary statements first have DELETE
 * and UPDATE adjusted at token level, then go through a recursive rewriter that emits text piece
 * by piece. Statements and call arguments inside a block go back through makePlan, so each gets
 * its own bind numbering. Sequences become rows of a table, and package functions and procedures
 * are looked up in the catalog.
 */
#include "platform/db/sqlite/Dialect.h"

#include "platform/db/Catalog.h"
#include "platform/db/sqlite/Tokenizer.h"

#include <QSet>

namespace db::sqlite {

namespace {

// Builds the error without throwing it, so callers write the throw themselves and the compiler
// sees where control ends.
Error unsupported(const QString& construct) {
    return Error(QStringLiteral("Construção não suportada pelo banco embutido: %1").arg(construct));
}

// Distinct bind names in order of first use; ?n is the n-th.
struct Params {
    // The position in this list is the bind number minus one, so entries must not be removed or
    // reordered while a statement is being rewritten.
    QStringList names;
    int number(const QString& upperName) {
        // A repeated name gets its first number again: binds A, B, A give ?1, ?2, ?1 and the list
        // [A, B].
        int i = int(names.indexOf(upperName));
        if (i < 0) {
            names.append(upperName);
            i = int(names.size()) - 1;
        }
        return i + 1;
    }
};

// The same string serves as text and as upper-case form, so words must be passed in upper case to
// match later word tests.
Token synthetic(Token::Kind kind, const char* text) {
    const QString s = QString::fromLatin1(text);
    return Token{kind, s, s};
}

// Words that are never a value nor a function, even before "(".
const QSet<QString>& keywords() {
    // A word in this set is emitted as a non-operand, which makes || beside it an error. NULL is
    // absent because it is a value and may be concatenated.
    static const QSet<QString> words{
        "SELECT",  "FROM",       "WHERE",     "AND",    "OR",        "NOT",      "IN",
        "EXISTS",  "ON",         "AS",        "BY",     "HAVING",    "UNION",    "ALL",
        "EXCEPT",  "INTERSECT",  "VALUES",    "INTO",   "SET",       "THEN",     "ELSE",
        "WHEN",    "IS",         "LIKE",      "ESCAPE", "BETWEEN",   "DISTINCT", "JOIN",
        "USING",   "ORDER",      "GROUP",     "INSERT", "UPDATE",    "DELETE",   "TABLE",
        "CREATE",  "INDEX",      "PRIMARY",   "KEY",    "UNIQUE",    "CHECK",    "REFERENCES",
        "FOREIGN", "CONSTRAINT", "DEFAULT",   "WITH",   "RETURNING", "LEFT",     "RIGHT",
        "INNER",   "OUTER",      "CROSS",     "FULL",   "NATURAL",   "ASC",      "DESC",
        "ANY",     "SOME",       "PARTITION", "OVER"};
    return words;
}

// Index of the first significant token at or after i (or end).
int nextSignificant(const std::vector<Token>& t, int i, int end) {
    while (i < end && !t[i].significant()) ++i;
    return i;
}

// Rewrites the tokens of one statement into SQLite text.
class Rewriter {
public:
    // The tokens and params are held by reference and must outlive the rewriter. createTable turns
    // on the mapping of column types, which would otherwise touch ordinary names.
    Rewriter(const std::vector<Token>& tokens, Params& params, bool createTable)
        : t_(tokens), params_(params), createTable_(createTable), end_(int(tokens.size())) {}

    // The outermost sequence also stops at a closing parenthesis, so tokens left over here mean
    // one that was never opened.
    QString run() {
        int i = 0;
        QString out = sequence(i, Stop::None);
        if (i < end_) throw Error(QStringLiteral("Parêntese fechado sem abertura no comando SQL"));
        return out;
    }

private:
    // What ends a sequence. The terminator itself is not consumed: the caller checks that it is
    // there and steps over it.
    enum class Stop { None, Paren, End };
    // A stretch of output text. operand says whether it can stand beside ||, which is how
    // concatenation finds its left side in text already written.
    struct Piece {
        QString text;
        bool operand;
    };

    int next(int i) const { return nextSignificant(t_, i, end_); }

    // Rewrites from i up to the terminator or the end of the tokens and leaves i there. Pieces are
    // kept apart until the end because a later || may need to take back the last one.
    QString sequence(int& i, Stop stop) {
        std::vector<Piece> pieces;
        while (i < end_) {
            const Token& tk = t_[i];
            if (tk.kind == Token::Space) {
                pieces.push_back({tk.text, false});
                ++i;
                continue;
            }
            if (tk.kind == Token::Comment) {
                // A comment becomes one space, so the tokens on either side of it do not run
                // together.
                pieces.push_back({QStringLiteral(" "), false});
                ++i;
                continue;
            }
            if (stop == Stop::Paren && tk.isOp(")")) break;
            if (stop == Stop::None && tk.isOp(")")) break;
            if (stop == Stop::End && tk.isWord("END")) break;
            if (tk.isOp("||")) {
                concatenation(i, pieces);
                continue;
            }
            pieces.push_back(primary(i));
        }
        QString out;
        for (const Piece& p : pieces) out += p.text;
        return out;
    }

    // a || b || c -> KORVA_CONCAT(a, b, c): Oracle concatenates a null as ''.
    // The operands are the tightest units, as || binds tighter than any other
    // binary operator in SQLite.
    void concatenation(int& i, std::vector<Piece>& pieces) {
        // Blank pieces are dropped to reach the left operand. In 1 + a || b the piece taken is A
        // alone, giving 1 + f(A, B), where f stands for the concatenation function.
        while (!pieces.empty() && !pieces.back().operand && pieces.back().text.trimmed().isEmpty())
            pieces.pop_back();
        if (pieces.empty() || !pieces.back().operand)
            throw Error(QStringLiteral("Operador || sem operando à esquerda"));
        QStringList operands{pieces.back().text};
        pieces.pop_back();
        for (;;) {
            i = next(i + 1);  // past ||
            if (i >= end_) throw Error(QStringLiteral("Operador || sem operando à direita"));
            Piece p = primary(i);
            if (!p.operand) throw Error(QStringLiteral("Operador || sem operando à direita"));
            operands << p.text;
            // Looks ahead without moving i unless another || follows, so that white space after
            // the last operand is still copied by the sequence.
            const int k = next(i);
            if (k < end_ && t_[k].isOp("||")) {
                i = k;
                continue;
            }
            break;
        }
        // The whole chain becomes one call with all its operands, and is itself an operand.
        pieces.push_back(
            {QLatin1String(concatFunction) + u'(' + operands.join(QStringLiteral(", ")) + u')',
             true});
    }

    // Requires t_[i] to be the opening parenthesis and leaves i just past the closing one. Empty
    // parentheses give "()".
    QString group(int& i) {  // at "(": the parenthesised text, rewritten
        const int open = i;
        const int a = next(i + 1);
        // Only a plus directly closed again is the old outer join mark; (+5) passes, as a number
        // follows the sign.
        if (a < end_ && t_[a].isOp("+")) {
            const int b = next(a + 1);
            if (b < end_ && t_[b].isOp(")")) throw unsupported(QStringLiteral("(+)"));
        }
        // lastSig_ is not moved to the parenthesis, so the first token inside still sees what
        // stood before it. In 10/(7-2) the 7 follows the slash, and the result is 10.0/(7.0-2).
        ++i;
        QString inner = sequence(i, Stop::Paren);
        if (i >= end_ || !t_[i].isOp(")")) {
            Q_UNUSED(open);
            throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
        }
        ++i;
        lastSig_ = i - 1;
        return u'(' + inner + u')';
    }

    // Consumes one unit at i: a literal, a bind, a parenthesised group, a name with its arguments,
    // or a single operator.
    Piece primary(int& i) {
        const Token& tk = t_[i];
        // Read before any branch overwrites lastSig_, since the number and name rules depend on
        // the token to the left.
        const int before = lastSig_;
        switch (tk.kind) {
            case Token::Bind:
                ++i;
                lastSig_ = i - 1;
                return {u'?' + QString::number(params_.number(tk.upper)), true};
            case Token::String:
                ++i;
                lastSig_ = i - 1;
                // Oracle: the empty string is null.
                return {tk.text == QLatin1String("''") ? QStringLiteral("NULL") : tk.text, true};
            case Token::Number: {
                ++i;
                lastSig_ = i - 1;
                // Oracle numbers have no integer division: 7/2 is 3.5.
                const int after = next(i);
                // Either neighbour being a slash is enough: 7/2 becomes 7.0/2.0 and a/2 becomes
                // A/2.0. Numbers elsewhere keep their spelling.
                const bool divided =
                    (before >= 0 && t_[before].isOp("/")) || (after < end_ && t_[after].isOp("/"));
                // A literal with a point or an exponent is already a real number in SQLite; adding
                // ".0" to 1e3 would break it.
                const bool integer =
                    !tk.text.contains(u'.') && !tk.text.contains(u'e') && !tk.text.contains(u'E');
                return {divided && integer ? tk.text + QStringLiteral(".0") : tk.text, true};
            }
            case Token::Operator:
                // A group counts as an operand, so (a + b) || c is accepted.
                if (tk.isOp("(")) return {group(i), true};
                if (tk.isOp(":=") || tk.isOp("=>")) throw unsupported(tk.text);
                ++i;
                lastSig_ = i - 1;
                return {tk.text, false};
            case Token::Word:
            case Token::Quoted:
                return name(i, before);
            default:
                ++i;
                return {tk.text, false};
        }
    }

    // Handles everything that starts with a word or a quoted name. The order of the tests matters:
    // sequences and catalog functions come before table names, and those before the error for an
    // unknown qualified function.
    Piece name(int& i, int before) {
        const Token& first = t_[i];
        if (first.isWord("CASE")) {
            ++i;
            // A nested CASE comes back through this method and consumes its own END, so the END
            // found here belongs to this CASE.
            QString inner = sequence(i, Stop::End);
            if (i >= end_) throw Error(QStringLiteral("CASE sem END no comando SQL"));
            ++i;
            lastSig_ = i - 1;
            return {QStringLiteral("CASE") + inner + QStringLiteral("END"), true};
        }
        // Only the first part of a dotted chain is tested, so a qualified column may be spelled
        // like a refused word.
        refuseWord(i);

        // A dotted chain: schema.table.column, package function, sequence.
        std::vector<int> parts{i};
        int j = i;
        // White space and comments around the dots are skipped and so vanish from the output. If
        // no name follows a dot, as in t.*, the loop stops before it and the dot and star are
        // copied as operators.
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
        // names is for lookups and carries no quotes; written is for the output and keeps them.
        // For "Emp".id they hold Emp, ID and "Emp", ID.
        QStringList names, written;
        for (int p : parts) {
            const Token& pt = t_[p];
            names << (pt.kind == Token::Word ? pt.upper : pt.text.mid(1, pt.text.size() - 2));
            written << (pt.kind == Token::Word ? pt.upper : pt.text);
        }
        const QString qualified = names.join(u'.');
        const int after = next(i);
        const bool call = after < end_ && t_[after].isOp("(");

        if (names.size() >= 2 && (names.last() == QLatin1String("NEXTVAL") ||
                                  names.last() == QLatin1String("CURRVAL"))) {
            // The rest of the chain is the sequence's key: hr.s.NEXTVAL passes 'HR.S'. It must be
            // spelled as createSequence stores it, with unquoted parts in upper case.
            const QString seq = QStringList(names.mid(0, names.size() - 1)).join(u'.');
            const char* fn =
                names.last() == QLatin1String("NEXTVAL") ? nextValFunction : currValFunction;
            return {QLatin1String(fn) + u'(' + quoteString(seq) + u')', true};
        }
        // Without parentheses only a function that takes no argument is a
        // call; otherwise the chain is a column of the same spelling.
        const Catalog::FunctionEntry* fn =
            names.size() >= 2 ? Catalog::instance().function(qualified) : nullptr;
        // With parentheses the arguments are rewritten and appended. Without them pkg.f becomes
        // KORVA_FN_PKG__F(), since SQLite needs the parentheses to see a call.
        if (fn && (call || fn->minArgs == 0)) {
            QString text = catalogFunctionName(qualified);
            if (call) {
                i = after;
                text += group(i);
            } else {
                text += QStringLiteral("()");
            }
            return {text, true};
        }
        // A table name before its column list: INSERT INTO t (...), CREATE
        // TABLE t (...), REFERENCES t (...), CREATE INDEX i ON t (...).
        static const QStringList tableBefore{"INTO", "TABLE", "REFERENCES", "ON"};
        // Without this test INSERT INTO hr.emp (id) would look like a call of an unknown function
        // HR.EMP. The column list is left for the sequence to rewrite.
        const bool tableName =
            before >= 0 && t_[before].kind == Token::Word && tableBefore.contains(t_[before].upper);
        if (tableName) return {written.join(u'.'), true};
        // A qualified call that the catalog lacks stops here. A one-part call such as NVL(...)
        // goes through for SQLite to resolve.
        if (names.size() >= 2 && call)
            throw Error(QStringLiteral("Função desconhecida: %1").arg(qualified));
        // Quoted names skip this branch, so "ORDER" in quotes stays an identifier.
        if (names.size() == 1 && first.kind == Token::Word) {
            if (keywords().contains(first.upper)) return {first.upper, false};
            if (first.upper == QLatin1String("SYSDATE") && !call)
                return {QLatin1String(sysdateFunction) + QStringLiteral("()"), true};
            // Oracle's MINUS is the set operation that SQLite calls EXCEPT.
            if (first.upper == QLatin1String("MINUS")) return {QStringLiteral("EXCEPT"), false};
            // A type follows the column's name, so id NUMBER(10,2) becomes ID REAL. After a comma
            // the same word is the name of a column and is left alone.
            if (createTable_ && before >= 0 &&
                (t_[before].kind == Token::Word || t_[before].kind == Token::Quoted))
                if (auto mapped = columnType(first.upper, i); !mapped.isEmpty())
                    return {mapped, false};
        }
        QString text = written.join(u'.');
        // The arguments are consumed with the name so that the call forms one operand: in UPPER(a)
        // || b the left side is UPPER(A), not just (A).
        if (call) {
            i = after;
            text += group(i);
        }
        return {text, true};
    }

    // Column types of CREATE TABLE: numbers become REAL so that arithmetic is
    // never integer division; text widths stay readable from the declaration.
    QString columnType(const QString& word, int& i) {
        // An empty result means the word is not a mapped type and is emitted as it stands,
        // together with any width. i moves only when a precision is skipped.
        static const QStringList numeric{"NUMBER", "INTEGER", "INT", "FLOAT", "DECIMAL", "NUMERIC"};
        if (numeric.contains(word)) {
            const int k = next(i);
            if (k < end_ && t_[k].isOp("(")) {  // precision and scale are dropped
                i = k;
                // Called only to move i past the parentheses; the text it returns is discarded.
                group(i);
            }
            return QStringLiteral("REAL");
        }
        if (word == QLatin1String("CLOB") || word == QLatin1String("LONG"))
            return QStringLiteral("CLOB");
        return {};
    }

    // Throws for Oracle constructs that have no rewrite here. CONNECT and START are refused only
    // with their second word, so either may still name a column.
    void refuseWord(int i) {
        const Token& tk = t_[i];
        if (tk.kind != Token::Word) return;
        const int k = next(i + 1);
        auto followedBy = [&](const char* w) { return k < end_ && t_[k].isWord(w); };
        if (tk.upper == QLatin1String("CONNECT") && followedBy("BY"))
            throw unsupported(QStringLiteral("CONNECT BY"));
        if (tk.upper == QLatin1String("START") && followedBy("WITH"))
            throw unsupported(QStringLiteral("START WITH"));
        if (tk.upper == QLatin1String("MERGE") || tk.upper == QLatin1String("ROWNUM") ||
            tk.upper == QLatin1String("PRIOR"))
            throw unsupported(tk.upper);
    }

    const std::vector<Token>& t_;
    Params& params_;
    bool createTable_;
    int end_;
    // Index of the last significant token consumed, or -1 at the start. A branch that consumes
    // such a token must update it, or the next number or name is judged by the wrong neighbour.
    int lastSig_ = -1;
};

// Significant token indices of a token list.
std::vector<int> significantIndices(const std::vector<Token>& t) {
    // The parsing helpers walk this list so that they need not skip spaces and comments. Its
    // entries go stale as soon as tokens are inserted before them.
    std::vector<int> out;
    for (int i = 0; i < int(t.size()); ++i)
        if (t[i].significant()) out.push_back(i);
    return out;
}

// Index into sig after a dotted name starting at sig[k].
size_t skipName(const std::vector<Token>& t, const std::vector<int>& sig, size_t k) {
    // Returns k unchanged only at the end of the list, which callers take as a missing name. The
    // name parts lie two apart, with the dots between: for HR.EMP X starting at 0 the result is 3
    // and the parts are 0 and 2.
    if (k >= sig.size()) return k;
    ++k;
    while (k + 1 < sig.size() && t[sig[k]].isOp(".") &&
           (t[sig[k + 1]].kind == Token::Word || t[sig[k + 1]].kind == Token::Quoted))
        k += 2;
    return k;
}

// UPDATE t a SET a.x = 1, a.y = 2: SQLite wants the bare column names. The
// qualifiers are blanked in place, so token positions stay valid.
void dropSetQualifiers(std::vector<Token>& t, const std::vector<int>& sig) {
    // Nothing happens when there is no SET, because k then starts the second loop beyond the end.
    size_t k = 0;
    while (k < sig.size() && !t[sig[k]].isWord("SET")) ++k;
    // Keeps commas and WHERE inside function calls and subqueries from being taken for those of
    // the SET list.
    int depth = 0;
    bool targetStart = true;
    for (++k; k < sig.size(); ++k) {
        const Token& tk = t[sig[k]];
        if (tk.isOp("(")) ++depth;
        if (tk.isOp(")")) --depth;
        if (depth == 0 && tk.isWord("WHERE")) break;
        // Demands name, dot, name and equals at the start of an assignment, so qualified columns
        // on the right-hand side keep their qualifier.
        if (targetStart && k + 3 < sig.size() && tk.kind == Token::Word &&
            t[sig[k + 1]].isOp(".") && t[sig[k + 2]].kind == Token::Word &&
            t[sig[k + 3]].isOp("=")) {
            // An empty Space token prints nothing and matches no later test, while sig still
            // points at valid positions.
            t[sig[k]] = synthetic(Token::Space, "");
            t[sig[k + 1]] = synthetic(Token::Space, "");
        }
        // The next token begins an assignment only after a comma of the SET list itself. In SET
        // a.x = f(1, a.y), a.z = 2 the comma inside f does not count.
        targetStart = depth == 0 && tk.isOp(",");
    }
}

// DELETE t alias WHERE -> DELETE FROM t AS alias WHERE; UPDATE t alias SET ->
// UPDATE t AS alias SET. SQLite wants FROM and the AS of an alias.
std::vector<Token> fixDeleteAndUpdate(std::vector<Token> t) {
    // Works on its own copy and returns other statements unchanged. sig describes the tokens
    // before any insertion, which dictates the order of the edits below.
    const std::vector<int> sig = significantIndices(t);
    if (sig.empty()) return t;
    const bool isDelete = t[sig[0]].isWord("DELETE");
    const bool isUpdate = t[sig[0]].isWord("UPDATE");
    if (!isDelete && !isUpdate) return t;
    size_t k = 1;
    bool addFrom = false;
    if (isDelete) {
        if (k < sig.size() && t[sig[k]].isWord("FROM"))
            ++k;
        else
            addFrom = true;
    }
    const size_t afterName = skipName(t, sig, k);
    bool addAs = false;
    int aliasAt = -1;
    if (afterName < sig.size() && afterName > k) {
        const Token& alias = t[sig[afterName]];
        const char* keyword = isDelete ? "WHERE" : "SET";
        // What follows the table name is an alias unless it is the next clause or an AS already
        // written.
        if ((alias.kind == Token::Word && !alias.isWord(keyword) && !alias.isWord("AS") &&
             !alias.isWord("RETURNING")) ||
            alias.kind == Token::Quoted) {
            addAs = true;
            aliasAt = sig[afterName];
        }
    }
    // Must come before the insertions, because it relies on the positions in sig.
    if (isUpdate) dropSetQualifiers(t, sig);
    if (addAs) {
        // The later position is edited first; inserting FROM before this would shift aliasAt by
        // two. DELETE emp e WHERE ends as DELETE FROM emp AS e WHERE.
        t.insert(t.begin() + aliasAt, {synthetic(Token::Word, "AS"), synthetic(Token::Space, " ")});
    }
    if (addFrom) {
        t.insert(t.begin() + sig[0] + 1,
                 {synthetic(Token::Space, " "), synthetic(Token::Word, "FROM")});
    }
    return t;
}

// Joins the tokens of the half-open range [from, to) as they were written, so the result can be
// tokenized and translated again.
QString textOf(const std::vector<Token>& t, int from, int to) {
    QString s;
    for (int i = from; i < to; ++i) s += t[i].text;
    return s;
}

// Unquoted names are folded to upper case and quoted ones keep their case. The rewriter applies
// the same rule, and sequence names match only while both agree.
QString nameText(const Token& t) {
    return t.kind == Token::Quoted ? t.text.mid(1, t.text.size() - 2) : t.upper;
}

// fixed is a named local because the rewriter refers to it. The bind names are complete only after
// run, so they are copied last.
Translation translateTokens(const std::vector<Token>& tokens) {
    const std::vector<int> sig = significantIndices(tokens);
    const bool createTable =
        sig.size() >= 2 && tokens[sig[0]].isWord("CREATE") && tokens[sig[1]].isWord("TABLE");
    Params params;
    const std::vector<Token> fixed = fixDeleteAndUpdate(tokens);
    Rewriter rewriter(fixed, params, createTable);
    Translation tr;
    tr.sql = rewriter.run();
    tr.paramNames = params.names;
    return tr;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] and harmless options.
Translation createSequence(const std::vector<Token>& t, const std::vector<int>& sig) {
    size_t k = 2;
    const size_t end = skipName(t, sig, k);
    if (end == k) throw Error(QStringLiteral("CREATE SEQUENCE sem nome"));
    QStringList parts;
    for (size_t p = k; p < end; p += 2) parts << nameText(t[sig[p]]);
    qint64 start = 1, increment = 1;
    // Reads an optional sign and an integer and leaves p after them. A fraction, an out-of-range
    // value or a missing number fails the conversion and throws.
    auto number = [&](size_t& p) -> qint64 {
        bool negative = false;
        if (p < sig.size() && (t[sig[p]].isOp("-") || t[sig[p]].isOp("+"))) {
            negative = t[sig[p]].isOp("-");
            ++p;
        }
        bool ok = false;
        const qint64 v =
            p < sig.size() && t[sig[p]].kind == Token::Number ? t[sig[p]].text.toLongLong(&ok) : 0;
        if (!ok) throw Error(QStringLiteral("CREATE SEQUENCE: número esperado"));
        ++p;
        return negative ? -v : v;
    };
    size_t p = end;
    while (p < sig.size()) {
        const Token& w = t[sig[p]];
        // A semicolon is accepted only as the very last token; elsewhere it falls through to the
        // refusal below.
        if (w.isOp(";") && p + 1 == sig.size()) break;
        if (w.isWord("START") && p + 1 < sig.size() && t[sig[p + 1]].isWord("WITH")) {
            p += 2;
            start = number(p);
        } else if (w.isWord("INCREMENT") && p + 1 < sig.size() && t[sig[p + 1]].isWord("BY")) {
            p += 2;
            increment = number(p);
            if (increment == 0) throw Error(QStringLiteral("CREATE SEQUENCE: INCREMENT BY 0"));
        } else if (w.isWord("CACHE")) {
            ++p;
            // The cache size must be a number but is then ignored, as the stored row has no place
            // for it.
            number(p);
        } else if (w.isWord("NOCACHE") || w.isWord("NOCYCLE") || w.isWord("ORDER") ||
                   w.isWord("NOORDER") || w.isWord("NOMAXVALUE") || w.isWord("NOMINVALUE")) {
            ++p;
        } else {
            // Options that would change the numbers produced, such as MAXVALUE or CYCLE, are
            // refused rather than silently dropped.
            throw unsupported(QStringLiteral("CREATE SEQUENCE ... ") + w.text);
        }
    }
    Translation tr;
    // CREATE SEQUENCE s START WITH 10 INCREMENT BY -2 inserts the row (S, 10, -2). Both numbers
    // default to 1.
    tr.sql =
        QStringLiteral("INSERT INTO main.%1(NAME, NEXT_VALUE, INCREMENT_BY) VALUES (%2, %3, %4)")
            .arg(QLatin1String(sequenceTable), quoteString(parts.join(u'.')))
            .arg(start)
            .arg(increment);
    return tr;
}

Translation dropSequence(const std::vector<Token>& t, const std::vector<int>& sig) {
    const size_t end = skipName(t, sig, 2);
    if (end == 2) throw Error(QStringLiteral("DROP SEQUENCE sem nome"));
    // Only one closing semicolon may follow the name; anything else is refused.
    if (end < sig.size() && !(t[sig[end]].isOp(";") && end + 1 == sig.size()))
        throw unsupported(QStringLiteral("DROP SEQUENCE ... ") + t[sig[end]].text);
    QStringList parts;
    for (size_t p = 2; p < end; p += 2) parts << nameText(t[sig[p]]);
    Translation tr;
    tr.sql = QStringLiteral("DELETE FROM main.%1 WHERE NAME = %2")
                 .arg(QLatin1String(sequenceTable), quoteString(parts.join(u'.')));
    return tr;
}

// The names are copied before tr is moved into the plan, so the order of these two assignments
// matters.
Plan plainPlan(Translation tr) {
    Plan plan;
    plan.paramNames = tr.paramNames;
    plan.sql = std::move(tr);
    return plan;
}

// SET ROLE name [IDENTIFIED BY secret]: the catalog's "SET ROLE" procedure
// receives (name, secret). The secret goes as a value, never into SQL text.
Plan setRole(const std::vector<Token>& t, const std::vector<int>& sig) {
    size_t k = 2;
    size_t end = sig.size();
    // Leaves the closing semicolon out of the count, so that the clause can be required to have
    // exactly three tokens.
    if (end > 0 && t[sig[end - 1]].isOp(";")) --end;
    if (k >= end || (t[sig[k]].kind != Token::Word && t[sig[k]].kind != Token::Quoted))
        throw Error(QStringLiteral("SET ROLE sem nome de papel"));
    const Token& role = t[sig[k]];
    BlockStep step;
    step.kind = BlockStep::Call;
    step.name = QStringLiteral("SET ROLE");
    QVariantList args{nameText(role)};
    ++k;
    Params params;
    QString bindArg;
    if (k < end) {
        if (end - k != 3 || !t[sig[k]].isWord("IDENTIFIED") || !t[sig[k + 1]].isWord("BY"))
            throw Error(QStringLiteral("SET ROLE: esperado IDENTIFIED BY senha"));
        const Token& secret = t[sig[k + 2]];
        switch (secret.kind) {
            case Token::Word:
                // An unquoted secret keeps its case as typed, unlike the role name, which nameText
                // folds to upper case.
                args << secret.text;
                break;
            case Token::Quoted:
                args << secret.text.mid(1, secret.text.size() - 2);
                break;
            case Token::String:
                args << stringValue(secret);
                break;
            case Token::Bind:
                // The value of a bind is not known at this point, so only its placeholder is noted
                // and the arguments have to come from a query.
                bindArg = u'?' + QString::number(params.number(secret.upper));
                break;
            default:
                throw Error(QStringLiteral("SET ROLE: senha inválida"));
        }
    }
    if (!Catalog::instance().procedure(step.name))
        throw Error(QStringLiteral("PLS-00201: identifier 'SET ROLE' must be declared"));
    if (!bindArg.isEmpty()) {
        // With a bind the arguments are the columns of SELECT 'ROLE', ?1. Otherwise they travel as
        // plain values, and a role without a secret passes just its name.
        step.sql.sql =
            QStringLiteral("SELECT %1, %2").arg(quoteString(args[0].toString()), bindArg);
        step.sql.paramNames = params.names;
    } else {
        step.literalArgs = args;
    }
    Plan plan;
    plan.block = true;
    plan.paramNames = params.names;
    plan.steps.push_back(std::move(step));
    return plan;
}

// Turns the tokens [from, to) of one block statement, without its semicolon, into a step. At least
// one of them must be significant, since sig[0] is read unconditionally; block ensures that.
BlockStep blockStep(const std::vector<Token>& t, int from, int to) {
    std::vector<int> sig;
    for (int i = from; i < to; ++i)
        if (t[i].significant()) sig.push_back(i);
    BlockStep step;
    const Token& first = t[sig[0]];
    // These words must be the whole statement, so ROLLBACK TO x is refused instead of being run as
    // a full rollback.
    auto only = [&](BlockStep::Kind kind) {
        if (sig.size() != 1) throw unsupported(textOf(t, sig[0], to).trimmed());
        step.kind = kind;
        return step;
    };
    if (first.isWord("COMMIT")) return only(BlockStep::Commit);
    if (first.isWord("ROLLBACK")) return only(BlockStep::Rollback);
    if (first.isWord("NULL")) return only(BlockStep::Null);
    if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
        // Translated as a statement of its own, with binds numbered from ?1 again. The step keeps
        // its own list of names for that reason.
        Plan inner = makePlan(textOf(t, from, to));
        step.kind = BlockStep::Dml;
        step.sql = inner.sql;
        return step;
    }
    if (first.kind == Token::Word || first.kind == Token::Quoted) {
        const size_t end = skipName(t, sig, 0);
        QStringList parts;
        for (size_t p = 0; p < end; p += 2) parts << nameText(t[sig[p]]);
        const QString name = parts.join(u'.');
        // A name with nothing after it is a procedure call without arguments.
        bool isCall = end == sig.size();
        int argsFrom = -1, argsTo = -1;
        if (!isCall && t[sig[end]].isOp("(") && t[sig.back()].isOp(")")) {
            // The parentheses must enclose exactly the argument list.
            int depth = 0;
            isCall = true;
            for (size_t p = end; p < sig.size(); ++p) {
                if (t[sig[p]].isOp("(")) ++depth;
                // In p(1) + (2) the depth returns to zero before the last token, so the text is
                // not taken for a call.
                if (t[sig[p]].isOp(")") && --depth == 0 && p + 1 != sig.size()) isCall = false;
                if (t[sig[p]].isOp("=>"))
                    throw unsupported(QStringLiteral("=> (parâmetro nomeado)"));
            }
            argsFrom = sig[end] + 1;
            argsTo = sig.back();
        }
        // Statement words of PL/SQL look like calls, as in EXIT or IF (...), so a one-part name is
        // checked against them. They end at the refusal at the bottom.
        if (isCall && end == 1 && parts.size() == 1) {
            static const QStringList plsql{"IF",     "LOOP",  "FOR",       "WHILE",   "DECLARE",
                                           "RAISE",  "EXIT",  "GOTO",      "EXECUTE", "OPEN",
                                           "FETCH",  "CLOSE", "RETURN",    "BEGIN",   "EXCEPTION",
                                           "SELECT", "CASE",  "SAVEPOINT", "SET",     "MERGE"};
            if (plsql.contains(name)) isCall = false;
        }
        if (isCall) {
            if (!Catalog::instance().procedure(name))
                throw Error(
                    QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
            step.kind = BlockStep::Call;
            step.name = name.toUpper();
            if (argsFrom >= 0 && !textOf(t, argsFrom, argsTo).trimmed().isEmpty()) {
                // The arguments become the columns of a query, in order: p(1, :x) is translated
                // from SELECT 1, :x FROM DUAL. Expressions and binds thus get the same rewriting
                // as in any other statement.
                Plan args = makePlan(QStringLiteral("SELECT ") + textOf(t, argsFrom, argsTo) +
                                     QStringLiteral(" FROM DUAL"));
                step.sql = args.sql;
            }
            return step;
        }
    }
    throw unsupported(QStringLiteral("PL/SQL \"%1\"").arg(first.text));
}

// Splits the body at semicolons outside parentheses and makes one step of each part.
Plan block(const std::vector<Token>& t, const std::vector<int>& sig) {
    // BEGIN <statements> END [name] [;]
    size_t last = sig.size() - 1;
    if (t[sig[last]].isOp(";")) --last;
    // Steps back over the block's name in END name, so that last points at END.
    if (last > 0 && !t[sig[last]].isWord("END") && t[sig[last - 1]].isWord("END")) --last;
    if (last == 0 || !t[sig[last]].isWord("END"))
        throw Error(QStringLiteral("Bloco anônimo sem END"));
    Plan plan;
    plan.block = true;
    const int bodyFrom = sig[0] + 1;
    const int bodyTo = sig[last];
    int depth = 0;
    int segment = bodyFrom;
    bool any = false;
    // Runs up to and including END, so that a last statement without its semicolon is noticed.
    // BEGIN p(1); COMMIT; END; gives two steps.
    for (int i = bodyFrom; i <= bodyTo; ++i) {
        const bool atEnd = i == bodyTo;
        if (!atEnd) {
            const Token& tk = t[i];
            if (tk.isOp("(")) ++depth;
            if (tk.isOp(")")) --depth;
            if (tk.isWord("BEGIN") || tk.isWord("DECLARE") || tk.isWord("EXCEPTION"))
                throw unsupported(QStringLiteral("PL/SQL \"%1\"").arg(tk.upper));
            if (tk.significant() && !tk.isOp(";")) any = true;
            if (!(tk.isOp(";") && depth == 0)) continue;
        } else if (any) {
            throw Error(QStringLiteral("Bloco anônimo: falta ';' antes de END"));
        }
        // Empty parts, such as the one between two semicolons, make no step.
        if (any) plan.steps.push_back(blockStep(t, segment, i));
        segment = i + 1;
        any = false;
    }
    // The plan lists each name once, in order of first use over all steps. This is not the
    // numbering inside a step: if the first step uses B and the second A and B, the plan has [B,
    // A] while A is ?1 in the second.
    for (const BlockStep& s : plan.steps)
        for (const QString& n : s.sql.paramNames)
            if (!plan.paramNames.contains(n)) plan.paramNames << n;
    return plan;
}

}  // namespace

// A dot cannot be part of an unquoted SQLite function name, so PKG.F becomes KORVA_FN_PKG__F. The
// functions must be registered on the connection under exactly this name.
QString catalogFunctionName(const QString& qualifiedName) {
    QString n = qualifiedName.toUpper();
    n.replace(u'.', QLatin1String("__"));
    return QStringLiteral("KORVA_FN_") + n;
}

// Entry point for a whole command, and called again for the statements and arguments inside a
// block.
Plan makePlan(const QString& oracleSql) {
    const std::vector<Token> tokens = tokenize(oracleSql);
    const std::vector<int> sig = significantIndices(tokens);
    if (sig.empty()) throw Error(QStringLiteral("Comando SQL vazio"));
    const Token& first = tokens[sig[0]];
    auto second = [&](const char* w) { return sig.size() > 1 && tokens[sig[1]].isWord(w); };
    // Runs before the choice of path, so these constructs are refused inside blocks too, with a
    // message that covers the whole command.
    for (size_t k = 0; k < sig.size(); ++k) {
        const Token& tk = tokens[sig[k]];
        if (tk.isOp(":=")) throw unsupported(QStringLiteral(":= (atribuição PL/SQL)"));
        if (tk.isOp("(") && k + 2 < sig.size() && tokens[sig[k + 1]].isOp("+") &&
            tokens[sig[k + 2]].isOp(")"))
            throw unsupported(QStringLiteral("(+) (junção externa; escreva LEFT JOIN)"));
    }
    // Blocks must leave here before the semicolon checks below, as their statements are separated
    // by semicolons.
    if (first.isWord("BEGIN")) return block(tokens, sig);
    if (first.isWord("DECLARE")) throw unsupported(QStringLiteral("DECLARE"));
    if (first.isWord("MERGE")) throw unsupported(QStringLiteral("MERGE"));
    if (first.isWord("SET") && second("ROLE")) return setRole(tokens, sig);
    if (first.isWord("CREATE") && second("SEQUENCE")) return plainPlan(createSequence(tokens, sig));
    if (first.isWord("DROP") && second("SEQUENCE")) return plainPlan(dropSequence(tokens, sig));
    // A trailing ';' ends an Oracle statement; SQLite would see a second one.
    std::vector<Token> body = tokens;
    // The erasure is made on a copy; sig and first still refer to tokens.
    if (tokens[sig.back()].isOp(";")) body.erase(body.begin() + sig.back());
    // With the closing semicolon gone, any other one separates a second command.
    for (const Token& tk : body)
        if (tk.isOp(";")) throw Error(QStringLiteral("Mais de um comando SQL no mesmo texto"));
    return plainPlan(translateTokens(body));
}

// For callers that need exactly one SQL statement. SET ROLE is refused here as well, since its
// plan is also marked as a block.
Translation translate(const QString& oracleSql) {
    Plan plan = makePlan(oracleSql);
    if (plan.block)
        throw Error(
            QStringLiteral("Bloco anônimo: executado pela conexão, não traduzido em um comando"));
    return plan.sql;
}

}  // namespace db::sqlite
