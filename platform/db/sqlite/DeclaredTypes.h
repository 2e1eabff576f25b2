#pragma once
// The declared types of the columns of an embedded database's tables and
// views, for the rewrites that depend on what a column holds. Internal to
// the embedded backend.

#include "platform/db/sqlite/Tokenizer.h"

#include <QHash>
#include <QString>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace db::sqlite {

class DeclaredTypes {
public:
    // Every table and view of every schema attached to db. A view whose
    // columns cannot be read (it names a missing object) makes the whole
    // answer unknown, so that no rewrite relies on it.
    static DeclaredTypes read(sqlite3* db);

    // True when table.column is declared DATE. Without a schema, every
    // schema's table of that name must declare it so.
    bool isDate(const QString& schema, const QString& table, const QString& column) const;
    bool isTable(const QString& schema, const QString& table) const;
    // True when at least one of tables has the column and all that have it
    // declare it DATE.
    bool isDateInAll(const std::vector<std::pair<QString, QString>>& tables,
                     const QString& column) const;

private:
    // "SCHEMA.TABLE" -> column -> declared type, all upper case.
    QHash<QString, QHash<QString, QString>> tables_;
    QMultiHash<QString, QString> schemasOf_;  // table -> the schemas that have one
    bool known_ = true;
};

// Asked by the rewrite when it meets a column whose type matters; the
// backend answers for the schema as it is now.
using DeclaredTypesSource = std::function<const DeclaredTypes&()>;

// Whether TRUNC's one argument, the column reference parts[0..] (name
// tokens of t), holds only dates: its table, found through the aliases and
// table names of the statement t, declares it DATE. Conservative: a name
// the statement could also define (an alias, a WITH query, a branch of a set
// operation) is not taken for a date.
bool isDateColumn(const std::vector<Token>& t, const std::vector<int>& parts,
                  const DeclaredTypes& types);

}  // namespace db::sqlite
