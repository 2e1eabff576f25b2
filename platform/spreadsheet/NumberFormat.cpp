#include "platform/spreadsheet/Cell_p.h"
#include "platform/spreadsheet/Sheet.h"

namespace spreadsheet {

namespace {

// One section of a mask ("positive", "negative" or "zero") in the
// spreadsheet's syntax. The system's mask turns thousands grouping on with a
// comma anywhere before the decimal point; a spreadsheet needs the comma
// between digit placeholders, and a comma right after them would divide by
// a thousand instead, so the commas are dropped and one is put back in place.
QString convertSection(const QString& section) {
    QString out;
    bool afterPoint = false;
    bool grouping = false;
    QList<qsizetype> integerDigits;  // their positions in `out`
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = section.indexOf(c, i + 1);
            const QString text = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            for (const QChar t : text) out += u'\\' + QString(t);
            i = end < 0 ? section.size() : end;
        } else if (c == u'0' || c == u'#') {
            if (!afterPoint) integerDigits << out.size();
            out += c;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            out += c;
        } else if (c == u',' && !afterPoint) {
            grouping = true;
        } else {
            out += u'\\' + QString(c);
        }
    }
    // The comma goes where it stands in "#,##0": three placeholders after it.
    const qsizetype n = integerDigits.size();
    if (grouping && n == 1) out.insert(integerDigits[0], QStringLiteral("#,"));
    if (grouping && n > 1) out.insert(integerDigits[std::max<qsizetype>(n - 3, 1)], u',');
    return out;
}

}  // namespace

QString numberFormatOf(const QString& mask) {
    const QStringList sections = maskSections(mask);
    if (sections.first().isEmpty()) return QString();
    QStringList converted;
    for (const QString& s : sections.mid(0, 3)) converted << convertSection(s);
    return converted.join(u';');
}

}  // namespace spreadsheet
