#pragma once
// Sorting a list by a click on a column title: the statement of the list's
// query gets a new ORDER BY part at its end, behind the statement markers,
// and the query opens again with its parameter values kept by position.
//
// A list's statement ends with the markers
//     /* Clausula WHERE */      (the filter's criteria follow it)
//     /* Clausula ORDER BY */   (the sort order follows it)
// Sorting replaces only what follows the ORDER BY marker, so it combines
// with a filter and the filter with it.

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace framework {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A marker counts only as a line of its own (blanks around it aside): a
// condition line holding a typed value that quotes a marker is no marker, so
// no typed value can move the place where a statement is cut.
bool isMarkerLine(const QString& line, const QString& marker);
// Index of the last line of sql at or after `from` that is the marker; -1 when none.
qsizetype lastMarkerLine(const QStringList& sql, const QString& marker, qsizetype from = 0);

// "ORDER BY " and the field name in double quotes (a double quote inside it
// doubled, so the name stays one identifier), then " " and the direction
// when one is given.
QString orderByLine(const QString& fieldName, const QString& direction = QString());

// When the WHERE marker goes in before the sort part: the list windows add
// it when the statement has none anywhere; the record editors add it when
// the statement had no sort part yet.
enum class WhereMarker { WhenAbsent, WhenNotSorted };

// The statement with its sort part replaced: everything from the last ORDER
// BY marker line (never line 0) is dropped, the WHERE marker line is added
// as `where` says, then the ORDER BY marker and the line.
QStringList withOrderBy(const QStringList& sql, const QString& orderByLine,
                        WhereMarker where = WhereMarker::WhenAbsent);

// Gives q the statement withOrderBy(q's statement, orderByLine, where) and
// opens it again; parameter values and types are kept by position. The
// screen cursor shows the SQL wait while it runs and is back to the default
// afterwards, also when the database refuses the statement (the query then
// stays closed and the error passes on).
void sortQuery(db::Query& q, const QString& orderByLine,
               WhereMarker where = WhereMarker::WhenAbsent);

}  // namespace framework
