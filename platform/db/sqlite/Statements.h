#pragma once
// Statements of the embedded backend: a plain SQLite statement, and an
// anonymous block whose steps run one after the other.

#include "platform/db/sqlite/Dialect.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <vector>

namespace db::sqlite {

class SqlStatement : public Statement {
public:
    // db::Error with SQLite's words when the translated text does not prepare.
    SqlStatement(SqliteBackend& backend, Translation translation);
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
    Translation tr_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<ColumnInfo> columns_;
    bool started_ = false;
    bool done_ = false;
    int rowsAffected_ = 0;
    StatementState state_;
    sqlite3_int64 changesBefore_ = 0;  // the connection's total before this run
};

class BlockStatement : public Statement {
public:
    BlockStatement(BlockBackend& backend, Plan plan);

    const QStringList& paramNames() const override { return plan_.paramNames; }
    void bind(int index, const Value& value, ParamType type) override;
    bool next() override;  // runs the block; never a row
    int columnCount() const override { return 0; }
    const ColumnInfo& column(int index) const override;
    Value value(int) const override { return {}; }
    int rowsAffected() const override { return rowsAffected_; }
    void reset() override { done_ = false; }

private:
    struct Bound {
        Value value;
        ParamType type = ParamType::Unknown;
    };
    void run();
    void runStep(const BlockStep& step);
    std::unique_ptr<Statement> prepareStep(const Translation& tr);

    BlockBackend& backend_;
    Plan plan_;
    std::vector<Bound> bound_;
    bool done_ = false;
    int rowsAffected_ = 0;
};

}  // namespace db::sqlite
