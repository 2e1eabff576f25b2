/*
 * Builds queries bound to the module's connection; both factories go through onModuleDatabase, so
 * its name is applied in one place.
 */
#include "host/ModuleQuery.h"

#include "platform/db/Query.h"

namespace host {

void onModuleDatabase(db::Query& query) {
    query.DatabaseName = QString::fromLatin1(kDataBaseName);
}

std::unique_ptr<db::Query> moduleQuery(const QStringList& sql) {
    auto query = std::make_unique<db::Query>();
    onModuleDatabase(*query);
    query->SetSQL(sql);
    return query;
}

db::Query* moduleQuery(QObject* owner, const QString& name, const QStringList& sql) {
    // The parent deletes it; with a null owner the caller must.
    auto* query = new db::Query(owner);
    query->setObjectName(name);
    onModuleDatabase(*query);
    if (!sql.isEmpty()) query->SetSQL(sql);
    return query;
}

}  // namespace host
