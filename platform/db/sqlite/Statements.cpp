#include "platform/db/sqlite/Statements.h"

#include "platform/db/sqlite/Faults.h"
#include "platform/db/sqlite/SqliteValues.h"

namespace db::sqlite {

using dialect::Translation;

// ---- SqlStatement ----

SqlStatement::SqlStatement(SqliteBackend& backend, Translation translation)
    : backend_(backend), backendLifetime_(backend.lifetime()), tr_(std::move(translation)) {
    stmt_ = backend_.takePrepared(tr_.sql);
    const int n = sqlite3_column_count(stmt_);
    columns_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const void* name = sqlite3_column_name16(stmt_, i);
        columns_.push_back(columnInfo(QString(reinterpret_cast<const QChar*>(name)),
                                      sqlite3_column_decltype(stmt_, i)));
    }
}

SqlStatement::~SqlStatement() {
    if (backendLifetime_.expired())
        sqlite3_finalize(stmt_);
    else
        backend_.givePrepared(tr_.sql, stmt_);
}

void SqlStatement::bind(int index, const Value& value, ParamType type) {
    if (index < 0 || index >= tr_.paramNames.size())
        throw Error(QStringLiteral("Parâmetro fora da lista: %1").arg(index));
    if (started_) reset();
    bindValue(stmt_, index + 1, value, type);
}

bool SqlStatement::next() {
    if (done_) return false;
    if (!started_) {
        faults::beforeStatement();
        state_ = StatementState{};
        changesBefore_ = sqlite3_total_changes64(backend_.handle());
    }
    started_ = true;
    int rc;
    {
        SqliteBackend::StepScope scope(backend_, state_);
        rc = sqlite3_step(stmt_);
    }
    if (rc == SQLITE_ROW) return true;
    done_ = true;
    if (rc == SQLITE_DONE) {
        if (SqliteBackend::changesSchema(stmt_)) backend_.forgetPrepared();
        // sqlite3_changes keeps the count of the last INSERT, UPDATE or
        // DELETE that finished: a statement that changed nothing (DDL among
        // them) would show the count of an earlier one.
        const bool changed = sqlite3_total_changes64(backend_.handle()) != changesBefore_;
        rowsAffected_ =
            !sqlite3_stmt_readonly(stmt_) && changed ? sqlite3_changes(backend_.handle()) : 0;
        return false;
    }
    // The error text is read before reset clears it; reset keeps the
    // statement usable for another execution.
    try {
        backend_.fail();
    } catch (...) {
        sqlite3_reset(stmt_);
        throw;
    }
}

Value SqlStatement::value(int index) const {
    if (index < 0 || index >= int(columns_.size()))
        throw Error(QStringLiteral("Coluna fora do resultado: %1").arg(index));
    return columnValue(stmt_, index, columns_[index]);
}

void SqlStatement::reset() {
    sqlite3_reset(stmt_);
    started_ = false;
    done_ = false;
    rowsAffected_ = 0;
}

}  // namespace db::sqlite
