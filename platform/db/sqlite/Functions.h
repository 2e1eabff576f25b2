#pragma once
// SQL functions registered on every embedded connection.

#include "platform/db/sqlite/SqliteBackend.h"

namespace db::sqlite {

// NVL, DECODE, TO_CHAR, TO_DATE, TRUNC, RPAD, ... with Oracle's semantics
// (an empty text result is null), and the || replacement.
KORVA_DB_EXPORT void registerOracleFunctions(sqlite3* db);

// The operators the rewriter calls (arithmetic, comparison, LIKE), SUM and
// AVG, the date collation and the column checks.
void registerOracleOperators(sqlite3* db);

// Sequences (NEXTVAL, CURRVAL) and SYSDATE, which need the connection.
void registerSessionFunctions(SqliteBackend& backend);

// One catalog function under its SQLite name (catalogFunctionName).
void registerCatalogFunction(SqliteBackend& backend, const QString& qualifiedName);

// Clock offset of the server in days: session value "CLOCK_OFFSET_DAYS", else
// the setting 'clock_offset_days' of suite.db, else 0.
double clockOffsetDays(SqliteBackend& backend);

}  // namespace db::sqlite
