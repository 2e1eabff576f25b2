#pragma once
// The commands of korva-db. Each returns the process exit status and writes
// errors to stderr with the database's own words.

#include <QStringList>

namespace korvadb {

int createCommand(const QStringList& args);
int initCommand(const QStringList& args);
int sqlCommand(const QStringList& args);
int setRolePasswordCommand(const QStringList& args);

}  // namespace korvadb
