#pragma once
// The suite's database on a backend without server packages: its schema, the
// suite's functions and procedures, the bulletin package and the demo data.
// Everything here runs over db::Connection, so every backend runs the same
// bodies.

#include "platform/db/Connection.h"
#include "suitedb/SuitedbExport.h"

#include <QDate>
#include <QString>
#include <functional>

namespace suitedb {

// Session-state keys kept in db::Connection.
inline const QString kSessionUser = QStringLiteral("USER");
inline const QString kSessionCompany = QStringLiteral("EMPRESA");
inline const QString kSessionRole = QStringLiteral("ROLE");

// Fills db::Catalog with the suite's functions, procedures and connect hooks.
// Safe to call any number of times; only the first call registers.
KORVA_SUITEDB_EXPORT void registerCatalog();

// Creates every table, index and sequence of the suite on an empty database
// (the files of db::sqlite::createDatabase) and the wording rules of errors.
KORVA_SUITEDB_EXPORT void initSchema(db::Connection& conn);

// The schema a database of this program has. A database records its
// version (a new one the current; one made before versions were recorded
// is 1); korva-db upgrade brings an older one to the current.
inline constexpr int kSchemaVersion = 8;
KORVA_SUITEDB_EXPORT int schemaVersion(db::Connection& conn);
// db::Error with one sentence for a database of another version: an older
// one names the upgrade command for `location` (shown without a password).
KORVA_SUITEDB_EXPORT void requireCurrentSchema(db::Connection& conn, const QString& location);
// Runs the steps from the database's version to the current one in one
// transaction (nothing changes when one fails), reporting each; returns how
// many ran (0 when the database is current). db::Error for a newer database.
KORVA_SUITEDB_EXPORT int upgradeSchema(db::Connection& conn,
                                       const std::function<void(const QString&)>& report);

// Sets the role password of KORVA_USER: stores an Argon2id hash in the
// settings of the database, never the secret itself.
KORVA_SUITEDB_EXPORT void setRolePassword(db::Connection& conn, const QString& secret);
// A random secret for a new database whose administrator gave none.
KORVA_SUITEDB_EXPORT QString randomRolePassword();
// For a process that holds a secret in memory: no core dump of it is
// written, and other processes of the user cannot attach to read it.
KORVA_SUITEDB_EXPORT void keepSecretsOutOfCoreDumps();

// Makes user the session user after checking the users table. db::Error with
// a Portuguese text when the user does not exist.
KORVA_SUITEDB_EXPORT void login(db::Connection& conn, const QString& user);

struct DemoOptions {
    int days = 30;      // slaughter days, ending at `until`
    int companies = 2;  // companies with purchases (a hidden one is added)
    quint32 seed = 1;   // same seed, same data
    QDate until = QDate::currentDate();
    bool generateBulletins = true;  // generate bulletins for every day but `until`
};

// Fills the schema with deterministic demo data: companies, users, species,
// places, suppliers, price lists and a slaughter day's purchases for every
// day of the range, in one transaction. See suitedb/README.md.
KORVA_SUITEDB_EXPORT void generateDemo(db::Connection& conn, const DemoOptions& options);

// Demo users (README).
inline const QString kDemoClerk = QStringLiteral("clerk");
inline const QString kDemoViewer = QStringLiteral("viewer");

}  // namespace suitedb
