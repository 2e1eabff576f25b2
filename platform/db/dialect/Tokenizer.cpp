/*
 * Cuts a SQL text into an unbroken run of tokens in one pass from left to right, and reads names
 * and string contents back out of them. The tokens are views into two buffers that the returned
 * Tokens holds, the text itself and an upper-case copy of the same length, so they are valid only
 * while those buffers live. Other code can then list the significant tokens and step over dotted
 * names by position in that list, without minding blanks or comments.
 */
#include "platform/db/dialect/Tokenizer.h"

#include "platform/db/Types.h"

namespace db::dialect {

namespace {

bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// One-to-one case mapping, so that upper views line up with the source.
char16_t upperOf(char16_t c) {
    // A single QChar maps to a single unit: ß stays ß, where QString::toUpper would give SS and
    // shift all that follows.
    if (c < 0x80) return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    return QChar(c).toUpper().unicode();
}

bool isTwoCharOperator(QChar a, QChar b) {
    static const char16_t pairs[][2] = {{u'|', u'|'}, {u'<', u'='}, {u'>', u'='}, {u'<', u'>'},
                                        {u'!', u'='}, {u'^', u'='}, {u':', u'='}, {u'=', u'>'}};
    for (const auto& p : pairs)
        if (a.unicode() == p[0] && b.unicode() == p[1]) return true;
    return false;
}

}  // namespace

Tokens tokenize(const QString& sql) {
    Tokens result;
    result.source = sql;
    // Filled only where words and bind names lie; read only there.
    result.upperSource = QString(sql.size(), Qt::Uninitialized);
    // constData() does not detach, so the views point into the very buffer that result.source
    // holds.
    const QChar* src = result.source.constData();
    char16_t* up = reinterpret_cast<char16_t*>(result.upperSource.data());
    std::vector<Token>& out = result.list;
    out.reserve(size_t(sql.size() / 3) + 8);
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](Token::Kind kind, int from, int to) {
        const QStringView text(src + from, to - from);
        // Token::is compares upper, so kinds without case need it equal to text.
        out.push_back(Token{kind, text, text});
    };
    auto pushUpper = [&](Token::Kind kind, int from, int to, int upperFrom) {
        for (int k = upperFrom; k < to; ++k) up[k] = upperOf(src[k].unicode());
        out.push_back(Token{kind, QStringView(src + from, to - from),
                            QStringView(up + upperFrom, to - upperFrom)});
    };
    // Each branch moves i at least one character on, which is what ends the loop.
    while (i < n) {
        const QChar c = src[i];
        const int start = i;
        if (c.isSpace()) {
            while (i < n && src[i].isSpace()) ++i;
            push(Token::Space, start, i);
        } else if (c == u'-' && i + 1 < n && src[i + 1] == u'-') {
            while (i < n && src[i] != u'\n') ++i;
            // The line break stays out of the comment and begins the next Space token.
            push(Token::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && src[i + 1] == u'*') {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0) throw Error(QStringLiteral("Comentário não terminado no comando SQL"));
            i = end + 2;
            push(Token::Comment, start, i);
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stays inside, in literals and quoted names alike.
            ++i;
            for (;;) {
                if (i >= n) {
                    throw Error(
                        c == u'\''
                            ? QStringLiteral("Texto entre aspas não terminado no comando SQL")
                            : QStringLiteral("Nome entre aspas não terminado no comando SQL"));
                }
                if (src[i] == c) {
                    // In 'it''s' the pair at offsets 3 and 4 is stepped over and the quote at 6
                    // ends the token; '' ends at once, as an empty literal.
                    if (i + 1 < n && src[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? Token::String : Token::Quoted, start, i);
        } else if (c == u':' && i + 1 < n && (isIdentStart(src[i + 1]) || src[i + 1].isDigit())) {
            ++i;
            while (i < n && isIdentPart(src[i])) ++i;
            // For :nome the text is :nome and upper is NOME. Numbered binds such as :1 come here
            // too, while := falls through to the operators.
            pushUpper(Token::Bind, start, i, start + 1);
        } else if (isIdentStart(c)) {
            while (i < n && isIdentPart(src[i])) ++i;
            pushUpper(Token::Word, start, i, start);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && src[i + 1].isDigit())) {
            while (i < n && src[i].isDigit()) ++i;
            if (i < n && src[i] == u'.') {
                ++i;
                while (i < n && src[i].isDigit()) ++i;
            }
            if (i < n && (src[i] == u'e' || src[i] == u'E')) {
                // Looks ahead with j, so that an e without digits is not swallowed: 1e+5 is one
                // number, but 1ex is the number 1 and the word ex.
                int j = i + 1;
                if (j < n && (src[j] == u'+' || src[j] == u'-')) ++j;
                if (j < n && src[j].isDigit()) {
                    i = j;
                    while (i < n && src[i].isDigit()) ++i;
                }
            }
            push(Token::Number, start, i);
        } else {
            i += i + 1 < n && isTwoCharOperator(c, src[i + 1]) ? 2 : 1;
            push(Token::Operator, start, i);
        }
    }
    return result;
}

std::vector<int> significantIndices(const std::vector<Token>& t) {
    std::vector<int> out;
    out.reserve(t.size() / 2 + 1);
    for (int i = 0; i < int(t.size()); ++i)
        if (t[i].significant()) out.push_back(i);
    return out;
}

// Takes the token at k whatever its kind, then pairs of a dot and a name. For KORVA.ITEM( from 0
// it returns 3; for T.* it returns 1, leaving the dot.
size_t skipName(const std::vector<Token>& t, const std::vector<int>& sig, size_t k) {
    if (k >= sig.size()) return k;
    ++k;
    while (k + 1 < sig.size() && t[sig[k]].isOp(".") &&
           (t[sig[k + 1]].kind == Token::Word || t[sig[k + 1]].kind == Token::Quoted))
        k += 2;
    return k;
}

QString nameText(const Token& t) {
    // cliente gives CLIENTE, but "Cliente" keeps its case.
    return t.kind == Token::Quoted ? stringValue(t) : t.upper.toString();
}

QString stringValue(const Token& t) {
    // Needs a token with both its quotes, as tokenize makes them; the first character tells which
    // quote was doubled.
    const QChar quote = t.text.front();
    QString inner = t.text.mid(1, t.text.size() - 2).toString();
    inner.replace(QString(2, quote), QString(quote));
    return inner;
}

// The reverse of stringValue for literals: d'água becomes 'd''água', and an empty value becomes
// ''.
QString quoteString(QStringView value) {
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (QChar c : value) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

}  // namespace db::dialect
