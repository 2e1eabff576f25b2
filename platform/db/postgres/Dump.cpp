// Copies of a server database through the server's own tools, pg_dump and
// pg_restore, run with the location's password in a password file rather
// than on their command line.

#include "platform/db/postgres/Postgres_p.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>

namespace db::postgres {

namespace {

// The newest installed server's tools, as scripts/pg-cluster finds the
// server: a dump tool reads servers of its own version and older ones.
QString serverTool(const QString& name) {
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(),
              [&](const QString& a, const QString& b) { return numeric.compare(a, b) > 0; });
    for (const QString& version : versions) {
        const QString tool = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(version, name);
        if (QFileInfo(tool).isExecutable()) return tool;
    }
    const QString onPath = QStandardPaths::findExecutable(name);
    if (onPath.isEmpty())
        throw Error(QStringLiteral("A ferramenta %1 do PostgreSQL não está instalada.").arg(name));
    return onPath;
}

QString quotedValue(const QString& value) {
    QString v = value;
    v.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
    return u'\'' + v + u'\'';
}

// The location as the tools get it: libpq keywords without the password on
// the command line, the password (when the location holds one) in a
// password file only the user reads.
struct ToolLocation {
    QString keywords;
    std::unique_ptr<QTemporaryFile> passwordFile;

    explicit ToolLocation(const QString& location) {
        char* error = nullptr;
        PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), &error);
        if (!options) {
            PQfreemem(error);
            throw Error(QStringLiteral("Não foi possível ler a conexão %1.")
                            .arg(withoutPassword(location)));
        }
        QString password;
        QStringList parts;
        for (PQconninfoOption* o = options; o->keyword; ++o) {
            if (!o->val || !*o->val) continue;
            const QString value = QString::fromUtf8(o->val);
            if (qstrcmp(o->keyword, "password") == 0)
                password = value;
            else
                parts << QString::fromUtf8(o->keyword) + u'=' + quotedValue(value);
        }
        PQconninfoFree(options);
        keywords = parts.join(u' ');
        if (password.isEmpty()) return;
        passwordFile = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                        QStringLiteral("/korva-senha-XXXXXX"));
        if (!passwordFile->open())
            throw Error(QStringLiteral("Não foi possível criar o arquivo de senha temporário."));
        passwordFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        password.replace(u'\\', QLatin1String("\\\\")).replace(u':', QLatin1String("\\:"));
        passwordFile->write(QStringLiteral("*:*:*:*:%1\n").arg(password).toUtf8());
        passwordFile->flush();
    }

    // Runs a tool on this location; db::Error with the tool's own words.
    void run(const QString& name, const QStringList& arguments) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (passwordFile)
            environment.insert(QStringLiteral("PGPASSFILE"), passwordFile->fileName());
        tool.setProcessEnvironment(environment);
        tool.setProcessChannelMode(QProcess::SeparateChannels);
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.start(serverTool(name), QStringList{QStringLiteral("--no-password"),
                                                 QStringLiteral("--dbname=") + keywords} +
                                         arguments);
        if (!tool.waitForStarted(-1))
            throw Error(
                QStringLiteral("Não foi possível executar %1: %2").arg(name, tool.errorString()));
        tool.waitForFinished(-1);
        const QString said = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
            throw Error(said.isEmpty() ? QStringLiteral("%1 terminou com erro.").arg(name) : said);
    }
};

}  // namespace

namespace server {

void dumpDatabase(const QString& location, const QString& file,
                  const std::function<void(Connection&)>& inSnapshot) {
    const ToolLocation tools(location);
    auto conn = openConnection(location);
    auto& backend = static_cast<PgBackend&>(conn->backend());
    // pg_dump reads the snapshot this transaction exports, so the figures
    // read here and the dump are of the same moment.
    backend.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
    try {
        PGresult* r = PQexec(backend.handle(), "SELECT pg_export_snapshot()");
        if (PQresultStatus(r) != PGRES_TUPLES_OK) backend.fail(r);
        const QString snapshot = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        inSnapshot(*conn);
        tools.run(QStringLiteral("pg_dump"),
                  {QStringLiteral("--format=custom"), QStringLiteral("--snapshot=") + snapshot,
                   QStringLiteral("--file=") + file});
    } catch (...) {
        backend.rollback();
        throw;
    }
    backend.rollback();
}

void restoreDump(const QString& file, const QString& location, bool replace) {
    const ToolLocation tools(location);
    // All or nothing; objects and rights belong to whoever restores, as
    // the roles of the server the copy came from may not exist here.
    QStringList arguments{QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                          QStringLiteral("--no-owner"), QStringLiteral("--no-privileges")};
    if (replace) arguments << QStringLiteral("--clean") << QStringLiteral("--if-exists");
    tools.run(QStringLiteral("pg_restore"), arguments << file);
}

}  // namespace server

}  // namespace db::postgres
