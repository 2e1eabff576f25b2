/*
 * Reads dates from text, writes them back and does the calendar arithmetic on a Julian day number
 * plus a second of the day. The storage and day readers share parseFields, which takes one exact
 * layout, while parseSessionText also accepts shorter days and months; malformed text gives
 * nullopt. TRUNC and ROUND models go through unitOf, which throws on a name it does not know.
 * roundDate starts from truncDate's result and then decides whether to step one unit on. No call
 * leaves state behind for the next.
 */
#include "platform/db/dialect/OracleDate.h"

#include "platform/db/Types.h"

#include <cmath>

namespace db::dialect {

namespace {

constexpr int secondsPerDay = 86400;

// The first n characters of "YYYY-MM-DD HH:MM:SS" (n is 10 or 19): ASCII
// digits where the pattern has them, its separators as they are, a day of
// the calendar and a time of the day.
template <typename Char>
std::optional<OracleDate> parseFields(const Char* p, qsizetype n, qsizetype expected) {
    // The length is settled first, so the loop below cannot run past the text or the 19-character
    // pattern.
    if (n != expected) return std::nullopt;
    static const char pattern[] = "dddd-dd-dd dd:dd:dd";
    for (int i = 0; i < n; ++i) {
        // As unsigned, a negative char from a UTF-8 byte becomes a large value and fails the digit
        // test.
        const auto c = static_cast<unsigned>(p[i]);
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != unsigned(pattern[i]))
            return std::nullopt;
    }
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) v = v * 10 + int(p[i] - '0');
        return v;
    };
    // QDate refuses 29/02 outside leap years and has no year 0, so text with either gives nullopt.
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    if (!date.isValid()) return std::nullopt;
    if (n == 10) return OracleDate{date.toJulianDay(), 0};
    const int h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    // 13:45:30 gives 13 * 3600 + 45 * 60 + 30 = 49530.
    return OracleDate{date.toJulianDay(), h * 3600 + mi * 60 + s};
}

OracleDate startOfDay(qint64 julianDay) {
    return {julianDay, 0};
}

OracleDate firstOfMonth(int year, int month) {
    return OracleDate::from(QDate(year, month, 1));
}

// Monday of ISO week 1 of the ISO year that holds d.
qint64 isoYearStart(const QDate& d) {
    int isoYear = 0;
    d.weekNumber(&isoYear);
    // 4 January lies in ISO week 1 by definition. 31/12/2024 belongs to ISO year 2025, whose 4
    // January is a Saturday (day 6); five days back is Monday 30/12/2024.
    const QDate jan4(isoYear, 1, 4);
    return jan4.toJulianDay() - (jan4.dayOfWeek() - 1);
}

enum class Unit {
    Century,
    Year,
    IsoYear,
    Quarter,
    Month,
    Week,
    IsoWeek,
    MonthWeek,
    Day,
    WeekDay,
    Hour,
    Minute
};

// Case and surrounding blanks do not matter. The whole name is compared, so the order of the table
// is free.
Unit unitOf(const QString& modelIn) {
    const QString m = modelIn.trimmed().toUpper();
    struct Name {
        const char* name;
        Unit unit;
    };
    static const Name names[] = {
        {"CC", Unit::Century},   {"SCC", Unit::Century}, {"SYYYY", Unit::Year},
        {"YYYY", Unit::Year},    {"YEAR", Unit::Year},   {"SYEAR", Unit::Year},
        {"YYY", Unit::Year},     {"YY", Unit::Year},     {"Y", Unit::Year},
        {"IYYY", Unit::IsoYear}, {"IYY", Unit::IsoYear}, {"IY", Unit::IsoYear},
        {"I", Unit::IsoYear},    {"Q", Unit::Quarter},   {"MONTH", Unit::Month},
        {"MON", Unit::Month},    {"MM", Unit::Month},    {"RM", Unit::Month},
        {"WW", Unit::Week},      {"IW", Unit::IsoWeek},  {"W", Unit::MonthWeek},
        {"DDD", Unit::Day},      {"DD", Unit::Day},      {"J", Unit::Day},
        {"DAY", Unit::WeekDay},  {"DY", Unit::WeekDay},  {"D", Unit::WeekDay},
        {"HH", Unit::Hour},      {"HH12", Unit::Hour},   {"HH24", Unit::Hour},
        {"MI", Unit::Minute}};
    if (m.isEmpty()) return Unit::Day;
    for (const Name& n : names)
        if (m == QLatin1String(n.name)) return n.unit;
    throw Error(QStringLiteral("ORA-01899: bad precision specifier"));
}

}  // namespace

