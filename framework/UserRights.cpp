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
    q.SetSQL(
        QStringLiteral("SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
                       "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                       "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"));
    q.Open();
    return {lacksRight(q, "NO_INSERT"), lacksRight(q, "NO_UPDATE"), lacksRight(q, "NO_DELETE")};
}

}  // namespace framework
