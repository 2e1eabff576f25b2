#pragma once
// Command line of korva-host.

#include <QString>

struct HostOptions {
    QString databaseDir;  // empty: the demo database in the user's data folder
    QString user = QStringLiteral("clerk");
    double company = 1;
    QString language;  // handed to the module as is; empty: not handed over
    bool nonModal = false;
    QString modulePath;  // empty: libboletimabate.so in lib/korva or lib beside bin
    bool help = false;
    // Developer entry: the row-picking dialog on this SELECT instead of the
    // bulletin window; the picked value is printed.
    QString lookupSql;
};

bool parseHostOptions(int argc, char** argv, HostOptions* options, QString* error);
QString hostUsage();
