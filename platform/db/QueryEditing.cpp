// Query: editing states (Edit, Insert, Post, Cancel, Delete) and the cache of
// changes carried to the database by ApplyUpdates through the UpdateSQL.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Query_p.h"

#include <QSet>
#include <algorithm>

namespace db {

namespace {

// Carries an edited row from memory to the database. Edit and insertRow open an edit that Cancel
// can undo; Post and Delete then either run a statement at once or, with cached updates, mark the
// row as pending. ApplyUpdates turns the pending marks into statements inside one savepoint and
// then into applied marks, which CommitUpdates or transactionEnded settle later. The row list
// keeps deleted rows that the view leaves out, and each row's base holds the values last known to
// be in the database, which the OLD_ parameters are matched against.
const QString kApplySavepoint = QStringLiteral("KORVA_APPLY_UPDATES");

ParamType paramTypeOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Float:
            return ParamType::Float;
        case FieldKind::DateTime:
            return ParamType::DateTime;
        case FieldKind::Memo:
            return ParamType::Memo;
        case FieldKind::Blob:
            return ParamType::Blob;
        case FieldKind::String:
            break;
    }
    // A kind without a case of its own is bound as text, so a new FieldKind needs a case above if
    // text is wrong for it.
    return ParamType::String;
}

// Compares without regard to case and returns the first match, so of two columns with the same
// name the earlier one wins. Null when there is none; callers decide whether that is an error.
Field* findField(const std::vector<std::unique_ptr<Field>>& fields, QStringView name) {
    for (const auto& f : fields)
        if (QStringView(f->FieldName()).compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

// First word of a statement, past blanks and comments, upper case.
QString firstKeyword(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    // Takes letters only, so "insert(" still gives INSERT. For "-- note", a line break and "update
    // T set..." the result is UPDATE.
    qsizetype j = i;
    while (j < n && sql[j].isLetter()) ++j;
    return sql.mid(i, j - i).toUpper();
}

// Runs one update-object statement for a row. A plain INSERT, UPDATE or
// DELETE must touch exactly one row: none means the row is gone or its key
// changed under us, and carrying on would lose the change without a word.
void execForRow(Statement& st, const QString& sql,
                const std::vector<std::unique_ptr<Field>>& fields, const QueryRow& row) {
    bindRowParams(st, fields, row);
    st.next();
    // The count is read before the statement is reset for the next row.
    const int affected = st.rowsAffected();
    st.reset();
    const QString word = firstKeyword(sql);
    // Statements that begin otherwise, such as a block, pass whatever their count is, because the
    // count need not speak for the row.
    if ((word == u"UPDATE" || word == u"DELETE" || word == u"INSERT") && affected != 1)
        throw Error(QStringLiteral("Falha na atualização: %1 registros afetados em vez de 1")
                        .arg(affected));
}

const QStringList& updateText(const UpdateSQL& u, UpdateStatus kind) {
    switch (kind) {
        case UpdateStatus::Inserted:
            return u.InsertSQL;
        case UpdateStatus::Deleted:
            return u.DeleteSQL;
        // Modified lands here, and so would any status that is neither an insertion nor a
        // deletion.
        default:
            return u.ModifySQL;
    }
}

QString joinedOrThrow(const UpdateSQL& u, UpdateStatus kind) {
    const QString sql = updateText(u, kind).join('\n');
    // Text made only of blanks counts as missing. Throwing here stops the caller before it
    // prepares a statement, so Post leaves the edit open and ApplyUpdates rolls back.
    if (sql.trimmed().isEmpty())
        throw Error(QStringLiteral("O objeto de atualização não tem instrução para %1")
                        .arg(kind == UpdateStatus::Inserted  ? QStringLiteral("inclusão")
                             : kind == UpdateStatus::Deleted ? QStringLiteral("exclusão")
                                                             : QStringLiteral("alteração")));
    return sql;
}

// ---- guarded writes ----

bool sameValue(const Value& a, const Value& b) {
    // An invalid value and a null one are both treated as null: two nulls are equal, and a null
    // differs from any real value. Without this, a column that was never filled could look
    // changed.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull) return aNull == bNull;
    return a == b;
}

// "COL = :OLD_COL", null matching null.
QString unchangedSince(const QString& column) {
    // In SQL a comparison with null is never true, hence the second branch. For PRICE the text is
    // (PRICE = :OLD_PRICE OR (PRICE IS NULL AND :OLD_PRICE IS NULL)).
    return QStringLiteral("(%1 = :OLD_%1 OR (%1 IS NULL AND :OLD_%1 IS NULL))").arg(column);
}

// The statement that writes one row under a guarded update object: its
// changed columns only (an empty text when none changed), or its deletion.
QString guardedStatement(const UpdateSQL& u, const std::vector<std::unique_ptr<Field>>& fields,
                         const QueryRow& row) {
    // The key test comes first and is always present. It has no null branch, so a row read with a
    // null key matches nothing and the write is refused.
    QStringList set, guarded, guards{QStringLiteral("%1 = :OLD_%1").arg(u.Key)};
    const auto guard = [&](const QString& column) {
        // A column can be asked for twice, once as changed and once as the source of another; the
        // second request adds nothing.
        if (guarded.contains(column, Qt::CaseInsensitive)) return;
        guarded << column;
        guards << unchangedSince(column);
    };
    for (const QString& column : u.Columns) {
        const Field* f = findField(fields, column);
        if (!f) throw Error(QStringLiteral("Coluna %1 não está na consulta").arg(column));
        const bool changed = !sameValue(row.values[f->Index()], row.base[f->Index()]);
        // A deletion guards every listed column, so it fails if another session changed any of
        // them. An update guards only what it writes and what that was derived from, so two
        // sessions may change different columns of the same row.
        if (row.pending == UpdateStatus::Deleted || changed) guard(column);
        if (!changed) continue;
        set << QStringLiteral("%1 = :%1").arg(column);
        // A derived value is stale if its sources have moved, so they are guarded even when
        // unchanged here. With TOTAL derived from QTY and PRICE, a change to TOTAL alone gives SET
        // TOTAL = :TOTAL, with guards on TOTAL, QTY and PRICE beside the key.
        for (const QString& source : u.DerivedFrom.value(column)) {
            if (!findField(fields, source))
                throw Error(QStringLiteral("Coluna %1 não está na consulta").arg(source));
            guard(source);
        }
    }
    if (row.pending == UpdateStatus::Deleted)
        return QStringLiteral("DELETE FROM %1 WHERE %2").arg(u.Table, guards.join(" AND "));
    // ApplyUpdates reads an empty text as nothing to write and skips the row.
    if (set.isEmpty()) return {};
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(u.Table, set.join(QStringLiteral(", ")), guards.join(QStringLiteral(" AND ")));
}

const QString kConcurrentChange = QStringLiteral(
    "O registro foi alterado ou excluído por outro usuário depois de lido; nada "
    "foi gravado.");

const QString kReadOnly = QStringLiteral("A consulta é somente leitura");
const QString kNoUpdateObject =
    QStringLiteral("A consulta é somente leitura: não há objeto de atualização");

}  // namespace

// Fills every parameter of the statement by name from the row. Since none is skipped, a statement
// reused across rows keeps no value from the previous one.
void bindRowParams(Statement& st, const std::vector<std::unique_ptr<Field>>& fields,
                   const QueryRow& row) {
    const QStringList& names = st.paramNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        Field* f = nullptr;
        bool old = false;
        // OLD_PRICE takes PRICE from base, the value last known in the database, while PRICE takes
        // the current one. If there is no PRICE field, the whole name is tried below, so a column
        // really called OLD_PRICE still works.
        if (name.startsWith(u"OLD_", Qt::CaseInsensitive)) {
            f = findField(fields, QStringView(name).mid(4));
            old = f != nullptr;
        }
        if (!f) f = findField(fields, name);
        if (!f) {
            // A parameter that names no field is bound as null instead of failing.
            st.bind(i, Value(), ParamType::Unknown);
            continue;
        }
        const QVector<Value>& values = old ? row.base : row.values;
        st.bind(i, values[f->Index()], paramTypeOf(f->Kind()));
    }
}

