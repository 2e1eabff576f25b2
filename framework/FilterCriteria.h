#pragma once
// The condition part that the filter dialog writes into a list's statement:
// criteria rows and the main query's fields in, statement lines out.
//
// This is where typed values meet SQL, so nothing typed can change the
// statement's structure: a field name is taken only from the main query's
// own fields (in double quotes), a text value is always a quoted literal, a
// number must be a plain number and a date must read as a date.

#include "framework/TitleSort.h"
#include "platform/db/Types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <stdexcept>

namespace db {
class Query;
}

namespace filter {

// The statement markers of a list's main statement (shared with the sorting).
using framework::kOrderByMarker;
using framework::kWhereMarker;

// The criteria table (the dialog's Q_Criterio and the list window's store
// Q_Criterio_Filtro2): five text columns, in this order, of these widths.
inline constexpr int kConectorWidth = 2;
inline constexpr int kCampoWidth = 30;
inline constexpr int kOperadorWidth = 15;
inline constexpr int kValorWidth = 40;  // each of the two values
// The statement that opens the criteria table empty: the five columns as
// blanks padded to their widths, over DUAL, "where 1 = 0".
QStringList criteriaTableSql();

// One criterion as the user left it (values as typed; blanks allowed).
struct Criterion {
    QString conector;  // "E" or "OU"; ignored on the first row
    QString campo;     // a field name of the main query
    QString operador;  // one of operatorWords()
    QString valor1;
    QString valor2;  // "ENTRE" only
};

// A field of the main query: its name and kind decide how values are written.
struct FieldInfo {
    QString name;
    db::FieldKind kind = db::FieldKind::String;
};

// Fields of an open query, in field order.
QList<FieldInfo> fieldsOf(db::Query& query);

// The rows of a criteria table (columns by position, as the table is
// shaped), from its first row; the table is left on its first row.
QList<Criterion> criteriaOf(db::Query& table);

// A field the filter offers: its name in the main query and the title the
// clerk knows it by (a grid's column title).
struct OfferedField {
    QString name;
    QString title;
};

// The criteria in the clerk's words, each field by its offered title (by its
// name when it is not offered): "Espécie CONTENDO BOV OU Número IGUAL 7".
// Empty when there are no criteria.
QString describeCriteria(const QList<Criterion>& criteria, const QList<OfferedField>& fields);

// The current values of a query's parameters, by position.
QVariantList parameterValues(db::Query& query);
// Gives `query` the statement `sql` and opens it with the parameter values
// by position (changing the statement closed it and kept no value).
void reopenWith(db::Query& query, const QStringList& sql, const QVariantList& values);

// The twelve operator words, sorted as the operator box shows them.
const QStringList& operatorWords();

// A date value that does not read as a date ("dd/mm/yyyy"). The filter shows
// dateErrorMessage() and ends with the silent abort.
class InvalidDate : public std::runtime_error {
public:
    explicit InvalidDate(const QString& value)
        : std::runtime_error(value.toStdString()), value_(value) {}
    const QString& value() const { return value_; }

private:
    QString value_;
};

// "Data Inválida!", line feed, carriage return, "Formato válido : DD/MM/AAAA".
QString dateErrorMessage();
// Shown when the composed statement is refused or does not open.
QString criteriaErrorMessage();

// The lines of the condition part: "/* Clausula WHERE */", "WHERE " and one
// line per criterion; empty when there are no criteria. `refusals` lists, in
// Portuguese, why a criterion cannot become SQL (unknown field, unknown
// operator or connector, a value that is not a plain number); the statement
// is valid only when it stays empty, and a refused criterion contributes no
// text at all. Throws InvalidDate at the first date that does not read.
struct Composition {
    QStringList lines;
    QStringList refusals;
    bool valid() const { return refusals.isEmpty(); }
};
Composition composeWhere(const QList<Criterion>& criteria, const QList<FieldInfo>& fields);

// A statement cut at its marker lines (framework::isMarkerLine): `head` is
// the text before the last WHERE marker (the earlier filter's criteria
// removed), `tail` the ORDER BY part from its last marker to the end.
struct MarkedStatement {
    QStringList head;
    QStringList tail;
};
MarkedStatement cutAtMarkers(const QStringList& sql);

// True for a plain number: optional sign, digits, optional point and digits.
bool isPlainNumber(const QString& text);
// A text as a quoted SQL literal, inner single quotes doubled.
QString quotedLiteral(const QString& text);
// A name as a quoted SQL identifier, inner double quotes doubled.
QString quotedName(const QString& name);

}  // namespace filter
