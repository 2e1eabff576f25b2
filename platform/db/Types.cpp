#include "platform/db/Types.h"
#include "platform/format/WallClock.h"

#include <array>

namespace db {

namespace {
const QDate& epoch() {
    static const QDate d(1899, 12, 30);
    return d;
}
constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;

// A local date-time costs a time-zone lookup to make (the C library checks
// the zone file again each time), and a list holds the same stored values
// over and over: the values made are kept per thread and handed out as
// copies, equal in every way to a fresh one.
QDateTime localDateTime(const QDate& date, const QTime& time) {
    struct Entry {
        qint64 key = -1;
        QDateTime value;
    };
    static thread_local std::array<Entry, 1024> cache;
    const qint64 key = date.toJulianDay() * msPerDay + time.msecsSinceStartOfDay();
    // Fibonacci hashing spreads runs of days and seconds over the slots.
    Entry& e = cache[(quint64(key) * 0x9E3779B97F4A7C15ULL) >> 54];
    if (e.key != key) {
        e.value = format::wallClock(date, time);
        e.key = key;
    }
    return e.value;
}
}  // namespace

double toDays(const QDateTime& t) {
    if (!t.isValid()) return 0.0;
    const double days = double(epoch().daysTo(t.date()));
    const double ms = double(t.time().msecsSinceStartOfDay());
    return days + ms / double(msPerDay);
}

QDateTime fromDays(double days) {
    // Round to the millisecond first so that 0.5 day is noon exactly and
    // negative values before the epoch keep their time of day.
    const qint64 totalMs = qint64(days * double(msPerDay) + (days >= 0 ? 0.5 : -0.5));
    qint64 whole = totalMs / msPerDay;
    qint64 rest = totalMs % msPerDay;
    if (rest < 0) {
        rest += msPerDay;
        --whole;
    }
    return localDateTime(epoch().addDays(whole), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

QString toStorageText(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString storageTextOf(const Value& dateOrDateTime) {
    return toStorageText(format::toWallClock(dateOrDateTime));
}

QString dayStorageTextOf(const Value& dateOrDateTime) {
    return toStorageText(format::wallClock(format::toWallClock(dateOrDateTime).date()));
}

QDateTime fromStorageText(QStringView text) {
    // Exactly 'YYYY-MM-DD HH:MM:SS': nineteen characters, digits in place.
    if (text.size() != 19) return {};
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < 19; ++i) {
        const QChar c = text[i];
        if (pattern[i] == 'd' ? !c.isDigit() || c.unicode() > '9' : c != QLatin1Char(pattern[i]))
            return {};
    }
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) v = v * 10 + (text[i].unicode() - '0');
        return v;
    };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    if (!date.isValid() || !time.isValid()) return {};
    return localDateTime(date, time);
}

}  // namespace db
