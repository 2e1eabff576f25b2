/*
 * Runs Oracle-dialect statements on one SQLite connection: prepare gets a plan from planFor and
 * wraps it as a block or as a single statement. Plans, column types and prepared statements are
 * cached, and forgetPrepared empties all three together because each depends on the schema.
 * Sequences live on a second handle, opened at first use, outside the session's transaction.
 * Errors on the main handle go through fail(), which prefers an exception kept from a callback to
 * SQLite's own message.
 */
#include "platform/db/sqlite/SqliteBackend.h"

#include "platform/db/dialect/QueryShapes.h"

#include "platform/db/Catalog.h"
#include "platform/db/sqlite/Faults.h"
#include "platform/db/sqlite/Functions.h"
#include "platform/db/sqlite/SqliteValues.h"
#include "platform/db/sqlite/Statements.h"

#include <QFile>

namespace db::sqlite {

using dialect::BlockStatement;
using dialect::makePlan;
using dialect::Plan;
using dialect::quotedName;
using dialect::StaticType;
using dialect::Target;
using dialect::Translation;

SqliteBackend::SqliteBackend(sqlite3* db) : db_(db) {}

SqliteBackend::~SqliteBackend() {
    // The kept statements must be finalized first, since close_v2 keeps a connection alive while
    // it still has statements.
    forgetPrepared();
    // Statements belong to their callers and are gone by now; close_v2 waits
    // for any straggler instead of failing.
    sqlite3_close_v2(db_);
    sqlite3_close_v2(sequences_);
}

sqlite3* SqliteBackend::sequenceHandle() {
    // Opened once and kept until the destructor. The open flags leave out SQLITE_OPEN_CREATE, so a
    // missing file is an error and not a new, empty store.
    if (sequences_) return sequences_;
    if (sequencePath_.isEmpty())
        throw Error(QStringLiteral("Banco embutido sem arquivo de sequências"));
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(sequencePath_).constData(), &h,
                                   SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message is read from it
        // before it is closed; a null handle means there was no memory for one.
        const QString text = h ? errorText(h) : QStringLiteral("sem memória");
        sqlite3_close_v2(h);
        throw Error(QStringLiteral("Não foi possível abrir %1: %2").arg(sequencePath_, text));
    }
    sqlite3_busy_timeout(h, 10000);
    // Every NEXTVAL is a commit of its own. A write-ahead log makes it one
    // flush (the log's), where a rollback journal takes four and a journal
    // file made and deleted; FULL keeps each value on disk before it is
    // handed out, so a value a session stored can never come back after a
    // power loss. Atomicity is the log's: the store is one file.
    char* message = nullptr;
    if (sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL", nullptr, nullptr,
                     &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "erro desconhecido");
        sqlite3_free(message);
        sqlite3_close_v2(h);
        throw Error(QStringLiteral("Não foi possível abrir %1: %2").arg(sequencePath_, text));
    }
    sequences_ = h;
    return h;
}

Connection& SqliteBackend::connection() {
    if (!connection_) throw Error(QStringLiteral("Conexão do banco embutido sem sessão"));
    return *connection_;
}

std::unique_ptr<Statement> SqliteBackend::prepareTranslated(const Translation& tr) {
    return std::make_unique<SqlStatement>(*this, tr);
}

