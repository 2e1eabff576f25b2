/*
 * Turns doubles and date-times into text, and text into date-times, by walking an Oracle format
 * model from left to right. formatNumber strips the FM, S and MI markers, checks what is left,
 * rounds through splitNumber and lays the digits into a buffer shaped like the integer part of the
 * model. formatDate and parseDate look elements up through the same matchElement, so both know the
 * same set in any letter case. Nothing is kept between calls, and a model that cannot be read ends
 * in one of the two bad-model errors.
 */
#include "platform/db/sqlite/OracleFormat.h"

#include "platform/db/Types.h"

#include <cmath>

namespace db::sqlite {

namespace {

Error badNumberModel() {
    return Error(QStringLiteral("ORA-01481: invalid number format model"));
}
Error badDateModel() {
    return Error(QStringLiteral("ORA-01821: date format not recognized"));
}

// Decimal digits of |v| rounded half away from zero to `decimals` places.
void splitNumber(double v, int decimals, QString& integer, QString& fraction) {
    const QString s = QString::number(std::fabs(v), 'f', decimals);
    // 'f' rounds half to even on exact binary halves; Oracle rounds away from zero.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::fabs(v) * scale;
    QString fixed = s;
    // Replaces the plain result when the scaled value sits on a half. 0.125 at 2 places scales to
    // 12.5, so 13 / 100 gives 0.13. The tolerance also catches decimal halves that a double holds
    // slightly too low: 1.005 scales to just under 100.5 and still becomes 1.01.
    if (std::fabs(scaled - std::floor(scaled) - 0.5) < 1e-9 && decimals < 15)
        fixed = QString::number((std::floor(scaled) + 1) / scale, 'f', decimals);
    const qsizetype dot = fixed.indexOf(u'.');
    integer = dot < 0 ? fixed : fixed.left(dot);
    fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
    // A zero integer part is handed back empty, so that 0.5 prints as .50 in the model 999.99; the
    // model's own 0 places bring the zero back.
    if (integer == QLatin1String("0")) integer.clear();
}

}  // namespace

QString oracleNumberText(double v) {
    // Whole values of this size go through qint64, which rules out an exponent and prints negative
    // zero as 0.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as .3.
    QString s = QString::number(v, 'g', 15);
    // 'g' switches to an exponent for very small or large values. 0.00001 gives 1e-05, is written
    // again as 0.000010000000000, and ends as .00001 after the steps below.
    if (s.contains(u'e')) s = QString::number(v, 'f', 15);
    // Zeros are cut only behind a decimal point; without this test 100000000000000000000 would
    // lose its own.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    return s;
}

QString formatNumber(double v, const QString& modelIn) {
    QString model = modelIn.toUpper();
    bool fm = false, leadingSign = false, trailingMinus = false;
    if (model.startsWith(QLatin1String("FM"))) {
        fm = true;
        model.remove(0, 2);
    }
    if (model.startsWith(u'S')) {
        leadingSign = true;
        model.remove(0, 1);
    }
    if (model.endsWith(QLatin1String("MI"))) {
        trailingMinus = true;
        model.chop(2);
    }
    // Index of the decimal point in the model, -1 while there is none. The markers were removed
    // above in a fixed order, so an FM after the S reaches this loop and is refused there.
    qsizetype point = -1;
    for (qsizetype i = 0; i < model.size(); ++i) {
        const QChar c = model[i];
        if (c == u'.' || c == u'D') {
            if (point >= 0) throw badNumberModel();
            point = i;
        } else if (c != u'9' && c != u'0' && c != u',' && c != u'G') {
            throw badNumberModel();
        }
    }
    // A model made of markers alone, such as FM or S, ends here.
    if (model.isEmpty()) throw badNumberModel();
    const QString intModel = point < 0 ? model : model.left(point);
    const QString fracModel = point < 0 ? QString() : model.mid(point + 1);
    int intDigits = 0;
    for (QChar c : intModel)
        if (c == u'9' || c == u'0') ++intDigits;
    const int decimals = int(fracModel.count(u'9') + fracModel.count(u'0'));

    QString integer, fraction;
    splitNumber(v, decimals, integer, fraction);
    // The sign is decided after rounding: -0.001 in 9.99 becomes .00, and a minus in front of only
    // zeros would be wrong.
    const bool negative = v < 0 && (!integer.isEmpty() || fraction.count(u'0') != fraction.size());
    // Without decimals an empty integer part would print nothing at all for zero.
    if (integer.isEmpty() && decimals == 0) integer = QStringLiteral("0");
    const int width = int(modelIn.size() - (fm ? 2 : 0)) + (leadingSign || trailingMinus ? 0 : 1);
    // A value too large for the model is no error. 1234 in 999 has four digits for three places
    // and comes back as ####, the three places plus one for the sign.
    if (integer.size() > intDigits) return QString(width, u'#');

    // Integer part right to left; zeros from the leftmost '0' of the model on.
    const qsizetype firstZero = intModel.indexOf(u'0');
    QString out;
    // Digits are taken from the right, and the check above makes sure that none is left over. In
    // the model 9909 the value 5 becomes "  05": the first 0 stands at index 2, so places from
    // there on are filled and those before it stay blank.
    int digit = int(integer.size()) - 1;
    bool printedLeft = false;
    QString rendered(intModel.size(), u' ');
    for (qsizetype i = intModel.size() - 1; i >= 0; --i) {
        const QChar c = intModel[i];
        if (c == u'9' || c == u'0') {
            if (digit >= 0)
                rendered[i] = integer[digit--];
            else if (firstZero >= 0 && i >= firstZero)
                rendered[i] = u'0';
        }
    }
    // Separators show only between printed digits.
    for (qsizetype i = 0; i < intModel.size(); ++i) {
        // Needs the finished digits, so it runs as a second pass from the left. 1234 in 9,999
        // gives 1,234, while 12 leaves the separator blank because nothing is printed before it.
        const QChar c = intModel[i];
        if (c == u',' || c == u'G')
            rendered[i] = printedLeft ? u',' : u' ';
        else if (rendered[i] != u' ')
            printedLeft = true;
    }
    QString frac;
    if (point >= 0) {
        frac = QStringLiteral(".") + fraction;
        // FM drops zeros from the right as long as the model has a 9 there. 5 in FM990.09 gives
        // 5.0, since the 0 in the model stops the loop. The point itself stays, so 5 in FM999.99
        // gives "5.".
        if (fm) {
            qsizetype keep = frac.size();
            for (qsizetype i = fracModel.size() - 1; i >= 0 && keep > 1; --i) {
                if (fracModel[i] == u'9' && frac[keep - 1] == u'0')
                    --keep;
                else
                    break;
            }
            frac.truncate(keep);
        }
    }
    // The sign takes the place right before the first printed character.
    qsizetype firstChar = 0;
    while (firstChar < rendered.size() && rendered[firstChar] == u' ') ++firstChar;
    // A positive value gets a blank where the minus would stand, so results of one model line up:
    // 12 and -12 in 9999 are both five characters long.
    if (leadingSign) {
        out = rendered.left(firstChar) + (negative ? u'-' : u'+') + rendered.mid(firstChar) + frac;
    } else if (trailingMinus) {
        out = rendered + frac + (negative ? u'-' : u' ');
    } else {
        out = rendered.left(firstChar) + (negative ? u'-' : u' ') + rendered.mid(firstChar) + frac;
    }
    if (fm) out = out.trimmed();
    return out;
}

namespace {

// Date model elements, longest first so that HH24 wins over HH.
const char* const dateElements[] = {"YYYY", "HH24", "HH12", "YYY", "MM", "DD", "YY",
                                    "RR",   "HH",   "MI",   "SS",  "AM", "PM", "D"};

// Gives the element in the table's upper-case spelling, which lets the callers compare exactly, or
// an empty string when nothing matches at i. Near the end of the model mid() returns a shorter
// piece, which cannot equal a longer element.
QString matchElement(const QString& model, qsizetype i) {
    for (const char* e : dateElements) {
        const QLatin1String el(e);
        if (model.mid(i, el.size()).compare(el, Qt::CaseInsensitive) == 0) return QString(el);
    }
    return {};
}

// Blanks count as punctuation too, so a blank in a model can match a slash in the text.
bool isPunctuation(QChar c) {
    return !c.isLetterOrNumber();
}

}  // namespace

QString formatDate(const QDateTime& t, const QString& model) {
    QString out;
    bool fm = false;
    const QDate d = t.date();
    const QTime tm = t.time();
    auto pad = [&](int v, int width) {
        return fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    };
    for (qsizetype i = 0; i < model.size();) {
        const QChar c = model[i];
        // FM is a switch, not a prefix: FMDD/FMMM prints the fifth of March as 5/03. It is tested
        // before matchElement, whose table does not hold it.
        if (model.mid(i, 2).compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0) {
            fm = !fm;
            i += 2;
            continue;
        }
        // Must come before the punctuation test, which would copy the quote itself and then read
        // the quoted words as elements.
        if (c == u'"') {
            const qsizetype end = model.indexOf(u'"', i + 1);
            if (end < 0) throw badDateModel();
            out += model.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (isPunctuation(c)) {
            out += c;
            ++i;
            continue;
        }
        const QString e = matchElement(model, i);
        if (e.isEmpty()) throw badDateModel();
        i += e.size();
        // YYYY keeps its four digits even under FM. For D, QDate counts Monday as 1 and Sunday as
        // 7, and % 7 + 1 turns that into Sunday 1 to Saturday 7. On the twelve-hour clock 0 and 12
        // both print as 12, and 13 as 1.
        if (e == QLatin1String("YYYY"))
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        else if (e == QLatin1String("YYY"))
            out += pad(d.year() % 1000, 3);
        else if (e == QLatin1String("YY") || e == QLatin1String("RR"))
            out += pad(d.year() % 100, 2);
        else if (e == QLatin1String("MM"))
            out += pad(d.month(), 2);
        else if (e == QLatin1String("DD"))
            out += pad(d.day(), 2);
        else if (e == QLatin1String("D"))
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (e == QLatin1String("HH24"))
            out += pad(tm.hour(), 2);
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            out += pad(tm.hour() % 12 == 0 ? 12 : tm.hour() % 12, 2);
        else if (e == QLatin1String("MI"))
            out += pad(tm.minute(), 2);
        else if (e == QLatin1String("SS"))
            out += pad(tm.second(), 2);
        else
            out += tm.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    }
    return out;
}

QDateTime parseDate(const QString& text, const QString& model) {
    // Fields that the model leaves out keep these values. Digits cannot produce a negative year,
    // so -1 marks one that was not read.
    int year = -1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, hasMeridian = false;
    qsizetype p = 0;
    const QString s = text.trimmed();
    auto nonNumeric = [] {
        return Error(QStringLiteral(
            "ORA-01858: a non-numeric character was found where a numeric was expected"));
    };
    for (qsizetype i = 0; i < model.size();) {
        const QChar c = model[i];
        if (model.mid(i, 2).compare(QLatin1String("FX"), Qt::CaseInsensitive) == 0 ||
            model.mid(i, 2).compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0) {
            i += 2;
            continue;
        }
        if (isPunctuation(c)) {
            ++i;
            // The text may lack the separator: 05032024 reads under DD/MM/YYYY just as 05/03/2024
            // does.
            if (p < s.size() && isPunctuation(s[p])) ++p;
            continue;
        }
        const QString e = matchElement(model, i);
        if (e.isEmpty()) throw badDateModel();
        i += e.size();
        if (e == QLatin1String("AM") || e == QLatin1String("PM")) {
            const QString m = s.mid(p, 2).toUpper();
            if (m != QLatin1String("AM") && m != QLatin1String("PM"))
                throw Error(QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required"));
            hasMeridian = true;
            pm = m == QLatin1String("PM");
            p += 2;
            continue;
        }
        // An upper limit, not a fixed width: 5/3/2024 is accepted as well, because reading stops
        // at the first character that is no digit.
        const int width = e == QLatin1String("YYYY") ? 4 : e == QLatin1String("YYY") ? 3 : 2;
        qsizetype start = p;
        while (p < s.size() && p - start < width && s[p].isDigit()) ++p;
        if (p == start) throw nonNumeric();
        const int v = s.mid(start, p - start).toInt();
        // RR picks the century by the number: 49 is 2049 and 50 is 1950, while YY always lands in
        // the 2000s.
        if (e == QLatin1String("YYYY") || e == QLatin1String("YYY"))
            year = v;
        else if (e == QLatin1String("YY"))
            year = 2000 + v;
        else if (e == QLatin1String("RR"))
            year = v < 50 ? 2000 + v : 1900 + v;
        else if (e == QLatin1String("MM"))
            month = v;
        else if (e == QLatin1String("DD"))
            day = v;
        else if (e == QLatin1String("HH24"))
            hour = v;
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            hour = v;
        else if (e == QLatin1String("MI"))
            minute = v;
        else if (e == QLatin1String("SS"))
            second = v;
        else if (e == QLatin1String("D"))
            continue;
    }
    if (p < s.size())
        throw Error(QStringLiteral(
            "ORA-01830: date format picture ends before converting entire input string"));
    // Waits until the whole model is read, since the AM or PM may stand before the hour. 12 AM
    // becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (hasMeridian) hour = hour % 12 + (pm ? 12 : 0);
    if (year < 0) year = QDate::currentDate().year();
    if (month < 1 || month > 12) throw Error(QStringLiteral("ORA-01843: not a valid month"));
    // The first of the month is built only to ask for its length, so the month has to be checked
    // before this.
    const QDate date(year, month, 1);
    if (day < 1 || day > date.daysInMonth())
        throw Error(
            QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    if (hour > 23) throw Error(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
    if (minute > 59) throw Error(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
    if (second > 59) throw Error(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

}  // namespace db::sqlite
