#pragma once
// The commands of korva-db. Each returns the process exit status and writes
// errors to stderr with the database's own words.

#include <QStringList>

namespace korvadb {

int createCommand(const QStringList& args);
int initCommand(const QStringList& args);
int sqlCommand(const QStringList& args);
int setRolePasswordCommand(const QStringList& args);
// Brings the database to the schema of this program, a line per step.
int upgradeCommand(const QStringList& args);
// The integrity check of an embedded database; status 1 when it finds a problem.
int checkCommand(const QStringList& args);
// A consistent copy of the database, taken while it is in use, as one archive.
int backupCommand(const QStringList& args);
// Puts an archive of backupCommand back, checked; --force replaces a database.
int restoreCommand(const QStringList& args);

}  // namespace korvadb
