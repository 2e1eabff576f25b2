/*
 * Sends each database operation to the PostgreSQL or the embedded backend, chosen from the
 * location text alone. Whatever postgres::isLocation does not accept is taken as an embedded
 * database.
 */
#include "platform/db/Location.h"

#include "platform/db/postgres/Postgres.h"
#include "platform/db/sqlite/Embedded.h"

namespace db {

bool isServerLocation(const QString& location) {
    return postgres::isLocation(location);
}

void createDatabase(const QString& location) {
    if (isServerLocation(location))
        postgres::createDatabase(location);
    else
        sqlite::createDatabase(location);
}

void createFilledDatabase(const QString& location, const std::function<void(Connection&)>& fill) {
    if (isServerLocation(location)) {
        postgres::createDatabase(location);
        // The temporary connection lives until fill returns or throws, then closes. A throw passes
        // on to the caller and the new database is not removed here.
        fill(*postgres::openConnection(location));
        return;
    }
    sqlite::createFilledDatabase(location, fill);
}

bool isDatabase(const QString& location) {
    return isServerLocation(location) ? postgres::isDatabase(location)
                                      : sqlite::isDatabase(location);
}

std::unique_ptr<Connection> openConnection(const QString& location) {
    return isServerLocation(location) ? postgres::openConnection(location)
                                      : sqlite::openConnection(location);
}

}  // namespace db
