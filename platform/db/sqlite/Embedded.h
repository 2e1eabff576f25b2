#pragma once
// The embedded backend: a suite database kept as a directory of SQLite files
// that speaks the Oracle dialect of the module.
//
// Directory layout: suite.db (main: DUAL, sequence store, settings and the
// suite's own tables), one file per schema KORVA_PEC, KORVA_FIS, KORVA_FIN,
// KORVA_MAT and KORVA_VEN attached under its name, and KORVA attached in
// memory per connection so its tables (korva_session) are private to a session.

#include "platform/db/Connection.h"

#include <QStringList>
#include <memory>

namespace db::sqlite {

// The schemas kept as files, in attach order.
const QStringList& schemaFiles();

// Makes an empty embedded database in dir (created when missing): the files,
// DUAL with its one row, the sequence store and the settings table.
// db::Error when dir already holds a database or cannot be written.
void createDatabase(const QString& dir);
bool isDatabase(const QString& dir);

// Opens a connection on an existing embedded database and runs the catalog's
// connect hooks on it. db::Error when dir holds no database.
std::unique_ptr<Connection> openConnection(const QString& dir);

// Installs the factory Database::Open uses: it opens the directory named by
// the parameter "PATH" of the database's parameter list.
void installConnectionFactory();

// Dialect translation of one statement, exposed for tests and benchmarks.
struct Translation {
    QString sql;             // SQLite text; parameters written ?1, ?2, ...
    QStringList paramNames;  // upper case, index i binds ?(i+1)
};
Translation translate(const QString& oracleSql);

}  // namespace db::sqlite
