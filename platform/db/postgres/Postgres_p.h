#pragma once
// Internal to the server backend.

#include "platform/db/postgres/Postgres.h"
#include "platform/db/postgres/ServerLibrary.h"
#include "platform/db/dialect/BlockStatement.h"

#include <libpq-fe.h>

namespace db::postgres {

// The functions of Postgres.h as this library has them; the session layer
// reaches them through korva_server_library().
namespace server {
void createDatabase(const QString& location);
bool isDatabase(const QString& location);
int refreshDialectFunctions(Connection& conn);
void gatherPlannerStatistics(Connection& conn);
std::unique_ptr<Connection> openConnection(const QString& location);
void dumpDatabase(const QString& location, const QString& file,
                  const std::function<void(Connection&)>& inSnapshot);
void restoreDump(const QString& file, const QString& location, bool replace);
}  // namespace server

QStringList oracleObjectStatements();
const QStringList& serverSchemas();

// A short name of the database for messages: never the location itself,
// which may hold a password.
QString describe(PGconn* conn);

class PgBackend : public dialect::BlockBackend {
public:
    explicit PgBackend(PGconn* conn);  // takes ownership
    ~PgBackend() override;

    void setConnection(Connection* connection) { connection_ = connection; }
    Connection& connection() override;
    PGconn* handle() const { return conn_; }

    bool isServer() const override { return true; }
    std::unique_ptr<Statement> prepare(const QString& sql) override;
    std::unique_ptr<Statement> prepareTranslated(const dialect::Translation& tr) override;
    int runSequenceStatement(const dialect::Translation& tr) override;
    bool inTransaction() const override;
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void release(const QString& name) override;
    void rollbackTo(const QString& name) override;

    // Runs server text as is, after the commands held back; db::Error with
    // the server's words.
    void exec(const QString& sql);
    // The transaction's commands held back (BEGIN, SAVEPOINT, RELEASE), in
    // order, for the caller to send in front of its own; they count as sent
    // from here on.
    QByteArrayList takeHeldCommands();
    // Throws the error of a failed result (and clears it).
    [[noreturn]] void fail(PGresult* result);

    // Named server statements of this connection, each prepared once and
    // run many times (the server plans it once). `key` is the server text
    // with the types of the parameters it is sent with; an empty name when
    // none is kept for it.
    QByteArray preparedStatement(const QByteArray& key) const;
    // A name never used on this connection for the next statement to prepare.
    QByteArray newStatementName();
    // `name` now answers for `key`; `created`: prepared just now under that
    // name (not another key's statement that also serves this one).
    void keepPrepared(const QByteArray& key, const QByteArray& name, bool created);
    // The statement `name` is stale (a table it reads has other columns):
    // it is not used again.
    void forgetPrepared(const QByteArray& name);
    // After a change of the schema: every statement is prepared again.
    void forgetAllPrepared();

private:
    // What prepare() runs for an Oracle-dialect statement, translated once
    // and kept for reuse on this connection (a package runs the same few
    // statements for every row); translated again when the catalog changes.
    dialect::Plan planFor(const QString& sql);
    // Where "SAVEPOINT name" is among the commands held back, or -1.
    qsizetype heldSavepoint(const QString& name) const;

    PGconn* conn_;
    Connection* connection_ = nullptr;
    QHash<QString, dialect::Plan> plans_;
    int plansGeneration_ = -1;
    // Named server statements by key (preparedStatement()), and how many
    // exist on the server: bounded, since a connection may live for days.
    QHash<QByteArray, QByteArray> prepared_;
    int serverStatements_ = 0;
    quint64 statementSerial_ = 0;
    // The savepoint that opened the transaction: releasing it commits, as
    // releasing the outermost savepoint does on the embedded backend.
    QString openingSavepoint_;
    // A transaction begun, savepoints set and released that the server has
    // not seen yet: they go with the next command that needs the server (see
    // savepoint()), and a savepoint released with nothing run inside never
    // goes.
    bool beginHeld_ = false;
    QStringList heldCommands_;  // after the BEGIN, in order
};

}  // namespace db::postgres
