// Schema versions: which schema a database has, and the ordered steps that
// bring an older one to the current. A database made before versions were
// recorded is version 1.

#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/postgres/Postgres.h"
#include "platform/db/sqlite/Embedded.h"

namespace suitedb {

namespace {

const QString kVersionSetting = QStringLiteral("VERSAO_ESQUEMA");

// The schema's own text for the statements that create these objects, so a
// step makes them exactly as a new database has them.
QStringList schemaStatementsCreating(const QStringList& names) {
    QStringList found;
    for (const QString& sql : schemaStatements())
        for (const QString& name : names)
            if (sql.simplified().contains(QLatin1Char(' ') + name + QLatin1Char(' '))) found << sql;
    if (found.size() != names.size())
        throw db::Error(
            QStringLiteral("O esquema não cria %1").arg(names.join(QLatin1String(", "))));
    return found;
}

// The invoices' day indexes made again from the schema's text, as a new
// embedded database has them (on the server they stay as they were).
void remakeDayIndexes(db::Connection& conn) {
    if (conn.backend().isServer()) return;
    const QStringList indexes{QStringLiteral("KORVA_MAT.IX_NOTA_ENTRADA_DIA"),
                              QStringLiteral("KORVA_MAT.IX_NOTA_ENTRADA_EMPRESA")};
    for (const QString& index : indexes) conn.execute(QStringLiteral("DROP INDEX ") + index);
    for (const QString& sql : schemaStatementsCreating(indexes)) conn.execute(sql);
}

// 1 -> 2, embedded backend: the day indexes made again (the sqlite3 shell's
// trunc read the old ones as null, and its REINDEX emptied them), and the
// column checks moved from CHECK constraints to triggers.
void dayIndexesAndCheckTriggers(db::Connection& conn) {
    if (conn.backend().isServer()) return;
    remakeDayIndexes(conn);
    db::sqlite::moveColumnChecksToTriggers(conn);
}

// 2 -> 3, server: the dialect's functions as this program has them (a date
// turned into text shows no time of day, as in Oracle's session format).
void serverDialectFunctions(db::Connection& conn) {
    db::postgres::refreshDialectFunctions(conn);
}

struct Step {
    int version;  // the version the step brings the database to
    const char* what;
    void (*apply)(db::Connection&);
};

// In order; the last one's version is kSchemaVersion.
constexpr Step kSteps[] = {
    {2,
     "índices do dia das notas de entrada e verificações das colunas legíveis pelas "
     "ferramentas padrão do SQLite",
     dayIndexesAndCheckTriggers},
    {3, "funções do dialeto no servidor como as deste programa", serverDialectFunctions},
    // Version 2 made the day indexes on the dialect's own TRUNC, which no
    // standard tool knows; now they are SQLite's date() of the column.
    {4, "índices do dia das notas de entrada feitos só de funções do SQLite", remakeDayIndexes},
    // The server's comparisons of a text with a number and TO_NUMBER with a
    // model, as Oracle answers them.
    {5, "funções e operadores do dialeto no servidor como os deste programa",
     serverDialectFunctions},
    // The server's dates past 9999 refused (ORA-01841) and INSTR's
    // occurrence below 1 (ORA-01428), as Oracle answers them.
    {6, "funções do dialeto no servidor como as deste programa", serverDialectFunctions},
    // The embedded files' planner statistics, which earlier programs never
    // wrote: a previous bulletin looked up over years of history then read
    // them all (the server keeps statistics of its own).
    {7, "estatísticas do planejador nos arquivos do banco embutido", setSuitePlannerStatistics},
    // The server's NVL2 of a text literal or a bound text, which it refused.
    {8, "funções do dialeto no servidor como as deste programa", serverDialectFunctions},
};
static_assert(std::end(kSteps)[-1].version == kSchemaVersion, "a step per version");

void recordVersion(db::Connection& conn, int version) {
    detail::setSetting(conn, kVersionSetting, QString::number(version));
}

// A database that `korva-db create` made and `init` never filled has the
// dialect's objects but none of the suite's tables: it has no version to
// upgrade from.
bool holdsSuiteSchema(db::Connection& conn) {
    try {
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE 1 = 0"));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

QString withoutSchema(const QString& shown) {
    return QStringLiteral(
               "O banco %1 não tem as tabelas da suíte: crie-as com \"korva-db init "
               "%1\".")
        .arg(shown);
}

}  // namespace

int schemaVersion(db::Connection& conn) {
    const QVariant v = detail::setting(conn, kVersionSetting);
    if (db::isNull(v)) return 1;
    bool ok = false;
    const int version = v.toString().toInt(&ok);
    if (!ok || version < 1)
        throw db::Error(QStringLiteral("Versão do esquema ilegível: %1").arg(v.toString()));
    return version;
}

void recordCurrentSchemaVersion(db::Connection& conn) {
    recordVersion(conn, kSchemaVersion);
}

void requireCurrentSchema(db::Connection& conn, const QString& location) {
    const QString shown = db::postgres::withoutPassword(location);
    if (!holdsSuiteSchema(conn)) throw db::Error(withoutSchema(shown));
    const int version = schemaVersion(conn);
    if (version < kSchemaVersion)
        throw db::Error(
            QStringLiteral("O banco %1 tem a versão %2 do esquema e este programa usa a "
                           "versão %3: atualize-o com \"korva-db upgrade %1\".")
                .arg(shown)
                .arg(version)
                .arg(kSchemaVersion));
    if (version > kSchemaVersion)
        throw db::Error(QStringLiteral("O banco %1 tem a versão %2 do esquema, mais nova que a %3 "
                                       "deste programa: use o programa que o atualizou.")
                            .arg(shown)
                            .arg(version)
                            .arg(kSchemaVersion));
}

int upgradeSchema(db::Connection& conn, const std::function<void(const QString&)>& report) {
    if (!holdsSuiteSchema(conn))
        throw db::Error(
            QStringLiteral("O banco não tem as tabelas da suíte; nada foi mudado: "
                           "crie-as com korva-db init."));
    conn.backend().begin();
    try {
        const int from = schemaVersion(conn);
        if (from > kSchemaVersion)
            throw db::Error(QStringLiteral("O banco tem a versão %1 do esquema, mais nova que a %2 "
                                           "deste programa; nada foi mudado.")
                                .arg(from)
                                .arg(kSchemaVersion));
        int steps = 0;
        for (const Step& step : kSteps) {
            if (step.version <= from) continue;
            step.apply(conn);
            recordVersion(conn, step.version);
            if (report)
                report(QStringLiteral("versão %1: %2")
                           .arg(step.version)
                           .arg(QString::fromUtf8(step.what)));
            ++steps;
        }
        conn.backend().commit();
        return steps;
    } catch (...) {
        conn.backend().rollback();
        throw;
    }
}

}  // namespace suitedb
