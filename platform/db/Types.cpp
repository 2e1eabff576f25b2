#include "platform/db/Types.h"

namespace db {

namespace {
const QDate& epoch() {
    static const QDate d(1899, 12, 30);
    return d;
}
constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;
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
    return QDateTime(epoch().addDays(whole), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

QString toStorageText(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
    auto num = [&](int from, int len) { return text.mid(from, len).toInt(); };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

}  // namespace db
