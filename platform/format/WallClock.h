#pragma once
// Dates and times of day as written. Oracle's DATE, the suite's dates and
// what a clerk types carry no time zone: a value is its date and its time
// of day. Qt keeps them as local QDateTimes, and a local QDateTime cannot
// hold a time the local clock skipped: where summer time began at midnight
// (Brazil's until 2019) that day's midnight is an invalid QDateTime, and
// QVariant's and QDate's own conversions move it to 01:00. Every date-time
// made from a date and a time goes through here instead.

#include "platform/format/FormatExport.h"

#include <QDateTime>
#include <QVariant>

namespace format {

// `date` at `time` (midnight when `time` is null) as a local date-time; a
// time the local clock skipped is kept at the offset the clock had just
// before the change, so that it stays valid, keeps its date and time of day,
// and orders among local times at the moment the clock changed.
KORVA_FORMAT_EXPORT QDateTime wallClock(const QDate& date, const QTime& time = QTime(0, 0));

// `text` read by `pattern` (QDateTime::fromString's letters) as a wall-clock
// date-time; invalid when the text does not read by the pattern.
KORVA_FORMAT_EXPORT QDateTime parseWallClock(const QString& text, const QString& pattern);

// The date-time a variant holds; a QDate is its midnight.
KORVA_FORMAT_EXPORT QDateTime toWallClock(const QVariant& value);

}  // namespace format
