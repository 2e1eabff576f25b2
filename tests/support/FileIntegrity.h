#pragma once
// SQLite's integrity check of every file of an embedded suite database (the
// main file, each schema file and the sequence store), read through a
// session of its own. The executable links SQLite.

#include "platform/db/sqlite/Embedded.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QStringList>
#include <sqlite3.h>

namespace testsupport {

// The check's lines for one file of handle h ("ok" when sound).
inline QString integrityCheck(sqlite3* h, const QString& schema = QString()) {
    const QByteArray sql =
        (QStringLiteral("PRAGMA ") + (schema.isEmpty() ? QString() : schema + u'.') +
         QStringLiteral("integrity_check"))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    QStringList lines;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        lines << QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    return lines.join(u'\n');
}

// What the check finds wrong in the files of conn's database, one line per
// unsound file; empty when every file is sound.
inline QStringList unsoundFiles(db::Connection& conn) {
    auto& backend = static_cast<db::sqlite::SqliteBackend&>(conn.backend());
    QStringList problems;
    QStringList schemas{QStringLiteral("main")};
    schemas += db::sqlite::schemaFiles();
    for (const QString& schema : schemas) {
        const QString result = integrityCheck(backend.handle(), schema);
        if (result != QLatin1String("ok")) problems << schema + QStringLiteral(": ") + result;
    }
    const QString sequences = integrityCheck(backend.sequenceHandle());
    if (sequences != QLatin1String("ok")) problems << QStringLiteral("sequences: ") + sequences;
    return problems;
}

}  // namespace testsupport
