#pragma once
// A plain SQLite statement of the embedded backend (anonymous blocks run
// through dialect/BlockStatement.h).

#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <vector>

namespace db::sqlite {

class SqlStatement : public Statement {
public:
    // db::Error with SQLite's words when the translated text does not prepare.
    SqlStatement(SqliteBackend& backend, dialect::Translation translation);
    ~SqlStatement() override;

    const QStringList& paramNames() const override { return tr_.paramNames; }
    void bind(int index, const Value& value, ParamType type) override;
    bool next() override;
    int columnCount() const override { return int(columns_.size()); }
    const ColumnInfo& column(int index) const override { return columns_.at(index); }
    Value value(int index) const override;
    int rowsAffected() const override { return rowsAffected_; }
    void reset() override;

private:
    SqliteBackend& backend_;
    std::weak_ptr<const int> backendLifetime_;
    dialect::Translation tr_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<ColumnInfo> columns_;
    bool started_ = false;
    bool done_ = false;
    int rowsAffected_ = 0;
    StatementState state_;
    sqlite3_int64 changesBefore_ = 0;  // the connection's total before this run
};

}  // namespace db::sqlite
