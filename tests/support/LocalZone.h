#pragma once
// The process's local time zone for the length of a test: TZ set, and set
// back as it was afterwards. Qt's local time goes through the C library,
// which reads TZ again at each conversion.

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>
#include <ctime>
#include <gtest/gtest.h>

namespace testsupport {

// Brazil's summer time began at midnight until 2019: in this zone the clock
// went from 2018-11-03 23:59:59 to 2018-11-04 01:00:00.
inline constexpr char kSaoPaulo[] = "America/Sao_Paulo";
inline QDate saoPauloSkippedDay() {
    return QDate(2018, 11, 4);
}

// Whether the local clock skipped `day`'s midnight; a failure, naming the
// likely cause, where the zone did not take.
inline ::testing::AssertionResult clockSkipsMidnightOf(const QDate& day) {
    if (!QDateTime(day, QTime(0, 0)).isValid()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the local clock shows 00:00 of " << qPrintable(day.toString(Qt::ISODate))
           << ": the zone did not take (is the Debian package tzdata installed?)";
}

class LocalZone {
public:
    explicit LocalZone(const char* zone)
        : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    bool had_;
    QByteArray old_;
};

}  // namespace testsupport
