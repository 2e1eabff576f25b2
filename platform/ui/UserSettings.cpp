/*
 * Keeps window geometry and dragged grid column widths in one INI file per user, under keys built
 * from the object names of windows and grids. Saving and restoring open their own QSettings
 * through userSettings(), so they meet only in that store. Two windows with the same object name
 * share an entry, and a renamed window or grid no longer finds what was kept.
 */
#include "platform/ui/UserSettings.h"

#include "platform/ui/DBGrid.h"

#include <QWidget>

namespace ui {

namespace {

QString geometryKey(const QWidget* window) {
    return QStringLiteral("janelas/%1/geometria").arg(window->objectName());
}

QString widthsGroup(const QWidget* window, const DBGrid* grid) {
    return QStringLiteral("janelas/%1/%2/larguras").arg(window->objectName(), grid->objectName());
}

}  // namespace

QSettings userSettings() {
    // QSettings can be neither copied nor moved, so it must be returned as a temporary; a named
    // local would not compile.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korva"),
                     QStringLiteral("korva"));
}

void saveWindowGeometry(const QWidget* window) {
    userSettings().setValue(geometryKey(window), window->saveGeometry());
}

bool restoreWindowGeometry(QWidget* window) {
    const QByteArray kept = userSettings().value(geometryKey(window)).toByteArray();
    // Also false when Qt rejects the kept bytes.
    return !kept.isEmpty() && window->restoreGeometry(kept);
}

void saveColumnWidths(const QWidget* window) {
    QSettings kept = userSettings();
    for (const DBGrid* grid : window->findChildren<DBGrid*>()) {
        kept.beginGroup(widthsGroup(window, grid));
        const QHash<QString, int> widths = grid->DraggedWidths();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            kept.setValue(it.key(), it.value());
        kept.endGroup();
    }
}

void restoreColumnWidths(QWidget* window) {
    restoreColumnWidths(window, window->findChildren<DBGrid*>());
}

void restoreColumnWidths(QWidget* window, const QList<DBGrid*>& grids) {
    QSettings kept = userSettings();
    for (DBGrid* grid : grids) {
        kept.beginGroup(widthsGroup(window, grid));
        // Starts from the grid's present widths, so a field with no kept value keeps its own; a
        // kept value wins.
        QHash<QString, int> widths = grid->DraggedWidths();
        for (const QString& field : kept.childKeys())
            widths.insert(field, kept.value(field).toInt());
        kept.endGroup();
        grid->SetDraggedWidths(widths);
    }
}

}  // namespace ui