// ---- editing ----

void Query::checkCanModify() const {
    checkActive();
    if (ReadOnly) throw Error(kReadOnly);
}

bool Query::Modified() const {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return false;
    for (bool t : d->touched)
        if (t) return true;
    return false;
}

// An inserted row in which nothing was set is cancelled too, so it disappears. An exception from
// Post passes through and stops the caller with the edit still open.
void Query::checkBrowseMode() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (Modified())
        Post();
    else
        Cancel();
}

void Query::Edit() {
    checkCanModify();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    if (d->view.empty()) {
        Insert();
        return;
    }
    fire(BeforeEdit);
    // backup is the row as this edit found it, which may differ from base. With 5 in the database,
    // 7 posted to the cache and 9 being typed, Cancel goes back to 7 and CancelUpdates to 5.
    d->backup = d->current()->values;
    d->touched.assign(fields_.size(), false);
    setState(DataSetState::Edit);
    fire(AfterEdit);
}

void Query::Insert() {
    insertRow(false);
}
void Query::Append() {
    insertRow(true);
}

void Query::insertRow(bool atEnd) {
    checkCanModify();
    // This can post, or remove an untouched inserted row and move the current position, so the
    // insertion point is worked out only afterwards.
    checkBrowseMode();
    fire(BeforeInsert);
    auto row = std::make_unique<QueryRow>();
    row->values = QVector<Value>(FieldCount());
    row->base = row->values;
    // The raw pointer stays valid after the move, because the list owns rows through unique_ptr
    // and growing it does not move the row itself.
    QueryRow* r = row.get();
    const int at = atEnd || d->view.empty() ? int(d->view.size()) : d->cur;
    // The view leaves out deleted rows, so its positions are not positions in the list. With A, B
    // (deleted) and C, the view is A, C; inserting at view position 1 must go to list position 2,
    // just before C.
    if (at < int(d->view.size()))
        d->rows.insert(d->rows.begin() + d->rowIndex(d->view[at]), std::move(row));
    else
        d->rows.push_back(std::move(row));
    d->view.insert(d->view.begin() + at, r);
    d->cur = at;
    // An insertion needs no backup: Cancel undoes it by removing the row.
    d->backup.clear();
    d->touched.assign(fields_.size(), false);
    bof_ = eof_ = false;
    setState(DataSetState::Insert);
    Q_EMIT dataSetChanged();
    fire(AfterInsert);
    scrolled();
}

