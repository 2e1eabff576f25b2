#pragma once
// An anonymous block of the dialect, run step by step on the backend that
// prepared it: both the embedded and the server backend run blocks with this
// class, so the suite's procedures are the same C++ on both.

#include "platform/db/Backend.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/DbExport.h"

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace db::dialect {

// What an anonymous block needs of the backend that runs it; both the
// embedded and the server backend run blocks step by step with this class.
class BlockBackend : public Backend {
public:
    virtual Connection& connection() = 0;
    // A statement of the adapter's output, ready to bind by its paramNames().
    virtual std::unique_ptr<Statement> prepareTranslated(const Translation& tr) = 0;
    // CREATE / DROP SEQUENCE; returns the rows it changed.
    virtual int runSequenceStatement(const Translation& tr) = 0;
};

class KORVA_DB_EXPORT BlockStatement : public Statement {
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

}  // namespace db::dialect
