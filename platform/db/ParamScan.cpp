/*
 * Walks the statement once, left to right, with an index that each branch moves past what it
 * recognised. Quoted runs and comments are jumped whole, so a colon inside them never starts a
 * name.
 */
#include "platform/db/ParamScan.h"

namespace db::detail {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Index just past a quoted run opened at i (doubled quotes stay inside).
qsizetype skipQuoted(QStringView s, qsizetype i, QChar quote) {
    ++i;
    while (i < s.size()) {
        if (s[i] == quote) {
            // In 'it''s' the pair at 3 and 4 is stepped over, and the result is 7, just past the
            // closing quote.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote swallows the rest of the text.
    return i;
}

}  // namespace

QStringList scanParamNames(QStringView s) {
    QStringList names;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            i = skipQuoted(s, i, c);
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':') {
            if (i + 1 < n && (s[i + 1] == u':' || s[i + 1] == u'=')) {
                i += 2;  // a cast or an assignment, not a parameter
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            // A lone colon names nothing; j is then i + 1, so the scan still advances.
            if (j > i + 1) {
                const QString name = s.mid(i + 1, j - i - 1).toString();
                bool seen = false;
                for (const QString& known : names)
                    if (known.compare(name, Qt::CaseInsensitive) == 0) seen = true;
                if (!seen) names.append(name);
            }
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

}  // namespace db::detail