void Query::runRowStatement(const QStringList& sql, const QueryRow& row) {
    Backend& backend = attachDatabase().connection().backend();
    const QString text = sql.join('\n');
    std::unique_ptr<Statement> st = backend.prepare(text);
    execForRow(*st, text, fields_, row);
}

void Query::Post() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    fire(BeforePost);
    QueryRow* r = d->current();
    const bool inserting = state_ == DataSetState::Insert;
    if (!CachedUpdates) {
        if (!UpdateObject) throw Error(kNoUpdateObject);
        const UpdateStatus kind = inserting ? UpdateStatus::Inserted : UpdateStatus::Modified;
        // Runs before any state changes, so if the statement fails the row is still being edited
        // and the user can correct it or cancel.
        runRowStatement(QStringList{joinedOrThrow(*UpdateObject, kind)}, *r);
        // The database now holds these values, so the OLD_ parameters of the next edit must be
        // taken from them.
        r->base = r->values;
    } else if (inserting) {
        r->pending = UpdateStatus::Inserted;
    } else if (r->pending != UpdateStatus::Inserted) {
        r->pending = UpdateStatus::Modified;
    }
    d->backup.clear();
    d->touched.assign(fields_.size(), false);
    setState(DataSetState::Browse);
    Q_EMIT recordChanged();
    fire(AfterPost);
}

