/*
 * Checks that a write which fails or is refused leaves the folder as it was, and that a finished
 * one replaces the old file whole. Data goes to FileTarget's temporary path first, and without a
 * commit the target keeps its old bytes. Each test lists its own temporary folder with hidden
 * files included, so a stray temporary fails it. A forked child plays the process that dies half
 * way.
 */
#include "platform/files/FileTarget.h"
#include "platform/spreadsheet/Sheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

spreadsheet::Sheet oneCell() {
    spreadsheet::Sheet s;
    s.columns = {{QStringLiteral("A"), 60, {}}};
    s.rows = {{QStringLiteral("x")}};
    return s;
}

// A place where no file can be written. The test adds .xlsx and .csv in turn, so one entry covers
// both formats; reason is UTF-8 and fills the %2 of the message.
struct Unwritable {
    const char* name;
    const char* target;  // under the test's folder, without the extension; "file" is a
                         // plain file there, "folder.xlsx" and "folder.csv" are folders
    const char* reason;
};

class UnwritableTarget : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableTarget, GivesOneMessageAndLeavesNothingBehind) {
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // The content lets the end of the test show that a failed write to file/list did not touch the
    // file standing in the folder's place.
    plain.write("keep");
    plain.close();
    QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.csv"));
    const QString target = dir.filePath(QString::fromLatin1(GetParam().target));
    for (const char* suffix : {".xlsx", ".csv"}) {
        const QString path = target + QString::fromLatin1(suffix);
        try {
            spreadsheet::writeFile(path, {oneCell()});
            // Does not stop the test, so the other suffix and the folder's contents are still
            // checked.
            ADD_FAILURE() << "written: " << path.toStdString();
        } catch (const spreadsheet::Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                                    .arg(path, QString::fromUtf8(GetParam().reason)));
        }
    }
    EXPECT_EQ(readAll(plain.fileName()), QByteArray("keep"));
    // QDir lists by name unless told otherwise, hence the order of the expected entries.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("file"), QStringLiteral("folder.csv"),
                           QStringLiteral("folder.xlsx")}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableTarget,
    ::testing::Values(Unwritable{"MissingFolder", "missing/list", "a pasta não existe"},
                      Unwritable{"FolderIsAFile", "file/list", "a pasta não existe"},
                      Unwritable{"TargetIsAFolder", "folder", "o nome é de uma pasta"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileTarget, WithoutCommitTheTargetStaysAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        // The inner block ends the lives of part and then target before the checks, so what is
        // tested is the destruction of a target without a commit.
        files::FileTarget target(path);
        QFile part(target.temporaryPath());
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("half");
    }  // a failure on the way: no commit
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("list.csv")});
}

// A process killed half way through its file leaves the old file and no
// temporary behind.
TEST(FileTarget, AKilledWriterLeavesTheOldFileAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("o.pdf"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child makes no assertions, since their results would be lost with its process.
    if (child == 0) {
        files::FileTarget target(path);
        QFile part(target.temporaryPath());
        // The flush hands the bytes to the system; _exit runs no destructor, so text still in
        // QFile's buffer would never reach the file.
        if (part.open(QIODevice::WriteOnly)) part.write("half"), part.flush();
        ::_exit(0);  // dies without a commit and without running destructors
    }
    // The folder may be looked at only once the child has ended, or the checks would race with its
    // writing.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(readAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("o.pdf")});
    // And a committed one replaces it whole, keeping its permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    files::writeWhole(path, "new");
    EXPECT_EQ(readAll(path), QByteArray("new"));
    // A newly created file usually gets wider permissions than the 0600 set above, so this tells
    // whether the old mode was carried over. The mask 0777 drops the file type bits.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("o.pdf")});
}

TEST(FileTarget, AFileOfAnotherKindIsRefused) {
    QTemporaryDir dir;
    EXPECT_THROW(spreadsheet::writeFile(dir.filePath(QStringLiteral("list.txt")), {oneCell()}),
                 spreadsheet::Error);
    // Two sheets are refused for a .csv, while the single sheet above is refused for its
    // extension.
    EXPECT_THROW(
        spreadsheet::writeFile(dir.filePath(QStringLiteral("two.csv")), {oneCell(), oneCell()}),
        spreadsheet::Error);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
