/*
 * Writes numbers and dates as text under Oracle format models, and reads them back. A number model
 * is parsed once per call by readNumberModel, and the width, reading and writing functions work
 * from that result. A date model is cut into parts by dateModelParts, which formatDate and
 * parseDate then walk from left to right, with FM and FX switching modes on the way. Bad models
 * and bad input are thrown as Error with Oracle's own message texts. The one thing kept between
 * calls is today's date, cached per thread for the years and months a model leaves out or
 * shortens.
 */
#include "platform/db/dialect/OracleFormat.h"

#include "platform/db/Types.h"
#include "platform/db/dialect/OracleNumber.h"

#include <algorithm>
#include <charconv>

#include <cmath>

namespace db::dialect {

namespace {

Error badNumberModel() {
    return Error(QStringLiteral("ORA-01481: invalid number format model"));
}
Error badDateModel() {
    return Error(QStringLiteral("ORA-01821: date format not recognized"));
}

// Decimal digits of |v| rounded half away from zero to `decimals` places,
// on the decimal the double stands for (2.675 -> 2.68).
void splitNumber(double v, int decimals, QString& integer, QString& fraction) {
    // The sign is dropped here, so the caller must take it from v. An integer part of 0 comes back
    // empty: 0.5 with one decimal gives "" and "5", which lets the model decide whether a zero is
    // printed.
    const QString fixed = QString::number(std::fabs(number::round(v, decimals)), 'f', decimals);
    const qsizetype dot = fixed.indexOf(u'.');
    integer = dot < 0 ? fixed : fixed.left(dot);
    fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
    if (integer == QLatin1String("0")) integer.clear();
}

}  // namespace

QString oracleNumberText(double v) {
    // The shortest digits that read back as v, never in exponent form.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // Oracle writes no zero before the point: 0.5 becomes ".5" and -0.5 becomes "-.5". Negative
    // zero loses its sign.
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

namespace {

struct NumberModel {
    QString digits;  // the model without FM, S and MI
    bool fm = false, leadingSign = false, trailingMinus = false;
    // Index into digits, so counted after the prefix is gone; -1 when the model has no decimal
    // point.
    qsizetype point = -1;
};

// The prefixes are taken in a fixed order, FM before S, so "FMS99" is read and "SFM99" is refused.
// What remains may hold only 9, 0, group separators and one decimal point.
NumberModel readNumberModel(const QString& modelIn) {
    NumberModel m;
    QString& model = m.digits;
    model = modelIn.toUpper();
    if (model.startsWith(QLatin1String("FM"))) {
        m.fm = true;
        model.remove(0, 2);
    }
    if (model.startsWith(u'S')) {
        m.leadingSign = true;
        model.remove(0, 1);
    }
    if (model.endsWith(QLatin1String("MI"))) {
        m.trailingMinus = true;
        model.chop(2);
    }
    for (qsizetype i = 0; i < model.size(); ++i) {
        const QChar c = model[i];
        if (c == u'.' || c == u'D') {
            if (m.point >= 0) throw badNumberModel();
            m.point = i;
        } else if (c != u'9' && c != u'0' && c != u',' && c != u'G') {
            throw badNumberModel();
        }
    }
    // Catches an empty model and one made only of prefixes, such as "FM".
    if (model.isEmpty()) throw badNumberModel();
    return m;
}

// Without S or MI one more place is kept for the sign: "999.99" is 7 wide. FM prints nothing
// itself and is not counted.
int widthOf(const NumberModel& m, const QString& modelIn) {
    return int(modelIn.size() - (m.fm ? 2 : 0)) + (m.leadingSign || m.trailingMinus ? 0 : 1);
}

}  // namespace

// The model is checked on the way, so a bad one throws ORA-01481 here too.
int numberModelWidth(const QString& model) {
    return widthOf(readNumberModel(model), model);
}

double parseNumberWithModel(const QString& textIn, const QString& modelIn) {
    const NumberModel m = readNumberModel(modelIn);
    const Error invalid(QStringLiteral("ORA-01722: invalid number"));
    QString text = textIn.trimmed();
    bool negative = false;
    // The sign may trail only when the model has MI; otherwise it may lead, as plus or minus. A
    // blank between sign and digits is refused by the digit test further down.
    if (m.trailingMinus && text.endsWith(u'-')) {
        negative = true;
        text.chop(1);
    } else if (text.startsWith(u'-') || text.startsWith(u'+')) {
        negative = text.startsWith(u'-');
        text.remove(0, 1);
    }
    // The model and the text are split at their own decimal points, so the two integer parts and
    // the two fractions can be compared separately.
    const QString intModel = m.point < 0 ? m.digits : m.digits.left(m.point);
    const QString fracModel = m.point < 0 ? QString() : m.digits.mid(m.point + 1);
    const qsizetype dot = text.indexOf(u'.');
    QString integer = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    if (integer.contains(u',')) {
        // Commas in the text need a group separator in the model, but their positions are not
        // compared; they are simply removed.
        if (!intModel.contains(u',') && !intModel.contains(u'G')) throw invalid;
        integer.remove(u',');
    }
    // Only 9 and 0 stand for digits; separators in the model add no room.
    const qsizetype intDigits = intModel.count(u'9') + intModel.count(u'0');
    const qsizetype decimals = fracModel.count(u'9') + fracModel.count(u'0');
    auto digitsOnly = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // The text may have fewer digits than the model but not more: "12345" under "9999" has 5
    // against 4 and is ORA-01722. An empty text, a lone sign or a lone point has no digits in
    // either part and is refused as well.
    if ((integer.isEmpty() && fraction.isEmpty()) || !digitsOnly(integer) ||
        !digitsOnly(fraction) || integer.size() > intDigits || fraction.size() > decimals)
        throw invalid;
    // The added zero guarantees a digit after the point. "1,234.5" under "9,999.99" is read as
    // "1234.50".
    const std::optional<double> v = number::parseNumber(integer + u'.' + fraction + u'0');
    if (!v) throw invalid;
    // Zero keeps no sign, so "-0" does not become a negative zero.
    return negative && *v != 0 ? -*v : *v;
}

// Only looks for a digit place and does not validate: "HH24" is not a number model, and a
// malformed one may still answer true.
bool isNumberModel(const QString& model) {
    return model.contains(u'9') || model.contains(u'0');
}

QString formatNumber(double v, const QString& modelIn) {
    const NumberModel m = readNumberModel(modelIn);
    const QString& model = m.digits;
    const bool fm = m.fm, leadingSign = m.leadingSign, trailingMinus = m.trailingMinus;
    const qsizetype point = m.point;
    const QString intModel = point < 0 ? model : model.left(point);
    const QString fracModel = point < 0 ? QString() : model.mid(point + 1);
    int intDigits = 0;
    for (QChar c : intModel)
        if (c == u'9' || c == u'0') ++intDigits;
    const int decimals = int(fracModel.count(u'9') + fracModel.count(u'0'));

    QString integer, fraction;
    splitNumber(v, decimals, integer, fraction);
    // The sign is judged on the rounded digits: -0.004 under "9.99" leaves only zeros and prints
    // no minus.
    const bool negative = v < 0 && (!integer.isEmpty() || fraction.count(u'0') != fraction.size());
    // A model without decimals must still show something for zero. With decimals the integer part
    // stays empty, so 0.5 under "9.99" prints ".50" after its blanks.
    if (integer.isEmpty() && decimals == 0) integer = QStringLiteral("0");
    const int width = widthOf(m, modelIn);
    // Too many integer digits fill the field with '#' rather than lose a digit: 1234 under "999"
    // gives "####".
    if (integer.size() > intDigits) return QString(width, u'#');

    // Integer part right to left; zeros from the leftmost '0' of the model on.
    const qsizetype firstZero = intModel.indexOf(u'0');
    QString out;
    int digit = int(integer.size()) - 1;
    bool printedLeft = false;
    QString rendered(intModel.size(), u' ');
    // digit walks the number while i walks the model; separators use up no digit and are settled
    // in the next loop.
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
        const QChar c = intModel[i];
        // 12 under "9,999" has nothing printed before the comma, so the comma becomes a blank;
        // 1234 gives "1,234".
        if (c == u',' || c == u'G')
            rendered[i] = printedLeft ? u',' : u' ';
        else if (rendered[i] != u' ')
            printedLeft = true;
    }
    QString frac;
    if (point >= 0) {
        frac = QStringLiteral(".") + fraction;
        // FM drops trailing zeros that stand under a 9 and stops at the first model place that is
        // 0: 1.5 is "1.5" under "FM9.99" but "1.50" under "FM9.90". The point is kept, so 1 under
        // "FM9.99" is "1.".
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
    // S prints a sign for positive numbers too: 5 under "S999" is "  +5".
    if (leadingSign) {
        out = rendered.left(firstChar) + (negative ? u'-' : u'+') + rendered.mid(firstChar) + frac;
    } else if (trailingMinus) {
        // MI puts the minus last and a blank there for the others, so columns stay aligned.
        out = rendered + frac + (negative ? u'-' : u' ');
    } else {
        // The place for the sign is always filled, which gives the width widthOf reports: 1234.5
        // under "9,999.99" is " 1,234.50", 9 characters.
        out = rendered.left(firstChar) + (negative ? u'-' : u' ') + rendered.mid(firstChar) + frac;
    }
    // FM also removes the blank left for a plus sign.
    if (fm) out = out.trimmed();
    return out;
}

namespace {

// Date model elements, longest first so that HH24 wins over HH and DDD over
// DD; a run of letters that is none of them is an error, never split.
const char* const dateElements[] = {"SSSSS", "MONTH", "A.M.", "P.M.", "YYYY", "RRRR", "HH24",
                                    "HH12",  "DDD",   "YYY",  "MON",  "DAY",  "MM",   "DD",
                                    "DY",    "YY",    "RR",   "HH",   "MI",   "SS",   "AM",
                                    "PM",    "WW",    "Y",    "D",    "J",    "Q",    "W"};

// The first entry that matches wins, which is why the table's order matters. The answer is the
// table's upper-case spelling, which the callers compare with; the model's own case is kept in the
// part's text.
QString matchElement(const QString& model, qsizetype i) {
    for (const char* e : dateElements) {
        const QLatin1String el(e);
        if (model.mid(i, el.size()).compare(el, Qt::CaseInsensitive) == 0) return QString(el);
    }
    return {};
}

// Blanks count as punctuation. The double quote does not, since it opens literal text.
bool isPunctuation(QChar c) {
    return !c.isLetterOrNumber() && c != u'"';
}

// Names in the session's language (Brazilian Portuguese).
const char* const monthNames[] = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                  "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                  "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};
const char* const monthShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                  "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Sunday first, as D counts in Brazil.
const char* const dayNames[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
// Same order as dayNames: index 0 is Sunday, which is dayOfWeek() % 7.
const char* const dayShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

// A name in the case the model's element is written in: MON, Mon or mon.
QString inCaseOf(const QString& name, QStringView element) {
    // The first two letters decide: "month" gives "março", "Month" gives "Março", anything else
    // "MARÇO". The element must not be empty.
    if (element[0].isLower()) return name.toLower();
    if (element.size() > 1 && element[1].isLower()) return name.left(1) + name.mid(1).toLower();
    return name;
}

int widest(const char* const* names, int count) {
    int w = 0;
    // Counted in characters after decoding, not in UTF-8 bytes, so "Ç" counts once.
    for (int k = 0; k < count; ++k) w = qMax(w, int(QString::fromUtf8(names[k]).size()));
    return w;
}

// Today's date, read from the clock at most once a second: the local date
// costs a zone lookup, and a conversion of a column asks for every row.
QDate today() {
    // Each thread has its own copy, so no lock is needed. The zero start forces a read on first
    // use, and after midnight the old date can last up to a second.
    static thread_local qint64 validUntil = 0;
    static thread_local QDate date;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now >= validUntil) {
        date = QDate::currentDate();
        validUntil = now + 1000;
    }
    return date;
}

// The year of a two-digit RR: the century that puts it nearest to now.
int rrYear(int v) {
    const int now = today().year();
    const int century = now / 100 * 100;
    const int nowTwo = now % 100;
    // In 2024, 49 is 2049 and 50 is 1950; in 2060, 10 is 2110 and 70 is 2070.
    if (nowTwo < 50) return v < 50 ? century + v : century - 100 + v;
    return v < 50 ? century + 100 + v : century + v;
}

// Index of the name (or its short form) at s[p], case-insensitive; -1 if none.
int matchName(const QString& s, qsizetype& p, const char* const* full, const char* const* abbrev,
              int count) {
    for (int k = 0; k < count; ++k) {
        // The full name is tried before the short one, so "MARÇO" is consumed whole instead of
        // leaving "ÇO" behind. Either spelling is accepted whichever element the model uses, and p
        // moves only on a match.
        for (const char* const* list : {full, abbrev}) {
            const QString n = QString::fromUtf8(list[k]);
            if (s.mid(p, n.size()).compare(n, Qt::CaseInsensitive) == 0) {
                p += n.size();
                return k;
            }
        }
    }
    return -1;
}

}  // namespace

// "DD/MM/YYYY" becomes five parts: three elements and two slashes. Joining nothing and dropping
// nothing here leaves the meaning of each part to the caller.
std::vector<DateModelPart> dateModelParts(const QString& model) {
    std::vector<DateModelPart> parts;
    for (qsizetype i = 0; i < model.size();) {
        const QChar c = model[i];
        DateModelPart part;
        const QString two = model.mid(i, 2).toUpper();
        // Tested before the elements, in either case, since FM and FX are not in the element
        // table.
        if (two == QLatin1String("FM") || two == QLatin1String("FX")) {
            part.kind =
                two == QLatin1String("FM") ? DateModelPart::FillMode : DateModelPart::ExactMode;
            part.text = model.mid(i, 2);
            i += 2;
        } else if (c == u'"') {
            const qsizetype end = model.indexOf(u'"', i + 1);
            // A quote that is never closed makes the whole model invalid.
            if (end < 0) throw badDateModel();
            part.kind = DateModelPart::Quoted;
            part.text = model.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (const QString e = matchElement(model, i); !e.isEmpty()) {
            part.kind = DateModelPart::Element;
            part.element = e;
            part.text = model.mid(i, e.size());
            i += e.size();
        } else {
            // A letter or digit that starts no element is an error; other characters stand alone,
            // one part each.
            if (!isPunctuation(c)) throw badDateModel();
            part.text = c;
            ++i;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// The index starts at 0, with Sunday first for days, and is not checked. MON and DY are never
// padded, while MONTH and DAY are filled with blanks to the longest name, 9 and 13 characters,
// unless FM is on.
QString dateName(const DateModelPart& part, int index, bool fillMode) {
    const QString& e = part.element;
    if (e == QLatin1String("MON")) return inCaseOf(QString::fromUtf8(monthShort[index]), part.text);
    if (e == QLatin1String("DY")) return inCaseOf(QString::fromUtf8(dayShort[index]), part.text);
    const bool month = e == QLatin1String("MONTH");
    const QString cased =
        inCaseOf(QString::fromUtf8(month ? monthNames[index] : dayNames[index]), part.text);
    if (fillMode) return cased;
    return cased.leftJustified(month ? widest(monthNames, 12) : widest(dayNames, 7), u' ');
}

QString formatDate(const OracleDate& t, const QString& model) {
    QString out;
    bool fm = false;
    const QDate d = t.date();
    const QTime tm = t.time();
    auto pad = [&](qint64 v, int width) {
        // Under FM leading zeros go: day 5 is "5" instead of "05". YYYY does not pass through here
        // and keeps four digits in both modes.
        return fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
    };
    for (const DateModelPart& part : dateModelParts(model)) {
        if (part.kind == DateModelPart::FillMode) {
            // FM is a switch, so a second one restores the padding for the parts after it.
            fm = !fm;
            continue;
        }
        // FX governs reading only.
        if (part.kind == DateModelPart::ExactMode) continue;
        if (part.kind != DateModelPart::Element) {
            out += part.text;
            continue;
        }
        // Some elements depend on the value, not on their spelling. AM and PM alike print the half
        // of the day the hour is in, and HH12 shows hour 0 as 12 and hour 13 as 01. D counts from
        // Sunday as 1, and WW counts from 1 January, so day 8 of the year is in week 2.
        const QString& e = part.element;
        if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR"))
            out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        else if (e == QLatin1String("YYY"))
            out += pad(d.year() % 1000, 3);
        else if (e == QLatin1String("YY") || e == QLatin1String("RR"))
            out += pad(d.year() % 100, 2);
        else if (e == QLatin1String("Y"))
            out += QString::number(d.year() % 10);
        else if (e == QLatin1String("MM"))
            out += pad(d.month(), 2);
        else if (e == QLatin1String("MON") || e == QLatin1String("MONTH"))
            out += dateName(part, d.month() - 1, fm);
        else if (e == QLatin1String("DD"))
            out += pad(d.day(), 2);
        else if (e == QLatin1String("DDD"))
            out += pad(d.dayOfYear(), 3);
        else if (e == QLatin1String("D"))
            out += QString::number(d.dayOfWeek() % 7 + 1);
        else if (e == QLatin1String("DY") || e == QLatin1String("DAY"))
            out += dateName(part, d.dayOfWeek() % 7, fm);
        else if (e == QLatin1String("J"))
            out += QString::number(d.toJulianDay());
        else if (e == QLatin1String("Q"))
            out += QString::number((d.month() - 1) / 3 + 1);
        else if (e == QLatin1String("WW"))
            out += pad((d.dayOfYear() - 1) / 7 + 1, 2);
        else if (e == QLatin1String("W"))
            out += QString::number((d.day() - 1) / 7 + 1);
        else if (e == QLatin1String("HH24"))
            out += pad(tm.hour(), 2);
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12"))
            out += pad(tm.hour() % 12 == 0 ? 12 : tm.hour() % 12, 2);
        else if (e == QLatin1String("MI"))
            out += pad(tm.minute(), 2);
        else if (e == QLatin1String("SS"))
            out += pad(tm.second(), 2);
        else if (e == QLatin1String("SSSSS"))
            out += pad(tm.msecsSinceStartOfDay() / 1000, 5);
        else if (e == QLatin1String("A.M.") || e == QLatin1String("P.M."))
            out += tm.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
        else
            out += tm.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    }
    return out;
}

// Works in two stages: the loop collects raw field values along the model, and the code after it
// combines them. The range checks on fields that depend on one another wait until the end, because
// the model may name them in any order.
OracleDate parseDate(const QString& text, const QString& model) {
    // Year and month default to today's, read only when the model leaves
    // them out: the clock's zone lookup is not for every row.
    int year = -1, month = -1, day = 1, hour = 0, minute = 0, second = 0;
    // -1 marks a field the model did not give, since 0 can be a real value (SSSSS) or must be
    // reported as an error (DDD).
    int dayOfYear = -1, secondsOfDay = -1;
    qint64 julian = -1;
    bool pm = false, hasMeridian = false;
    qsizetype p = 0;
    const std::vector<DateModelPart> parts = dateModelParts(model);
    // FX, the exact form: punctuation and quoted text as the model has them,
    // no blank more, every number with all its digits (FM lets leading zeros
    // go), nothing of the model left over. Each FX or FM turns its mode on
    // or off again.
    bool exact = false, fill = false;
    auto isMode = [&](size_t k, DateModelPart::Kind kind) {
        // The bounds test lets this be asked of a model with fewer parts.
        return k < parts.size() && parts[k].kind == kind;
    };
    // Decided before the loop because the text is trimmed only once. Under FX at the start, also
    // written FMFX, surrounding blanks must stay so that they are refused.
    const bool exactFromStart =
        isMode(0, DateModelPart::ExactMode) ||
        (isMode(0, DateModelPart::FillMode) && isMode(1, DateModelPart::ExactMode));
    const QString s = exactFromStart ? text : text.trimmed();
    auto thisYear = [] { return today().year(); };
    auto nonNumeric = [] {
        return Error(QStringLiteral(
            "ORA-01858: a non-numeric character was found where a numeric was expected"));
    };
    auto literalMismatch = [] {
        return Error(QStringLiteral("ORA-01861: literal does not match format string"));
    };
    for (const DateModelPart& part : parts) {
        if (part.kind == DateModelPart::FillMode) {
            fill = !fill;
            continue;
        }
        if (part.kind == DateModelPart::ExactMode) {
            exact = !exact;
            continue;
        }
        // The exact form may not run out of text. This also keeps the unguarded s[p] in the
        // punctuation branch within the text.
        if (exact && p >= s.size()) throw literalMismatch();
        if (part.kind == DateModelPart::Quoted) {  // quoted text in the model matches itself
            // Outside the exact form the quoted text is skipped by length without being compared.
            // That may carry p past the end, which is why later tests use >= and not equality.
            if (exact && s.mid(p, part.text.size()).compare(part.text, Qt::CaseInsensitive) != 0)
                throw literalMismatch();
            p += part.text.size();
            continue;
        }
        if (part.kind == DateModelPart::Punctuation) {
            if (exact) {
                if (s[p] != part.text[0]) throw literalMismatch();
                ++p;
                continue;
            }
            // The loose form takes one punctuation mark of whatever kind, or none, and then any
            // blanks: "01-02-2024" and "01022024" are both read by "DD/MM/YYYY".
            if (p < s.size() && isPunctuation(s[p]) && !s[p].isSpace()) ++p;
            while (p < s.size() && s[p].isSpace()) ++p;
            continue;
        }
        const QString& e = part.element;
        // The text may end before the model: the rest takes its defaults.
        if (p >= s.size()) break;
        // These can be printed but do not determine a date, so they are refused on input.
        if (e == QLatin1String("Q") || e == QLatin1String("WW") || e == QLatin1String("W"))
            throw Error(
                QStringLiteral("ORA-01820: format code cannot appear in date input format"));
        if (e == QLatin1String("AM") || e == QLatin1String("PM") || e == QLatin1String("A.M.") ||
            e == QLatin1String("P.M.")) {
            const qsizetype width = e.size();
            // The text may say PM where the model says AM; only the width comes from the model.
            const QString m = s.mid(p, width).toUpper();
            if (m != QLatin1String("AM") && m != QLatin1String("PM") &&
                m != QLatin1String("A.M.") && m != QLatin1String("P.M."))
                throw Error(QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required"));
            // Only noted here: the hour may come later in the model.
            hasMeridian = true;
            pm = m.startsWith(u'P');
            p += width;
            continue;
        }
        if (e == QLatin1String("MON") || e == QLatin1String("MONTH")) {
            // matchName has already moved p past the name it found.
            const int k = matchName(s, p, monthNames, monthShort, 12);
            if (k < 0) throw Error(QStringLiteral("ORA-01843: not a valid month"));
            month = k + 1;
            continue;
        }
        if (e == QLatin1String("DY") || e == QLatin1String("DAY")) {
            // The name must be a real weekday, but it is not compared with the date.
            if (matchName(s, p, dayNames, dayShort, 7) < 0)
                throw Error(QStringLiteral("ORA-01846: not a valid day of the week"));
            continue;
        }
        // Two digits suit the elements not listed below. The width is a maximum in the loose form,
        // so "1/2/2024" is read too.
        int width = 2;
        if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR")) width = 4;
        if (e == QLatin1String("YYY") || e == QLatin1String("DDD")) width = 3;
        if (e == QLatin1String("Y") || e == QLatin1String("D")) width = 1;
        if (e == QLatin1String("SSSSS")) width = 5;
        if (e == QLatin1String("J")) width = 7;
        if (e == QLatin1String("RR")) width = exact ? 2 : 4;  // four digits are taken as they are
        const qsizetype start = p;
        while (p < s.size() && p - start < width && s[p].isDigit()) ++p;
        if (p == start) throw nonNumeric();
        // FX asks for the full width: "1" for DD is ORA-01862, unless FM is on as well.
        if (exact && !fill && p - start != width)
            throw Error(QStringLiteral(
                "ORA-01862: the numeric value does not match the length of the format item"));
        const int v = s.mid(start, p - start).toInt();
        // The number of digits typed, not the value, tells RR whether a century is missing: "24"
        // is completed by rrYear, "2024" stands.
        const int digits = int(p - start);
        // YYYY takes the number as it is, so "24" is the year 24. The shorter forms borrow the
        // leading digits of this year: in 2024, YY turns 99 into 2099, where RR gives 1999.
        if (e == QLatin1String("YYYY"))
            year = v;
        else if (e == QLatin1String("RRRR") || e == QLatin1String("RR"))
            year = digits <= 2 ? rrYear(v) : v;
        else if (e == QLatin1String("YYY"))
            year = thisYear() / 1000 * 1000 + v;
        else if (e == QLatin1String("YY"))
            year = thisYear() / 100 * 100 + v;
        else if (e == QLatin1String("Y"))
            year = thisYear() / 10 * 10 + v;
        else if (e == QLatin1String("MM"))
            month = v;
        else if (e == QLatin1String("DD"))
            day = v;
        else if (e == QLatin1String("DDD"))
            dayOfYear = v;
        else if (e == QLatin1String("J"))
            julian = v;
        else if (e == QLatin1String("HH24"))
            hour = v;
        else if (e == QLatin1String("HH") || e == QLatin1String("HH12")) {
            // Checked at once, since after the AM/PM step an hour of 0 or 13 could no longer be
            // told from a valid one.
            if (v < 1 || v > 12)
                throw Error(QStringLiteral("ORA-01849: hour must be between 1 and 12"));
            hour = v;
        } else if (e == QLatin1String("MI"))
            minute = v;
        else if (e == QLatin1String("SS"))
            second = v;
        else if (e == QLatin1String("SSSSS"))
            secondsOfDay = v;
        // D: the day of the week is read and not checked.
    }
    // Whatever the model did not consume is an error. In the loose form trailing blanks were
    // trimmed beforehand and do not count.
    if (p < s.size())
        throw Error(QStringLiteral(
            "ORA-01830: date format picture ends before converting entire input string"));
    // The remainder turns 12 into 0 first, so 12 AM is 0, 12 PM is 12 and 3 PM is 15.
    if (hasMeridian) hour = hour % 12 + (pm ? 12 : 0);
    // SSSSS overrides hour, minute and second read elsewhere: 49530 becomes 13:45:30.
    if (secondsOfDay >= 0) {
        if (secondsOfDay > 86399)
            throw Error(QStringLiteral("ORA-01853: seconds in day must be between 0 and 86399"));
        hour = secondsOfDay / 3600;
        minute = secondsOfDay / 60 % 60;
        second = secondsOfDay % 60;
    }
    // A Julian day is a whole date by itself, so year, month, day and DDD are ignored when J is
    // given.
    if (julian >= 0) {
        const QDate jd = QDate::fromJulianDay(julian);
        if (julian < 1 || !jd.isValid())
            throw Error(QStringLiteral("ORA-01854: julian date must be between 1 and 5373484"));
        return OracleDate::from(jd, QTime(hour, minute, second));
    }
    // A missing year is this year; a missing month, the current month.
    if (year < 0) year = thisYear();
    // The day defaults to 1, not to today, so a model with only "HH24:MI" gives that time on the
    // first of the current month.
    if (month < 0) month = today().month();
    if (year < 1 || year > 9999) throw Error(QString::fromUtf8(yearOutOfRange));
    // The day of the year takes precedence over month and day. 60 is 29/02 in 2024 and 01/03 in
    // 2023, and 366 is refused in 2023.
    if (dayOfYear >= 0) {
        const QDate jan1(year, 1, 1);
        if (dayOfYear < 1 || dayOfYear > jan1.daysInYear())
            throw Error(QStringLiteral(
                "ORA-01848: day of year must be between 1 and 365 (366 for leap year)"));
        const QDate d = jan1.addDays(dayOfYear - 1);
        return OracleDate::from(d, QTime(hour, minute, second));
    }
    // The month is checked first because the length of that month limits the day: 31 is refused
    // for April, and 29 for February outside leap years.
    if (month < 1 || month > 12) throw Error(QStringLiteral("ORA-01843: not a valid month"));
    const QDate date(year, month, 1);
    if (day < 1 || day > date.daysInMonth())
        throw Error(
            QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"));
    if (hour > 23) throw Error(QStringLiteral("ORA-01850: hour must be between 0 and 23"));
    if (minute > 59) throw Error(QStringLiteral("ORA-01851: minutes must be between 0 and 59"));
    if (second > 59) throw Error(QStringLiteral("ORA-01852: seconds must be between 0 and 59"));
    return OracleDate::from(QDate(year, month, day), QTime(hour, minute, second));
}

}  // namespace db::dialect
