#include "platform/db/sqlite/Statements.h"

#include "platform/db/Catalog.h"
#include "platform/db/sqlite/Faults.h"
#include "platform/db/sqlite/SqliteValues.h"

namespace db::sqlite {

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

// ---- BlockStatement ----

BlockStatement::BlockStatement(BlockBackend& backend, Plan plan)
    : backend_(backend), plan_(std::move(plan)), bound_(plan_.paramNames.size()) {}

void BlockStatement::bind(int index, const Value& value, ParamType type) {
    if (index < 0 || index >= int(bound_.size()))
        throw Error(QStringLiteral("Parâmetro fora da lista: %1").arg(index));
    bound_[index] = Bound{value, type};
}

const ColumnInfo& BlockStatement::column(int index) const {
    throw Error(QStringLiteral("Bloco anônimo não tem coluna %1").arg(index));
}

bool BlockStatement::next() {
    if (done_) return false;
    done_ = true;
    run();
    return false;
}

std::unique_ptr<Statement> BlockStatement::prepareStep(const Translation& tr) {
    auto stmt = backend_.prepareTranslated(tr);
    const QStringList& names = stmt->paramNames();
    for (int i = 0; i < names.size(); ++i) {
        const Bound& b = bound_[plan_.paramNames.indexOf(names[i])];
        stmt->bind(i, b.value, b.type);
    }
    return stmt;
}

// A block is atomic as a statement: a failure undoes the block's uncommitted
// work (and only that). A COMMIT or ROLLBACK inside ends the enclosing
// transaction, as on the server; the rest of the block then runs as its own
// unit.
void BlockStatement::run() {
    static int counter = 0;
    const QString point = QStringLiteral("korva_block_%1").arg(++counter);
    rowsAffected_ = 0;
    backend_.savepoint(point);
    try {
        for (const BlockStep& step : plan_.steps) {
            runStep(step);
            if (!backend_.inTransaction()) backend_.savepoint(point);
        }
        backend_.release(point);
    } catch (...) {
        if (backend_.inTransaction()) {
            try {
                backend_.rollbackTo(point);
                backend_.release(point);
            } catch (const Error&) {
                // The savepoint is gone with a rollback of the whole
                // transaction: nothing of the block is left to undo.
            }
        }
        throw;
    }
}

void BlockStatement::runStep(const BlockStep& step) {
    switch (step.kind) {
        case BlockStep::Null:
            return;
        case BlockStep::Commit:
            backend_.commit();
            return;
        case BlockStep::Rollback:
            backend_.rollback();
            return;
        case BlockStep::Sequence:
            rowsAffected_ += backend_.runSequenceStatement(step.sql);
            return;
        case BlockStep::Dml: {
            auto stmt = prepareStep(step.sql);
            while (stmt->next()) {
            }
            rowsAffected_ += stmt->rowsAffected();
            return;
        }
        case BlockStep::Call: {
            QVariantList args = step.literalArgs;
            if (!step.sql.sql.isEmpty()) {
                auto stmt = prepareStep(step.sql);
                if (stmt->next())
                    for (int c = 0; c < stmt->columnCount(); ++c) args << stmt->value(c);
            }
            const Procedure* proc = Catalog::instance().procedure(step.name);
            if (!proc)
                throw Error(
                    QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(step.name));
            (*proc)(backend_.connection(), args);
            return;
        }
    }
}

}  // namespace db::sqlite
