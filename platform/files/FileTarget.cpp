/*
 * Writes an output file through a temporary one in the target's folder, which commit renames over
 * the target once its bytes are on the disk. The constructor makes the temporary file, a writer
 * fills it through the path it offers, directly as writeWhole does or by way of a TargetDevice,
 * and commit comes last. Leaving without a commit lets the destructor discard the temporary file.
 * System errors end in fail, which throws, so the steps after a failed one do not run.
 */
#include "platform/files/FileTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// The permissions a new file gets (what the user's mask lets through), or
// those of the file it replaces.
mode_t permissionsFor(const QString& target) {
    struct stat st {};
    if (::stat(nativePath(target).constData(), &st) == 0) return st.st_mode & 07777;
    // The mask can only be read by setting another, so the second call puts it back. A mask of 022
    // turns 0666 into 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A hidden name beside the target, made unique by mkstemp.
QByteArray hiddenPattern(const QFileInfo& target) {
    return nativePath(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX"));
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
        case EFBIG:
            return QStringLiteral("o arquivo passou do tamanho permitido");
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
    const QString sentence = QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                 .arg(QDir::toNativeSeparators(path_), reason);
    // A raise_ that throws replaces WriteError with the caller's own exception; when it is empty
    // or returns, the throw below still keeps fail from returning.
    if (raise_) raise_(sentence);
    throw WriteError(sentence);
}

void FileTarget::failWith(int error) const {
    fail(reasonOf(error ? error : EIO));
}

FileTarget::FileTarget(const QString& path, Raise raise) : path_(path), raise_(std::move(raise)) {
    const QFileInfo target(path);
    if (target.isDir()) failWith(EISDIR);
    // In the target's folder: the rename stays on one file system. An
    // anonymous file vanishes with the process that dies before its commit.
    anonymous_ =
        ::open(nativePath(target.absolutePath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (anonymous_ >= 0) {
        temporary_ = QStringLiteral("/proc/self/fd/%1").arg(anonymous_);
        return;
    }
    // File systems without anonymous files: a hidden one.
    QByteArray pattern = hiddenPattern(target);
    // mkstemp creates the file and writes the chosen name into pattern, which is why the name is
    // read from there afterwards.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) failWith(errno);
    ::close(fd);
    temporary_ = QFile::decodeName(pattern);
}

FileTarget::~FileTarget() {
    // Closing frees an anonymous file that was never linked, while a linked one lives on under its
    // name. A named file is removed only without a commit, since the rename has already taken its
    // old name away.
    if (anonymous_ >= 0)
        ::close(anonymous_);
    else if (!committed_ && !temporary_.isEmpty())
        ::unlink(nativePath(temporary_).constData());
}

void FileTarget::commit() {
    const int fd =
        anonymous_ >= 0 ? anonymous_ : ::open(nativePath(temporary_).constData(), O_RDWR);
    if (fd < 0) failWith(errno);
    const mode_t mode = mode_ >= 0 ? mode_t(mode_) : permissionsFor(path_);
    // Mode and data are settled before the rename, so the target does not appear with the
    // temporary file's 0600 or with unflushed bytes. errno is copied next because close may change
    // it.
    const bool synced = ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (anonymous_ < 0) ::close(fd);
    if (!synced) failWith(error);
    QByteArray named = nativePath(temporary_);
    if (anonymous_ >= 0) {
        // The anonymous file gets a hidden name first: a link cannot
        // replace the target, a rename can.
        named = hiddenPattern(QFileInfo(path_));
        // mkstemp serves only to find a free name; its file is removed again because linkat
        // refuses a name that exists.
        const int probe = ::mkstemp(named.data());
        if (probe < 0) failWith(errno);
        ::close(probe);
        ::unlink(named.constData());
        if (::linkat(anonymous_, "", AT_FDCWD, named.constData(), AT_EMPTY_PATH) != 0 &&
            ::linkat(AT_FDCWD, nativePath(temporary_).constData(), AT_FDCWD, named.constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            failWith(errno);
    }
    if (std::rename(named.constData(), nativePath(path_).constData()) != 0) {
        const int renameError = errno;
        if (anonymous_ >= 0) ::unlink(named.constData());
        failWith(renameError);
    }
    committed_ = true;
}

TargetDevice::TargetDevice(FileTarget& target) : target_(target) {
    fd_ = ::open(nativePath(target.temporaryPath()).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) target.failWith(errno);
    QIODevice::open(QIODevice::WriteOnly);
}

TargetDevice::~TargetDevice() {
    if (fd_ >= 0) ::close(fd_);
}

qint64 TargetDevice::writeData(const char* data, qint64 size) {
    // A returned size means accepted, not yet written: a disk error may show only at a later
    // drain, and from then on every write is refused.
    if (error_) return -1;
    // Writers hand over many small pieces: they go to the disk in blocks.
    pending_.append(data, size);
    if (pending_.size() >= 256 * 1024) drain();
    return error_ ? -1 : size;
}

void TargetDevice::drain() {
    qsizetype done = 0;
    while (!error_ && done < pending_.size()) {
        // write may take only a part: if it takes 200000 of 300000 bytes, the next round starts at
        // offset 200000 with 100000 left. A result of 0 counts as EIO, so the loop ends.
        const ssize_t n = ::write(fd_, pending_.constData() + done, size_t(pending_.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error_ = n < 0 ? errno : EIO;
        else
            done += n;
    }
    pending_.truncate(0);
}

void TargetDevice::commit() {
    drain();
    // The last block is written before this check, so an error from any write stops here and the
    // target keeps its old content.
    if (error_) target_.failWith(error_);
    ::close(fd_);
    fd_ = -1;
    QIODevice::close();
    target_.commit();
}

void writeWhole(const QString& path, const QByteArray& bytes, FileTarget::Raise raise) {
    FileTarget target(path, std::move(raise));
    QFile file(target.temporaryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) target.failWith(errno);
    // The flush moves QFile's own buffer to the system, so a failure there is raised before the
    // commit.
    if (file.write(bytes) != bytes.size() || !file.flush()) target.failWith(errno);
    file.close();
    target.commit();
}

}  // namespace files
