#pragma once
// Token changes that give a statement Oracle's meaning where SQLite would run
// the same text with another one: a scalar subquery that must return one
// row, an outer join written with (+), and the columns of CREATE TABLE that
// must refuse or round what is written into them. Internal to the dialect
// adapter.

#include "platform/db/dialect/Tokenizer.h"

#include <QStringList>

namespace db::dialect {

// (SELECT x FROM ...) used as a value -> (SELECT KORVA_SINGLE_ROW(COUNT(*)
// OVER (), x) FROM ...): more than one row is ORA-01427, as on the server,
// instead of SQLite's first row. Left alone where one row is certain (an
// aggregate without GROUP BY); where the count cannot be taken at the same
// level (DISTINCT, a compound query, a row limit) the subquery becomes a
// WITH of its own whose rows are counted.
void fixScalarSubqueries(Tokens& tokens);

// EXISTS (SELECT ... FROM t r WHERE r.k = o.k AND o.day = :DAY) -> (o.day =
// :DAY AND EXISTS (...)): a plain condition of the subquery on a column of
// the enclosing query ("q.col op value", q none of the subquery's tables)
// is also put beside it. The truth is the same anywhere (the condition false
// or null makes the EXISTS false as well); the server's planner does this
// on its own, SQLite's then sees a condition of the enclosing query that an
// index can serve, instead of running the subquery for every row.
void hoistExistsConditions(Tokens& tokens);

// A UNION B INTERSECT C -> (A UNION B) INTERSECT C, for a PostgreSQL server:
// Oracle applies the set operators left to right with equal precedence,
// the server binds INTERSECT first.
void groupSetOperators(Tokens& tokens);

// A select-list value without an alias is named as the server names it: its
// text upper case without blanks ("NVL(X,0)", "A+1"), whatever the rewrite
// makes of it. Plain columns and * keep their own names.
void nameSelectItems(Tokens& tokens);

// FROM a, b WHERE b.x(+) = a.x AND b.k(+) = 'v' -> FROM a LEFT JOIN b ON
// b.x = a.x AND b.k = 'v' WHERE 1 = 1 AND 1 = 1, for a FROM list of commas;
// every other use of (+) is refused with a clear error.
void fixOuterJoins(Tokens& tokens);

// CREATE TABLE: each NUMBER column refuses a text and, with a precision, a
// value too large for it; each VARCHAR2(n) a longer text; each DATE a value
// that is not a date (a text in the session's format is taken). Returns the
// SQLite statements of the table's triggers: its check triggers (see
// columnCheckTriggers), and its store triggers, which round NUMBER(p,s)
// values to their scale and turn session-format texts into dates.
QStringList addTableChecks(Tokens& tokens);

// A name in SQLite's double quotes.
QString quotedName(const QString& name);

// The BEFORE INSERT and BEFORE UPDATE triggers that run a table's column
// checks (calls of the KORVA_CHECK_* functions on NEW.<column>), named
// KORVA_CHECK_<table>_I and _U. schemaPrefix: "" or "SCHEMA.".
QStringList columnCheckTriggers(const QString& schemaPrefix, const QString& table,
                                const QStringList& checks);

}  // namespace db::dialect
