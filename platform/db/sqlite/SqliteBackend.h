#pragma once
// The Backend of an embedded database connection: one sqlite3 handle with its
// attached schema files, the Oracle functions registered on it, and the
// statements prepared through the dialect adapter.

#include "platform/db/Connection.h"
#include "platform/db/dialect/BlockStatement.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/DbExport.h"

#include <QSet>
#include <exception>
#include <memory>
#include <sqlite3.h>

namespace db::sqlite {

// What one execution of a statement fixes once, as the server does: its
// SYSDATE, and the NEXTVAL of each sequence in the current row.
struct StatementState {
    std::optional<dialect::OracleDate> sysdate;
    struct NextValue {
        qint64 value = 0;
        QSet<int> places;  // the places of the statement that took it
    };
    QHash<QString, NextValue> nextValues;
};

class KORVA_DB_EXPORT SqliteBackend : public dialect::BlockBackend {
public:
    // Takes ownership of the open handle.
    explicit SqliteBackend(sqlite3* db);
    ~SqliteBackend() override;

    // The Connection that owns this backend; catalog bodies receive it.
    void setConnection(Connection* connection) { connection_ = connection; }
    Connection& connection() override;
    std::unique_ptr<Statement> prepareTranslated(const dialect::Translation& tr) override;
    int runSequenceStatement(const dialect::Translation& tr) override;
    sqlite3* handle() const { return db_; }

    std::unique_ptr<Statement> prepare(const QString& sql) override;
    // What prepare() runs for an Oracle-dialect statement, translated for
    // this connection's schema (kept for reuse).
    dialect::Plan planFor(const QString& sql);
    bool inTransaction() const override;
    // Outside a transaction, with the sequence store never opened: the
    // files' journals are gone and the kernel drops the locks. The store
    // needs its close, which moves its write-ahead log back into the file.
    bool closesWithProcess() const override { return !inTransaction() && !sequences_; }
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

    // Prepared statements kept for reuse on this connection: a package runs
    // the same few statements for every row. take() gives a kept one of that
    // text (reset, bindings cleared) or prepares it; give() keeps it for
    // the next take() or finalizes it. A statement that changes the schema
    // empties the cache (SQLite prepares a kept statement again when the
    // schema changed, but its columns are read before it runs).
    sqlite3_stmt* takePrepared(const QString& sqliteSql);
    void givePrepared(const QString& sqliteSql, sqlite3_stmt* stmt);
    void forgetPrepared();
    // CREATE, DROP or ALTER: kept statements may have other columns after it.
    static bool changesSchema(sqlite3_stmt* stmt);
    // Expires with the backend: a statement that outlives it finalizes
    // itself instead of handing itself back.
    std::weak_ptr<const int> lifetime() const { return lifetime_; }

    // An exception thrown inside a function called by SQLite waits here until
    // the step that called the function fails; then it travels on unchanged.
    void keepException(std::exception_ptr e) { pending_ = std::move(e); }
    [[noreturn]] void fail();

    // Last value a sequence gave on this connection (CURRVAL).
    QHash<QString, qint64>& sequenceValues() { return currval_; }

    // Registers the catalog's functions added since the last call.
    void registerCatalogFunctions();

    // The state of the statement being stepped (null outside a step). A
    // StepScope sets it for one sqlite3_step; steps nest when a function
    // runs statements of its own.
    StatementState* currentStatement() const { return current_; }
    class StepScope {
    public:
        StepScope(SqliteBackend& b, StatementState& s) : b_(b), previous_(b.current_) {
            b.current_ = &s;
        }
        ~StepScope() { b_.current_ = previous_; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;

    private:
        SqliteBackend& b_;
        StatementState* previous_;
    };

    // The sequence store: a file of its own (sequences.db in the database
    // folder) on a handle of its own in autocommit, so that a value once
    // handed out is never handed out again, whatever the session's
    // transaction does afterwards.
    void setSequenceStore(const QString& path) { sequencePath_ = path; }
    sqlite3* sequenceHandle();

private:
    sqlite3* db_;
    Connection* connection_ = nullptr;
    std::exception_ptr pending_;
    QHash<QString, qint64> currval_;
    QSet<QString> catalogRegistered_;
    int catalogGeneration_ = -1;
    // Statements already translated, by their Oracle text: a package runs the
    // same few statements for every row. Emptied when the catalog changes
    // (the translation names its functions) and when it grows past a bound.
    QHash<QString, dialect::Plan> plans_;
    int plansGeneration_ = -1;
    // The tables' column types the translations read, by "SCHEMA.TABLE";
    // emptied with plans_ when the schema changes.
    QHash<QString, QHash<QString, dialect::StaticType>> columnTypes_;
    std::optional<dialect::StaticType> columnType(const QString& schema, const QString& table,
                                                  const QString& column);
    StatementState* current_ = nullptr;
    // The open savepoints, innermost last: which of them opened the
    // transaction, so that its release is known as the commit it is.
    struct Savepoint {
        QString name;
        bool opensTransaction = false;
    };
    QList<Savepoint> savepoints_;
    QHash<QString, sqlite3_stmt*> prepared_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
    QString sequencePath_;
    sqlite3* sequences_ = nullptr;
};

}  // namespace db::sqlite
