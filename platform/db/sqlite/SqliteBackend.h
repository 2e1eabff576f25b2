#pragma once
// The Backend of an embedded database connection: one sqlite3 handle with its
// attached schema files, the Oracle functions registered on it, and the
// statements prepared through the dialect adapter.

#include "platform/db/Connection.h"

#include <QSet>
#include <exception>
#include <sqlite3.h>

namespace db::sqlite {

class SqliteBackend : public Backend {
public:
    // Takes ownership of the open handle.
    explicit SqliteBackend(sqlite3* db);
    ~SqliteBackend() override;

    // The Connection that owns this backend; catalog bodies receive it.
    void setConnection(Connection* connection) { connection_ = connection; }
    Connection& connection();
    sqlite3* handle() const { return db_; }

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    bool inTransaction() const override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void release(const QString& name) override;
    void rollbackTo(const QString& name) override;

    // Runs SQLite text as is (no dialect); db::Error on failure.
    void exec(const QString& sqliteSql);
    // Prepares SQLite text as is; the caller finalizes.
    sqlite3_stmt* prepareRaw(const QString& sqliteSql);

    // An exception thrown inside a function called by SQLite waits here until
    // the step that called the function fails; then it travels on unchanged.
    void keepException(std::exception_ptr e) { pending_ = std::move(e); }
    [[noreturn]] void fail();

    // Last value a sequence gave on this connection (CURRVAL).
    QHash<QString, qint64>& sequenceValues() { return currval_; }

    // Registers the catalog's functions added since the last call.
    void registerCatalogFunctions();

private:
    sqlite3* db_;
    Connection* connection_ = nullptr;
    std::exception_ptr pending_;
    QHash<QString, qint64> currval_;
    QSet<QString> catalogRegistered_;
    int catalogGeneration_ = -1;
};

}  // namespace db::sqlite
