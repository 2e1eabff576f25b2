#pragma once
// The module's queries. Every statement the module runs goes to its one
// connection, "Data_Base"; these helpers are where a query is pointed at it.

#include <QString>
#include <QStringList>
#include <memory>

class QObject;

namespace db {
class Query;
}

// Name of the module's one database connection.
inline constexpr const char* kDataBaseName = "Data_Base";

namespace host {

// Points a query the caller holds at the module's connection.
void onModuleDatabase(db::Query& query);

// A query of its own on the module's connection holding the statement, freed
// on every path by its owner.
std::unique_ptr<db::Query> moduleQuery(const QStringList& sql);

// A window's query component on the module's connection: owned by owner, named
// after its component, holding the statement (none when sql is empty).
db::Query* moduleQuery(QObject* owner, const QString& name, const QStringList& sql = {});

}  // namespace host
