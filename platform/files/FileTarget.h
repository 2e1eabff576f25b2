#pragma once
// An output file written whole or not at all. The bytes go to a temporary
// file in the target's folder (anonymous where the file system allows, so
// that a killed process leaves nothing behind); commit() flushes it to the
// disk and renames it over the target. Without a commit the target stays as
// it was. A failure is one sentence: "Não foi possível gravar o arquivo X:
// <reason>.".

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <stdexcept>

namespace files {

class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

class FileTarget {
public:
    // How a caller's layer throws the sentence; the default throws WriteError.
    using Raise = std::function<void(const QString& sentence)>;

    // Creates the temporary file; fails when the folder does not take it.
    explicit FileTarget(const QString& path, Raise raise = {});
    ~FileTarget();
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    const QString& path() const { return path_; }
    // Where the writer puts the bytes: a path that opens the (empty)
    // temporary file for writing.
    const QString& temporaryPath() const { return temporary_; }

    // The file's permissions once committed; by default those of the file it
    // replaces, or what the user's mask lets through for a new one.
    void setPermissions(unsigned mode) { mode_ = int(mode); }

    // Flushes the temporary file to the disk and renames it over the target.
    void commit();

    // The one sentence for a file that could not be written.
    [[noreturn]] void fail(const QString& reason) const;
    // The same, for the system error number `error` (EIO when 0).
    [[noreturn]] void failWith(int error) const;
    // The reason for a system error number, in Portuguese.
    static QString reasonOf(int error);

private:
    QString path_;
    QString temporary_;   // a name in the folder, or /proc/self/fd/N of an anonymous file
    int anonymous_ = -1;  // the anonymous file's descriptor, kept open until it is linked
    Raise raise_;
    bool committed_ = false;
    int mode_ = -1;
};

// A FileTarget's temporary file as a device, for writers that take a
// QIODevice and do not report its failures (the PDF writer): the bytes go to
// the disk as they come, the first system error is kept, and commit() raises
// it before anything replaces the target. Owned by the caller; `target`
// outlives it.
class TargetDevice : public QIODevice {
public:
    explicit TargetDevice(FileTarget& target);
    ~TargetDevice() override;
    bool isSequential() const override { return true; }

    // Writes what is left, then commits the target; raises the first error.
    void commit();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void drain();

    FileTarget& target_;
    int fd_ = -1;
    QByteArray pending_;
    int error_ = 0;
};

// Writes `bytes` to `path` whole, through a FileTarget.
void writeWhole(const QString& path, const QByteArray& bytes, FileTarget::Raise raise = {});

}  // namespace files
