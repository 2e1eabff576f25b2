#pragma once
// Writes the tokens of one Oracle-dialect statement as SQLite text: binds,
// sequences, package functions, SYSDATE, ||, the empty string and CREATE
// TABLE types. Internal to the dialect adapter.

#include "platform/db/sqlite/Tokenizer.h"

#include <QStringList>

namespace db::sqlite {

// paramNames receives the distinct bind names in order of first use; ?n in
// the text is the n-th. db::Error on what the adapter does not understand.
QString rewriteStatement(const std::vector<Token>& tokens, bool createTable,
                         QStringList& paramNames);

}  // namespace db::sqlite
