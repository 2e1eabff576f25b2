/*
 * Turns Oracle date models into models for the server's to_char and to_timestamp, and works out
 * TO_DATE on the client from plain values. Both translations walk dateModelParts in order, quote
 * literal text and pass ordinary elements through sameOnServer. For output, what the server would
 * write differently is wrapped by mark, whose number points into the names list. For input, the
 * year rule and the two flags carry what the model alone cannot say. toDateOnClient uses neither
 * translation: it goes through formatDate and parseDate.
 */
#include "platform/db/dialect/ServerModels.h"

#include "platform/db/Types.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/dialect/OracleFormat.h"
#include "platform/format/WallClock.h"

namespace db::dialect {

namespace {

// Oracle's element -> to_char's, where the server writes the same digits.
QString sameOnServer(const QString& e) {
    // On output RRRR and RR print the same digits as YYYY and YY. Their century rule matters when
    // text is read, so serverDateInput handles both before it calls this.
    if (e == QLatin1String("RRRR")) return QStringLiteral("YYYY");
    if (e == QLatin1String("RR")) return QStringLiteral("YY");
    if (e == QLatin1String("HH")) return QStringLiteral("HH12");
    if (e == QLatin1String("PM")) return QStringLiteral("AM");
    if (e == QLatin1String("P.M.")) return QStringLiteral("A.M.");
    return e;
}

// Text that to_char and to_timestamp copy as it is.
QString quoted(const QString& text) {
    // Inside to_char's quotes a backslash escapes the next character, so it is doubled to come out
    // once.
    QString t = text;
    t.replace(u'\\', QLatin1String("\\\\"));
    return u'"' + t + u'"';
}

// Puts a number between the characters 1 and 2 so that it can be found in to_char's result: for a
// date in March, list 1 with FMMM gives "1:3" between them. Lists count from 1; 0 stands for no
// list, as SSSSS needs padding and not a name.
QString mark(qsizetype list, const char* number) {
    return quoted(QChar(1) + QString::number(list) + u':') + QLatin1String(number) +
           quoted(QString(QChar(2)));
}

bool isName(const QString& e) {
    return e == QLatin1String("MON") || e == QLatin1String("MONTH") || e == QLatin1String("DY") ||
           e == QLatin1String("DAY");
}

}  // namespace

ServerDateText serverDateText(const QString& oracleModel) {
    ServerDateText out;
    bool fm = false;
    for (const DateModelPart& part : dateModelParts(oracleModel)) {
        switch (part.kind) {
            case DateModelPart::FillMode:
                // FM is a switch: a second FM in the model brings the padding back for the
                // elements after it.
                fm = !fm;
                continue;
            case DateModelPart::ExactMode:
                continue;
            case DateModelPart::Quoted:
            case DateModelPart::Punctuation:
                out.model += quoted(part.text);
                continue;
            case DateModelPart::Element:
                break;
        }
        const QString& e = part.element;
        if (isName(e)) {
            const bool month = e.startsWith(u'M');
            QStringList names;
            // The date is not known here, so the names of the whole year or week go along and the
            // server's number selects one.
            for (int k = 0; k < (month ? monthCount : weekDayCount); ++k)
                names << dateName(part, k, fm);
            // Appended before the mark is written, so that size() is this list's own number,
            // counted from 1.
            out.names << names.join(u'|');
            out.model += mark(out.names.size(), month ? "FMMM" : "D");
        } else if (e == QLatin1String("SSSSS") && !fm) {
            out.model += mark(0, "FMSSSS");  // to_char does not pad it
        } else if (e == QLatin1String("SSSSS")) {
            out.model += QLatin1String("FMSSSS");
        } else {
            // The year is always four digits, as on Oracle; AM and PM in capitals.
            const bool fill =
                fm && !e.startsWith(QLatin1String("YYYY")) && e != QLatin1String("RRRR");
            // to_char's FM covers just the element after it, while Oracle's lasts until the next
            // FM, so it is repeated: FMDD/MM becomes FMDD"/"FMMM.
            if (fill) out.model += QLatin1String("FM");
            out.model += sameOnServer(e);
        }
    }
    return out;
}

ServerDateInput serverDateInput(const QString& oracleModel) {
    ServerDateInput in;
    for (const DateModelPart& part : dateModelParts(oracleModel)) {
        // The server's FX checks less than Oracle's (not a number's digits).
        if (part.kind == DateModelPart::ExactMode)
            throw Error(QStringLiteral(
                "TO_DATE de uma coluna com FX não é suportado pelo servidor: converta um texto "
                "literal ou um parâmetro"));
        if (part.kind == DateModelPart::FillMode) continue;
        if (part.kind != DateModelPart::Element) {
            in.model += quoted(part.text);
            continue;
        }
        const QString& e = part.element;
        // A quarter or a week number does not settle a day, so Oracle refuses these on input, and
        // its own error is raised.
        if (e == QLatin1String("Q") || e == QLatin1String("WW") || e == QLatin1String("W"))
            throw Error(
                QStringLiteral("ORA-01820: format code cannot appear in date input format"));
        if (isName(e))
            throw Error(
                QStringLiteral(
                    "TO_DATE de uma coluna com nomes de mês ou de dia (%1) não é suportado pelo "
                    "servidor: converta um texto literal ou um parâmetro")
                    .arg(part.text));
        if (e == QLatin1String("RR") || e == QLatin1String("RRRR")) {
            in.model += QLatin1String("YYYY");  // two digits get Oracle's century below
            in.yearRule = QStringLiteral("RR");
        } else if (e == QLatin1String("YYY") || e == QLatin1String("YY") ||
                   e == QLatin1String("Y")) {
            in.model += e;
            // The rule keeps the number of digits: YY gives Y2, YYY gives Y3. YYYY goes to the
            // last branch and leaves the rule empty.
            in.yearRule = QStringLiteral("Y%1").arg(e.size());
        } else if (e == QLatin1String("SSSSS")) {
            in.model += QLatin1String("SSSS");
        } else {
            in.model += sameOnServer(e);
        }
        // J counts whole days and so settles both year and month; DDD settles the month through
        // the day of the year. DD/MM/RR sets both flags, HH24:MI neither.
        if (e.startsWith(u'Y') || e.startsWith(u'R') || e == QLatin1String("J")) in.hasYear = true;
        if (e == QLatin1String("MM") || e == QLatin1String("DDD") || e == QLatin1String("J"))
            in.hasMonth = true;
    }
    return in;
}

QVariant toDateOnClient(const QVariantList& args) {
    // A null value gives null before the model is looked at, so a model that cannot be read raises
    // nothing here.
    if (args.isEmpty() || isNull(args[0])) return {};
    const QString model =
        args.size() > 1 && !isNull(args[1]) ? args[1].toString() : QLatin1String(sessionDateFormat);
    // A date is written in the session's format and then read back with the model, so whatever
    // that format leaves out is lost.
    const int id = args[0].metaType().id();
    const QString text = id == QMetaType::QDateTime || id == QMetaType::QDate
                             ? formatDate(OracleDate::from(format::toWallClock(args[0])),
                                          QLatin1String(sessionDateFormat))
                             : args[0].toString();
    if (text.trimmed().isEmpty()) return {};  // '' is null
    return parseDate(text, model).toDateTime();
}

}  // namespace db::dialect