std::optional<OracleDate> parseStorage(const char* utf8, int bytes) {
    // A null pointer reads as no date, before its length is looked at.
    return utf8 ? parseFields(utf8, bytes, 19) : std::nullopt;
}

std::optional<OracleDate> parseStorage(QStringView text) {
    return parseFields(text.utf16(), text.size(), 19);
}

std::optional<OracleDate> parseDay(QStringView text) {
    return parseFields(text.utf16(), text.size(), 10);
}

QString storageText(const OracleDate& d) {
    const QDate date = d.date();
    // Every date a statement makes passes here: one past 31/12/9999 is
    // Oracle's ORA-01841; one before year 1 (Oracle's BC dates) has no
    // storage text and is refused.
    if (date.year() > 9999) throw Error(QString::fromUtf8(yearOutOfRange));
    if (date.year() < 1) throw Error(QString::fromUtf8(dateBeforeYearOne));
    char buf[48];
    // With the year held to 1..9999 above, the fields keep their widths and the text has the 19
    // characters parseStorage demands.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                  date.day(), d.second / 3600, d.second / 60 % 60, d.second % 60);
    return QString::fromLatin1(buf, 19);
}

// The time of day is dropped: reading the text back gives midnight.
QString sessionText(const OracleDate& d) {
    const QDate date = d.date();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", date.day(), date.month(), date.year());
    return QString::fromLatin1(buf);
}

std::optional<OracleDate> parseSessionText(QStringView text) {
    // DD/MM/YYYY, then optionally HH24:MI or HH24:MI:SS after one blank.
    const QStringView t = text.trimmed();
    int fields[6] = {0, 0, 0, 0, 0, 0};
    // The most digits a field may have; "1/2/2024" is accepted too. Only the year must fill its
    // width.
    const int widths[6] = {2, 2, 4, 2, 2, 2};
    const char separators[6] = {0, '/', '/', ' ', ':', ':'};
    int count = 0;
    qsizetype p = 0;
    // A pass reads one separator and the number after it, so count ends as the number of fields
    // found.
    for (; count < 6 && p < t.size(); ++count) {
        if (count > 0) {
            if (t[p] != QLatin1Char(separators[count])) return std::nullopt;
            ++p;
        }
        const qsizetype start = p;
        // isDigit also accepts digits of other scripts, hence the ASCII limit before subtracting
        // '0'.
        while (p < t.size() && p - start < widths[count] && t[p].isDigit() && t[p].unicode() < 128)
            fields[count] = fields[count] * 10 + (t[p++].unicode() - '0');
        if (p == start || (count == 2 && p - start != 4)) return std::nullopt;
    }
    // Leftover text, a date without its year (count below 3) and an hour without minutes (count 4)
    // are refused.
    if (p != t.size() || count < 3 || count == 4) return std::nullopt;
    const QDate date(fields[2], fields[1], fields[0]);
    if (!date.isValid() || fields[3] > 23 || fields[4] > 59 || fields[5] > 59) return std::nullopt;
    return OracleDate{date.toJulianDay(), fields[3] * 3600 + fields[4] * 60 + fields[5]};
}

OracleDate addDays(const OracleDate& d, double days) {
    // Worked in whole seconds, so a fraction such as 1/24, inexact as a double, still lands on
    // 3600 seconds.
    const qint64 total =
        (d.julianDay * secondsPerDay + d.second) + std::llround(days * secondsPerDay);
    qint64 day = total / secondsPerDay;
    qint64 rest = total % secondsPerDay;
    // Division truncates toward zero, so a negative total leaves a negative rest. A total of -1
    // gives day 0, rest -1, corrected to day -1, second 86399.
    if (rest < 0) {
        rest += secondsPerDay;
        --day;
    }
    return {day, int(rest)};
}

double daysBetween(const OracleDate& later, const OracleDate& earlier) {
    // Negative when the first date is the earlier one; twelve hours apart gives 0.5.
    const qint64 seconds =
        (later.julianDay - earlier.julianDay) * secondsPerDay + (later.second - earlier.second);
    if (seconds % secondsPerDay == 0) return double(seconds / secondsPerDay);
    return double(seconds) / secondsPerDay;
}

