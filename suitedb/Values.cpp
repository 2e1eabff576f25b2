/*
 * Converts the loosely typed values of settings, queries and procedure arguments to plain C++
 * types, giving a neutral result instead of an error for null or unreadable input.
 */
#include "suitedb/SuiteDb_p.h"

#include "platform/db/Types.h"
#include "platform/format/WallClock.h"

namespace suitedb::detail {

bool isNullValue(const QVariant& v) {
    if (db::isNull(v)) return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

double toNumber(const QVariant& v) {
    if (isNullValue(v)) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0;
}

QDate toDate(const QVariant& v) {
    if (isNullValue(v)) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    const QString text = v.toString();
    const QDateTime t = db::fromStorageText(text);
    if (t.isValid()) return t.date();
    // Only the first ten characters count here, so whatever follows 2024-03-05 is ignored; other
    // text gives an invalid date.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QDateTime dayValue(const QDate& day) {
    return format::wallClock(day);
}

QString toText(const QVariant& v) {
    return db::isNull(v) ? QString() : v.toString();
}

}  // namespace suitedb::detail
