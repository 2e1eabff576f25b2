/*
 * Writes a file by way of a temporary neighbour. The constructor creates it, the caller fills it
 * through temporaryPath(), and commit() sets its permissions, syncs it and renames it over the
 * target. Until commit() succeeds the destructor removes the temporary file, so an exception on
 * the way leaves the target as it was.
 */
#include "platform/spreadsheet/FileTarget_p.h"

#include "platform/spreadsheet/Sheet.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spreadsheet {

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// The permissions a new file gets (what the user's mask lets through), or
// those of the file it replaces.
mode_t permissionsFor(const QString& target) {
    struct stat st {};
    // The mask strips the file type bits and keeps the permission, set-id and sticky bits.
    if (::stat(nativePath(target).constData(), &st) == 0) return st.st_mode & 07777;
    // umask can only be read by setting it, so the old value is put back at once. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

QString FileTarget::reasonOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("a pasta não existe");
        case EACCES:
        case EPERM:
            return QStringLiteral("sem permissão para gravar nessa pasta");
        case EISDIR:
            return QStringLiteral("o nome é de uma pasta");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("não há espaço no disco");
        case EROFS:
            return QStringLiteral("o disco só permite leitura");
        case ENAMETOOLONG:
            return QStringLiteral("o nome é longo demais");
        default:
            return QStringLiteral("erro %1 do sistema (%2)")
                .arg(error)
                .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

void FileTarget::fail(const QString& reason) const {
    throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                    .arg(QDir::toNativeSeparators(path_), reason));
}

FileTarget::FileTarget(const QString& path) : path_(path) {
    const QFileInfo target(path);
    // Checked first, since the rename in commit() would fail on a folder only after all the data
    // had been written.
    if (target.isDir()) fail(reasonOf(EISDIR));
    // Hidden, beside the target: the rename stays on one file system.
    QByteArray pattern = nativePath(target.absolutePath() + QStringLiteral("/.") +
                                    target.fileName() + QStringLiteral(".XXXXXX"));
    // mkstemp replaces the X's in `pattern` with a unique ending, so the real name is read back
    // from it below.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) fail(reasonOf(errno));
    ::close(fd);
    temporary_ = QFile::decodeName(pattern);
}

FileTarget::~FileTarget() {
    if (!committed_ && !temporary_.isEmpty()) ::unlink(nativePath(temporary_).constData());
}

void FileTarget::commit() {
    const QByteArray temporary = nativePath(temporary_);
    const int fd = ::open(temporary.constData(), O_RDWR);
    if (fd < 0) fail(reasonOf(errno));
    // mkstemp creates the file readable by its owner only, hence the fchmod. The fsync comes
    // before the rename so that the target's name does not point to data still missing from the
    // disk after a crash.
    const bool synced = ::fchmod(fd, permissionsFor(path_)) == 0 && ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!synced) fail(reasonOf(error));
    if (std::rename(temporary.constData(), nativePath(path_).constData()) != 0)
        fail(reasonOf(errno));
    // Set last: any failure above throws with the flag still false, and the destructor cleans up.
    committed_ = true;
}

}  // namespace spreadsheet
