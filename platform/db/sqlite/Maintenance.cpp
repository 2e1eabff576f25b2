// Upkeep of the database's files: the integrity check with the dialect's
// functions loaded, and moving the column checks of tables made before they
// ran in triggers.

#include "platform/db/sqlite/Embedded.h"
#include "platform/db/dialect/QueryShapes.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace db::sqlite {

using dialect::columnCheckTriggers;
using dialect::quotedName;

namespace {

// Filled completely by tablesWithChecks() before moveColumnChecksToTriggers() changes anything:
// sqlWithout replaces the text stored in the schema table, and checks become the bodies of the
// triggers that take over.
struct TableChecks {
    QString table;
    QString sqlWithout;  // the table's CREATE text without its CHECKs
    QStringList checks;  // the calls, on NEW.<column>
};

// The tables of one attached file whose CREATE text holds a column check.
std::vector<TableChecks> tablesWithChecks(SqliteBackend& backend, const QString& schema) {
    // " CHECK (KORVA_CHECK_TEXT("COL", 3, '"S"."T"."COL"'))": the arguments hold
    // no parentheses (numbers, NULL and a quoted label).
    static const QRegularExpression check(QStringLiteral(
        R"( CHECK \((KORVA_CHECK_(?:NUMBER|TEXT|DATE)\()("(?:[^"]|"")+")([^()]*\))\))"));
    // The LIKE only narrows the candidates; the regular expression decides what is taken out.
    // Triggers are rows of sqlite_master too, and the type test keeps the check triggers made by
    // an earlier run from being picked up again.
    std::vector<TableChecks> found;
    sqlite3_stmt* stmt = backend.prepareRaw(
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND "
                       "sql LIKE '%%KORVA_CHECK_%%'")
            .arg(quotedName(schema)));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        TableChecks t;
        t.table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        const QString sql =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        for (auto m = check.globalMatch(sql); m.hasNext();) {
            const auto match = m.next();
            // The column needs the NEW. prefix because a trigger, unlike a CHECK, has no bare
            // column names. Capture 3 ends with the call's own parenthesis, while the one closing
            // the CHECK is dropped: CHECK (KORVA_CHECK_TEXT("COL", 3, 'x')) gives
            // KORVA_CHECK_TEXT(NEW."COL", 3, 'x').
            t.checks << match.captured(1) + QStringLiteral("NEW.") + match.captured(2) +
                            match.captured(3);
        }
        // Removes each match whole, with its leading space, so the rest of the CREATE text stays
        // as it was, character for character.
        t.sqlWithout = QString(sql).remove(check);
        found.push_back(std::move(t));
    }
    sqlite3_finalize(stmt);
    return found;
}

qint64 pragmaValue(SqliteBackend& backend, const QString& pragma) {
    sqlite3_stmt* stmt = backend.prepareRaw(pragma);
    const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return value;
}

}  // namespace