// Runs on the store's own handle in autocommit, so the change is permanent at once and a later
// rollback of the session does not undo it.
int SqliteBackend::runSequenceStatement(const Translation& tr) {
    sqlite3* store = sequenceHandle();
    char* message = nullptr;
    if (sqlite3_exec(store, tr.sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        QString text = QString::fromUtf8(message ? message : "erro desconhecido");
        sqlite3_free(message);
        if (text.contains(QLatin1String("UNIQUE")))
            text = QStringLiteral("ORA-00955: name is already used by an existing object");
        throw Error(text);
    }
    // A DELETE that matches no row is no error to SQLite, so a sequence that does not exist is
    // recognised by the count of 0.
    const int changed = sqlite3_changes(store);
    if (tr.sql.startsWith(QLatin1String("DELETE")) && changed == 0)
        throw Error(QStringLiteral("ORA-02289: sequence does not exist"));
    return changed;
}

std::unique_ptr<Statement> SqliteBackend::prepare(const QString& sql) {
    // This is a copy of the cached plan, so moving its parts out below leaves the cache intact.
    Plan plan = planFor(sql);
    if (plan.block) return std::make_unique<BlockStatement>(*this, std::move(plan));
    return std::make_unique<SqlStatement>(*this, std::move(plan.sql));
}

Plan SqliteBackend::planFor(const QString& sql) {
    // Must come before the comparison below, because it is what brings catalogGeneration_ up to
    // date.
    registerCatalogFunctions();
    if (plansGeneration_ != catalogGeneration_) {
        plans_.clear();
        plansGeneration_ = catalogGeneration_;
    }
    auto known = plans_.constFind(sql);
    if (known == plans_.constEnd()) {
        constexpr qsizetype kMostPlans = 512;
        // A full cache is emptied as a whole; no order of use is kept. If makePlan throws, nothing
        // is inserted, and the text is translated again next time.
        if (plans_.size() >= kMostPlans) plans_.clear();
        known =
            plans_.insert(sql, makePlan(sql, Target::Sqlite,
                                        [this](const QString& s, const QString& t,
                                               const QString& c) { return columnType(s, t, c); }));
    }
    return *known;
}

bool SqliteBackend::inTransaction() const {
    // Autocommit is off inside any transaction, whether BEGIN or an outermost SAVEPOINT opened it.
    return sqlite3_get_autocommit(db_) == 0;
}

// A transaction of the session writes: it takes the write lock at once,
// waiting (the busy timeout) while another process writes. Begun deferred,
// its first write after a read would meet a writer waiting for its read to
// end, and SQLite answers such a deadlock "database is locked" at once.
void SqliteBackend::begin() {
    exec(QStringLiteral("BEGIN IMMEDIATE"));
}

// Oracle lets a commit or rollback without a transaction pass.
void SqliteBackend::commit() {
    if (!inTransaction()) return;
    faults::beforeCommit();
    exec(QStringLiteral("COMMIT"));
}

void SqliteBackend::rollback() {
    if (inTransaction()) exec(QStringLiteral("ROLLBACK"));
}

void SqliteBackend::savepoint(const QString& name) {
    // Commit and rollback do not touch the list, so entries left from an ended transaction are
    // dropped here.
    if (!inTransaction()) savepoints_.clear();
    // Has to be read before the SAVEPOINT runs, as that statement starts a transaction when none
    // is open. With A set outside a transaction and B after it, A is marked as the opener and B is
    // not.
    const bool opens = !inTransaction();
    exec(QStringLiteral("SAVEPOINT ") + quotedName(name));
    savepoints_.append({name, opens});
}

// Releasing the savepoint that opened the transaction commits it.
void SqliteBackend::release(const QString& name) {
    // Searched from the innermost outwards, since names may repeat and SQLite also picks the most
    // recent match.
    qsizetype at = savepoints_.size() - 1;
    while (at >= 0 && savepoints_[at].name != name) --at;
    if (at >= 0 && savepoints_[at].opensTransaction) faults::beforeCommit();
    exec(QStringLiteral("RELEASE ") + quotedName(name));
    // Releasing removes the savepoint and those nested in it: [A, B, C] becomes [A] after
    // releasing B. It follows the exec, so a failed release leaves the list as it was.
    if (at >= 0) savepoints_.resize(at);
}

void SqliteBackend::rollbackTo(const QString& name) {
    exec(QStringLiteral("ROLLBACK TO ") + quotedName(name));
    qsizetype at = savepoints_.size() - 1;
    while (at >= 0 && savepoints_[at].name != name) --at;
    // Unlike a release, rolling back keeps the named savepoint open: [A, B, C] becomes [A, B]
    // after going back to B.
    if (at >= 0) savepoints_.resize(at + 1);
}

void SqliteBackend::exec(const QString& sqliteSql) {
    sqlite3_stmt* stmt = prepareRaw(sqliteSql);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // The check reads the statement's text and so must precede the finalize. This statement came
    // from prepareRaw and is not in the cache, so emptying the cache does not finalize it twice.
    if (rc == SQLITE_DONE && changesSchema(stmt)) forgetPrepared();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail();
}

sqlite3_stmt* SqliteBackend::prepareRaw(const QString& sqliteSql) {
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare16_v2(db_, sqliteSql.constData(), int(sqliteSql.size() * 2), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail();
    }
    return stmt;
}

sqlite3_stmt* SqliteBackend::takePrepared(const QString& sqliteSql) {
    // Taking removes the entry, so one statement never serves two users at a time. A nested use of
    // the same text gets a newly prepared one.
    if (sqlite3_stmt* kept = prepared_.take(sqliteSql)) return kept;
    return prepareRaw(sqliteSql);
}

void SqliteBackend::givePrepared(const QString& sqliteSql, sqlite3_stmt* stmt) {
    constexpr qsizetype kMostKept = 128;
    // The caller gives up the statement here and must not use it again. The reset ends its
    // execution, so a kept statement holds no read open, and it is needed before bindings can
    // change.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // When nested uses of one text hand back two statements, the first is kept and the second
    // finalized.
    if (prepared_.size() < kMostKept && !prepared_.contains(sqliteSql))
        prepared_.insert(sqliteSql, stmt);
    else
        sqlite3_finalize(stmt);
}

bool SqliteBackend::changesSchema(sqlite3_stmt* stmt) {
    if (sqlite3_stmt_readonly(stmt)) return false;
    const char* sql = sqlite3_sql(stmt);
    while (sql && (*sql == ' ' || *sql == '\n' || *sql == '\t')) ++sql;
    return sql && (sqlite3_strnicmp(sql, "CREATE", 6) == 0 ||
                   sqlite3_strnicmp(sql, "DROP", 4) == 0 || sqlite3_strnicmp(sql, "ALTER", 5) == 0);
}

void SqliteBackend::forgetPrepared() {
    // The hash holds bare pointers, so each is finalized before the clear. Statements currently
    // taken out are not in it and stay valid.
    for (sqlite3_stmt* stmt : std::as_const(prepared_)) sqlite3_finalize(stmt);
    prepared_.clear();
    // Translations read the columns' types.
    plans_.clear();
    columnTypes_.clear();
}

// NUMBER columns are REAL in the files (see the rewriter's column types).
std::optional<StaticType> SqliteBackend::columnType(const QString& schema, const QString& table,
                                                    const QString& column) {
    const QString key = schema + u'.' + table;
    auto it = columnTypes_.find(key);
    if (it == columnTypes_.end()) {
        QHash<QString, StaticType> columns;
        const QString sql =
            QStringLiteral("PRAGMA %1table_xinfo(%2)")
                .arg(schema.isEmpty() ? QString() : quotedName(schema) + u'.', quotedName(table));
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare16_v2(db_, sql.constData(), int(sql.size() * 2), &stmt, nullptr) ==
            SQLITE_OK) {
            // Of each row, column 1 is the name and column 2 the declared type. VARCHAR2(20)
            // counts as text through its prefix, while a type matched by no test stays Unknown.
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString name =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)))
                        .toUpper();
                const QString type =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)))
                        .toUpper();
                StaticType t = StaticType::Unknown;
                if (type == u"REAL") t = StaticType::Number;
                if (type.startsWith(u"VARCHAR") || type.startsWith(u"CHAR") ||
                    type.startsWith(u"NVARCHAR") || type == u"CLOB")
                    t = StaticType::Text;
                if (type == u"DATE") t = StaticType::Date;
                columns.insert(name, t);
            }
        }
        sqlite3_finalize(stmt);
        it = columnTypes_.insert(key, columns);
    }
    const auto c = it->constFind(column.toUpper());
    // No value means that the column was not found; Unknown means that it exists with a type not
    // mapped above.
    if (c == it->constEnd()) return std::nullopt;
    return *c;
}

void SqliteBackend::fail() {
    if (pending_) {
        // Taken out and cleared before the rethrow, so that a later, unrelated failure does not
        // report this exception again.
        std::exception_ptr e = std::move(pending_);
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
    throw Error(errorText(db_));
}

void SqliteBackend::registerCatalogFunctions() {
    const Catalog& catalog = Catalog::instance();
    if (catalog.generation() == catalogGeneration_) return;
    for (auto it = catalog.functions().begin(); it != catalog.functions().end(); ++it) {
        if (catalogRegistered_.contains(it.key())) continue;
        registerCatalogFunction(*this, it.key());
        catalogRegistered_.insert(it.key());
    }
    // Written last: if a registration throws, the next call comes back and continues with the
    // functions not yet in the set.
    catalogGeneration_ = catalog.generation();
}

}  // namespace db::sqlite
