/*
 * Opens the rights statement on a local query and turns its three columns into flags.
 */
#include "framework/UserRights.h"

#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"

namespace framework {

namespace {

bool lacksRight(db::Query& q, const char* column) {
    const db::Value v = q.FieldByName(QString::fromLatin1(column)).Value();
    return !db::isNull(v) && v.toDouble() == 1.0;
}

}  // namespace

UserRights readUserRights() {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(userRightsSql());
    q.Open();
    // The flags are filled by position, so this order must match the fields of UserRights.
    return {lacksRight(q, "NO_INSERT"), lacksRight(q, "NO_UPDATE"), lacksRight(q, "NO_DELETE")};
}

}  // namespace framework
