#pragma once
// What Oracle refuses when it reads a query, refused here before either
// engine runs it: SQLite would answer with an arbitrary row or a silent
// conversion, the server with other words. Also the types a query's values
// have when they can be told from its text and the tables' columns.
// Internal to the dialect adapter.

#include "platform/db/dialect/Tokenizer.h"

#include <functional>
#include <memory>
#include <optional>

namespace db::dialect {

enum class StaticType { Unknown, Number, Text, Date };

// The declared type of schema.table.column (schema empty when the statement
// names none); nullopt when the table has no such column.
using ColumnTypeLookup = std::function<std::optional<StaticType>(
    const QString& schema, const QString& table, const QString& column)>;

// A column of a query block that is neither grouped nor inside an aggregate,
// when the block has GROUP BY (ORA-00979) or an aggregate (ORA-00937): in
// the select list, HAVING and ORDER BY.
void checkGrouping(const Tokens& tokens);

// SEQ.NEXTVAL or CURRVAL where Oracle refuses it (ORA-02287): in a subquery,
// outside the select list, or in a query with DISTINCT, GROUP BY, ORDER BY
// or a set operator.
void checkSequenceUses(const Tokens& tokens);

// The type of each column reference of the statement, by token index
// (Unknown elsewhere, and where the column cannot be told apart).
std::vector<StaticType> columnTypes(const Tokens& tokens, const ColumnTypeLookup& lookup);

// The types of a statement's values, as far as its text and its columns
// tell; Unknown for the rest.
class ValueTypes {
public:
    ValueTypes(const std::vector<Token>& tokens, std::vector<StaticType> columns);
    ~ValueTypes();
    // The value written by the tokens [from, to).
    StaticType of(int from, int to) const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// NVL(number, 'text'): the text is read as a number, as Oracle converts the
// second argument to the type of the first (ORA-01722 when it is none), even
// for a row where the first is null.
void fixNvlArguments(Tokens& tokens, const std::vector<StaticType>& columns);

// CASE whose results are of different types (ORA-00932), set operators
// between columns of different types (ORA-01790).
void checkResultTypes(const Tokens& tokens, const std::vector<StaticType>& columns);

}  // namespace db::dialect
