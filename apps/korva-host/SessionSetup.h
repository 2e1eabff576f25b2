#pragma once
// The host's side of a session: the database connection it opens and the
// session rows it leaves for the module in korva.korva_session.

#include "apps/korva-host/HostOptions.h"
#include "platform/db/Connection.h"

#include <QStringList>
#include <memory>

// Folder of the demo database used when no --db is given.
QString defaultDemoDatabaseDir();

// Opens (creating the demo database on first use) and prepares the session:
// user logged in, company current, session rows written.
std::unique_ptr<db::Connection> openHostSession(const HostOptions& options);

// The parameter lines ("NAME=value") the host hands to the module.
QStringList hostSessionParameters(const HostOptions& options, const QString& databaseDir);
void writeSessionRows(db::Connection& connection, const QStringList& parameterLines);
