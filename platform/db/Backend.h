#pragma once
// The seam between the session layer and a database engine. Everything above
// this interface speaks the Oracle dialect; a backend adapts statements before
// it prepares them. Only platform/db and its backends include this header.

#include "platform/db/Types.h"

#include <QStringList>
#include <memory>

namespace db {

// What the backend knows of a result column before any row is read.
struct ColumnInfo {
    QString name;            // as the database reports it: unquoted names upper case
    bool kindKnown = false;  // false: the Query decides the kind from the values
    FieldKind kind = FieldKind::String;
    int size = 0;  // width of a string column when declared, else 0
};

// One prepared statement (or anonymous block). Bind, then step with next().
class Statement {
public:
    virtual ~Statement() = default;
    // Distinct parameter names (upper case) in order of first occurrence; a
    // name used several times is one parameter.
    virtual const QStringList& paramNames() const = 0;
    // Binds the parameter at index (into paramNames). Empty text binds as null.
    virtual void bind(int index, const Value& value, ParamType type) = 0;
    // Executes on the first call; returns true while a result row is available.
    virtual bool next() = 0;
    virtual int columnCount() const = 0;
    virtual const ColumnInfo& column(int index) const = 0;
    // Value of a column of the current row; date-time columns come as QDateTime.
    virtual Value value(int index) const = 0;
    // Rows changed by the last execution of a DML statement.
    virtual int rowsAffected() const = 0;
    // Rewinds for another execution with new bindings.
    virtual void reset() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Prepares one Oracle-dialect statement or anonymous block. Throws db::Error
    // with the database's words, or naming what the adapter does not understand.
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    // True on a database server that many sessions share; false on the
    // embedded files, where session-private objects live in memory.
    virtual bool isServer() const { return false; }
    // True when the end of the process closes the connection as well as
    // closing it would: nothing left to write, no transaction, no server to
    // say goodbye to. A tool that has given its answer may then just end.
    virtual bool closesWithProcess() const { return false; }
    virtual bool inTransaction() const = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Nested atomic units (used by cached-update apply and blocks).
    virtual void savepoint(const QString& name) = 0;
    virtual void release(const QString& name) = 0;
    virtual void rollbackTo(const QString& name) = 0;
};

}  // namespace db
