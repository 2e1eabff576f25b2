/*
 * Turns dates and times into text by a pattern and reads typed dates back. formatDateTime walks
 * the pattern and does all the formatting; dateToStr and dateTimeToStr hand it the short date
 * format or a fixed time pattern. Reading takes only the order and the separator from that same
 * short format, so a change of the setting moves both directions together. strToDate is
 * tryStrToDate with a thrown Error in place of false.
 */
#include "platform/format/Format.h"
#include "platform/format/WallClock.h"

#include <QStringList>
#include <array>

namespace format {

namespace {

const std::array<const char*, 12> kMonthNames = {"janeiro",  "fevereiro", "março",    "abril",
                                                 "maio",     "junho",     "julho",    "agosto",
                                                 "setembro", "outubro",   "novembro", "dezembro"};
// Monday first, as QDate::dayOfWeek counts.
const std::array<const char*, 7> kDayNames = {"segunda-feira", "terça-feira", "quarta-feira",
                                              "quinta-feira",  "sexta-feira", "sábado",
                                              "domingo"};

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

QString dayText(const QDate& date, int run) {
    if (run <= 2) return run == 1 ? QString::number(date.day()) : twoDigits(date.day());
    // Needs a valid date: dayOfWeek then runs from 1 to 7 and the index from 0 to 6. The name is
    // decoded before it is cut, so left(3) counts characters, not bytes, and "sábado" gives "sáb".
    const QString name = QString::fromUtf8(kDayNames[date.dayOfWeek() - 1]);
    return run == 3 ? name.left(3) : name;
}

QString monthText(const QDate& date, int run) {
    if (run <= 2) return run == 1 ? QString::number(date.month()) : twoDigits(date.month());
    const QString name = QString::fromUtf8(kMonthNames[date.month() - 1]);
    return run == 3 ? name.left(3) : name;
}

// Upper and lower case count as the same letter, so "Dd" is a run of 2. The result is at least 1,
// which keeps the caller's loop moving.
int runLength(const QString& pattern, int i) {
    int n = 1;
    while (i + n < pattern.size() && pattern[i + n].toLower() == pattern[i].toLower()) ++n;
    return n;
}

// The short date format's day/month/year order and separator.
struct DateLayout {
    QString order;  // "dmy", "mdy", "ymd", ...
    QChar separator = '/';
};

// Only the first sight of each letter counts: "yyyy-mm-dd" gives the order "ymd" and the separator
// '-'.
DateLayout dateLayout(const QString& format) {
    DateLayout layout;
    bool separatorSeen = false;
    for (QChar c : format) {
        const QChar l = c.toLower();
        if ((l == 'd' || l == 'm' || l == 'y') && !layout.order.contains(l)) {
            layout.order += l;
        } else if (!c.isLetter() && !separatorSeen) {
            layout.separator = c;
            separatorSeen = true;
        }
    }
    // A format lacking one of the three letters falls back to "dmy", so tryStrToDate can index
    // three positions whatever the setting.
    if (layout.order.size() != 3) layout.order = QStringLiteral("dmy");
    return layout;
}

bool allDigits(const QString& s) {
    // Checked before toInt, which would also take a sign or blanks: "+5" and an empty part are
    // refused here.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid()) return {};
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;  // "m" right after an hour means minutes
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar l = c.toLower();
        if (c == '"' || c == '\'') {
            const int end = pattern.indexOf(c, i + 1);
            // Without a closing quote the rest of the pattern is literal text, and i then lands
            // past the end and stops the loop.
            const int stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int run = runLength(pattern, i);
        int used = run;
        if (l == 'd') {
            // A longer run is consumed in pieces: "ddddd" gives the full day name, then the plain
            // day number from the one letter left over.
            used = std::min(run, 4);
            out += dayText(date, used);
        } else if (l == 'm' && afterHour) {
            used = std::min(run, 2);
            out += used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (l == 'm') {
            used = std::min(run, 4);
            out += monthText(date, used);
        } else if (l == 'y') {
            // The whole run is consumed at once, so "yyy" gives four digits as "yyyy" does; 2005
            // under "yy" gives "05".
            out += run <= 2 ? twoDigits(date.year() % 100)
                            : QStringLiteral("%1").arg(date.year(), 4, 10, QChar('0'));
        } else if (l == 'h' || l == 'n' || l == 's') {
            used = std::min(run, 2);
            const int n = l == 'h' ? time.hour() : l == 'n' ? time.minute() : time.second();
            out += used == 1 ? QString::number(n) : twoDigits(n);
        } else if (l == 'z') {
            used = run >= 3 ? 3 : 1;
            out += used == 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QChar('0'))
                             : QString::number(time.msec());
        } else {
            used = 1;
            out += c;
        }
        // Only letters change the flag, so the colon in "hh:mm" keeps it and "mm" reads as
        // minutes. In "dd/mm/yyyy hh:mm" the first "mm" follows a day and stays the month. Quoted
        // text skips this line and keeps the flag too.
        if (l.isLetter()) afterHour = l == 'h';
        i += used;
    }
    return out;
}

QString dateToStr(const QDate& date, const FormatSettings& s) {
    if (!date.isValid()) return {};
    return formatDateTime(s.shortDateFormat, wallClock(date));
}

QString dateTimeToStr(const QDateTime& value, const FormatSettings& s) {
    if (!value.isValid()) return {};
    QString out = dateToStr(value.date(), s);
    if (value.time() != QTime(0, 0)) out += ' ' + formatDateTime(QStringLiteral("hh:nn:ss"), value);
    return out;
}

// Puts the two digits in the century where the window starts, then moves on 100 years if that
// falls before the window. With 2025 the window starts in 1975: 80 gives 1980, while 30 gives
// 1930, too early, and becomes 2030.
int expandTwoDigitYear(int twoDigitYear, int currentYear) {
    const int windowStart = currentYear - 50;
    int year = windowStart / 100 * 100 + twoDigitYear;
    if (year < windowStart) year += 100;
    return year;
}

bool tryStrToDate(const QString& text, QDate* date, const FormatSettings& s) {
    const DateLayout layout = dateLayout(s.shortDateFormat);
    // Empty parts are kept by the split, so a doubled or trailing separator yields more than three
    // parts and is refused.
    const QStringList parts = text.trimmed().split(layout.separator);
    if (parts.size() != 3) return false;
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        if (!allDigits(part)) return false;
        const int n = part.toInt();
        switch (layout.order[i].unicode()) {
            case 'd':
                if (part.size() > 2) return false;
                day = n;
                break;
            case 'm':
                if (part.size() > 2) return false;
                month = n;
                break;
            default:
                // A year of one or three digits is refused rather than guessed. Four digits are
                // taken as typed, so "0024" is the year 24 and does not go through the century
                // window.
                if (part.size() != 2 && part.size() != 4) return false;
                year = part.size() == 2 ? expandTwoDigitYear(n, QDate::currentDate().year()) : n;
                break;
        }
    }
    // QDate refuses days that do not exist, so 31/02 never becomes 02/03.
    const QDate result(year, month, day);
    if (!result.isValid()) return false;
    // A null date is allowed, for callers that only want to know whether the text is valid.
    if (date) *date = result;
    return true;
}

QDate strToDate(const QString& text, const FormatSettings& s) {
    QDate date;
    if (!tryStrToDate(text, &date, s))
        throw Error(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

}  // namespace format
