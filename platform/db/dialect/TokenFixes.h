#pragma once
// Changes to the tokens of one statement, made in place before it is written
// as SQLite text, where SQLite wants another shape for the same meaning.
// Internal to the dialect adapter.

#include "platform/db/dialect/Tokenizer.h"

namespace db::dialect {

// DELETE t alias WHERE -> DELETE FROM t AS alias WHERE; UPDATE t alias SET
// a.x = ... -> UPDATE t AS alias SET x = .... sig: significant indices of t.
void fixDeleteAndUpdate(std::vector<Token>& t, const std::vector<int>& sig);

// CREATE [UNIQUE] INDEX [s.]i ON s.t (...) -> CREATE INDEX s.i ON t (...):
// SQLite names the schema on the index, never on its table. db::Error when
// the index and the table are in different schemas.
void fixCreateIndex(std::vector<Token>& t, const std::vector<int>& sig);

// The same on a PostgreSQL server, where an index lives in its table's
// schema and is never named with one: CREATE INDEX s.i ON s.t -> CREATE
// INDEX i ON s.t.
void fixCreateIndexForPostgres(std::vector<Token>& t, const std::vector<int>& sig);

// CREATE TABLE s.t (... REFERENCES x ...) -> REFERENCES s.x: a table's keys
// refer to its own schema, as they do between the embedded schema files.
void qualifyReferences(std::vector<Token>& t, const std::vector<int>& sig);

// WHERE ... ROWNUM = 1 / ROWNUM <= n / ROWNUM < n as a top-level condition of
// a query level without GROUP BY, ORDER BY or a compound operator -> LIMIT
// at the end of that level. Any other ROWNUM is left for the rewrite to
// refuse. True when something changed (sig is then stale).
bool fixRownum(Tokens& tokens, const std::vector<int>& sig);

}  // namespace db::dialect
