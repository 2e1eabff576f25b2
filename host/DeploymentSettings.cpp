/*
 * Locates the INI file and copies its Connection group into a plain struct, which the data module
 * loads once for the connection's parameters and again after a login.
 */
#include "host/DeploymentSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

QString DeploymentSettings::fileName() {
    const QString fromEnv = qEnvironmentVariable("KORVA_SETTINGS");
    if (!fromEnv.isEmpty()) return fromEnv;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath("korva/boletimabate.ini");
}

DeploymentSettings DeploymentSettings::load() {
    DeploymentSettings s;
    QSettings ini(fileName(), QSettings::IniFormat);
    ini.beginGroup("Connection");
    s.path = ini.value("PATH").toString();
    // PATH has to be read first because it is the fallback: with PATH=/dados and no SERVER NAME
    // key, serverName also becomes /dados.
    s.serverName = ini.value("SERVER NAME", s.path).toString();
    s.userName = ini.value("USER NAME").toString();
    s.password = ini.value("PASSWORD").toString();
    s.rolePassword = ini.value("ROLE PASSWORD").toString();
    s.defaultCompany = ini.value("DEFAULT COMPANY", s.defaultCompany).toString();
    return s;
}