OracleDate addMonths(const OracleDate& d, int months) {
    const QDate date = d.date();
    // Stepping from the 1st keeps QDate from clipping the day itself. 28/02/2023 plus one month is
    // 31/03/2023, and 30/01/2023 plus one is 28/02/2023.
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(months);
    // The last day of a month maps to the last day of the target month.
    const int day = date.day() == date.daysInMonth() ? first.daysInMonth()
                                                     : qMin(date.day(), first.daysInMonth());
    return {QDate(first.year(), first.month(), day).toJulianDay(), d.second};
}

OracleDate lastDay(const OracleDate& d) {
    const QDate date = d.date();
    // The time of day is kept, as in addMonths.
    return {QDate(date.year(), date.month(), date.daysInMonth()).toJulianDay(), d.second};
}

OracleDate truncDate(const OracleDate& d, const QString& model) {
    const QDate date = d.date();
    switch (unitOf(model)) {
        case Unit::Century:
            // Centuries start in a year ending in 01: 2000 gives 1999 / 100 * 100 + 1 = 1901, and
            // 2001 gives 2001.
            return OracleDate::from(QDate((date.year() - 1) / 100 * 100 + 1, 1, 1));
        case Unit::Year:
            return firstOfMonth(date.year(), 1);
        case Unit::IsoYear:
            return startOfDay(isoYearStart(date));
        case Unit::Quarter:
            // August: (8 - 1) / 3 * 3 + 1 = 7, so 1 July.
            return firstOfMonth(date.year(), (date.month() - 1) / 3 * 3 + 1);
        case Unit::Month:
            return firstOfMonth(date.year(), date.month());
        case Unit::Week:
            // Weeks are counted from 1 January, whatever its weekday. Day 10 of the year goes back
            // 9 % 7 = 2 days, to day 8.
            return startOfDay(d.julianDay - (date.dayOfYear() - 1) % 7);
        case Unit::IsoWeek:
            return startOfDay(d.julianDay - (date.dayOfWeek() - 1));
        case Unit::MonthWeek:
            // Weeks of the month start on days 1, 8, 15, 22 and 29.
            return startOfDay(d.julianDay - (date.day() - 1) % 7);
        case Unit::Day:
            return startOfDay(d.julianDay);
        case Unit::WeekDay:  // weeks start on Sunday
            // Qt numbers Sunday 7, which the remainder turns into 0 days back; Saturday goes back
            // 6.
            return startOfDay(d.julianDay - date.dayOfWeek() % 7);
        case Unit::Hour:
            return {d.julianDay, d.second / 3600 * 3600};
        case Unit::Minute:
            return {d.julianDay, d.second / 60 * 60};
    }
    return d;
}

OracleDate roundDate(const OracleDate& d, const QString& model) {
    const OracleDate start = truncDate(d, model);
    const QDate date = d.date();
    bool up = false;
    switch (unitOf(model)) {
        case Unit::Century:
            // The second half starts at year 51: 1950 goes down to 1901, 1951 up to 2001.
            return (date.year() - 1) % 100 >= 50 ? OracleDate::from(start.date().addYears(100))
                                                 : start;
        case Unit::Year:
            up = date.month() >= 7;
            return up ? firstOfMonth(date.year() + 1, 1) : start;
        case Unit::IsoYear:
            up = date.month() >= 7;
            // 1 July is far from either end of the year, so its ISO year is surely the calendar
            // year wanted.
            return up ? startOfDay(isoYearStart(QDate(date.year() + 1, 7, 1))) : start;
        case Unit::Quarter: {
            const int into = (date.month() - 1) % 3;
            // The middle of a quarter is the 16th of its second month.
            up = into == 2 || (into == 1 && date.day() >= 16);
            return up ? OracleDate::from(start.date().addMonths(3)) : start;
        }
        case Unit::Month:
            up = date.day() >= 16;
            return up ? OracleDate::from(start.date().addMonths(1)) : start;
        case Unit::Week:
        case Unit::IsoWeek:
        case Unit::MonthWeek:
        case Unit::WeekDay:
            // The time of day counts: in a week starting on Monday, Thursday at 12:00 is exactly
            // 3.5 days in and goes up.
            up = daysBetween(d, start) >= 3.5;
            return up ? startOfDay(start.julianDay + 7) : start;
        case Unit::Day:
            return d.second >= 43200 ? startOfDay(d.julianDay + 1) : start;
        case Unit::Hour:
            // addDays carries into the next day, so 23:30 becomes 00:00 of the day after.
            return d.second % 3600 >= 1800 ? addDays(start, 1.0 / 24) : start;
        case Unit::Minute:
            return d.second % 60 >= 30 ? addDays(start, 1.0 / 1440) : start;
    }
    return start;
}

}  // namespace db::dialect
