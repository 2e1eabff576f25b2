#pragma once
// Update object of a cached-updates query: the statements that carry a cached
// change to the database. In them :COL is the row's new value of COL and
// :OLD_COL the value it had when read.

#include <QStringList>

namespace db {

struct UpdateSQL {
    QStringList ModifySQL;
    QStringList InsertSQL;
    QStringList DeleteSQL;
};

}  // namespace db
