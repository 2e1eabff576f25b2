#include "platform/db/sqlite/Embedded.h"

#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Location.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/db/sqlite/SqliteValues.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::sqlite {

namespace {

const char* const mainFile = "suite.db";

QString schemaPath(const QDir& dir, const QString& schema) {
    return dir.filePath(schema + QStringLiteral(".db"));
}

// What QFileInfo::isFile says (a regular file, or a link to one) for a
// fraction of its cost: every run of a tool checks the database's files.
bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

sqlite3* openHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? errorText(db) : QStringLiteral("sem memória");
        sqlite3_close_v2(db);
        throw Error(QStringLiteral("Não foi possível abrir %1: %2").arg(path, text));
    }
    return db;
}

void attach(SqliteBackend& backend, const QString& path, const QString& schema) {
    sqlite3_stmt* stmt = backend.prepareRaw(QStringLiteral("ATTACH DATABASE ?1 AS ") + schema);
    sqlite3_bind_text16(stmt, 1, path.constData(), int(path.size() * 2), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) backend.fail();
}

// Attaches the schema files and the session's private KORVA schema.
void attachSchemas(SqliteBackend& backend, const QDir& dir) {
    for (const QString& schema : schemaFiles()) attach(backend, schemaPath(dir, schema), schema);
    attach(backend, QStringLiteral(":memory:"), QStringLiteral("KORVA"));
}

