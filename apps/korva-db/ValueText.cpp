/*
 * Turns database values into cells of the tab-separated output and --param texts into typed
 * values. The two are no exact inverses: valueText escapes text, while paramValue undoes no
 * escapes.
 */
#include "apps/korva-db/ValueText.h"

#include "platform/db/Types.h"
#include "platform/format/WallClock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace korvadb {

QString valueText(const QVariant& v) {
    if (db::isNull(v)) return {};
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and 3.0 as
            // 3.
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(v.toLongLong());
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            return t.time() == QTime(0, 0) ? t.date().toString(Qt::ISODate)
                                           : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        case QMetaType::QDate:
            return v.toDate().toString(Qt::ISODate);
        case QMetaType::QByteArray:
            return QStringLiteral("<blob: %1 bytes>").arg(v.toByteArray().size());
        default:
            break;
    }
    QString text = v.toString();
    // Backslashes are doubled first; done last, this would also double the ones that the next two
    // replacements add.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

QVariant paramValue(const QString& text) {
    // "12", "-3.", and ".5" match; "1e5" and "1,5" do not and stay text.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (number.match(text).hasMatch()) return text.toDouble();
    if (day.match(text).hasMatch()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        // The pattern checks only the shape: "2024-02-30" matches it but is no date, so it falls
        // through to text.
        if (d.isValid()) return format::wallClock(d);
    }
    return text;
}

}  // namespace korvadb
