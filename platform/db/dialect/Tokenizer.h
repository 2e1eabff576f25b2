#pragma once
// Splits Oracle-dialect SQL into tokens. Every rewrite of the dialect adapter
// works on these tokens, never on raw text, so that words inside strings,
// quoted names and comments are never touched.

#include "platform/db/DbExport.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace db::dialect {

// Token texts are views: into the tokenized text (kept alive by Tokens) or,
// for tokens a rewrite makes up, into string literals. A Token never owns text.
struct Token {
    enum Kind {
        Word,      // unquoted identifier or keyword; upper holds it upper case
        Quoted,    // "quoted name" with "" escapes; text keeps the quotes
        String,    // 'literal' with '' escapes; text keeps the quotes
        Number,    // 12, 1.5, .5, 1e3
        Bind,      // :NAME; upper holds the name without the colon
        Operator,  // punctuation and operators: ( ) , ; . || <= <> != ...
        Comment,   // -- line or /* block */
        Space,     // blanks and line breaks
        Raw        // SQLite text a rewrite adds, written out as it is
    };
    Kind kind;
    QStringView text;   // as written
    QStringView upper;  // Word: upper case text; Bind: upper case name; else text

    bool is(Kind k, const char* value) const { return kind == k && upper == QLatin1String(value); }
    bool isWord(const char* w) const { return is(Word, w); }
    bool isOp(const char* op) const { return is(Operator, op); }
    bool significant() const { return kind != Comment && kind != Space && kind != Raw; }
};

// A token made up by a rewrite; text must be a literal (static storage).
inline Token synthetic(Token::Kind kind, QStringView literal) {
    return Token{kind, literal, literal};
}

// The tokens of one text and the buffers their views point into. Moving or
// copying keeps the views valid: the buffers are shared, never reallocated.
struct Tokens {
    QString source;
    QString upperSource;  // source with words and bind names upper case
    std::vector<Token> list;
    QStringList madeUp;  // texts of tokens a rewrite makes up (never changed once in)
};

// db::Error on an unterminated string, quoted name or comment.
KORVA_DB_EXPORT Tokens tokenize(const QString& sql);

// Index of the first significant token at or after i (or end).
inline int nextSignificant(const std::vector<Token>& t, int i, int end) {
    while (i < end && !t[i].significant()) ++i;
    return i;
}
// Indices of the significant tokens.
std::vector<int> significantIndices(const std::vector<Token>& t);
// Index into sig just past a dotted name starting at sig[k].
size_t skipName(const std::vector<Token>& t, const std::vector<int>& sig, size_t k);
// A name part as the database sees it: a word upper case, a quoted name unquoted.
KORVA_DB_EXPORT QString nameText(const Token& t);

// Unescaped content of a String ('it''s' -> it's) or Quoted ("a""b" -> a"b) token.
QString stringValue(const Token& t);
// SQL literal for a text value.
QString quoteString(QStringView value);

}  // namespace db::dialect
