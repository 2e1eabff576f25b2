#pragma once
// Oracle's conversions between numbers, dates and text (TO_CHAR, TO_DATE and
// the implicit number-to-text of concatenation). Pure functions; db::Error
// with Oracle's words on a bad model or text.

#include "platform/db/dialect/OracleDate.h"

#include <QString>
#include <vector>

namespace db::dialect {

// Implicit conversion: 7 -> "7", 0.5 -> ".5", -1.25 -> "-1.25".
QString oracleNumberText(double v);

// TO_CHAR(number, model): models of 9, 0, '.', 'D', ',', 'G', with FM, S and MI.
QString formatNumber(double v, const QString& model);
// The width of what a number model writes (all '#' when the number does not
// fit); ORA-01481 for a model that is not one.
int numberModelWidth(const QString& model);
// TO_NUMBER(text, model): the text must fit the model (no more integer
// digits or decimals than it has); ORA-01722 when it does not.
double parseNumberWithModel(const QString& text, const QString& model);
// A model of numbers rather than of dates: it has a 9 or a 0 (a date model never has).
bool isNumberModel(const QString& model);

// TO_CHAR(date, model): YYYY, YY, MM, DD, HH24, HH, MI, SS, AM/PM, "text", FM.
QString formatDate(const OracleDate& t, const QString& model);

// A date model read into its parts, as formatDate and parseDate read it;
// ORA-01821 for a run of letters that is no element.
struct DateModelPart {
    enum Kind { Element, Quoted, Punctuation, FillMode, ExactMode };
    Kind kind = Punctuation;
    QString element;  // Element: its upper-case name ("MONTH", "HH24")
    QString text;     // as written; Quoted: the text between the quotes
};
std::vector<DateModelPart> dateModelParts(const QString& model);

// MON, MONTH, DY and DAY: the name of a month (index 0 = January) or a day
// of the week (0 = Sunday) in the case the element is written in ("Month"),
// padded to the longest name unless in fill mode (MONTH and DAY only).
QString dateName(const DateModelPart& part, int index, bool fillMode);
inline constexpr int monthCount = 12;
inline constexpr int weekDayCount = 7;

// TO_DATE(text, model): DD, MM, YYYY, YY, RR, HH24, HH, MI, SS; any punctuation
// matches any punctuation, as Oracle allows.
OracleDate parseDate(const QString& text, const QString& model);

}  // namespace db::dialect
