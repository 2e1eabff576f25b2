/*
 * Stores values in one per-user INI file, with each window's geometry under a key made from its
 * object name; windows therefore need distinct, stable object names.
 */
#include "platform/ui/UserSettings.h"

#include <QWidget>

namespace ui {

namespace {

QString geometryKey(const QWidget* window) {
    return QStringLiteral("janelas/%1/geometria").arg(window->objectName());
}

}  // namespace

QSettings userSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korva"),
                     QStringLiteral("korva"));
}

void saveWindowGeometry(const QWidget* window) {
    userSettings().setValue(geometryKey(window), window->saveGeometry());
}

bool restoreWindowGeometry(QWidget* window) {
    const QByteArray kept = userSettings().value(geometryKey(window)).toByteArray();
    // Also false when Qt does not accept the stored bytes.
    return !kept.isEmpty() && window->restoreGeometry(kept);
}

}  // namespace ui
