#pragma once
// The process's default session: finds a Database by name without regard to case.

#include "platform/db/DbExport.h"

#include <QString>
#include <vector>

namespace db {

class Database;

class KORVA_DB_EXPORT Session {
public:
    static Session& Default();
    Database* FindDatabase(const QString& name) const;
    // db::Error "Database 'X' not found" when no database has the name.
    Database& DatabaseByName(const QString& name) const;

    void add(Database* db);
    void remove(Database* db);

private:
    std::vector<Database*> databases_;
};

}  // namespace db
