#pragma once
// Splits Oracle-dialect SQL into tokens. Every rewrite of the dialect adapter
// works on these tokens, never on raw text, so that words inside strings,
// quoted names and comments are never touched.

#include <QString>
#include <vector>

namespace db::sqlite {

struct Token {
    enum Kind {
        Word,      // unquoted identifier or keyword; upper holds it upper case
        Quoted,    // "quoted name"; text keeps the quotes
        String,    // 'literal' with '' escapes; text keeps the quotes
        Number,    // 12, 1.5, .5, 1e3
        Bind,      // :NAME; upper holds the name without the colon
        Operator,  // punctuation and operators: ( ) , ; . || <= <> != ...
        Comment,   // -- line or /* block */
        Space      // blanks and line breaks
    };
    Kind kind;
    QString text;   // as written
    QString upper;  // Word: upper case text; Bind: upper case name; else text

    bool is(Kind k, const char* value) const { return kind == k && upper == QLatin1String(value); }
    bool isWord(const char* w) const { return is(Word, w); }
    bool isOp(const char* op) const { return is(Operator, op); }
    bool significant() const { return kind != Comment && kind != Space; }
};

// db::Error on an unterminated string, quoted name or comment.
std::vector<Token> tokenize(const QString& sql);

// Significant tokens only (comments and blanks dropped).
std::vector<Token> significantTokens(const QString& sql);

// Unescaped content of a String token ('it''s' -> it's).
QString stringValue(const Token& t);
// SQL literal for a text value.
QString quoteString(const QString& value);

}  // namespace db::sqlite
