/*
 * Picks the first folder that still exists, from the one stored for the kind to the documents
 * folder and at last the home folder.
 */
#include "platform/ui/SaveFolders.h"

#include "platform/ui/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ui {

namespace {

QString key(const QString& kind) {
    return QStringLiteral("pastas/") + kind;
}

}  // namespace

QString saveFolderFor(const QString& kind) {
    const QString kept = userSettings().value(key(kind)).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir()) return kept;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void rememberSaveFolder(const QString& kind, const QString& chosenFile) {
    // An empty name, as from a cancelled dialog, leaves the stored folder alone.
    if (chosenFile.isEmpty()) return;
    // Drops the file name: "/a/b/x.pdf" keeps "/a/b".
    userSettings().setValue(key(kind), QFileInfo(chosenFile).absolutePath());
}

}  // namespace ui
