#pragma once
// Where a suite database lives: a folder of embedded files, or a database on
// a PostgreSQL server named by a "postgresql://" URI or libpq keywords. The
// tools and the host take either wherever they take a database.

#include "platform/db/Connection.h"

#include <memory>

namespace db {

bool isServerLocation(const QString& location);
void createDatabase(const QString& location);
bool isDatabase(const QString& location);
std::unique_ptr<Connection> openConnection(const QString& location);

}  // namespace db