int moveColumnChecksToTriggers(Connection& conn) {
    auto* backend = dynamic_cast<SqliteBackend*>(&conn.backend());
    if (!backend) return 0;
    // The schema text, its version and the new triggers must take effect together. A failure
    // halfway throws and leaves the rollback to the caller; without a transaction a table could
    // end up with neither its CHECKs nor its triggers.
    if (!backend->inTransaction())
        throw Error(QStringLiteral("As verificações das colunas só mudam dentro de uma transação"));
    // Counts tables, not checks: one table with three checked columns adds 1.
    int moved = 0;
    QStringList schemas{QStringLiteral("main")};
    schemas += schemaFiles();
    for (const QString& schema : schemas) {
        // The list is complete and its statement finalized before the first UPDATE, so
        // sqlite_master is not rewritten while a query is still walking it.
        const std::vector<TableChecks> tables = tablesWithChecks(*backend, schema);
        if (tables.empty()) continue;
        // Dropping a CHECK leaves the stored rows as they are: SQLite's
        // documented way is to edit the table's text in the schema table and
        // bump the schema's version so every connection reads it again.
        const QString s = quotedName(schema);
        const qint64 version =
            pragmaValue(*backend, QStringLiteral("PRAGMA %1.schema_version").arg(s));
        backend->exec(QStringLiteral("PRAGMA writable_schema = ON"));
        try {
            for (const TableChecks& t : tables) {
                sqlite3_stmt* stmt = backend->prepareRaw(
                    QStringLiteral("UPDATE %1.sqlite_master SET sql = ?1 WHERE type = 'table' "
                                   "AND name = ?2")
                        .arg(s));
                const QByteArray sql = t.sqlWithout.toUtf8(), name = t.table.toUtf8();
                sqlite3_bind_text(stmt, 1, sql.constData(), int(sql.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                const int rc = sqlite3_step(stmt);
                // Read before the finalize and before any other call on this handle, which could
                // replace the error text.
                const QString message = QString::fromUtf8(sqlite3_errmsg(backend->handle()));
                sqlite3_finalize(stmt);
                if (rc != SQLITE_DONE) throw Error(message);
            }
            // One bump per file, after all its tables: with version 7 and two tables edited, the
            // file goes to 8 once.
            backend->exec(QStringLiteral("PRAGMA %1.schema_version = %2").arg(s).arg(version + 1));
        } catch (...) {
            // writable_schema is a setting of the connection, not of the transaction, so a
            // rollback would leave it on. It is turned off on this path as well as on the normal
            // one.
            backend->exec(QStringLiteral("PRAGMA writable_schema = OFF"));
            throw;
        }
        backend->exec(QStringLiteral("PRAGMA writable_schema = OFF"));
        for (const TableChecks& t : tables) {
            // Made only after the edited text is in place and writable_schema is off again,
            // through ordinary CREATE statements. The prefix puts each trigger in the same file as
            // its table.
            for (const QString& trigger : columnCheckTriggers(s + u'.', t.table, t.checks))
                backend->exec(trigger);
            ++moved;
        }
    }
    return moved;
}

QStringList checkIntegrity(Connection& conn) {
    auto* backend = dynamic_cast<SqliteBackend*>(&conn.backend());
    if (!backend)
        throw Error(
            QStringLiteral("A verificação de integridade é a do banco embutido; num "
                           "servidor PostgreSQL use as ferramentas do próprio servidor."));
    QStringList problems;
    QStringList schemas{QStringLiteral("main")};
    schemas += schemaFiles();
    for (const QString& schema : schemas) {
        sqlite3_stmt* stmt = backend->prepareRaw(
            QStringLiteral("PRAGMA %1.integrity_check").arg(quotedName(schema)));
        int rc;
        // A sound file answers with the single row "ok"; otherwise each row is one problem, up to
        // SQLite's default limit of 100 per file.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString line =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (line != QLatin1String("ok")) problems << schema + QStringLiteral(": ") + line;
        }
        const QString message = QString::fromUtf8(sqlite3_errmsg(backend->handle()));
        sqlite3_finalize(stmt);
        // A check that breaks off is reported as one more problem instead of thrown, so the files
        // after it are still examined.
        if (rc != SQLITE_DONE) problems << schema + QStringLiteral(": ") + message;
    }
    return problems;
}

void setPlannerStatistics(Connection& conn, const QList<PlannerStatistic>& rows) {
    auto* backend = dynamic_cast<SqliteBackend*>(&conn.backend());
    if (!backend) return;
    QStringList files{QStringLiteral("main")};
    files += schemaFiles();
    // ANALYZE of a file's schema table makes its sqlite_stat1 when missing,
    // and afterwards has the planner read the rows written.
    for (const QString& file : files) {
        // The order matters: the DELETE would fail on a file that has no sqlite_stat1 yet. Old
        // rows go from every file, including those for which `rows` brings nothing.
        backend->exec(QStringLiteral("ANALYZE %1.sqlite_schema").arg(quotedName(file)));
        backend->exec(QStringLiteral("DELETE FROM %1.sqlite_stat1").arg(quotedName(file)));
    }
    for (const PlannerStatistic& row : rows) {
        // The file name becomes part of the SQL text, so it must be one of the known schemas. The
        // old statistics are already deleted here; the caller's rollback brings them back.
        if (!files.contains(row.file))
            throw Error(
                QStringLiteral("Estatística de um arquivo que o banco não tem: %1").arg(row.file));
        sqlite3_stmt* stmt = backend->prepareRaw(
            QStringLiteral("INSERT INTO %1.sqlite_stat1 (tbl, idx, stat) VALUES (?1, ?2, ?3)")
                .arg(quotedName(row.file)));
        const QByteArray table = row.table.toUtf8(), index = row.index.toUtf8(),
                         stat = row.stat.toUtf8();
        // SQLITE_STATIC makes no copy: the three byte arrays must live until the statement is
        // finalized, which they do within this iteration.
        sqlite3_bind_text(stmt, 1, table.constData(), int(table.size()), SQLITE_STATIC);
        // Left unbound, the parameter is NULL, which is how sqlite_stat1 marks a row about the
        // table itself; an empty string would be taken as an index name.
        if (!row.index.isEmpty())
            sqlite3_bind_text(stmt, 2, index.constData(), int(index.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, stat.constData(), int(stat.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(stmt);
        const QString message = QString::fromUtf8(sqlite3_errmsg(backend->handle()));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw Error(message);
    }
    // The planner keeps its statistics in memory, so rows written by INSERT count only once they
    // are loaded again.
    for (const QString& file : files)
        backend->exec(QStringLiteral("ANALYZE %1.sqlite_schema").arg(quotedName(file)));
}

}  // namespace db::sqlite
