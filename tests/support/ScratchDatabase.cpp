/*
 * Creates and drops one server database for each object, sending every statement over a libpq
 * connection of its own. The environment variable decides at construction which backend the object
 * serves; without it the constructor leaves early and the temporary folder is the place. A failed
 * connection or statement throws with the server's message, except during destruction.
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

// Runs one statement on a database of the cluster.
void runOn(const QString& database, const QString& sql) {
    const QByteArray keywords = (serverKeywords() + QStringLiteral(" dbname=") + database).toUtf8();
    PGconn* conn = PQconnectdb(keywords.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string text = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("test cluster: " + text);
    }
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    // Only statements that return no rows pass; a SELECT would count as a failure.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const std::string text = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("test cluster: " + text);
}

// A database can't be created or dropped from a session connected to it, so these statements run
// on "postgres".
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
    // The process id separates test programs running at once, the counter the objects within one:
    // korva_test_4711_0, then korva_test_4711_1.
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

ScratchDatabase::~ScratchDatabase() {
    if (!server_ || location_.isEmpty()) return;
    try {
        // FORCE ends sessions still open on the database, which would otherwise make the drop
        // fail.
        maintenance(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_));
    } catch (const std::exception&) {
        // The cluster goes with the test run; a database left over goes with it.
    }
}

}  // namespace testsupport
