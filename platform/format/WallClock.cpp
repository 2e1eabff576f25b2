#include "platform/format/WallClock.h"

namespace format {

QDateTime wallClock(const QDate& date, const QTime& time) {
    const QTime t = time.isValid() ? time : QTime(0, 0);
    QDateTime local(date, t);
    if (local.isValid() || !date.isValid()) return local;
    // Clock changes are months apart: a day earlier the clock had its old offset.
    const int offset = QDateTime(date.addDays(-1), t).offsetFromUtc();
    return QDateTime(date, t, Qt::OffsetFromUTC, offset);
}

QDateTime parseWallClock(const QString& text, const QString& pattern) {
    // Read as UTC, where no time is skipped, then taken as written.
    const QDateTime read =
        QDateTime::fromString(text + QLatin1String(" Z"), pattern + QLatin1String(" t"));
    return read.isValid() ? wallClock(read.date(), read.time()) : QDateTime();
}

QDateTime toWallClock(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return wallClock(value.toDate());
    return value.toDateTime();
}

}  // namespace format
