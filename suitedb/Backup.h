#pragma once
// Backups of a suite database as one archive file, and their restoration,
// on either backend. The archive holds the database's files (embedded) or
// the server's own dump (server), compressed, with a manifest: the backend,
// when the copy was taken, the schema version, the bulletin count and a
// SHA-256 per file; a SHA-256 of the whole archive closes it.

#include "suitedb/SuitedbExport.h"

#include <QDateTime>
#include <QString>

namespace suitedb {

struct BackupSummary {
    bool server = false;  // taken of a server database
    QDateTime taken;      // UTC, when the copy's moment was fixed
    int schemaVersion = 0;
    qint64 bulletins = 0;  // rows of KORVA_PEC.BOLETIM_ABATE
};

// Copies the database at `location` (a folder or a server location) as one
// moment of it, while clerks keep working, into the archive file `archive`,
// written whole or not at all. db::Error with one sentence.
KORVA_SUITEDB_EXPORT BackupSummary backupDatabase(const QString& location, const QString& archive);

// Checks the archive (format, sizes, checksums) and restores it into
// `location` (a folder, or a database of a server); a location that already
// holds a database is refused unless `replace`. Nothing is left behind when
// it fails: an embedded database is made beside the target, checked and only
// then renamed into place. The summary is read from the restored database
// (with the archive's date). db::Error with one sentence.
KORVA_SUITEDB_EXPORT BackupSummary restoreDatabase(const QString& archive, const QString& location,
                                                   bool replace);

}  // namespace suitedb
