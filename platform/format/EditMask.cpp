/*
 * Lays a stored text over an edit mask for display. The mask is first parsed into positions, each
 * a placeholder or a literal with the letter case in force there, plus the options after the
 * semicolons. A single walk over the positions then writes literals from the mask and fills
 * placeholders from the stored text, or with the blank character where it runs out.
 */
#include "platform/format/Format.h"

#include <QStringList>
#include <vector>

namespace format {

namespace {

enum class Case { Keep, Upper, Lower };

struct MaskPosition {
    bool placeholder = false;
    QChar literal;
    Case letterCase = Case::Keep;
};

struct EditMask {
    std::vector<MaskPosition> positions;
    bool saveLiterals = true;
    bool alignRight = false;
    QChar blank = '_';
};

// The ten characters are treated alike from here on; stored text is not checked against the kind
// of placeholder.
bool isPlaceholder(QChar c) {
    static const QString placeholders = QStringLiteral("09#LlAaCc");
    return placeholders.contains(c);
}

// Splits "mask;save;blank" at the separators that are not escaped.
EditMask parseEditMask(const QString& text) {
    EditMask mask;
    QString body;
    QStringList rest;
    bool escaped = false;
    for (QChar c : text) {
        QString& target = rest.isEmpty() ? body : rest.last();
        // Two separators at most: a third semicolon is plain text of the last section.
        if (!escaped && c == ';' && rest.size() < 2) {
            rest.append(QString());
            continue;
        }
        // True just after a backslash that is not itself escaped. The backslash stays in the text,
        // because the second loop needs it to tell a literal.
        escaped = !escaped && c == '\\';
        target += c;
    }
    if (!rest.isEmpty()) mask.saveLiterals = !rest[0].startsWith('0');
    // An empty third section means a space, a missing one the default underscore.
    if (rest.size() > 1) mask.blank = rest[1].isEmpty() ? QChar(' ') : rest[1][0];

    Case letterCase = Case::Keep;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == '\\' && i + 1 < body.size()) {
            // An escaped character is a literal even if it is a placeholder or a switch, so \0
            // prints 0.
            mask.positions.push_back({false, body[++i], letterCase});
        } else if (c == '<' && i + 1 < body.size() && body[i + 1] == '>') {
            // Tested before the lone '<', which would otherwise switch to lower case.
            letterCase = Case::Keep;
            ++i;
        } else if (c == '>') {
            letterCase = Case::Upper;
        } else if (c == '<') {
            letterCase = Case::Lower;
        } else if (c == '!') {
            mask.alignRight = true;
        } else {
            mask.positions.push_back({isPlaceholder(c), c, letterCase});
        }
    }
    return mask;
}

QChar applyCase(QChar c, Case letterCase) {
    switch (letterCase) {
        case Case::Upper:
            return c.toUpper();
        case Case::Lower:
            return c.toLower();
        case Case::Keep:
            break;
    }
    return c;
}

}  // namespace

QString applyEditMask(const QString& maskText, const QString& stored) {
    const EditMask mask = parseEditMask(maskText);
    int slots = 0;  // how many stored characters the mask consumes
    // With literals saved, 12/03 fills all five positions of 00/00; without them the stored text
    // is 1203 and only the four placeholders consume.
    if (mask.saveLiterals) {
        slots = int(mask.positions.size());
    } else {
        for (const MaskPosition& p : mask.positions) slots += p.placeholder ? 1 : 0;
    }
    // A short value is pushed to the right: 12 in !0000 has offset 2 and gives __12.
    const int offset = mask.alignRight && stored.size() < slots ? slots - int(stored.size()) : 0;

    QString out;
    int slot = 0;
    for (const MaskPosition& p : mask.positions) {
        const bool consumes = p.placeholder || mask.saveLiterals;
        const int index = slot - offset;
        if (consumes) ++slot;
        if (!p.placeholder) {
            // The literal comes from the mask even when the stored text has a character at this
            // place, which is passed over.
            out += p.literal;
        } else if (index >= 0 && index < stored.size()) {
            out += applyCase(stored[index], p.letterCase);
        } else {
            out += mask.blank;
        }
    }
    return out;
}

}  // namespace format
