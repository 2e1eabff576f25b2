#pragma once
// Internal seams of the suite database: registration of each group of
// server-side objects, and value conversions for procedure arguments.

#include "platform/db/Connection.h"

#include <QDate>
#include <QVariant>

namespace suitedb::detail {

void registerSessionObjects();
void registerErrorWording();
void registerInconsistencies();
void registerBulletinPackage();
void registerRole();

// Arguments arrive as the backend returns them: numbers as integers, doubles
// or text; dates as QDateTime or storage text.
double toNumber(const QVariant& v);    // null and non-numbers give 0
bool isNullValue(const QVariant& v);   // null or empty text (Oracle's rule)
QDate toDate(const QVariant& v);       // invalid QDate when not a date
QDateTime dayValue(const QDate& day);  // the day at midnight, as bound to SQL
QString toText(const QVariant& v);     // null gives ""

// The settings of the database (a name-value table in suite.db).
QVariant setting(db::Connection& conn, const QString& name);
void setSetting(db::Connection& conn, const QString& name, const QString& value);

}  // namespace suitedb::detail

namespace suitedb {
// Every statement of the schema files, in order.
QStringList schemaStatements();
// The embedded files' planner statistics of schema/planner-statistics.txt
// written into the database (nothing on a server).
void setSuitePlannerStatistics(db::Connection& conn);
// Records kSchemaVersion in a database whose schema was just made.
void recordCurrentSchemaVersion(db::Connection& conn);
}  // namespace suitedb
