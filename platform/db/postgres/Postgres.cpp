#include "platform/db/postgres/Postgres_p.h"

#include "platform/db/Catalog.h"

namespace db::postgres {

namespace {

// Every session: the dialect's objects shadow the built-in ones, dates are
// read day first (DD/MM/YYYY, the session's format) and written ISO for the
// backend to parse, and notices stay on the server. A backslash in a quoted
// literal is an ordinary character, as in Oracle: literals written with
// their quotes doubled (the filter's values) then stay literals even on a
// server set to the old quoting.
const char* const sessionSetup =
    "SET search_path TO public, pg_catalog; SET DateStyle TO 'ISO, DMY'; "
    "SET client_min_messages TO warning; SET standard_conforming_strings TO on";

// libpq's message on a location it cannot read quotes the part it could not
// read (a bad percent escape, for one), and that part may be the password.
// Such a location is read again without its password: when that reads, the
// password was the trouble and the message says so without quoting it.
QString unreadableLocation(const QString& location) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), &error);
    if (options) {
        PQconninfoFree(options);
        return QString();
    }
    PQfreemem(error);
    options = PQconninfoParse(withoutPassword(location).toUtf8().constData(), &error);
    if (options) {
        PQconninfoFree(options);
        return QStringLiteral("a senha do texto da conexão não pôde ser lida");
    }
    const QString text = QString::fromUtf8(error).trimmed();
    PQfreemem(error);
    return text;
}

PGconn* connect(const QString& location) {
    PGconn* conn = PQconnectdb(location.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's message names the host and the failure, never the password,
        // once the location itself reads.
        QString text = unreadableLocation(location);
        if (text.isEmpty()) text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw Error(QStringLiteral("Não foi possível conectar ao servidor: %1").arg(text));
    }
    PQsetClientEncoding(conn, "UTF8");
    return conn;
}

std::unique_ptr<PgBackend> openBackend(const QString& location) {
    auto backend = std::make_unique<PgBackend>(connect(location));
    backend->exec(QString::fromUtf8(sessionSetup));
    const char* quoting = PQparameterStatus(backend->handle(), "standard_conforming_strings");
    if (!quoting || qstrcmp(quoting, "on") != 0)
        throw Error(QStringLiteral(
            "O servidor não aceitou standard_conforming_strings = on; sem essa opção as barras "
            "invertidas dos textos não são seguras e a conexão é recusada."));
    return backend;
}

bool holdsDialect(PgBackend& backend) {
    PGresult* r = PQexec(backend.handle(),
                         "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = 'public' AND "
                         "tablename = 'korva_settings'");
    const bool found = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    PQclear(r);
    return found;
}

}  // namespace

namespace server {

void createDatabase(const QString& location) {
    auto backend = openBackend(location);
    if (holdsDialect(*backend))
        throw Error(
            QStringLiteral("Já existe um banco de dados em %1").arg(describe(backend->handle())));
    backend->begin();
    try {
        for (const QString& sql : oracleObjectStatements()) backend->exec(sql);
        backend->commit();
    } catch (...) {
        backend->rollback();
        throw;
    }
}

int refreshDialectFunctions(Connection& conn) {
    auto* backend = dynamic_cast<PgBackend*>(&conn.backend());
    if (!backend) return 0;
    static const QString create = QStringLiteral("CREATE FUNCTION ");
    static const QString createOperator = QStringLiteral("CREATE OPERATOR ");
    int refreshed = 0;
    for (const QString& sql : oracleObjectStatements()) {
        if (sql.startsWith(create)) {
            backend->exec(QStringLiteral("CREATE OR REPLACE FUNCTION ") + sql.mid(create.size()));
            ++refreshed;
        } else if (sql.startsWith(createOperator)) {
            // An operator cannot be replaced: one the database has stays (its
            // function was just replaced), a new one is added.
            backend->exec(QStringLiteral("DO $korva$BEGIN %1; EXCEPTION WHEN duplicate_function "
                                         "THEN NULL; END$korva$")
                              .arg(sql));
            ++refreshed;
        }
    }
    return refreshed;
}

void gatherPlannerStatistics(Connection& conn) {
    static_cast<PgBackend&>(conn.backend()).exec(QStringLiteral("ANALYZE"));
}

bool isDatabase(const QString& location) {
    try {
        auto backend = openBackend(location);
        return holdsDialect(*backend);
    } catch (const Error&) {
        return false;
    }
}

std::unique_ptr<Connection> openConnection(const QString& location) {
    auto backend = openBackend(location);
    if (!holdsDialect(*backend))
        throw Error(QStringLiteral("Nenhum banco de dados em %1").arg(describe(backend->handle())));
    PgBackend& b = *backend;
    auto connection = std::make_unique<Connection>(std::move(backend));
    b.setConnection(connection.get());
    for (const ConnectHook& hook : Catalog::instance().connectHooks()) hook(*connection);
    return connection;
}

}  // namespace server

}  // namespace db::postgres

const db::postgres::ServerLibrary* korva_server_library() {
    using namespace db::postgres::server;
    static const db::postgres::ServerLibrary library{createDatabase,
                                                     isDatabase,
                                                     refreshDialectFunctions,
                                                     gatherPlannerStatistics,
                                                     openConnection,
                                                     dumpDatabase,
                                                     restoreDump};
    return &library;
}
