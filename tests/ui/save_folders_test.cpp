// Save dialogs open where the clerk saved that kind of file last, kept in
// the user's settings, and otherwise in the documents folder.

#include "platform/ui/SaveFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SaveFoldersTest, EachKindOfFileOpensWhereItWasLastSaved) {
    QTemporaryDir work;  // the settings start empty (TestMain)
    ASSERT_TRUE(work.isValid());
    QString fallback = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (fallback.isEmpty() || !QDir(fallback).exists()) fallback = QDir::homePath();

    EXPECT_EQ(ui::saveFolderFor(QStringLiteral("pdf")), fallback);
    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("boletins")));
    const QString folder = work.filePath(QStringLiteral("boletins"));
    ui::rememberSaveFolder(QStringLiteral("pdf"), folder + QStringLiteral("/071-2026.pdf"));
    EXPECT_EQ(ui::saveFolderFor(QStringLiteral("pdf")), folder);
    EXPECT_EQ(ui::saveFolderFor(QStringLiteral("export")), fallback);
    ui::rememberSaveFolder(QStringLiteral("pdf"), QString());  // a cancelled dialog keeps it
    EXPECT_EQ(ui::saveFolderFor(QStringLiteral("pdf")), folder);
    // A folder removed since is not offered.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(ui::saveFolderFor(QStringLiteral("pdf")), fallback);
}
