#pragma once
// Private state of a Query: the rows held in memory, the current row, the
// edit in progress and the prepared statement. Private to platform/db.

#include "platform/db/Backend.h"
#include "platform/db/Query.h"

#include <QPointer>
#include <QVector>

namespace db {

class Database;

// One row of the result with its cache bookkeeping.
struct QueryRow {
    QVector<Value> values;  // what the row holds now (posted edits included)
    QVector<Value> base;    // as read from or last applied to the database
    // Change waiting for ApplyUpdates.
    UpdateStatus pending = UpdateStatus::Unmodified;
    // Change already applied but not yet forgotten by CommitUpdates.
    UpdateStatus applied = UpdateStatus::Unmodified;
    bool hidden() const {
        return pending == UpdateStatus::Deleted || applied == UpdateStatus::Deleted;
    }
};

struct Query::Private {
    QPointer<Database> database;  // where the query is registered
    std::unique_ptr<Statement> statement;
    std::vector<int> bindMap;  // statement parameter -> index into params_, -1: binds null

    std::vector<std::unique_ptr<QueryRow>> rows;  // every row in order, hidden ones included
    std::vector<QueryRow*> view;                  // visible rows
    int cur = -1;                                 // index into view

    // Edit in progress: the row's values before Edit (empty while inserting)
    // and which fields the edit touched.
    QVector<Value> backup;
    std::vector<bool> touched;

    // A row whose change an apply carried into a transaction still open, as
    // the row was before the transaction's first apply of it: a rollback
    // makes the change unapplied again from this.
    struct AppliedInTransaction {
        QueryRow* row;
        QVector<Value> base;
        UpdateStatus pending;
        UpdateStatus applied;
    };
    std::vector<AppliedInTransaction> appliedInTransaction;

    void forgetApplied(const QueryRow* r) {
        std::erase_if(appliedInTransaction, [r](const auto& a) { return a.row == r; });
    }
    void eraseRow(QueryRow* r) {
        forgetApplied(r);
        rows.erase(rows.begin() + rowIndex(r));
    }

    QueryRow* current() const { return cur >= 0 && cur < int(view.size()) ? view[cur] : nullptr; }
    void rebuildView() {
        view.clear();
        view.reserve(rows.size());
        for (auto& r : rows)
            if (!r->hidden()) view.push_back(r.get());
    }
    int rowIndex(const QueryRow* r) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].get() == r) return int(i);
        return -1;
    }
};

// Runs an update-object statement for one row: :COL binds the row's value of
// COL, :OLD_COL the value it had in the database. Defined in QueryEditing.cpp.
void bindRowParams(Statement& st, const std::vector<std::unique_ptr<Field>>& fields,
                   const QueryRow& row);

}  // namespace db
