/*
 * Keeps a list of Database pointers it never deletes; the name lookups scan it in the order of
 * registration.
 */
#include "platform/db/Session.h"

#include "platform/db/Database.h"

#include <algorithm>

namespace db {

Session& Session::Default() {
    static Session session;
    return session;
}

Database* Session::FindDatabase(const QString& name) const {
    // Names are read at each lookup; of two equal names, the one added first wins.
    for (Database* db : databases_)
        if (db->DatabaseName().compare(name, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

Database& Session::DatabaseByName(const QString& name) const {
    if (Database* db = FindDatabase(name)) return *db;
    throw Error(QStringLiteral("Database '%1' not found").arg(name));
}

void Session::add(Database* db) {
    // Adding a pointer again keeps its first place in the search order.
    if (std::find(databases_.begin(), databases_.end(), db) == databases_.end())
        databases_.push_back(db);
}

void Session::remove(Database* db) {
    // A pointer that was never added leaves the list unchanged.
    databases_.erase(std::remove(databases_.begin(), databases_.end(), db), databases_.end());
}

}  // namespace db
