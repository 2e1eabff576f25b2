#pragma once
// Writes the tokens of one Oracle-dialect statement as SQLite text: binds,
// sequences, package functions, SYSDATE, ||, the empty string and CREATE
// TABLE types. Internal to the dialect adapter.

#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/QueryChecks.h"
#include "platform/db/dialect/Tokenizer.h"

#include <QStringList>

namespace db::dialect {

// paramNames receives the distinct bind names in order of first use; ?n in
// the text is the n-th. db::Error on what the adapter does not understand.
// types: what the values are, when the tables tell (may be null).
QString rewriteStatement(const std::vector<Token>& tokens, bool createTable,
                         QStringList& paramNames, const ValueTypes* types = nullptr);
// The same rules written for a PostgreSQL server: $n binds, native
// arithmetic with Oracle's precedence and true division, native comparison,
// CAST and EXTRACT, PostgreSQL types, sequences through nextval, and the
// catalog's C++ functions as client calls (tr.clientCalls).
void rewriteForPostgres(const std::vector<Token>& tokens, bool createTable, Translation& tr);

}  // namespace db::dialect
