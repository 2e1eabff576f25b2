#pragma once
// The user's own settings of the module: window sizes, remembered choices,
// the folders files were saved in. One file in the user's configuration
// folder (korva/korva.ini); nothing of the database and no secret goes in.

#include <QSettings>

class QWidget;

namespace ui {

QSettings userSettings();

// A window's size and place as the clerk left them, by its object name.
void saveWindowGeometry(const QWidget* window);
// Gives back what saveWindowGeometry kept; false when nothing was kept.
bool restoreWindowGeometry(QWidget* window);

// The column widths the clerk dragged in each data grid of a window, by the
// window's and the grid's object names and the column's field.
void saveColumnWidths(const QWidget* window);
void restoreColumnWidths(QWidget* window);

}  // namespace ui
