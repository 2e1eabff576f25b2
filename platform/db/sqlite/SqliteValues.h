#pragma once
// Conversions between db::Value and SQLite values, binds and column types.

#include "platform/db/Backend.h"

#include <sqlite3.h>

namespace db::sqlite {

// Result column description from its declared type (sqlite3_column_decltype).
ColumnInfo columnInfo(const QString& name, const char* declaredType);

// A column of the current row: numbers as double, date columns (and, when the
// column's kind is unknown, texts in storage form) as QDateTime.
Value columnValue(sqlite3_stmt* stmt, int index, const ColumnInfo& info);

// Binds by the declared type (Unknown: by the value's own type). Empty text is null.
void bindValue(sqlite3_stmt* stmt, int index, const Value& value, ParamType type);

// Function arguments: numbers as double, text as QString (dates stay text).
Value argumentValue(sqlite3_value* v);
// Function results: '' and invalid values give NULL; dates their storage text.
void setResult(sqlite3_context* ctx, const Value& v);

QString errorText(sqlite3* db);

}  // namespace db::sqlite
