/*
 * Writes a laid-out document as plain text: a header line for a page, then its operations in
 * drawing order. An operation's line opens with its kind and rectangle, and a switch adds what is
 * particular to that kind. The helpers keep no state, so the same page and number give the same
 * text.
 */
#include "platform/report/PageModel.h"

#include <cmath>

namespace report {

namespace {

// Rounds to whole tenths, halves away from zero: 12.34 mm gives "123", so a smaller shift may not
// show in the dump.
QString tenths(double mm) {
    return QString::number(std::lround(mm * 10));
}

QString kindName(OpKind kind) {
    switch (kind) {
        case OpKind::Text:
            return QStringLiteral("text");
        case OpKind::Line:
            return QStringLiteral("line");
        case OpKind::Rect:
            return QStringLiteral("rect");
        case OpKind::RoundRect:
            return QStringLiteral("roundrect");
        case OpKind::Image:
            return QStringLiteral("image");
        case OpKind::CheckBox:
            return QStringLiteral("checkbox");
        case OpKind::Fill:
            return QStringLiteral("fill");
    }
    return {};
}

QString alignName(Qt::Alignment a) {
    // Right is tested before centre, and whatever is neither, justified text included, gives L.
    // Vertical flags play no part.
    if (a & Qt::AlignRight) return QStringLiteral("R");
    if (a & Qt::AlignHCenter) return QStringLiteral("C");
    return QStringLiteral("L");
}

QString fontText(const FontSpec& f) {
    QString s = f.family + ' ' + QString::number(f.pointSize);
    if (f.bold) s += QStringLiteral(" bold");
    if (f.italic) s += QStringLiteral(" italic");
    return s;
}

}  // namespace

QString dumpPage(const Page& page, int number) {
    QString out = QStringLiteral("page %1 %2x%3\n")
                      .arg(number)
                      .arg(tenths(page.size.width()), tenths(page.size.height()));
    for (const Op& op : page.ops) {
        QString line = kindName(op.kind) + ' ' + tenths(op.rect.left()) + ',' +
                       tenths(op.rect.top()) + ' ' + tenths(op.rect.width()) + 'x' +
                       tenths(op.rect.height());
        switch (op.kind) {
            case OpKind::Text:
                line +=
                    ' ' + fontText(op.font) + ' ' + alignName(op.alignment) + " \"" + op.text + '"';
                break;
            case OpKind::CheckBox:
                line += op.checked ? QStringLiteral(" X") : QStringLiteral(" -");
                break;
            case OpKind::Image:
                line += op.image.isNull() ? QStringLiteral(" empty") : QString();
                break;
            case OpKind::Fill:
                line += ' ' + op.brush.name();
                break;
            default:
                // Lines and both kinds of box end here. Their colours and corner radius are not
                // written, so a change in those alone leaves the dump as it was.
                line += " pen " + QString::number(op.penWidth);
                break;
        }
        out += line + '\n';
    }
    return out;
}

QString dumpDocument(const Document& document) {
    QString out;
    // Pages are numbered from 1; a document without pages gives an empty string.
    for (int i = 0; i < document.PageCount(); ++i) out += dumpPage(document.pages[i], i + 1);
    return out;
}

}  // namespace report
