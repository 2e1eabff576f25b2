/*
 * Answers whether a column reference in a SQL statement surely names a column declared DATE in the
 * open SQLite databases. DeclaredTypes::read takes one upper-cased snapshot of the tables, views
 * and column types of the schemas; isDateColumn then scans the statement's tokens into a Scope of
 * tables and aliases and resolves the reference against that snapshot. Names are compared in upper
 * case on both sides, so a caller must pass upper-case names to the lookups. Wherever the
 * reference is ambiguous or the snapshot is incomplete, the answer is false, so a true one can be
 * relied on as a DATE in every candidate table.
 */
#include "platform/db/sqlite/DeclaredTypes.h"

#include <QSet>
#include <algorithm>

namespace db::sqlite {

// One row comes back per column, not per table. A failed query is not thrown: it clears known_,
// and the DATE lookups then answer false.
DeclaredTypes DeclaredTypes::read(sqlite3* db) {
    DeclaredTypes types;
    sqlite3_stmt* stmt = nullptr;
    const char* sql =
        "SELECT t.schema, t.name, p.name, p.type FROM pragma_table_list t, "
        "pragma_table_info(t.name, t.schema) p WHERE t.type IN ('table', 'view')";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        types.known_ = false;
        return types;
    }
    // Copies the column into a QString, since SQLite's own buffer is only valid until the next
    // step.
    auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)))
            .toUpper();
    };
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString schema = text(0), table = text(1);
        auto& columns = types.tables_[schema + u'.' + table];
        // The column map is empty only at a table's first row, so each schema is listed once per
        // table name. The same name in two schemas gives two entries.
        if (columns.isEmpty()) types.schemasOf_.insert(table, schema);
        // The declared type is kept whole, so "date " matches DATE later, but DATETIME does not.
        columns.insert(text(2), text(3).trimmed());
    }
    sqlite3_finalize(stmt);
    // A read that stops halfway could lack the very table that disagrees, so the partial result
    // counts as unknown.
    if (rc != SQLITE_DONE) types.known_ = false;
    return types;
}

// An empty schema means any schema that has the name.
bool DeclaredTypes::isTable(const QString& schema, const QString& table) const {
    if (!schema.isEmpty()) return tables_.contains(schema + u'.' + table);
    return schemasOf_.contains(table);
}

// With an empty schema, the table must have the column as DATE in every schema that holds it: if
// T.D is DATE in one and TEXT in another, the answer is false.
bool DeclaredTypes::isDate(const QString& schema, const QString& table,
                           const QString& column) const {
    if (!known_) return false;
    const QStringList schemas = schema.isEmpty() ? schemasOf_.values(table) : QStringList{schema};
    if (schemas.isEmpty()) return false;
    return std::all_of(schemas.begin(), schemas.end(), [&](const QString& s) {
        const auto it = tables_.constFind(s + u'.' + table);
        return it != tables_.constEnd() && it->value(column) == u"DATE";
    });
}

// For an unqualified column among several tables: those without the column are passed over, one
// that declares it otherwise decides against DATE, and at least one must declare it as DATE. With
// A(D DATE) and B(X TEXT), D is a date; if B also has D as TEXT, it is not.
bool DeclaredTypes::isDateInAll(const std::vector<std::pair<QString, QString>>& tables,
                                const QString& column) const {
    if (!known_) return false;
    bool any = false;
    for (const auto& [schema, table] : tables) {
        const QStringList schemas =
            schema.isEmpty() ? schemasOf_.values(table) : QStringList{schema};
        for (const QString& s : schemas) {
            const auto it = tables_.constFind(s + u'.' + table);
            if (it == tables_.constEnd() || !it->contains(column)) continue;
            if (it->value(column) != u"DATE") return false;
            any = true;
        }
    }
    return any;
}

namespace {

bool isName(const Token& t) {
    return t.kind == Token::Word || t.kind == Token::Quoted;
}

QString nameOf(const Token& t) {
    return nameText(t).toUpper();
}

bool isAnyOf(const Token& t, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return t.isWord(w); });
}