void Query::Cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    fire(BeforeCancel);
    QueryRow* r = d->current();
    const bool inserting = state_ == DataSetState::Insert;
    if (inserting) {
        d->view.erase(d->view.begin() + d->cur);
        d->eraseRow(r);
        // The position now shows the row that followed the removed one. If that was the last, it
        // steps back one, and reaches -1 when the view is empty.
        if (d->cur >= int(d->view.size())) d->cur = int(d->view.size()) - 1;
    } else {
        r->values = d->backup;
    }
    d->backup.clear();
    d->touched.assign(fields_.size(), false);
    bof_ = eof_ = d->view.empty();
    setState(DataSetState::Browse);
    if (inserting) {
        // The new row left the list: the current row is another one now.
        Q_EMIT dataSetChanged();
        fire(AfterCancel);
        scrolled();
    } else {
        Q_EMIT recordChanged();
        fire(AfterCancel);
    }
}

void Query::Delete() {
    checkCanModify();
    if (state_ == DataSetState::Insert) {
        // A row still being inserted is simply abandoned, so BeforeCancel and AfterCancel fire
        // here and the delete events do not.
        Cancel();
        return;
    }
    if (d->view.empty())
        throw Error(QStringLiteral("Operação impossível: a consulta não tem registros"));
    fire(BeforeDelete);
    QueryRow* r = d->current();
    if (!CachedUpdates) {
        if (!UpdateObject) throw Error(kNoUpdateObject);
        runRowStatement(QStringList{joinedOrThrow(*UpdateObject, UpdateStatus::Deleted)}, *r);
        d->eraseRow(r);
    } else if (r->pending == UpdateStatus::Inserted) {
        // Never reached the database: nothing to carry, nothing to bring back.
        d->eraseRow(r);
    } else {
        if (state_ == DataSetState::Edit) r->values = d->backup;  // the edit is dropped
        // The row stays in the list with its base, which ApplyUpdates needs for the key and the
        // guards and CancelUpdates needs to bring it back.
        r->pending = UpdateStatus::Deleted;
    }
    d->view.erase(d->view.begin() + d->cur);
    if (d->cur >= int(d->view.size())) d->cur = int(d->view.size()) - 1;
    d->backup.clear();
    d->touched.assign(fields_.size(), false);
    bof_ = eof_ = d->view.empty();
    setState(DataSetState::Browse);
    Q_EMIT dataSetChanged();
    fire(AfterDelete);
    scrolled();
}

// ---- cached updates ----

