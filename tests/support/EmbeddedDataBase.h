#pragma once
// A new database (a folder, or a server database on a server test run,
// see ScratchDatabase), with the module's connection
// "Data_Base" attached to it: the start of every database test fixture.

#include "platform/db/Database.h"
#include "platform/db/Location.h"

#include <memory>

namespace testsupport {

struct EmbeddedDataBase {
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;  // detach it before the connection goes
};

inline EmbeddedDataBase createEmbeddedDataBase(const QString& dir) {
    db::createDatabase(dir);
    EmbeddedDataBase e;
    e.connection = db::openConnection(dir);
    e.database = std::make_unique<db::Database>();
    e.database->SetDatabaseName(QStringLiteral("Data_Base"));
    e.database->Attach(e.connection.get());
    return e;
}

}  // namespace testsupport
