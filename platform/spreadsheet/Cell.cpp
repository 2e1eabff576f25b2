/*
 * Sorts cell values by their stored type and cuts display masks into sections; a date counts as
 * one only if its wall-clock form is valid.
 */
#include "platform/spreadsheet/Cell_p.h"
#include "platform/format/WallClock.h"

namespace spreadsheet {

CellKind cellKind(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return CellKind::Blank;
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return CellKind::Number;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return cellDateTime(value).isValid() ? CellKind::Date : CellKind::Blank;
        default:
            return CellKind::Text;
    }
}

QDateTime cellDateTime(const QVariant& value) {
    return format::toWallClock(value);
}

// Quote marks stay in the sections, because convertSection() still needs them to find literal
// text: 0;"a;b" gives 0 and "a;b". An empty mask gives one empty section, so first() can be called
// on any result.
QStringList maskSections(const QString& mask) {
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << QString();
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

}  // namespace spreadsheet
