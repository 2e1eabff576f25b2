/*
 * Turns a tokenised Oracle statement into text for SQLite in one left-to-right pass that appends
 * to a single output string. A loop walks the tokens and has one unit written at a time, learning
 * whether that unit was a value, which is what lets a later || wrap it. Parentheses and CASE
 * recurse into the same loop with their own stopping token. Words and dotted names are resolved by
 * looking at the tokens around them and at the function catalog. Bind names are collected in the
 * caller's list, and a construct that is refused is thrown as an Error, so no partial text is
 * returned.
 */
#include "platform/db/sqlite/Rewriter.h"

#include "platform/db/Catalog.h"
#include "platform/db/sqlite/Dialect.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <string_view>

namespace db::sqlite {

namespace {

using namespace Qt::Literals::StringLiterals;

Error unsupported(QStringView construct) {
    return Error(QStringLiteral("Construção não suportada pelo banco embutido: %1").arg(construct));
}

// Words that are never a value nor a function, even before "(".
bool isKeyword(QStringView upper) {
    // Sorted once, on first use, so the table above can stay grouped by meaning while the lookup
    // is a binary search.
    static const auto words = [] {
        // The size must match the list: too small does not compile, and too large leaves empty
        // entries that an empty word would match.
        std::array<QLatin1String, 60> w{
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
            "DESC"_L1,      "ANY"_L1,        "SOME"_L1,    "PARTITION"_L1,  "OVER"_L1};
        std::sort(w.begin(), w.end(), [](QLatin1String a, QLatin1String b) {
            return std::string_view(a.data(), size_t(a.size())) <
                   std::string_view(b.data(), size_t(b.size()));
        });
        return w;
    }();
    // The words are plain ASCII, so the byte order of the sort and the UTF-16 order used here
    // agree. lower_bound yields the first word not below upper, which still has to be tested for
    // equality.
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

// Writes n in decimal without a temporary string. n must not be negative; zero still gives one
// digit because the loop tests last. Digits come out lowest first, so 120 is stored as 0, 2, 1 and
// copied backwards.
void appendNumber(QString& out, qint64 n) {
    char digits[24];
    int k = 0;
    do {
        digits[k++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) out += QLatin1Char(digits[--k]);
}

// Holds references to the tokens and the parameter list, so both must outlive it. The methods
// share the cursor i, passed by reference and left just past what was consumed, and out_, whose
// offsets mark where a unit began.
class Rewriter {
public:
    Rewriter(const std::vector<Token>& tokens, bool createTable, QStringList& params)
        : t_(tokens), params_(params), createTable_(createTable), end_(int(tokens.size())) {}

    // Good for one call only, as the output is moved out at the end. At the top level sequence
    // stops early only at a closing parenthesis, so leftover tokens mean it was never opened.
    QString run() {
        // The text grows only a little: a reserve covers nearly every statement.
        qsizetype size = 0;
        for (const Token& tk : t_) size += tk.text.size();
        out_.reserve(size + size / 4 + 64);
        int i = 0;
        sequence(i, Stop::None);
        if (i < end_) throw Error(QStringLiteral("Parêntese fechado sem abertura no comando SQL"));
        return std::move(out_);
    }

private:
    enum class Stop { None, Paren, End };

    int next(int i) const { return nextSignificant(t_, i, end_); }

    // Gives a bind its 1-based placeholder number, reusing the number of a name already listed.
    // With an empty list, binds A, B, A become ?1, ?2, ?1 and the list holds A, B.
    int param(QStringView upperName) {
        qsizetype i = params_.indexOf(upperName);
        if (i < 0) {
            params_.append(upperName.toString());
            i = params_.size() - 1;
        }
        return int(i) + 1;
    }

    // Writes tokens up to the stop. The last unit written (its place in the
    // output) is kept, as a following || takes it as its left operand.
    void sequence(int& i, Stop stop) {
        // Offsets rather than pointers, since out_ may reallocate as it grows. Blanks and comments
        // do not touch them, so the left operand is still known when || comes after a space.
        qsizetype unitStart = -1, unitEnd = -1;
        bool unitOperand = false;
        while (i < end_) {
            const Token& tk = t_[i];
            if (tk.kind == Token::Space) {
                out_ += tk.text;
                ++i;
                continue;
            }
            if (tk.kind == Token::Comment) {
                // A blank stands in for the comment, so that the words on either side of it do not
                // run together.
                out_ += u' ';
                ++i;
                continue;
            }
            if (stop != Stop::End && tk.isOp(")")) break;
            // Only the END of this level is seen here: a nested CASE consumes its own inside name.
            if (stop == Stop::End && tk.isWord("END")) break;
            if (tk.isOp("||")) {
                if (unitStart < 0 || !unitOperand)
                    throw Error(QStringLiteral("Operador || sem operando à esquerda"));
                concatenation(i, unitStart, unitEnd);
                // The whole call is now the last unit. unitStart still points at its beginning and
                // unitOperand is still true.
                unitEnd = out_.size();
                continue;
            }
            unitStart = out_.size();
            unitOperand = primary(i);
            unitEnd = out_.size();
        }
    }

    // a || b || c -> KORVA_CONCAT(a, b, c): Oracle concatenates a null as ''.
    // The operands are the tightest units, as || binds tighter than any other
    // binary operator in SQLite. The left operand is already written, at
    // [leftStart, leftEnd) with only blanks after it.
    void concatenation(int& i, qsizetype leftStart, qsizetype leftEnd) {
        // Drops the blanks written after the left operand, then opens the call in front of it. One
        // insertion serves the whole chain, as further operands are appended: a || b || c becomes
        // one call with three arguments.
        out_.truncate(leftEnd);
        out_.insert(leftStart, QLatin1String(concatFunction) + u'(');
        for (;;) {
            i = next(i + 1);  // past ||
            if (i >= end_) throw Error(QStringLiteral("Operador || sem operando à direita"));
            out_ += u", ";
            if (!primary(i)) throw Error(QStringLiteral("Operador || sem operando à direita"));
            // Looks ahead without moving i unless another || follows, so that blanks after the
            // last operand are left for sequence to write.
            const int k = next(i);
            if (k < end_ && t_[k].isOp("||")) {
                i = k;
                continue;
            }
            break;
        }
        out_ += u')';
    }

    // The outer-join mark is looked for before anything is written. On return i is past the
    // closing parenthesis. An empty pair is accepted, as in a call without arguments.
    void group(int& i) {  // at "(": the parenthesised text, rewritten
        const int a = next(i + 1);
        if (a < end_ && t_[a].isOp("+")) {
            const int b = next(a + 1);
            if (b < end_ && t_[b].isOp(")")) throw unsupported(u"(+)");
        }
        ++i;
        out_ += u'(';
        sequence(i, Stop::Paren);
        if (i >= end_ || !t_[i].isOp(")"))
            throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
        out_ += u')';
        ++i;
        lastSig_ = i - 1;
    }

    // Writes one unit; true when it is an operand (a value).
    bool primary(int& i) {
        const Token& tk = t_[i];
        // Saved before lastSig_ moves on to this token: the number and name cases need to know
        // what came before it.
        const int before = lastSig_;
        switch (tk.kind) {
            case Token::Bind:
                ++i;
                lastSig_ = i - 1;
                out_ += u'?';
                appendNumber(out_, param(tk.upper));
                return true;
            case Token::String:
                ++i;
                lastSig_ = i - 1;
                // Oracle: the empty string is null.
                if (tk.text == u"''")
                    out_ += u"NULL";
                else
                    out_ += tk.text;
                return true;
            case Token::Number: {
                ++i;
                lastSig_ = i - 1;
                // Oracle numbers have no integer division: 7/2 is 3.5.
                const int after = next(i);
                // Either neighbour counts, so 7/2 is written 7.0/2.0. A literal that already has a
                // point or an exponent is left alone, as 1e3.0 would not be a number.
                const bool divided =
                    (before >= 0 && t_[before].isOp("/")) || (after < end_ && t_[after].isOp("/"));
                const bool integer =
                    !tk.text.contains(u'.') && !tk.text.contains(u'e') && !tk.text.contains(u'E');
                out_ += tk.text;
                if (divided && integer) out_ += u".0";
                return true;
            }
            case Token::Operator:
                if (tk.isOp("(")) {
                    group(i);
                    return true;
                }
                if (tk.isOp(":=") || tk.isOp("=>")) throw unsupported(tk.text);
                ++i;
                lastSig_ = i - 1;
                out_ += tk.text;
                return false;
            case Token::Word:
            case Token::Quoted:
                return name(i, before);
            default:
                ++i;
                out_ += tk.text;
                return false;
        }
    }

    // Joins the parts with bare dots, dropping any blanks around them. Unquoted names are written
    // in upper case, quoted ones keep their quotes and spelling.
    void writeParts(const QVarLengthArray<int, 4>& parts, qsizetype count) {
        for (qsizetype p = 0; p < count; ++p) {
            if (p > 0) out_ += u'.';
            const Token& pt = t_[parts[p]];
            out_ += pt.kind == Token::Word ? pt.upper : pt.text;
        }
    }

    // Resolves a word or dotted name, and the order of the tests matters: sequences and catalog
    // functions come before table names, and table names before the refusal of unknown dotted
    // calls. Returns false for keywords and column types, which cannot stand to the left of ||.
    bool name(int& i, int before) {
        const Token& first = t_[i];
        if (first.isWord("CASE")) {
            ++i;
            out_ += u"CASE";
            sequence(i, Stop::End);
            if (i >= end_) throw Error(QStringLiteral("CASE sem END no comando SQL"));
            out_ += u"END";
            ++i;
            lastSig_ = i - 1;
            return true;
        }
        refuseWord(i);

        // A dotted chain: schema.table.column, package function, sequence.
        QVarLengthArray<int, 4> parts{i};
        int j = i;
        for (;;) {
            const int dot = next(j + 1);
            if (dot >= end_ || !t_[dot].isOp(".")) break;
            const int m = next(dot + 1);
            // A dot without a name after it ends the chain: in t.* only t is taken, and the dot
            // and star are written later as operators.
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
            out_ += QLatin1String(partIs(last, "NEXTVAL") ? nextValFunction : currValFunction);
            out_ += u'(';
            out_ += quoteString(seq.join(u'.'));
            out_ += u')';
            return true;
        }
        if (parts.size() >= 2) {
            // Without parentheses only a function that takes no argument is a
            // call; otherwise the chain is a column of the same spelling.
            qualified_.clear();
            for (qsizetype p = 0; p < parts.size(); ++p) {
                if (p > 0) qualified_ += u'.';
                const Token& pt = t_[parts[p]];
                // Quoted parts are upper-cased too, for the catalog lookup only; the text written
                // for a column keeps their case.
                if (pt.kind == Token::Word)
                    qualified_ += pt.upper;
                else
                    qualified_ += stringValue(pt).toUpper();
            }
            const auto& functions = Catalog::instance().functions();
            const auto fn = functions.constFind(qualified_);
            if (fn != functions.constEnd() && (call || fn->minArgs == 0)) {
                out_ += catalogFunctionName(qualified_);
                if (call) {
                    i = after;
                    group(i);
                } else {
                    out_ += u"()";
                }
                return true;
            }
        }
        // A table name before its column list: INSERT INTO t (...), CREATE
        // TABLE t (...), REFERENCES t (...), CREATE INDEX i ON t (...).
        if (before >= 0 && t_[before].kind == Token::Word) {
            const QStringView b = t_[before].upper;
            // Returning here leaves the parenthesis to sequence. Otherwise INSERT INTO s.t (a)
            // would reach the next test and be refused as an unknown function.
            if (b == u"INTO" || b == u"TABLE" || b == u"REFERENCES" || b == u"ON") {
                writeParts(parts, parts.size());
                return true;
            }
        }
        if (parts.size() >= 2 && call) {
            QStringList names;
            for (int p : parts) names << nameText(t_[p]);
            throw Error(QStringLiteral("Função desconhecida: %1").arg(names.join(u'.')));
        }
        if (parts.size() == 1 && first.kind == Token::Word) {
            // NULL is not in the keyword list, so it counts as an operand and may be concatenated.
            if (isKeyword(first.upper)) {
                out_ += first.upper;
                return false;
            }
            if (first.upper == u"SYSDATE" && !call) {
                out_ += QLatin1String(sysdateFunction);
                out_ += u"()";
                return true;
            }
            if (first.upper == u"MINUS") {
                out_ += u"EXCEPT";
                return false;
            }
            // A type follows the column's name, so the token before must be a name: amount
            // NUMBER(12,2) is written AMOUNT REAL.
            if (createTable_ && before >= 0 &&
                (t_[before].kind == Token::Word || t_[before].kind == Token::Quoted) &&
                columnType(first.upper, i))
                return false;
        }
        writeParts(parts, parts.size());
        // The arguments belong to the same unit as the name, so in f(x) || y the whole call
        // becomes the left operand.
        if (call) {
            i = after;
            group(i);
        }
        return true;
    }

    // Column types of CREATE TABLE: numbers become REAL so that arithmetic is
    // never integer division; text widths stay readable from the declaration.
    // Writes the type and returns true when word is one to change.
    bool columnType(QStringView word, int& i) {
        static const QLatin1String numeric[] = {"NUMBER"_L1, "INTEGER"_L1, "INT"_L1,
                                                "FLOAT"_L1,  "DECIMAL"_L1, "NUMERIC"_L1};
        if (std::any_of(std::begin(numeric), std::end(numeric),
                        [&](QLatin1String n) { return word == n; })) {
            const int k = next(i);
            if (k < end_ && t_[k].isOp("(")) {  // precision and scale are dropped
                // group is run to move i past the matching parenthesis and to report one that is
                // not closed; what it wrote is then cut off again.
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
        return false;
    }

    // Looks at unquoted words only, so a quoted "ROWNUM" passes as a name. CONNECT and START are
    // refused only with the word that completes the construct, and stay usable as names otherwise.
    void refuseWord(int i) {
        const Token& tk = t_[i];
        if (tk.kind != Token::Word) return;
        const int k = next(i + 1);
        auto followedBy = [&](const char* w) { return k < end_ && t_[k].isWord(w); };
        if (tk.upper == u"CONNECT" && followedBy("BY")) throw unsupported(u"CONNECT BY");
        if (tk.upper == u"START" && followedBy("WITH")) throw unsupported(u"START WITH");
        if (tk.upper == u"MERGE" || tk.upper == u"ROWNUM" || tk.upper == u"PRIOR")
            throw unsupported(tk.upper);
    }

    const std::vector<Token>& t_;
    QStringList& params_;
    bool createTable_;
    int end_;
    // Index of the last token consumed by a finished unit, -1 at the start. An opening parenthesis
    // is not recorded until its group closes, so the first token inside still sees what stood
    // before it: in x / (2 + y) the 2 becomes 2.0.
    int lastSig_ = -1;
    QString out_;
    QString qualified_;  // reused for every dotted name
};

}  // namespace

// createTable turns on the column type changes. Names are appended to paramNames in order of first
// appearance, and the placeholder numbers count from the start of that list, including names it
// already held.
QString rewriteStatement(const std::vector<Token>& tokens, bool createTable,
                         QStringList& paramNames) {
    return Rewriter(tokens, createTable, paramNames).run();
}

}  // namespace db::sqlite