// Words that may stand right before a column reference; any other word, a
// literal or a ")" before a name makes the name an alias.
bool leadsToReference(const Token& t) {
    if (t.kind == Token::Operator) return !t.isOp(")");
    return isAnyOf(
        t, {"SELECT", "DISTINCT", "ALL",    "WHERE",  "AND",   "OR",        "NOT",    "ON",
            "BY",     "WHEN",     "THEN",   "ELSE",   "CASE",  "SET",       "IN",     "IS",
            "LIKE",   "BETWEEN",  "HAVING", "EXISTS", "PRIOR", "RETURNING", "ESCAPE", "USING"});
}

// The tables the statement names, with their aliases, and what else it
// names that could stand for a column.
struct Scope {
    std::vector<std::pair<QString, QString>> tables;           // schema (maybe empty), table
    QMultiHash<QString, std::pair<QString, QString>> aliases;  // alias -> table
    QSet<QString> derivedAliases;                              // names of subqueries in FROM
    // In CREATE INDEX the table follows ON, which elsewhere starts a join condition.
    bool createIndex = false;
    bool definesNames = false;  // WITH, set operators, subqueries in FROM

    Scope(const std::vector<Token>& t, const DeclaredTypes& types) {
        const std::vector<int> sig = significantIndices(t);
        auto at = [&](size_t k) -> const Token& { return t[sig[k]]; };
        createIndex = sig.size() > 2 && at(0).isWord("CREATE") &&
                      (at(1).isWord("INDEX") || (at(1).isWord("UNIQUE") && at(2).isWord("INDEX")));
        // Tells a comma between tables from any other. In FROM A, (SELECT F(X, Y) FROM B), C the
        // comma inside F is at a depth still false, while the one before C is back at the outer
        // depth, where FROM set true.
        std::vector<bool> fromList{false};  // per parenthesis depth
        for (size_t k = 0; k < sig.size(); ++k) {
            const Token& tk = at(k);
            if (tk.isOp("(")) {
                fromList.push_back(false);
                if (k > 0 && at(k - 1).isWord("FROM")) definesNames = true;
                continue;
            }
            if (tk.isOp(")")) {
                // The outermost level stays, so back() is valid even with a surplus ")".
                if (fromList.size() > 1) fromList.pop_back();
                // Any name after ")" that is not a listed keyword counts as a subquery's alias.
                // COUNT(*) N therefore also sets definesNames, which makes isDateColumn answer
                // false for unqualified columns.
                if (k + 1 < sig.size() && isName(at(k + 1)) &&
                    !isAnyOf(at(k + 1),
                             {"WHERE",  "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "MINUS",
                              "EXCEPT", "ON",    "JOIN",  "LEFT",   "RIGHT", "INNER",     "FULL",
                              "CROSS",  "AND",   "OR",    "THEN",   "ELSE",  "END",       "WHEN",
                              "AS",     "IS",    "NOT",   "IN",     "FROM",  "CONNECT",   "START",
                              "FOR",    "NULLS", "ASC",   "DESC"})) {
                    derivedAliases.insert(nameOf(at(k + 1)));
                    definesNames = true;
                }
                continue;
            }
            if (isAnyOf(tk, {"WITH", "UNION", "INTERSECT", "MINUS", "EXCEPT"})) definesNames = true;
            if (tk.isWord("FROM")) {
                fromList.back() = true;
            } else if (isAnyOf(tk,
                               {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "MINUS",
                                "EXCEPT", "CONNECT", "START", "SET", "VALUES", "ON"})) {
                // These words end the table list at this depth, so the comma in ORDER BY A, B
                // introduces no table.
                fromList.back() = false;
            }
            const bool before = isAnyOf(tk, {"FROM", "JOIN", "INTO", "UPDATE"}) ||
                                (tk.isOp(",") && fromList.back()) ||
                                (createIndex && tk.isWord("ON"));
            if (!before || k + 1 >= sig.size() || !isName(at(k + 1))) continue;
            // [schema .] table [alias]
            size_t p = k + 1;
            QString schema, table = nameOf(at(p));
            if (p + 2 < sig.size() && at(p + 1).isOp(".") && isName(at(p + 2))) {
                schema = table;
                table = nameOf(at(p + 2));
                p += 2;
            }
            // Drops names that are no known table, such as the column in EXTRACT(YEAR FROM D) or a
            // name defined by WITH.
            if (!types.isTable(schema, table)) continue;
            tables.emplace_back(schema, table);
            // An unquoted word is an alias unless it continues the statement, such as ON, SET or
            // WHERE.
            if (p + 1 < sig.size() && isName(at(p + 1)) && at(p + 1).kind == Token::Word &&
                !leadsToReference(at(p + 1)) &&
                !isAnyOf(at(p + 1), {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT",
                                     "MINUS", "EXCEPT", "JOIN", "LEFT", "RIGHT", "INNER", "FULL",
                                     "CROSS", "NATURAL", "CONNECT", "START", "FOR", "VALUES"}))
                aliases.insert(nameOf(at(p + 1)), {schema, table});
            else if (p + 1 < sig.size() && at(p + 1).kind == Token::Quoted)
                aliases.insert(nameOf(at(p + 1)), {schema, table});
        }
    }

