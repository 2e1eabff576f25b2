/*
 * Gives a test run on a PostgreSQL server a database of its own, created in the constructor and
 * dropped in the destructor. The environment variable with the connection keywords decides: when
 * it is empty, both do nothing on a server. Every statement goes through runOn, which opens a
 * connection just for it, so no session state carries over from one call to the next.
 */
#include "tests/support/ScratchDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <libpq-fe.h>
#include <stdexcept>

namespace testsupport {

namespace {

QString serverKeywords() {
    return qEnvironmentVariable("KORVA_TEST_SERVER");
}

// Runs one statement on a database of the cluster; the first value of its
// first row, if it gives one.
QString runOn(const QString& database, const QString& sql) {
    const QByteArray keywords = (serverKeywords() + QStringLiteral(" dbname=") + database).toUtf8();
    PGconn* conn = PQconnectdb(keywords.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string text = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test cluster: " + text);
    }
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    // Message and value are copied here because PQclear frees the memory they point into.
    const std::string text = PQresultErrorMessage(r);
    const QString value = status == PGRES_TUPLES_OK && PQntuples(r) > 0
                              ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                              : QString();
    PQclear(r);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("test cluster: " + text);
    return value;
}

// Databases are created and dropped from "postgres", as a session can't drop the database it is
// connected to.
void maintenance(const QString& sql) {
    runOn(QStringLiteral("postgres"), sql);
}

}  // namespace

bool ScratchDatabase::onServer() {
    return !serverKeywords().isEmpty();
}

ScratchDatabase::ScratchDatabase() : server_(onServer()) {
    if (!server_) return;
    static QAtomicInt counter;
    // The process id keeps parallel test processes apart, the counter the databases within one
    // process.
    name_ = QStringLiteral("korva_test_%1_%2")
                .arg(QCoreApplication::applicationPid())
                .arg(counter.fetchAndAddRelaxed(1));
    maintenance(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name_));
    location_ = serverKeywords() + QStringLiteral(" dbname=") + name_;
}

void ScratchDatabase::runOnServer(const QString& sql) const {
    if (!server_) throw std::logic_error("runOnServer on the embedded backend");
    runOn(name_, sql);
}

// Counts the table's rows in pg_stats, which stays at 0 until statistics have been gathered for
// it.
int ScratchDatabase::plannerColumnFigures(const QString& schema, const QString& table) const {
    if (!server_) throw std::logic_error("plannerColumnFigures on the embedded backend");
    return runOn(name_, QStringLiteral("SELECT count(*) FROM pg_stats WHERE schemaname = '%1' AND "
                                       "tablename = '%2'")
                            .arg(schema, table))
        .toInt();
}

ScratchDatabase::~ScratchDatabase() {
    if (!server_ || location_.isEmpty()) return;
    try {
        // FORCE ends sessions still connected, which would otherwise make the drop fail. Errors
        // stop here because an exception leaving a destructor ends the program.
        maintenance(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_));
    } catch (const std::exception&) {
        // The cluster goes with the test run; a database left over goes with it.
    }
}

}  // namespace testsupport
