#pragma once
// The file being written: a temporary file beside the target, renamed over
// it by commit(); removed when the object goes without a commit.

#include <QString>

namespace spreadsheet {

class FileTarget {
public:
    // Creates the temporary file; throws Error when the folder does not take it.
    explicit FileTarget(const QString& path);
    ~FileTarget();
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    const QString& path() const { return path_; }
    // Where the writer puts the bytes (the file exists, empty).
    const QString& temporaryPath() const { return temporary_; }

    // Flushes the temporary file to the disk and renames it over the target.
    void commit();

    // The one sentence for a file that could not be written.
    [[noreturn]] void fail(const QString& reason) const;
    // The reason for a system error number, in Portuguese.
    static QString reasonOf(int error);

private:
    QString path_;
    QString temporary_;
    bool committed_ = false;
};

}  // namespace spreadsheet
