#pragma once
// Update object of a cached-updates query: the statements that carry a cached
// change to the database. In them :COL is the row's new value of COL and
// :OLD_COL the value it had when read.

#include "platform/db/DbExport.h"

#include <QMap>
#include <QStringList>

namespace db {

struct UpdateSQL {
    QStringList ModifySQL;
    QStringList InsertSQL;
    QStringList DeleteSQL;

    // Guarded writes, for tables that several sessions change: when Table is
    // set, ApplyUpdates writes a modified row with an UPDATE of Table that
    // sets only the columns of Columns whose value changed, and a deleted row
    // with a DELETE; both find the row by Key's old value and require every
    // column they concern (the changed ones; all of Columns for a delete) to
    // still hold the value read. A row that another session changed or
    // deleted meanwhile is then left alone and ApplyUpdates throws
    // ConcurrentChange. ModifySQL and DeleteSQL are not used then.
    QString Table;
    QString Key;
    QStringList Columns;
    // Columns of Columns computed from others: when one of them changed,
    // the columns it was computed from must still hold the values read as
    // well, changed or not, so that a figure is never written over sources
    // another session changed meanwhile.
    QMap<QString, QStringList> DerivedFrom;
};

// The update object of a table whose rows are keyed by one column: inserts
// write every column of `columns`, changes and deletions are guarded.
KORVA_DB_EXPORT UpdateSQL guardedUpdates(const QString& table, const QString& key,
                                         const QStringList& columns);

}  // namespace db
