#include "apps/korva-host/SessionSetup.h"

#include "platform/db/Location.h"
#include "platform/db/postgres/Postgres.h"
#include "suitedb/SuiteDb.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

QString defaultDemoDatabaseDir() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath("korva/demo-db");
}

QStringList hostSessionParameters(const HostOptions& o, const QString& databaseDir) {
    QStringList lines = {
        // A server location travels without its password: the session rows
        // are a table, and a secret is never stored in clear.
        "SERVER NAME=" + db::postgres::withoutPassword(databaseDir),
        "PATH=" + db::postgres::withoutPassword(databaseDir),
        "USER NAME=" + o.user,
        "DEFAULT COMPANY=" + QString::number(o.company, 'g', 15),
    };
    if (!o.language.isNull()) lines << "LANGUAGE=" + o.language;
    return lines;
}

void writeSessionRows(db::Connection& connection, const QStringList& parameterLines) {
    int order = 0;
    for (const QString& line : parameterLines) {
        const qsizetype eq = line.indexOf('=');
        connection.execute(
            "insert into korva.korva_session (name, c_value, n_value) values (:name, :value, :ord)",
            {{"name", "*BDE*" + line.left(eq)}, {"value", line.mid(eq + 1)}, {"ord", ++order}});
    }
    // A row the host keeps for itself: the module must leave it alone.
    connection.execute(
        "insert into korva.korva_session (name, c_value, n_value) values ('HOST_STARTED', :v, 0)",
        {{"v", QDateTime::currentDateTime().toString(Qt::ISODate)}});
}

namespace {

// First use on a desk: a demo database up to today. Its role password is a
// random one nobody needs, since the host hands its own session over.
void createDemoDatabase(const QString& dir) {
    db::createFilledDatabase(dir, [](db::Connection& connection) {
        suitedb::initSchema(connection);
        suitedb::setRolePassword(connection, suitedb::randomRolePassword());
        suitedb::generateDemo(connection, suitedb::DemoOptions{});
    });
}

}  // namespace

std::unique_ptr<db::Connection> openHostSession(const HostOptions& o) {
    suitedb::registerCatalog();
    QString dir = o.databaseDir;
    if (dir.isEmpty()) {
        dir = defaultDemoDatabaseDir();
        if (!db::isDatabase(dir)) {
            QTextStream(stderr) << "korva-host: criando o banco de demonstração em " << dir << '\n';
            createDemoDatabase(dir);
        }
    }
    auto connection = db::openConnection(dir);
    // The demo database is the host's own: it follows the program's schema.
    if (o.databaseDir.isEmpty() && suitedb::schemaVersion(*connection) < suitedb::kSchemaVersion)
        suitedb::upgradeSchema(*connection, [](const QString& step) {
            QTextStream(stderr) << "korva-host: banco de demonstração atualizado, " << step << '\n';
        });
    suitedb::requireCurrentSchema(*connection, dir);
    suitedb::login(*connection, o.user);
    connection->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;",
                        {{"EMPRESA", o.company}});
    writeSessionRows(*connection, hostSessionParameters(o, dir));
    return connection;
}
