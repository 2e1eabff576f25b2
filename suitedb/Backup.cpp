// The backup archive and the two backends' ways of copying a database.
//
// Archive layout: "KORVACPY", the format (u32), the manifest (u32 length,
// JSON), then each file of the manifest in order as compressed chunks (u32
// length, qCompress bytes) ended by a zero length, and last the SHA-256 of
// every byte before it. Integers are big-endian.

#include "suitedb/Backup.h"
#include "suitedb/SuiteDb.h"

#include "platform/db/Location.h"
#include "platform/db/postgres/Postgres.h"
#include "platform/db/sqlite/Embedded.h"
#include "platform/files/FileTarget.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <functional>
#include <csignal>
#include <unistd.h>

namespace suitedb {

namespace {

const QByteArray kMagic = QByteArrayLiteral("KORVACPY");
// The reader accepts this number and no other, so a change to the layout needs a new value, and
// with it archives of the former layout are refused.
constexpr quint32 kFormat = 1;
constexpr qint64 kChunk = 1 << 20;
// Bounds a damaged length cannot pass: the manifest is a few lines, and a
// compressed chunk outgrows its megabyte by zlib's few bytes at most.
constexpr quint32 kMostManifest = 1 << 20;
// 1,048,576 + 65,536 + 64 = 1,114,176 bytes. It follows kChunk: archives written with a larger
// chunk can exceed the limit of a reader built with the smaller one and be refused as corrupted.
constexpr quint32 kMostPacked = kChunk + kChunk / 16 + 64;
const QString kDumpFile = QStringLiteral("suite.dump");

// One file of the copied database. Both size and sha256 describe the uncompressed content, so they
// can be checked only after the chunks are unpacked; name is a bare file name, joined to whichever
// folder is in use.
struct Entry {
    QString name;
    qint64 size = 0;
    QByteArray sha256;  // hex
};

struct Manifest {
    BackupSummary summary;
    QList<Entry> files;
};

[[noreturn]] void raise(const QString& sentence) {
    throw db::Error(sentence);
}

// The hash reads the device to its end by itself, so the file is never held whole in memory. A
// failed open and a failed read end in the same sentence.
QByteArray sha256Of(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        raise(QStringLiteral("Não foi possível ler %1: %2.").arg(path, file.errorString()));
    return hash.result().toHex();
}

// Backup records these figures and restore reads them again through this same function, so the two
// sides stay comparable; a figure added here also has to go into the manifest and the restore
// check.
void readFigures(db::Connection& conn, BackupSummary& summary) {
    summary.schemaVersion = schemaVersion(conn);
    summary.bulletins =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE")).toLongLong();
}

// Fixes both the order in which files are archived and the exact list a manifest must carry.
// Changing the result makes the reader refuse archives written with the former list.
QStringList expectedFiles(bool server) {
    return server ? QStringList{kDumpFile} : db::sqlite::databaseFiles();
}

// Sizes and counts become doubles because JSON numbers are read back as such; whole numbers stay
// exact up to 2^53. The keys must match those parseManifest looks up, since a missing one gets the
// archive refused.
QByteArray manifestText(const Manifest& m) {
    QJsonArray files;
    for (const Entry& e : m.files)
        files.append(QJsonObject{
            {"name", e.name}, {"size", double(e.size)}, {"sha256", QString::fromLatin1(e.sha256)}});
    return QJsonDocument(QJsonObject{{"backend", m.summary.server ? "server" : "embedded"},
                                     {"taken", m.summary.taken.toString(Qt::ISODate)},
                                     {"schemaVersion", m.summary.schemaVersion},
                                     {"bulletins", double(m.summary.bulletins)},
                                     {"files", files}})
        .toJson(QJsonDocument::Compact);
}

// The archive file, written through a FileTarget and hashed as it goes.
class ArchiveWriter {
public:
    // Opens the target's temporary file, not the archive's final path, and restricts it while it
    // is still empty. Because target_ is declared before file_, it is constructed first and file_
    // is closed first on destruction.
    explicit ArchiveWriter(const QString& path) : target_(path, raise), file_() {
        file_.setFileName(target_.temporaryPath());
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) target_.failWith(errno);
        // Owner only, as the database's own files: fiscal figures and the
        // role password's hash.
        target_.setPermissions(0600);
    }
    // Everything but the closing digest has to pass through here: bytes that reached the file
    // without being hashed would make the reader's sum differ.
    void write(const QByteArray& bytes) {
        if (file_.write(bytes) != bytes.size()) target_.failWith(errno);
        hash_.addData(bytes);
    }
    void number(quint32 n) {
        const quint32 big = qToBigEndian(n);
        write(QByteArray(reinterpret_cast<const char*>(&big), sizeof big));
    }
    // The digest goes straight to the file since it cannot cover itself. Flushing and closing come
    // before the target's commit, so that buffered bytes are not still pending when the file is
    // put in place; a writer dropped earlier never commits.
    void commit() {
        const QByteArray digest = hash_.result();
        if (file_.write(digest) != digest.size() || !file_.flush()) target_.failWith(errno);
        file_.close();
        target_.commit();
    }

private:
    files::FileTarget target_;
    QFile file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

void writeArchive(const QString& archive, const Manifest& m, const QString& folder) {
    ArchiveWriter w(archive);
    w.write(kMagic);
    w.number(kFormat);
    const QByteArray manifest = manifestText(m);
    w.number(quint32(manifest.size()));
    w.write(manifest);
    for (const Entry& e : m.files) {
        QFile file(QDir(folder).filePath(e.name));
        if (!file.open(QIODevice::ReadOnly))
            raise(QStringLiteral("Não foi possível ler %1: %2.").arg(e.name, file.errorString()));
        // A file of 2.5 MiB gives chunks of 1, 1 and 0.5 MiB before compression, each preceded by
        // its packed length. An empty file gives no chunk at all, just the zero below.
        while (!file.atEnd()) {
            const QByteArray packed = qCompress(file.read(kChunk), 6);
            w.number(quint32(packed.size()));
            w.write(packed);
        }
        w.number(0);
    }
    w.commit();
}

// Reads an archive from its start, hashing what it reads. Every refusal is
// one sentence naming the archive.
class ArchiveReader {
public:
    explicit ArchiveReader(const QString& path) : path_(path), file_(path) {
        if (!file_.open(QIODevice::ReadOnly))
            raise(QStringLiteral("Não foi possível abrir a cópia de segurança %1: %2.")
                      .arg(path, file_.errorString()));
    }
    // Declared noreturn so that callers can go on after a failed check without a return; the
    // sentence is completed by `why`, which must therefore start with a verb about the archive.
    [[noreturn]] void refuse(const QString& why) const {
        raise(QStringLiteral("A cópia de segurança %1 %2; nada foi restaurado.").arg(path_, why));
    }
    [[noreturn]] void corrupted() const {
        refuse(QStringLiteral("está corrompida (as somas de verificação não conferem)"));
    }
    // Returns exactly n bytes or refuses the archive, so callers need not check lengths. Pass
    // hashed = false just for the closing digest, which the writer left out of the sum too.
    QByteArray take(qint64 n, bool hashed = true) {
        const QByteArray bytes = file_.read(n);
        if (bytes.size() != n)
            refuse(QStringLiteral("está incompleta (o arquivo termina antes do fim da cópia)"));
        if (hashed) hash_.addData(bytes);
        return bytes;
    }
    quint32 number() { return qFromBigEndian<quint32>(take(4).constData()); }
    QByteArray digest() const { return hash_.result(); }
    bool atEnd() const { return file_.atEnd(); }

private:
    QString path_;
    QFile file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
};

// Runs before the archive's digest has been verified, so each value is checked here. Text that is
// not JSON yields an empty object, whose missing backend is refused at once; the defaults of -1
// and 0 make missing numbers fail the checks as well.
Manifest parseManifest(const ArchiveReader& r, const QByteArray& text) {
    const QJsonObject o = QJsonDocument::fromJson(text).object();
    Manifest m;
    const QString backend = o.value(QLatin1String("backend")).toString();
    if (backend != QLatin1String("server") && backend != QLatin1String("embedded")) r.corrupted();
    m.summary.server = backend == QLatin1String("server");
    m.summary.taken =
        QDateTime::fromString(o.value(QLatin1String("taken")).toString(), Qt::ISODate);
    m.summary.schemaVersion = o.value(QLatin1String("schemaVersion")).toInt();
    m.summary.bulletins = qint64(o.value(QLatin1String("bulletins")).toDouble(-1));
    QStringList names;
    for (const QJsonValue& v : o.value(QLatin1String("files")).toArray()) {
        const QJsonObject f = v.toObject();
        Entry e{f.value(QLatin1String("name")).toString(),
                qint64(f.value(QLatin1String("size")).toDouble(-1)),
                f.value(QLatin1String("sha256")).toString().toLatin1()};
        // A SHA-256 has 32 bytes, hence 64 hex digits.
        if (e.size < 0 || e.sha256.size() != 64) r.corrupted();
        names << e.name;
        m.files << e;
    }
    // Only the files a database of that backend has: no other name, and no
    // path, ever reaches the disk.
    if (!m.summary.taken.isValid() || m.summary.schemaVersion < 1 || m.summary.bulletins < 0 ||
        names != expectedFiles(m.summary.server))
        r.corrupted();
    return m;
}

// Reads the archive through. With a folder, its files are written there
// (owner only, flushed to the disk) and checked against their SHA-256;
// without one, only its structure and the whole archive's SHA-256 are,
// so nothing damaged is ever decompressed.
Manifest readArchive(const QString& path, const QString& folder = {}) {
    ArchiveReader r(path);
    if (r.take(kMagic.size()) != kMagic)
        r.refuse(QStringLiteral("não é um arquivo de cópia de segurança do korva-db"));
    if (r.number() != kFormat)
        r.refuse(QStringLiteral("é de um formato que este programa não conhece"));
    const quint32 length = r.number();
    // Checked before take() asks for the bytes: a damaged 32-bit length could otherwise request up
    // to 4 GiB.
    if (length > kMostManifest) r.corrupted();
    const Manifest m = parseManifest(r, r.take(length));
    for (const Entry& e : m.files) {
        QFile out;
        if (!folder.isEmpty()) {
            out.setFileName(QDir(folder).filePath(e.name));
            // NewOnly makes the open fail if the file already exists, so an extraction never
            // overwrites one. Permissions are narrowed before the first byte is written.
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                raise(QStringLiteral("Não foi possível gravar %1: %2.")
                          .arg(out.fileName(), out.errorString()));
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 total = 0;
        for (quint32 packed; (packed = r.number()) != 0;) {
            if (packed > kMostPacked) r.corrupted();
            const QByteArray chunk = r.take(packed);
            // In the checking pass the chunk has done its work by now: take() has added it to the
            // archive's hash, and it is skipped still compressed.
            if (folder.isEmpty()) continue;
            const QByteArray bytes = qUncompress(chunk);
            total += bytes.size();
            hash.addData(bytes);
            // qUncompress returns an empty array for data it cannot unpack. With a recorded size
            // of 1,500,000, chunks of 1,048,576 and 451,424 bytes just fit; one byte more is
            // refused before it is written.
            if (bytes.isEmpty() || total > e.size) r.corrupted();
            if (out.write(bytes) != bytes.size())
                raise(QStringLiteral("Não foi possível gravar %1: %2.")
                          .arg(out.fileName(), out.errorString()));
        }
        if (folder.isEmpty()) continue;
        // The loop catches files that are too long; this catches those that end short or differ in
        // content.
        if (total != e.size || hash.result().toHex() != e.sha256) r.corrupted();
        // flush() hands Qt's buffer to the system and fsync() has the system put it on the disk;
        // the second without the first would miss the bytes still buffered.
        if (!out.flush() || ::fsync(out.handle()) != 0)
            raise(QStringLiteral("Não foi possível gravar %1: %2.")
                      .arg(out.fileName(), out.errorString()));
    }
    const QByteArray digest = r.digest();
    // Bytes after the digest are refused too. In an extracting pass the files are already written
    // at this point, so the folder's owner has to discard them when this throws.
    if (r.take(digest.size(), false) != digest || !r.atEnd()) r.corrupted();
    return m;
}

// A working folder beside `path`, owner only, removed with the object. It
// names its process: what a killed backup left is removed by the next one.
QTemporaryDir workingFolder(const QString& path) {
    const QFileInfo beside(path);
    const QString prefix = QStringLiteral(".") + beside.fileName() + QStringLiteral(".copiando-");
    for (const QFileInfo& left :
         QDir(beside.absolutePath())
             .entryInfoList({prefix + QStringLiteral("*")}, QDir::Dirs | QDir::Hidden)) {
        // The name carries the process id between the prefix and the random suffix:
        // ".x.copiando-4321-AbCdEf" gives 4321. Text that is not a number gives 0.
        const qint64 pid = left.fileName().mid(prefix.size()).section(u'-', 0, 0).toLongLong();
        // Signal 0 sends nothing and merely tests for the process. ESRCH alone proves it gone; a
        // refusal for lack of permission means it still runs, and its folder stays. Ids of 0 or
        // below are excluded because kill() would address process groups.
        if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(left.absoluteFilePath()).removeRecursively();
    }
    return QTemporaryDir(beside.absolutePath() + u'/' + prefix + QString::number(::getpid()) +
                         QStringLiteral("-XXXXXX"));
}

QString shown(const QString& location) {
    return db::postgres::withoutPassword(location);
}

}  // namespace

BackupSummary backupDatabase(const QString& location, const QString& archive) {
    registerCatalog();
    QTemporaryDir work = workingFolder(archive);
    // The same sentence as the archive's own write would give.
    if (!work.isValid())
        raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                  .arg(archive, files::FileTarget::reasonOf(errno)));
    Manifest m;
    m.summary.server = db::isServerLocation(location);
    // Cut to whole seconds because the manifest's ISO text keeps no milliseconds; the summary
    // returned now thus equals the one a restore reads back.
    m.summary.taken = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    if (m.summary.server) {
        // The figures come from the connection the dump supplies. Restoring compares them with the
        // dump's content, so a count taken at another moment, after a clerk added a bulletin,
        // would make a good archive fail.
        db::postgres::dumpDatabase(location, QDir(work.path()).filePath(kDumpFile),
                                   [&](db::Connection& conn) { readFigures(conn, m.summary); });
    } else {
        db::sqlite::copyDatabase(location, work.path());
        // The copies are one moment of the database: their figures are its.
        readFigures(*db::sqlite::openConnection(work.path()), m.summary);
    }
    // Sizes and sums are taken from the finished copies in the working folder, the same files
    // writeArchive packs next; nothing may write to them in between.
    for (const QString& name : expectedFiles(m.summary.server)) {
        const QString path = QDir(work.path()).filePath(name);
        m.files << Entry{name, QFileInfo(path).size(), sha256Of(path)};
    }
    writeArchive(archive, m, work.path());
    return m.summary;
}

BackupSummary restoreDatabase(const QString& archive, const QString& location, bool replace) {
    registerCatalog();
    const bool server = db::isServerLocation(location);
    const bool existing = db::isDatabase(location);
    if (existing && !replace)
        raise(QStringLiteral("Já existe um banco de dados em %1; use --force para substituí-lo.")
                  .arg(shown(location)));
    // First pass, without a folder: the whole archive is verified before the target is touched.
    // The second pass below extracts the files and checks everything again, this time with each
    // file's own sum.
    const Manifest m = readArchive(archive);
    if (m.summary.server != server)
        raise(m.summary.server
                  ? QStringLiteral("A cópia de segurança %1 é de um banco num servidor PostgreSQL "
                                   "e só pode ser restaurada num servidor.")
                        .arg(archive)
                  : QStringLiteral("A cópia de segurança %1 é de um banco embutido e só pode ser "
                                   "restaurada numa pasta.")
                        .arg(archive));

    BackupSummary restored;
    // The restored database must say what the archive says of it.
    const auto check = [&](db::Connection& conn) {
        // Fills `restored` by reference before comparing, so this call also supplies the figures
        // the function returns; both branches must run it.
        readFigures(conn, restored);
        if (restored.schemaVersion != m.summary.schemaVersion ||
            restored.bulletins != m.summary.bulletins)
            raise(QStringLiteral("O banco restaurado tem %1 boletins na versão %2 do esquema, mas "
                                 "a cópia de segurança registra %3 na versão %4.")
                      .arg(restored.bulletins)
                      .arg(restored.schemaVersion)
                      .arg(m.summary.bulletins)
                      .arg(m.summary.schemaVersion));
    };
    if (server) {
        // Holds the extracted dump only while this branch runs; its destructor removes the folder,
        // also when a step below throws.
        QTemporaryDir work;
        if (!work.isValid())
            raise(QStringLiteral("Não foi possível criar uma pasta temporária: %1.")
                      .arg(work.errorString()));
        readArchive(archive, work.path());
        db::postgres::restoreDump(QDir(work.path()).filePath(kDumpFile), location, existing);
        auto conn = db::openConnection(location);
        // A dump holds no planner statistics.
        db::postgres::gatherPlannerStatistics(*conn);
        check(*conn);
    } else {
        db::sqlite::buildDatabase(
            location,
            [&](const QString& building) {
                readArchive(archive, building);
                // The connection belongs to the callback and is closed when it ends, before
                // buildDatabase goes on with the folder. Integrity is tested first, so the figures
                // are read from files already found sound.
                auto conn = db::sqlite::openConnection(building);
                const QStringList problems = db::sqlite::checkIntegrity(*conn);
                if (!problems.isEmpty())
                    raise(QStringLiteral("O banco restaurado não passou na verificação de "
                                         "integridade (%1); nada foi restaurado.")
                              .arg(problems.first()));
                check(*conn);
            },
            replace);
    }
    // These two are not among the figures read from the database: the backend follows from the
    // location, and the date is known only from the manifest.
    restored.server = server;
    restored.taken = m.summary.taken;
    return restored;
}

}  // namespace suitedb