bool Query::UpdatesPending() const {
    // Goes through the list and not the view, because a pending deletion is no longer visible.
    for (const auto& r : d->rows)
        if (r->pending != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus Query::RecordUpdateStatus() const {
    const QueryRow* r = d->current();
    if (!r) return UpdateStatus::Unmodified;
    // A newer pending change hides the applied one: a row inserted and applied, then edited, reads
    // Modified until the next apply, and Inserted again after it.
    return r->pending != UpdateStatus::Unmodified ? r->pending : r->applied;
}

void Query::ApplyUpdates() {
    if (!Active()) return;
    checkBrowseMode();
    // Plain pointers are enough, as no row is added or removed until the apply ends.
    std::vector<QueryRow*> changed;
    for (auto& r : d->rows)
        if (r->pending != UpdateStatus::Unmodified) changed.push_back(r.get());
    if (changed.empty()) return;
    if (!UpdateObject) throw Error(kNoUpdateObject);

    Backend& backend = attachDatabase().connection().backend();
    // Asked before the savepoint, which opens a transaction of its own when
    // there is none.
    const bool inTransaction = backend.inTransaction();
    backend.savepoint(kApplySavepoint);
    try {
        // One prepared statement per kind of change, reused across rows.
        std::unique_ptr<Statement> statements[3];
        QString texts[3];
        const bool guarded = !UpdateObject->Table.isEmpty();
        for (QueryRow* r : changed) {
            // Insertions have no earlier values to guard, so they take the InsertSQL path below
            // even under a guarded object.
            if (guarded && r->pending != UpdateStatus::Inserted) {
                // Each row writes its own changed columns.
                const QString sql = guardedStatement(*UpdateObject, fields_, *r);
                // A row posted without a real difference writes nothing, yet it is still marked
                // applied below.
                if (sql.isEmpty()) continue;
                std::unique_ptr<Statement> st = backend.prepare(sql);
                bindRowParams(*st, fields_, *r);
                st->next();
                const int affected = st->rowsAffected();
                st.reset();
                // No row matched both key and guards, or several did. Throwing undoes the rows
                // already written by this apply.
                if (affected != 1) throw ConcurrentChange(kConcurrentChange);
                continue;
            }
            const int k = r->pending == UpdateStatus::Modified   ? 0
                          : r->pending == UpdateStatus::Inserted ? 1
                                                                 : 2;
            if (!statements[k]) {
                texts[k] = joinedOrThrow(*UpdateObject, r->pending);
                statements[k] = backend.prepare(texts[k]);
            }
            execForRow(*statements[k], texts[k], fields_, *r);
        }
    } catch (...) {
        // The statements are gone by now; undo the database side only, the
        // cache was not touched yet.
        try {
            backend.rollbackTo(kApplySavepoint);
            // Rolling back to a savepoint leaves it open, so it must also be released.
            backend.release(kApplySavepoint);
        } catch (...) {
        }
        // Rethrows the error that stopped the apply; a failure while undoing is swallowed above so
        // that it cannot replace it.
        throw;
    }
    try {
        backend.release(kApplySavepoint);
    } catch (...) {
        // Outside a transaction the release is the commit: refused, it must
        // leave nothing behind for a later commit to write.
        try {
            if (inTransaction) {
                // Inside the caller's transaction only this apply is undone; the caller's earlier
                // work stays and remains theirs to commit.
                backend.rollbackTo(kApplySavepoint);
                backend.release(kApplySavepoint);
            } else {
                backend.rollback();
            }
        } catch (...) {
        }
        throw;
    }

    // Outside a transaction the changes are final, and so are those of any
    // transaction an earlier apply ran in: it has ended.
    if (!inTransaction) d->appliedInTransaction.clear();
    QSet<const QueryRow*> recorded;
    // Only the first apply of a row in a transaction is recorded. If 5 becomes 7 and is applied,
    // then 9 and is applied, the record keeps base 5, which is what a rollback leaves in the
    // database.
    for (const auto& a : d->appliedInTransaction) recorded.insert(a.row);
    for (QueryRow* r : changed) {
        if (inTransaction && !recorded.contains(r))
            d->appliedInTransaction.push_back({r, r->base, r->pending, r->applied});
        // An applied insert stays an insert until CommitUpdates, even when
        // modified and applied again.
        if (!(r->applied == UpdateStatus::Inserted && r->pending == UpdateStatus::Modified))
            r->applied = r->pending;
        r->pending = UpdateStatus::Unmodified;
        // Must follow the recording above, which copies the earlier base and pending status.
        r->base = r->values;
    }
}

bool Query::Reload() {
    if (!Active()) return false;
    const QString key = UpdateObject ? UpdateObject->Key : QString();
    Value at;
    // The key value and position are copied before Close, which discards the rows they come from.
    if (!key.isEmpty() && !IsEmpty())
        if (const Field* f = FindField(key)) at = f->Value();
    const int recNo = RecNo();
    Close();
    Open();
    if (!at.isNull() && Locate(key, at)) return true;
    // The result is false even though a row is made current: from row 8, with 5 rows left, it
    // lands on row 5.
    if (recNo > 0 && !IsEmpty()) SetRecNo(std::min(recNo, RecordCount()));
    return false;
}

void Query::CommitUpdates() {
    d->appliedInTransaction.clear();
    auto& rows = d->rows;
    // These rows left the view when they were deleted, so the view needs no rebuilding. Changes
    // still pending are kept.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const auto& r) { return r->applied == UpdateStatus::Deleted; }),
               rows.end());
    for (auto& r : rows) r->applied = UpdateStatus::Unmodified;
}

void Query::CancelUpdates() {
    if (!Active()) return;
    Cancel();
    // Taken after Cancel, which may have destroyed the row that was current.
    QueryRow* keep = d->current();
    auto& rows = d->rows;
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const auto& r) {
                                  const bool drop = r->pending == UpdateStatus::Inserted;
                                  if (drop && r.get() == keep) keep = nullptr;
                                  // The records hold plain row pointers, so none may outlive its
                                  // row, or a later rollback would touch freed memory.
                                  if (drop) d->forgetApplied(r.get());
                                  return drop;
                              }),
               rows.end());
    for (auto& r : rows) {
        // Applied changes with nothing newer on top are left alone, since the database already has
        // them.
        if (r->pending == UpdateStatus::Unmodified) continue;
        r->values = r->base;
        r->pending = UpdateStatus::Unmodified;
    }
    // Deletions just undone become visible again here.
    d->rebuildView();
    int cur = -1;
    for (int i = 0; keep && i < int(d->view.size()); ++i)
        if (d->view[i] == keep) cur = i;
    // When the current row was dropped, stays near the same position: from index 4 with 3 rows
    // left it goes to 2. The lower bound covers -1, when every row had been deleted and some came
    // back.
    if (cur < 0)
        cur = d->view.empty() ? -1 : std::min(std::max(d->cur, 0), int(d->view.size()) - 1);
    d->cur = cur;
    bof_ = eof_ = d->view.empty();
    Q_EMIT dataSetChanged();
    Q_EMIT recordChanged();
}

