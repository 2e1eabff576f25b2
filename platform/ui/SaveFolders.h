#pragma once
// Where a save dialog opens, per kind of file ("pdf", "export"): the folder
// the clerk last chose for that kind, kept in the user's settings, or else
// the user's documents folder. Never the process's working folder.

#include "platform/ui/UiExport.h"

#include <QString>

namespace ui {

KORVA_UI_EXPORT QString saveFolderFor(const QString& kind);
// Keeps the folder of the file just chosen for the next dialog of that kind.
KORVA_UI_EXPORT void rememberSaveFolder(const QString& kind, const QString& chosenFile);

}  // namespace ui