    // True when the statement could name something `column` that is not a
    // table's column: an alias of a select item, a view's or WITH's column.
    static bool aliasNamed(const std::vector<Token>& t, const QString& column) {
        const std::vector<int> sig = significantIndices(t);
        // Starts at the second token because each name is judged by the one before it. In SELECT
        // TRUNC(D) X, the ")" makes X an alias, while D after "(" is a reference.
        for (size_t k = 1; k < sig.size(); ++k) {
            const Token& tk = t[sig[k]];
            if (!isName(tk) || nameOf(tk) != column) continue;
            const Token& prev = t[sig[k - 1]];
            if (prev.isOp(".")) continue;
            if (prev.isWord("AS") || !leadsToReference(prev)) return true;
        }
        return false;
    }
};

}  // namespace

// parts holds the token indices in t of the reference's one to three names,
// [[schema.]table.]column, and must not be empty. The statement is scanned anew at each call.
bool isDateColumn(const std::vector<Token>& t, const std::vector<int>& parts,
                  const DeclaredTypes& types) {
    const QString column = nameOf(t[parts.back()]);
    const Scope scope(t, types);
    if (parts.size() == 3) return types.isDate(nameOf(t[parts[0]]), nameOf(t[parts[1]]), column);
    if (parts.size() == 2) {
        const QString q = nameOf(t[parts[0]]);
        // A subquery's columns have no declared type here, and its alias may hide a real table of
        // the same name.
        if (scope.derivedAliases.contains(q)) return false;
        // Subqueries may reuse one alias for different tables, and the reference's own level is
        // not tracked, so all of them must agree.
        const auto bound = scope.aliases.values(q);
        if (!bound.isEmpty())
            return std::all_of(bound.begin(), bound.end(), [&](const auto& b) {
                return types.isDate(b.first, b.second, column);
            });
        // The table's own name as qualifier.
        std::vector<std::pair<QString, QString>> named;
        for (const auto& ref : scope.tables)
            if (ref.second == q) named.push_back(ref);
        return !named.empty() && std::all_of(named.begin(), named.end(), [&](const auto& b) {
            return types.isDate(b.first, b.second, column);
        });
    }
    if (parts.size() != 1) return false;
    // Comes before the alias check, which would take the index's own name for an alias: in CREATE
    // INDEX D ON T (D), the first D follows INDEX.
    if (scope.createIndex) return types.isDateInAll(scope.tables, column);
    // The name could stand for a computed value here, whatever the tables declare.
    if (scope.definesNames || Scope::aliasNamed(t, column)) return false;
    return types.isDateInAll(scope.tables, column);
}

}  // namespace db::sqlite
