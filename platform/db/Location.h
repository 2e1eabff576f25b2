#pragma once
// Where a suite database lives: a folder of embedded files, or a database on
// a PostgreSQL server named by a "postgresql://" URI or libpq keywords. The
// tools and the host take either wherever they take a database.

#include "platform/db/Connection.h"
#include "platform/db/DbExport.h"

#include <functional>
#include <memory>

namespace db {

KORVA_DB_EXPORT bool isServerLocation(const QString& location);
KORVA_DB_EXPORT void createDatabase(const QString& location);
// Makes a new database and fills it (schema, data) with `fill`, all or
// nothing where the location allows: an embedded database is made in a
// hidden folder beside the target and renamed into place once filled, so
// that an interrupted creation leaves no folder a later attempt refuses.
// On a server the database is made and then filled.
KORVA_DB_EXPORT void createFilledDatabase(const QString& location,
                                          const std::function<void(Connection&)>& fill);
KORVA_DB_EXPORT bool isDatabase(const QString& location);
KORVA_DB_EXPORT std::unique_ptr<Connection> openConnection(const QString& location);

}  // namespace db
