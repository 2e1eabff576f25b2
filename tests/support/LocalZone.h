#pragma once
// The process's local time zone for the length of a test: TZ set, and set
// back as it was afterwards. Qt's local time goes through the C library,
// which reads TZ again at each conversion.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace testsupport {

// Brazil's summer time began at midnight until 2019: in this zone the clock
// went from 2018-11-03 23:59:59 to 2018-11-04 01:00:00.
inline constexpr char kSaoPaulo[] = "America/Sao_Paulo";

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
