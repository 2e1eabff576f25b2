// The schema: one DDL file per schema, kept as resources of the library.

#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/sqlite/Embedded.h"

#include <QFile>

namespace suitedb {

namespace {

// The order matters: initSchema runs the statements in this sequence, so whatever a statement
// refers to must be created in an earlier file or higher up in the same one.
const char* const kSchemaFiles[] = {"suite",     "korva_fin", "korva_ven",
                                    "korva_fis", "korva_mat", "korva_pec"};

// Statements end with ";" at the end of a line; "--" lines are comments.
QStringList statementsOf(const QString& text) {
    QStringList statements;
    QString current;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // Dropped even in the middle of a statement, so a blank line or a comment line never
        // splits one.
        if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        current += (current.isEmpty() ? QString() : QStringLiteral("\n")) + rawLine;
        // Only a semicolon that ends the trimmed line closes a statement. "A; B;" on one line
        // stays a single statement, "A; B", while a body with inner lines ending in semicolons
        // would be cut at each.
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements.append(current);
            current.clear();
        }
    }
    // A last statement without its semicolon is kept too.
    if (!current.trimmed().isEmpty()) statements.append(current.trimmed());
    return statements;
}

}  // namespace

// The resources register themselves when the shared library loads.
QStringList schemaStatements() {
    // Upgrade steps 2 and 4 search this same list for the day indexes, so editing their DDL also
    // changes what an upgrade creates.
    QStringList all;
    for (const char* name : kSchemaFiles) {
        QFile file(QStringLiteral(":/suitedb/schema/%1.sql").arg(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly))
            throw db::Error(QStringLiteral("Arquivo do esquema ausente: %1").arg(file.fileName()));
        all += statementsOf(QString::fromUtf8(file.readAll()));
    }
    return all;
}

QList<db::sqlite::PlannerStatistic> plannerStatistics() {
    QFile file(QStringLiteral(":/suitedb/schema/planner-statistics.txt"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Arquivo do esquema ausente: %1").arg(file.fileName()));
    QList<db::sqlite::PlannerStatistic> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList f = line.split(u'\t');
        // Fields are separated by tabs and lines are not trimmed, so a line of spaces counts as
        // malformed and throws.
        if (f.size() != 4)
            throw db::Error(QStringLiteral("Linha inválida em %1: %2").arg(file.fileName(), line));
        // A lone "-" in the third field becomes a null string.
        rows.append({f[0], f[1], f[2] == u"-" ? QString() : f[2], f[3]});
    }
    return rows;
}

void setSuitePlannerStatistics(db::Connection& conn) {
    db::sqlite::setPlannerStatistics(conn, plannerStatistics());
}

// On a server many sessions share KORVA: each sees only the session rows
// of its own server process.
const char* const serverSessionTable[] = {
    "CREATE TABLE KORVA.KORVA_SESSION_ROWS (PID INTEGER NOT NULL DEFAULT pg_backend_pid(), "
    "NAME VARCHAR(200), C_VALUE VARCHAR(4000), N_VALUE NUMERIC)",
    "CREATE INDEX IX_KORVA_SESSION_ROWS ON KORVA.KORVA_SESSION_ROWS (PID)",
    "CREATE VIEW KORVA.KORVA_SESSION AS SELECT NAME, C_VALUE, N_VALUE FROM "
    "KORVA.KORVA_SESSION_ROWS WHERE PID = pg_backend_pid()",
};

void initSchema(db::Connection& conn) {
    // Read before the transaction begins, so an absent resource throws with nothing to roll back.
    QStringList statements = schemaStatements();
    if (conn.backend().isServer())
        for (const char* sql : serverSessionTable) statements << QString::fromUtf8(sql);
    conn.backend().begin();
    try {
        for (const QString& sql : statements) conn.execute(sql);
        setSuitePlannerStatistics(conn);
        // Recorded before the commit, so that version and schema are kept or dropped together;
        // upgradeSchema then finds no step to run on a new database.
        recordCurrentSchemaVersion(conn);
        conn.backend().commit();
    } catch (...) {
        conn.backend().rollback();
        throw;
    }
}

}  // namespace suitedb
