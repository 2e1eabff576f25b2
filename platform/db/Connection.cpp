/*
 * Runs a statement in a single call: prepareBound prepares and binds it, then select, scalar or
 * execute steps through it and drops it on return. None of them begins or commits a transaction;
 * that is left to users of backend(). The backend must not be null, as it is used unchecked.
 */
#include "platform/db/Connection.h"

namespace db {

namespace {

// Prepares sql and binds every parameter by name (case ignored). A parameter
// the map does not hold binds as null, as an unassigned parameter would.
std::unique_ptr<Statement> prepareBound(Backend& backend, const QString& sql,
                                        const QVariantMap& params) {
    auto stmt = backend.prepare(sql);
    QHash<QString, Value> byName;
    for (auto it = params.begin(); it != params.end(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    const QStringList& names = stmt->paramNames();
    // The loop follows the statement's names, so extra entries in the map are ignored.
    for (int i = 0; i < names.size(); ++i)
        stmt->bind(i, byName.value(names[i]), ParamType::Unknown);
    return stmt;
}

}  // namespace

Connection::Connection(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Connection::~Connection() = default;

std::vector<QVariantList> Connection::select(const QString& sql, const QVariantMap& params) {
    auto stmt = prepareBound(*backend_, sql, params);
    std::vector<QVariantList> rows;
    // All rows are held in memory at once.
    while (stmt->next()) {
        QVariantList row;
        row.reserve(stmt->columnCount());
        for (int c = 0; c < stmt->columnCount(); ++c) row.append(stmt->value(c));
        rows.push_back(std::move(row));
    }
    return rows;
}

Value Connection::scalar(const QString& sql, const QVariantMap& params) {
    auto stmt = prepareBound(*backend_, sql, params);
    // No row and a null first column both come back as null, so the caller cannot tell them apart.
    if (!stmt->next() || stmt->columnCount() == 0) return {};
    return stmt->value(0);
}

int Connection::execute(const QString& sql, const QVariantMap& params) {
    auto stmt = prepareBound(*backend_, sql, params);
    // The first next() is what executes the statement; the loop then drains any rows before the
    // count is read.
    while (stmt->next()) {
    }
    return stmt->rowsAffected();
}

}  // namespace db
