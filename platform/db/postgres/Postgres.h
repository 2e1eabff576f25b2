#pragma once
// The server backend: the suite's database on a PostgreSQL server, reached
// through libpq, with the same contract as the embedded backend (see
// platform/db/sqlite/README.md): Oracle-dialect statements, bound
// parameters, typed fields, transactions, sequences, errors in the server's
// words. platform/db/postgres/README.md says what differs.
//
// A location names the database: a "postgresql://" URI or libpq keywords
// ("host=/run/korva dbname=suite"). Credentials come from the location,
// PGPASSFILE or the settings file; no message ever repeats a location.

#include "platform/db/Connection.h"
#include "platform/db/DbExport.h"

#include <functional>
#include <memory>

namespace db::postgres {

// True for a text that names a server database rather than a folder.
bool isLocation(const QString& location);

// The location with any password taken out (URI "user:secret@" and the
// keyword "password="); other texts come back unchanged.
KORVA_DB_EXPORT QString withoutPassword(const QString& location);

// Puts the dialect's objects (schema KORVA_ORACLE, DUAL, the settings table)
// and the suite's schemas into an empty database. db::Error when the
// database already holds them or cannot be reached.
void createDatabase(const QString& location);
bool isDatabase(const QString& location);

// Makes every function of the dialect's objects as this program has it
// (CREATE OR REPLACE), on a database made by an older program: new ones are
// added, changed ones replaced. Inside the caller's transaction; returns how
// many it ran (0 on the embedded backend). An operator the database lacks is
// added; one it has keeps its definition (its function is the new one).
KORVA_DB_EXPORT int refreshDialectFunctions(Connection& conn);

// Has the server gather its planner statistics of the database now (ANALYZE),
// as after a bulk load: until autovacuum comes by, a database just filled
// plans as if its tables were empty, and the package's joins then walk a
// whole table for one day's rows. Nothing on the embedded backend, whose
// files carry fixed statistics (db::sqlite::setPlannerStatistics).
KORVA_DB_EXPORT void gatherPlannerStatistics(Connection& conn);

// Opens a session on a database made by createDatabase and runs the
// catalog's connect hooks on it.
std::unique_ptr<Connection> openConnection(const QString& location);

// Dumps the database with the server's pg_dump (custom format) into `file`
// as one moment of it, while other sessions keep working; `inSnapshot` runs
// on a session that sees that same moment. The password, if the location
// holds one, reaches the tool through a password file (PGPASSFILE).
KORVA_DB_EXPORT void dumpDatabase(const QString& location, const QString& file,
                                  const std::function<void(Connection&)>& inSnapshot);
// Loads a dump of dumpDatabase into the database at `location` with
// pg_restore, in one transaction; with `replace` the objects the dump holds
// are dropped first. db::Error with the tool's own words.
KORVA_DB_EXPORT void restoreDump(const QString& file, const QString& location, bool replace);

}  // namespace db::postgres
