#include "platform/db/dialect/BlockStatement.h"

#include "platform/db/Catalog.h"

namespace db::dialect {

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

}  // namespace db::dialect
