#pragma once
// The Oracle-dialect adapter: turns one statement or anonymous block into
// what the SQLite connection runs. Internal to the embedded backend.

#include "platform/db/sqlite/Embedded.h"

#include <QVariantList>
#include <vector>

namespace db::sqlite {

// Names of the SQLite functions the rewrites call; registered per connection.
inline constexpr const char* nextValFunction = "KORVA_NEXTVAL";
inline constexpr const char* currValFunction = "KORVA_CURRVAL";
inline constexpr const char* sysdateFunction = "KORVA_SYSDATE";
inline constexpr const char* concatFunction = "KORVA_CONCAT";
// SQLite name of a catalog function: "KORVA.PKG.F" -> "KORVA_FN_KORVA__PKG__F".
QString catalogFunctionName(const QString& qualifiedName);

// Table of the sequence store in suite.db.
inline constexpr const char* sequenceTable = "KORVA_SEQUENCE";

// One step of an anonymous block.
struct BlockStep {
    enum Kind { Call, Commit, Rollback, Null, Dml };
    Kind kind = Null;
    QString name;     // Call: procedure name, upper case
    Translation sql;  // Call: "SELECT <args> FROM DUAL" (empty without args); Dml: the statement
    QVariantList literalArgs;  // Call without sql: the arguments as values
};

// What prepare() makes of a statement.
struct Plan {
    bool block = false;  // an anonymous block (or SET ROLE, run as a one-call block)
    Translation sql;     // a plain statement
    std::vector<BlockStep> steps;
    QStringList paramNames;  // of the whole statement, in order of first use
};

// db::Error on anything the adapter does not understand.
Plan makePlan(const QString& oracleSql);

}  // namespace db::sqlite
