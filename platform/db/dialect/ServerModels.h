#pragma once
// Oracle's TO_CHAR and TO_DATE models on the server. The models are read by
// the dialect's own grammar (OracleFormat.h), so both backends take and
// refuse the same models; what the server's to_char and to_timestamp do
// otherwise (names in English, years of two digits near 2020, no RR) is
// written around here and in KORVA_DATE_TEXT and KORVA_TO_DATE
// (postgres/OracleObjects.cpp).

#include "platform/db/DbExport.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db::dialect {

// TO_CHAR(date, model): to_char's model, with each name (and SSSSS's five
// digits) marked for KORVA_DATE_TEXT, which takes `names`, one list per
// mark, the names joined with '|'.
struct ServerDateText {
    QString model;
    QStringList names;
};
ServerDateText serverDateText(const QString& oracleModel);

// TO_DATE(column, model): to_timestamp's model and what KORVA_TO_DATE does
// to the year and month the text leaves out or gives in fewer digits.
struct ServerDateInput {
    QString model;
    QString yearRule;  // "RR" (also RRRR), "Y1".."Y3" (Y, YY, YYY: this century), "" (as read)
    bool hasYear = false;
    bool hasMonth = false;
};
ServerDateInput serverDateInput(const QString& oracleModel);

// TO_DATE whose arguments are literals or binds, worked out on the client
// with the embedded backend's reading: the text, or a date through its text
// in the session's format; the model (the session's format without one).
KORVA_DB_EXPORT QVariant toDateOnClient(const QVariantList& args);
inline constexpr const char* clientToDate = "TO_DATE";

}  // namespace db::dialect
