#pragma once
// The user's own settings of the module: window sizes, remembered choices,
// the folders files were saved in. One file in the user's configuration
// folder (korva/korva.ini); nothing of the database and no secret goes in.

#include "platform/ui/UiExport.h"

#include <QSettings>

#include <QList>

class QWidget;

namespace ui {

class DBGrid;

KORVA_UI_EXPORT QSettings userSettings();

// A window's size and place as the clerk left them, by its object name.
KORVA_UI_EXPORT void saveWindowGeometry(const QWidget* window);
// Gives back what saveWindowGeometry kept; false when nothing was kept.
KORVA_UI_EXPORT bool restoreWindowGeometry(QWidget* window);

// The column widths the clerk dragged in each data grid of a window, by the
// window's and the grid's object names and the column's field.
KORVA_UI_EXPORT void saveColumnWidths(const QWidget* window);
KORVA_UI_EXPORT void restoreColumnWidths(QWidget* window);
// The same for some grids under the window only: grids built after the
// window restored its widths.
KORVA_UI_EXPORT void restoreColumnWidths(QWidget* window, const QList<DBGrid*>& grids);

}  // namespace ui
