#pragma once
// Oracle's DATE as the dialect works it out: a civil date and a time of day
// to the second, with no time zone (a date stored at 00:30 is 00:30 whatever
// the desk's zone or daylight saving). Stored as the text
// 'YYYY-MM-DD HH:MM:SS'; arithmetic, TRUNC and ROUND work on the fields.

#include "platform/format/WallClock.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace db::dialect {

struct OracleDate {
    qint64 julianDay = 0;  // QDate::toJulianDay
    int second = 0;        // of the day, 0..86399

    QDate date() const { return QDate::fromJulianDay(julianDay); }
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(second * 1000); }
    QDateTime toDateTime() const { return format::wallClock(date(), time()); }
    static OracleDate from(const QDate& d, const QTime& t = QTime(0, 0)) {
        return {d.toJulianDay(), t.msecsSinceStartOfDay() / 1000};
    }
    static OracleDate from(const QDateTime& t) { return from(t.date(), t.time()); }

    bool operator==(const OracleDate&) const = default;
};

// The storage text, exactly 'YYYY-MM-DD HH:MM:SS' (UTF-8 or UTF-16).
// storageText throws db::Error for a year outside 1..9999 (the two texts
// below, which the server backend raises too).
std::optional<OracleDate> parseStorage(const char* utf8, int bytes);
std::optional<OracleDate> parseStorage(QStringView text);
QString storageText(const OracleDate& d);
// A day exactly as 'YYYY-MM-DD' (DATE literals), at 00:00.
std::optional<OracleDate> parseDay(QStringView text);
inline constexpr const char* yearOutOfRange =
    "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
inline constexpr const char* dateBeforeYearOne = "Datas antes do ano 1 não são suportadas";

// The session's date format, "DD/MM/YYYY": implicit conversions both ways.
// Reading also takes a time after the day ("DD/MM/YYYY HH24:MI[:SS]").
inline constexpr const char* sessionDateFormat = "DD/MM/YYYY";
QString sessionText(const OracleDate& d);
std::optional<OracleDate> parseSessionText(QStringView text);

// date + days (fractions of a day to the nearest second) and date - date.
OracleDate addDays(const OracleDate& d, double days);
double daysBetween(const OracleDate& later, const OracleDate& earlier);

OracleDate addMonths(const OracleDate& d, int months);
OracleDate lastDay(const OracleDate& d);

// TRUNC(date, model) and ROUND(date, model); an empty model is 'DD'.
// db::Error ORA-01899 on a model they do not know.
OracleDate truncDate(const OracleDate& d, const QString& model);
OracleDate roundDate(const OracleDate& d, const QString& model);

}  // namespace db::dialect
