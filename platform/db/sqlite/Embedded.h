#pragma once
// The embedded backend: a suite database kept as a directory of SQLite files
// that speaks the Oracle dialect of the module.
//
// Directory layout: suite.db (main: DUAL, sequence store, settings and the
// suite's own tables), one file per schema KORVA_PEC, KORVA_FIS, KORVA_FIN,
// KORVA_MAT and KORVA_VEN attached under its name, and KORVA attached in
// memory per connection so its tables (korva_session) are private to a session.

#include "platform/db/Connection.h"
#include "platform/db/DbExport.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace db::sqlite {

// The schemas kept as files, in attach order.
KORVA_DB_EXPORT const QStringList& schemaFiles();
// The sequence store: its file in the database folder, and its table, which
// CREATE / DROP SEQUENCE write (SqliteWriter.cpp).
inline constexpr const char* sequenceFile = "sequences.db";
inline constexpr const char* sequenceTable = "KORVA_SEQUENCE";

// Makes an empty embedded database in dir (created when missing): the files,
// DUAL with its one row, the sequence store and the settings table.
// db::Error when dir already holds a database or cannot be written.
KORVA_DB_EXPORT void createDatabase(const QString& dir);
KORVA_DB_EXPORT bool isDatabase(const QString& dir);
// Makes the database in a hidden folder beside dir, fills it with `fill`
// and renames it to dir; dir may be missing or an empty folder. Nothing
// is left when it fails. A folder with files but no whole database (an
// interrupted creation of another version) is named as such.
void createFilledDatabase(const QString& dir, const std::function<void(Connection&)>& fill);
// The same for any way of making the files: `make` gets the hidden folder
// (0700, empty) to fill. With `replace`, an existing database in dir is
// swapped for the new one in one rename and then removed.
KORVA_DB_EXPORT void buildDatabase(const QString& dir,
                                   const std::function<void(const QString& building)>& make,
                                   bool replace);

// The files of an embedded database, by name: suite.db, the schema files in
// attach order, sequences.db.
KORVA_DB_EXPORT QStringList databaseFiles();
// Copies every file of the database in dir into the existing folder `into`
// as one state, while other sessions keep working: the files are read under
// one read transaction of a connection that has them all attached, so no
// commit lands between two of them, and SQLite's online backup copies each.
// The copies are whole databases (sequences.db still in write-ahead mode).
KORVA_DB_EXPORT void copyDatabase(const QString& dir, const QString& into);

// Opens a connection on an existing embedded database and runs the catalog's
// connect hooks on it. db::Error when dir holds no database.
KORVA_DB_EXPORT std::unique_ptr<Connection> openConnection(const QString& dir);

// Tables made before the column checks ran in triggers carry them as CHECK
// constraints calling the adapter's functions; this moves them into check
// triggers, leaving the rows untouched. Inside the caller's transaction;
// returns the tables it changed (0 on the server or when none is left).
KORVA_DB_EXPORT int moveColumnChecksToTriggers(Connection& conn);

// SQLite's integrity check of every file of the database, run where the
// dialect's functions are loaded (indexes call them); the problems found,
// each prefixed by its schema (empty: all is well). db::Error on a server.
KORVA_DB_EXPORT QStringList checkIntegrity(Connection& conn);

// One row of SQLite's planner statistics (sqlite_stat1): a table of one of
// the database's files ("main" for suite.db), one of its indexes (empty: the
// table itself), and the counts SQLite's ANALYZE would write.
struct PlannerStatistic {
    QString file, table, index, stat;
};
// Replaces the planner statistics of every file by `rows` and has this
// connection's planner read them. Without statistics the planner guesses,
// and a guess that walks a company's whole history costs more with every
// day of it. Inside the caller's transaction; does nothing on a server,
// which keeps its own.
KORVA_DB_EXPORT void setPlannerStatistics(Connection& conn, const QList<PlannerStatistic>& rows);

// Installs the factory Database::Open uses: it opens the database named by
// the parameter "PATH" of the database's parameter list (a folder or a
// server location, see platform/db/Location.h).
KORVA_DB_EXPORT void installConnectionFactory();

}  // namespace db::sqlite
