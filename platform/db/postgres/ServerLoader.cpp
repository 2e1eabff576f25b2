// The server backend's functions as the session layer offers them: a
// location's text is read here; everything that talks to a server is in
// libkorva_pg.so, loaded the first time it is needed (ServerLibrary.h).

#include "platform/db/postgres/Postgres.h"
#include "platform/db/postgres/ServerLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <dlfcn.h>
#include <mutex>

namespace db::postgres {

namespace {

// Beside this library first (the build's lib folder, the package's
// lib/korva), then wherever the loader looks.
const ServerLibrary& library() {
    static const ServerLibrary* loaded = nullptr;
    static QString failure;
    static std::once_flag once;
    std::call_once(once, [] {
        Dl_info self{};
        QStringList candidates;
        if (dladdr(reinterpret_cast<void*>(&isLocation), &self) && self.dli_fname)
            candidates << QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath() + u'/' +
                              QLatin1String(serverLibraryFile);
        candidates << QLatin1String(serverLibraryFile);
        for (const QString& path : candidates) {
            void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                if (failure.isEmpty()) failure = QString::fromLocal8Bit(dlerror());
                continue;
            }
            using Entry = const ServerLibrary* (*)();
            if (auto entry = reinterpret_cast<Entry>(dlsym(handle, serverLibraryEntry))) {
                loaded = entry();
                return;
            }
            failure = QString::fromLocal8Bit(dlerror());
        }
    });
    if (!loaded)
        throw Error(QStringLiteral("O suporte a bancos em servidor PostgreSQL (%1) não pôde ser "
                                   "carregado: %2")
                        .arg(QLatin1String(serverLibraryFile), failure));
    return *loaded;
}

}  // namespace

bool isLocation(const QString& location) {
    const QString l = location.trimmed();
    if (l.startsWith(QLatin1String("postgresql://")) || l.startsWith(QLatin1String("postgres://")))
        return true;
    // libpq keywords: "host=... dbname=..."; a folder name has no "=".
    static const QStringList keywords{
        "host=", "hostaddr=", "dbname=", "port=", "user=", "service="};
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](const QString& k) { return l.startsWith(k) || l.contains(u' ' + k); });
}

QString withoutPassword(const QString& location) {
    if (!isLocation(location)) return location;
    QString l = location;
    if (l.startsWith(QLatin1String("postgres"))) {
        // scheme://user:secret@host... and ?password=... in the query
        static const QRegularExpression userInfo(
            QStringLiteral("^(postgres(?:ql)?://[^:/@?]*):[^@/?]*@"));
        l.replace(userInfo, QStringLiteral("\\1@"));
        static const QRegularExpression query(QStringLiteral("([?&])password=[^&]*&?"));
        l.replace(query, QStringLiteral("\\1"));
        if (l.endsWith(u'?') || l.endsWith(u'&')) l.chop(1);
        return l;
    }
    static const QRegularExpression keyword(
        QStringLiteral("\\s*\\bpassword\\s*=\\s*('(?:[^'\\\\]|\\\\.)*'|\\S*)"));
    return l.replace(keyword, QString()).trimmed();
}
void createDatabase(const QString& location) {
    library().createDatabase(location);
}

bool isDatabase(const QString& location) {
    return library().isDatabase(location);
}

int refreshDialectFunctions(Connection& conn) {
    if (!conn.backend().isServer()) return 0;
    return library().refreshDialectFunctions(conn);
}

void gatherPlannerStatistics(Connection& conn) {
    if (conn.backend().isServer()) library().gatherPlannerStatistics(conn);
}

std::unique_ptr<Connection> openConnection(const QString& location) {
    return library().openConnection(location);
}

void dumpDatabase(const QString& location, const QString& file,
                  const std::function<void(Connection&)>& inSnapshot) {
    library().dumpDatabase(location, file, inSnapshot);
}

void restoreDump(const QString& file, const QString& location, bool replace) {
    library().restoreDump(file, location, replace);
}

}  // namespace db::postgres