void Query::transactionEnded(bool rolledBack) {
    if (!rolledBack || d->appliedInTransaction.empty()) {
        d->appliedInTransaction.clear();
        return;
    }
    // The database holds each row as it was before the transaction's first
    // apply of it again: the change the row now carries is pending once more,
    // measured from there, so that CancelUpdates brings back what the
    // database holds and a new apply carries the change whole.
    QueryRow* keep = d->current();
    // The list is taken over and emptied first, so the loop walks its own copy and the next
    // transaction starts with no records.
    const auto records = std::move(d->appliedInTransaction);
    d->appliedInTransaction.clear();
    for (const auto& a : records) {
        QueryRow* r = a.row;
        // A first apply that was an insertion means the database never held the row before this
        // transaction.
        const bool inDatabase = a.pending != UpdateStatus::Inserted;
        // Read before the applied status is put back, as it describes the row as it stands now.
        const bool deleted = r->hidden();
        r->base = a.base;
        r->applied = a.applied;
        if (deleted && !inDatabase) {
            // Inserted and deleted within the transaction: nothing is left of it.
            d->eraseRow(r);
            continue;
        }
        // Values are kept as the user left them. A row inserted as X, applied, changed to Y and
        // applied again becomes one pending insertion of Y.
        r->pending = deleted      ? UpdateStatus::Deleted
                     : inDatabase ? UpdateStatus::Modified
                                  : UpdateStatus::Inserted;
    }
    d->rebuildView();
    for (int i = 0; i < int(d->view.size()); ++i)
        if (d->view[i] == keep) d->cur = i;
    Q_EMIT recordChanged();
}

// Fills in only the insertion text; a non-empty Table makes ApplyUpdates build updates and
// deletions row by row. Without CachedUpdates, Post of an edit and Delete use ModifySQL and
// DeleteSQL, which stay empty here, so they are refused.
UpdateSQL guardedUpdates(const QString& table, const QString& key, const QStringList& columns) {
    QStringList parameters;
    // Parameters carry the column names so that bindRowParams finds their fields: NAME and PRICE
    // give (NAME, PRICE) values (:NAME, :PRICE). The key is inserted only if it is among the
    // columns.
    for (const QString& c : columns) parameters << u':' + c;
    UpdateSQL u;
    u.InsertSQL << QStringLiteral("insert into ") + table
                << QStringLiteral("  (") + columns.join(QStringLiteral(", ")) + u')'
                << QStringLiteral("values")
                << QStringLiteral("  (") + parameters.join(QStringLiteral(", ")) + u')';
    u.Table = table;
    u.Key = key;
    u.Columns = columns;
    return u;
}

}  // namespace db
