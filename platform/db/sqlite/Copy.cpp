// A consistent copy of an embedded database's files while it is in use.

#include "platform/db/sqlite/Embedded.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/QueryShapes.h"
#include "platform/db/sqlite/SqliteValues.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>

namespace db::sqlite {

using dialect::quotedName;

namespace {

struct HandleCloser {
    void operator()(sqlite3* h) const { sqlite3_close_v2(h); }
};
using Handle = std::unique_ptr<sqlite3, HandleCloser>;

Handle openFile(const QString& path, int flags) {
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
    Handle handle(h);
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("Não foi possível abrir %1: %2")
                        .arg(path, h ? errorText(h) : QStringLiteral("sem memória")));
    return handle;
}

void run(sqlite3* h, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) throw Error(errorText(h));
}

// Ends the read transaction on every path.
struct ReadTransaction {
    sqlite3* h;
    explicit ReadTransaction(sqlite3* handle) : h(handle) { run(h, QStringLiteral("BEGIN")); }
    ~ReadTransaction() { sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr); }
};

const char* const kSequenceSchema = "KORVA_SEQUENCES";

}  // namespace

QStringList databaseFiles() {
    QStringList files{QStringLiteral("suite.db")};
    for (const QString& schema : schemaFiles()) files << schema + QStringLiteral(".db");
    files << QLatin1String(sequenceFile);
    return files;
}

void copyDatabase(const QString& dir, const QString& into) {
    if (!isDatabase(dir) || !QFileInfo(QDir(dir).filePath(QLatin1String(sequenceFile))).isFile())
        throw Error(QStringLiteral("Nenhum banco de dados em %1").arg(dir));
    // Read-write: a journal left by a crashed writer is rolled back before
    // anything is read.
    Handle source = openFile(QDir(dir).filePath(QStringLiteral("suite.db")), SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(source.get(), 10000);
    QStringList schemas{QStringLiteral("main")};
    for (const QString& schema : schemaFiles()) schemas << schema;
    schemas << QLatin1String(kSequenceSchema);
    const QStringList files = databaseFiles();
    for (qsizetype i = 1; i < schemas.size(); ++i) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(source.get(), "ATTACH DATABASE ?1 AS ?2", -1, &stmt, nullptr);
        const QByteArray path = QFile::encodeName(QDir(dir).filePath(files[i]));
        const QByteArray name = schemas[i].toUtf8();
        sqlite3_bind_text(stmt, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw Error(errorText(source.get()));
    }

    ReadTransaction transaction(source.get());
    // The read locks are taken in the order a commit takes its write locks
    // (main, then the attached files), so a commit waiting for this copy is
    // never also what the copy waits for. A commit that lands while they are
    // taken touches only files not yet locked, so it is seen whole. The
    // sequence store is read last: every number the tables hold was handed
    // out before it, so the copy continues past all of them.
    for (const QString& schema : schemas)
        run(source.get(),
            QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(quotedName(schema)));

    for (qsizetype i = 0; i < schemas.size(); ++i) {
        const QString path = QDir(into).filePath(files[i]);
        Handle copy = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        ::chmod(QFile::encodeName(path).constData(), 0600);
        const QByteArray name = schemas[i].toUtf8();
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.get(), "main", source.get(), name.constData());
        if (!backup) throw Error(errorText(copy.get()));
        // One step: the source is this connection's own read transaction, so
        // the pages cannot change under it.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            throw Error(QStringLiteral("Não foi possível copiar %1: %2")
                            .arg(files[i], rc == SQLITE_OK ? QStringLiteral("cópia incompleta")
                                                           : errorText(copy.get())));
    }
}

}  // namespace db::sqlite
