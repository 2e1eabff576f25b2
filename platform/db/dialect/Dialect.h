#pragma once
// The Oracle-dialect adapter both backends share: turns one statement or
// anonymous block into what the embedded SQLite files or a PostgreSQL server
// run. Internal to the database layer's backends.

#include "platform/db/dialect/QueryChecks.h"
#include "platform/db/DbExport.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <span>
#include <vector>

namespace db::dialect {

// What a dialect adapter writes for: the embedded SQLite files, or a
// PostgreSQL server (platform/db/postgres). The tokenizer and the rewrite
// rules are one; the output differs only where the engines do, and there
// the target's writer decides (TargetWriter.h).
enum class Target { Sqlite, Postgres };

// A value the client works out before a server statement runs, bound to a
// hidden parameter: a catalog function (its body is C++, so it cannot run
// inside the server) whose arguments are literals and binds.
struct ClientCall {
    QString function;    // qualified catalog name, upper case; empty for a session value
    QString sessionKey;  // the session value's key (Connection::sessionValue)
    struct Argument {
        int param = -1;  // index into paramNames, or -1 for the literal
        QVariant literal;
    };
    QList<Argument> args;
    int param = -1;  // index into paramNames of the hidden parameter
};

// Dialect translation of one statement, exposed for tests and benchmarks.
struct Translation {
    QString sql;             // SQLite text with ?1, ?2, ...; PostgreSQL text with $1, $2, ...
    QStringList paramNames;  // upper case, index i binds ?(i+1) / $(i+1)
    QList<ClientCall> clientCalls;  // PostgreSQL only; their parameters start with '#'
};
KORVA_DB_EXPORT Translation translate(const QString& oracleSql, Target target = Target::Sqlite);

// Names of the SQLite functions the rewrites call; registered per connection.
inline constexpr const char* nextValFunction = "KORVA_NEXTVAL";
inline constexpr const char* currValFunction = "KORVA_CURRVAL";
inline constexpr const char* sysdateFunction = "KORVA_SYSDATE";
inline constexpr const char* concatFunction = "KORVA_CONCAT";
// Oracle's operators: NUMBER arithmetic, date arithmetic, comparison with
// Oracle's implicit conversions, CAST, a scalar subquery's single row.
inline constexpr const char* addFunction = "KORVA_ADD";
inline constexpr const char* subtractFunction = "KORVA_SUB";
inline constexpr const char* multiplyFunction = "KORVA_MUL";
inline constexpr const char* divideFunction = "KORVA_DIV";
inline constexpr const char* negateFunction = "KORVA_NEG";
inline constexpr const char* compareFunction = "KORVA_COMPARE";
// A value beside a number, read as one (ORA-01722 for a text that is not);
// a value beside a text, refused when it is a number.
inline constexpr const char* numberOperandFunction = "KORVA_NUMBER_OPERAND";
inline constexpr const char* textOperandFunction = "KORVA_TEXT_OPERAND";
inline constexpr const char* dateOperandFunction = "KORVA_DATE_OPERAND";
inline constexpr const char* castFunction = "KORVA_CAST";
// The server's CAST to a text of n characters, which refuses a longer one.
inline constexpr const char* serverCastTextFunction = "KORVA_CAST_TEXT";
inline constexpr const char* extractFunction = "KORVA_EXTRACT";
inline constexpr const char* singleRowFunction = "KORVA_SINGLE_ROW";
// Compares a date with a text in the session's date format.
inline constexpr const char* dateCollation = "KORVA_DATE";
// What a table's columns accept and how they store it (see TableChecks).
inline constexpr const char* checkNumberFunction = "KORVA_CHECK_NUMBER";
inline constexpr const char* checkTextFunction = "KORVA_CHECK_TEXT";
inline constexpr const char* checkDateFunction = "KORVA_CHECK_DATE";
inline constexpr const char* storeNumberFunction = "KORVA_STORE_NUMBER";
inline constexpr const char* storeDateFunction = "KORVA_STORE_DATE";
// Oracle's functions (NVL, TRUNC, ROUND, SUBSTR, ...) are called in SQLite
// by KORVA_-prefixed names: several plain names are also SQLite's own, with
// other meanings, and an index or a stored expression must never be read
// by a standard tool's function of the same name (the sqlite3 shell's trunc
// gives null for a date, so its REINDEX would empty the day's index). The
// names are the dialect's; their bodies are the embedded backend's
// (sqlite/OracleFunctions.cpp).
KORVA_DB_EXPORT std::span<const QLatin1String> dialectFunctionNames();
bool isDialectFunction(QStringView upperName);
inline constexpr const char* dialectFunctionPrefix = "KORVA_";
inline QString dialectFunctionName(const QString& upperName) {
    return QLatin1String(dialectFunctionPrefix) + upperName;
}
// SQLite name of a catalog function: "KORVA.PKG.F" -> "KORVA_FN_KORVA__PKG__F".
QString catalogFunctionName(const QString& qualifiedName);

// One step of an anonymous block.
struct BlockStep {
    enum Kind { Call, Commit, Rollback, Null, Dml, Sequence };
    Kind kind = Null;
    QString name;  // Call: procedure name, upper case
    // Call: "SELECT <args> FROM DUAL" (empty without args); Dml: the statement;
    // Sequence: SQLite text for the sequence store (CREATE / DROP SEQUENCE)
    Translation sql;
    QVariantList literalArgs;  // Call without sql: the arguments as values
};

// What prepare() makes of a statement.
struct Plan {
    bool block = false;  // an anonymous block (or SET ROLE, run as a one-call block)
    Translation sql;     // a plain statement
    std::vector<BlockStep> steps;
    QStringList paramNames;  // of the whole statement, in order of first use
};

// db::Error on anything the adapter does not understand, and on what Oracle
// refuses on reading (QueryChecks.h). columns: the tables' column types,
// when the target is the embedded files.
KORVA_DB_EXPORT Plan makePlan(const QString& oracleSql, Target target = Target::Sqlite,
                              const ColumnTypeLookup& columns = {});

}  // namespace db::dialect
