#pragma once
// Oracle's conversions between numbers, dates and text (TO_CHAR, TO_DATE and
// the implicit number-to-text of concatenation). Pure functions; db::Error
// with Oracle's words on a bad model or text.

#include "platform/db/sqlite/OracleDate.h"

#include <QString>

namespace db::sqlite {

// Implicit conversion: 7 -> "7", 0.5 -> ".5", -1.25 -> "-1.25".
QString oracleNumberText(double v);

// TO_CHAR(number, model): models of 9, 0, '.', 'D', ',', 'G', with FM, S and MI.
QString formatNumber(double v, const QString& model);

// TO_CHAR(date, model): YYYY, YY, MM, DD, HH24, HH, MI, SS, AM/PM, "text", FM.
QString formatDate(const OracleDate& t, const QString& model);

// TO_DATE(text, model): DD, MM, YYYY, YY, RR, HH24, HH, MI, SS; any punctuation
// matches any punctuation, as Oracle allows.
OracleDate parseDate(const QString& text, const QString& model);

}  // namespace db::sqlite
