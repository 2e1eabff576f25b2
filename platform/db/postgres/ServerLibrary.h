#pragma once
// The server backend lives in a library of its own, libkorva_pg.so, which
// brings libpq and what libpq needs (TLS, Kerberos, LDAP). The session layer
// loads it the first time a server location is opened or made, so a process
// that only works on embedded databases never loads any of it. Internal to
// the session layer: callers use platform/db/postgres/Postgres.h.

#include "platform/db/Connection.h"
#include "platform/db/postgres/PgExport.h"

#include <functional>
#include <memory>

namespace db::postgres {

// What the library gives the session layer: the functions of Postgres.h that
// need a server.
struct ServerLibrary {
    void (*createDatabase)(const QString& location);
    bool (*isDatabase)(const QString& location);
    int (*refreshDialectFunctions)(Connection& conn);
    void (*gatherPlannerStatistics)(Connection& conn);
    std::unique_ptr<Connection> (*openConnection)(const QString& location);
    void (*dumpDatabase)(const QString& location, const QString& file,
                         const std::function<void(Connection&)>& inSnapshot);
    void (*restoreDump)(const QString& file, const QString& location, bool replace);
};

inline constexpr const char* serverLibraryFile = "libkorva_pg.so";
inline constexpr const char* serverLibraryEntry = "korva_server_library";

}  // namespace db::postgres

// The library's one export: its table of functions.
extern "C" KORVA_PG_EXPORT const db::postgres::ServerLibrary* korva_server_library();