// The sequence store beside suite.db, made with the database. A database
// made before the store had its own file keeps its sequences in main: they
// move over once, on the first opening.
void createSequenceStore(SqliteBackend& backend, const QDir& dir) {
    const QString path = dir.filePath(QLatin1String(sequenceFile));
    SqliteBackend store(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    store.begin();
    store.exec(QStringLiteral("CREATE TABLE %1 (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT "
                              "NULL, INCREMENT_BY INTEGER NOT NULL)")
                   .arg(QLatin1String(sequenceTable)));
    sqlite3_stmt* old = nullptr;
    if (sqlite3_prepare_v2(backend.handle(),
                           "SELECT NAME, NEXT_VALUE, INCREMENT_BY FROM main.KORVA_SEQUENCE", -1,
                           &old, nullptr) == SQLITE_OK) {
        sqlite3_stmt* insert = store.prepareRaw(
            QStringLiteral("INSERT INTO %1 VALUES (?1, ?2, ?3)").arg(QLatin1String(sequenceTable)));
        while (sqlite3_step(old) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c)
                sqlite3_bind_value(insert, c + 1, sqlite3_column_value(old, c));
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    sqlite3_finalize(old);
    store.commit();
}

// A store that went missing is never made anew: a new one would hand out
// again the numbers the database already holds. Only a database of the old
// layout (its sequences still in main, no store file at all) gets its store.
void requireSequenceStore(SqliteBackend& backend, const QDir& dir) {
    const QString path = dir.filePath(QLatin1String(sequenceFile));
    const QFileInfo store(path);
    if (store.isFile() && store.size() > 0) return;
    bool oldLayout = false;
    if (!store.exists() && !store.isSymLink()) {
        sqlite3_stmt* probe = nullptr;
        if (sqlite3_prepare_v2(backend.handle(),
                               "SELECT 1 FROM main.sqlite_master WHERE name = 'KORVA_SEQUENCE'", -1,
                               &probe, nullptr) == SQLITE_OK)
            oldLayout = sqlite3_step(probe) == SQLITE_ROW;
        sqlite3_finalize(probe);
    }
    if (oldLayout) {
        createSequenceStore(backend, dir);
        return;
    }
    throw Error(QStringLiteral("O arquivo de sequências %1 %2. Sem ele os números dos registros "
                               "se repetiriam: restaure-o da mesma cópia de segurança das "
                               "demais pastas do banco.")
                    .arg(path, store.isSymLink() && !store.exists()
                                   ? QStringLiteral("aponta para um arquivo que não existe")
                               : store.exists() ? QStringLiteral("está vazio")
                                                : QStringLiteral("não existe")));
}

}  // namespace

const QStringList& schemaFiles() {
    static const QStringList schemas{"KORVA_PEC", "KORVA_FIS", "KORVA_FIN", "KORVA_MAT",
                                     "KORVA_VEN"};
    return schemas;
}

bool isDatabase(const QString& dir) {
    const QDir folder(dir);
    if (!isRegularFile(folder.filePath(QLatin1String(mainFile)))) return false;
    for (const QString& schema : schemaFiles())
        if (!isRegularFile(schemaPath(folder, schema))) return false;
    return true;
}

void createDatabase(const QString& dir) {
    if (isDatabase(dir)) throw Error(QStringLiteral("Já existe um banco de dados em %1").arg(dir));
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(dir));
    const QDir folder(dir);
    SqliteBackend backend(openHandle(folder.filePath(QLatin1String(mainFile)),
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    attachSchemas(backend, folder);
    backend.begin();
    backend.exec(QStringLiteral("CREATE TABLE main.DUAL (DUMMY VARCHAR2(1))"));
    backend.exec(QStringLiteral("INSERT INTO main.DUAL (DUMMY) VALUES ('X')"));
    backend.exec(QStringLiteral(
        "CREATE TABLE main.KORVA_SETTINGS (KEY VARCHAR2(100) PRIMARY KEY, VALUE VARCHAR2(4000))"));
    // Writing the header of each schema file makes it exist on disk.
    for (const QString& schema : schemaFiles())
        backend.exec(QStringLiteral("PRAGMA %1.user_version = 1").arg(schema));
    backend.commit();
    createSequenceStore(backend, folder);
    // Owner only; the journals SQLite makes beside them take the same.
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.db")}, QDir::Files))
        ::chmod(QFile::encodeName(file.absoluteFilePath()).constData(), 0600);
}

void createFilledDatabase(const QString& dir, const std::function<void(Connection&)>& fill) {
    buildDatabase(
        dir,
        [&](const QString& building) {
            createDatabase(building);
            fill(*openConnection(building));
        },
        false);
}

void buildDatabase(const QString& dir, const std::function<void(const QString&)>& make,
                   bool replace) {
    const QFileInfo target(dir);
    const bool existing = isDatabase(dir);
    if (existing && !replace)
        throw Error(QStringLiteral("Já existe um banco de dados em %1").arg(dir));
    if (target.exists() && !target.isDir())
        throw Error(QStringLiteral("%1 é um arquivo, não uma pasta").arg(dir));
    if (!existing && target.isDir() &&
        !QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        throw Error(QStringLiteral("A pasta %1 tem arquivos mas não um banco de dados completo "
                                   "(provavelmente a criação de um banco foi interrompida). "
                                   "Apague a pasta ou escolha outra e repita o comando.")
                        .arg(dir));
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(parent));
    // The building folder names its process: what a killed creation left
    // is removed by the next one.
    const QString prefix = QStringLiteral(".") + target.fileName() + QStringLiteral(".criando-");
    for (const QFileInfo& left :
         QDir(parent).entryInfoList({prefix + QStringLiteral("*")}, QDir::Dirs | QDir::Hidden)) {
        const qint64 pid = left.fileName().mid(prefix.size()).section(u'-', 0, 0).toLongLong();
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(left.absoluteFilePath()).removeRecursively();
    }
    // Owner only (mkdtemp's 0700): the files hold fiscal figures and the
    // role password's hash.
    QByteArray pattern = QFile::encodeName(parent + u'/' + prefix + QString::number(::getpid()) +
                                           QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1: %2")
                        .arg(parent, QString::fromLocal8Bit(std::strerror(errno))));
    const QString building = QFile::decodeName(pattern);
    const QByteArray place = QFile::encodeName(target.absoluteFilePath());
    try {
        make(building);
        // A database being replaced trades places with the new one in one
        // step, so the folder never lacks a whole database; the old one then
        // goes with the building folder.
        const int placed = existing ? ::renameat2(AT_FDCWD, pattern.constData(), AT_FDCWD,
                                                  place.constData(), RENAME_EXCHANGE)
                                    : ::rename(pattern.constData(), place.constData());
        if (placed != 0)
            throw Error(QStringLiteral("Não foi possível pôr o banco em %1: %2")
                            .arg(dir, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        QDir(building).removeRecursively();
        throw;
    }
    if (existing) QDir(building).removeRecursively();
}

std::unique_ptr<Connection> openConnection(const QString& dir) {
    if (!isDatabase(dir)) throw Error(QStringLiteral("Nenhum banco de dados em %1").arg(dir));
    const QDir folder(dir);
    auto backend = std::make_unique<SqliteBackend>(
        openHandle(folder.filePath(QLatin1String(mainFile)), SQLITE_OPEN_READWRITE));
    SqliteBackend& b = *backend;
    sqlite3_busy_timeout(b.handle(), 10000);
    // A double-quoted name is always a name, as in Oracle: an unknown one is
    // an error, never a text literal.
    sqlite3_db_config(b.handle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(b.handle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    attachSchemas(b, folder);
    requireSequenceStore(b, folder);
    b.setSequenceStore(folder.filePath(QLatin1String(sequenceFile)));
    // Rollback journals on every file make a commit spanning schemas atomic.
    b.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    b.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    registerOracleFunctions(b.handle());
    registerOracleOperators(b.handle());
    registerSessionFunctions(b);
    auto connection = std::make_unique<Connection>(std::move(backend));
    b.setConnection(connection.get());
    for (const ConnectHook& hook : Catalog::instance().connectHooks()) hook(*connection);
    return connection;
}

void installConnectionFactory() {
    Database::SetConnectionFactory([](const QStringList& params) {
        QString path;
        for (const QString& line : params) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 &&
                line.left(eq).trimmed().compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0)
                path = line.mid(eq + 1).trimmed();
        }
        if (path.isEmpty())
            throw Error(QStringLiteral("Parâmetro PATH do banco de dados não informado"));
        return db::openConnection(path);  // a folder or a server database
    });
}

}  // namespace db::sqlite
