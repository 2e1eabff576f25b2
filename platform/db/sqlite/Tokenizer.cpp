/*
 * Cuts SQL text into tokens in one left-to-right pass, choosing each token's kind from its first
 * character or two. Every pass of the loop consumes at least one character and pushes exactly that
 * range, so the token texts joined in order give back the input. Unclosed comments and quotes
 * throw instead of yielding a partial list. A second entry point drops the tokens that are not
 * significant, and two helpers convert between a string literal and its value.
 */
#include "platform/db/sqlite/Tokenizer.h"

#include "platform/db/Types.h"

namespace db::sqlite {

namespace {

bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
// '$' and '#' continue a name but cannot start one: A$B is one word, while a leading $ becomes an
// operator.
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

}  // namespace

std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    // Without an upper form the token's own text is used, so quoted names and string literals keep
    // their case.
    auto push = [&](Token::Kind kind, int from, int to, QString upper = QString()) {
        QString text = sql.mid(from, to - from);
        if (upper.isNull()) upper = text;
        out.push_back(Token{kind, std::move(text), std::move(upper)});
    };
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace()) ++i;
            push(Token::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
            push(Token::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0) throw Error(QStringLiteral("Comentário não terminado no comando SQL"));
            i = end + 2;
            push(Token::Comment, start, i);
        } else if (c == u'\'' || c == u'"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    throw Error(
                        c == u'\''
                            ? QStringLiteral("Texto entre aspas não terminado no comando SQL")
                            : QStringLiteral("Nome entre aspas não terminado no comando SQL"));
                }
                if (sql[i] == c) {
                    // Only a text literal takes a doubled quote as content: 'it''s' is one String,
                    // but "a""b" gives two Quoted tokens.
                    if (c == u'\'' && i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? Token::String : Token::Quoted, start, i);
        } else if (c == u':' && i + 1 < n && (isIdentStart(sql[i + 1]) || sql[i + 1].isDigit())) {
            ++i;
            while (i < n && isIdentPart(sql[i])) ++i;
            // The upper form leaves out the colon: :id has the text ":id" and the upper form "ID".
            push(Token::Bind, start, i, sql.mid(start + 1, i - start - 1).toUpper());
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(sql[i])) ++i;
            push(Token::Word, start, i, sql.mid(start, i - start).toUpper());
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit()) ++i;
            if (i < n && sql[i] == u'.') {
                ++i;
                while (i < n && sql[i].isDigit()) ++i;
            }
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                // The exponent is taken only if a digit follows: 1e-5 is one Number, but 1e+ gives
                // 1, e and +.
                int j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-')) ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit()) ++i;
                }
            }
            push(Token::Number, start, i);
        } else {
            // Pairs are tried before single characters, otherwise <= would split in two.
            static const char* const twoChar[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>"};
            bool matched = false;
            if (i + 1 < n) {
                const QString pair = sql.mid(i, 2);
                for (const char* op : twoChar) {
                    if (pair == QLatin1String(op)) {
                        i += 2;
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched) ++i;
            push(Token::Operator, start, i);
        }
    }
    return out;
}

std::vector<Token> significantTokens(const QString& sql) {
    std::vector<Token> all = tokenize(sql);
    std::vector<Token> out;
    out.reserve(all.size());
    for (Token& t : all)
        if (t.significant()) out.push_back(std::move(t));
    return out;
}

// Expects a token with both its quotes: 'it''s' gives it's.
QString stringValue(const Token& t) {
    QString inner = t.text.mid(1, t.text.size() - 2);
    inner.replace(QLatin1String("''"), QLatin1String("'"));
    return inner;
}

QString quoteString(const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1String("'"), QLatin1String("''"));
    return u'\'' + escaped + u'\'';
}

}  // namespace db::sqlite
