#pragma once
// Settings of a deployment for a connection the module opens by itself (used
// only when no host hands its connection over). They live in an INI file,
// group [Connection]:
//
//   PATH             folder of the embedded suite database
//   SERVER NAME      service name handed to the session layer (default: PATH)
//   USER NAME        database user
//   PASSWORD         the user's password (kept in the parameter list only)
//   ROLE PASSWORD    password of the role KORVA_USER; used once after a login
//   DEFAULT COMPANY  company made current after a login (default 1)
//
// The file is $KORVA_SETTINGS when set, else boletimabate.ini in the user's
// configuration folder (~/.config/korva/boletimabate.ini). It holds secrets:
// keep it readable by its owner only. Nothing here is ever logged or shown.

#include <QString>

struct DeploymentSettings {
    QString path;
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    QString defaultCompany = QStringLiteral("1");

    static QString fileName();
    static DeploymentSettings load();  // missing file: every value empty but the company
};
