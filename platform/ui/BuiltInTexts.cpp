/*
 * Looks up texts by identifier in one process-wide table, falling back to the caller's wording;
 * setting replaces the whole table.
 */
#include "platform/ui/BuiltInTexts.h"

namespace ui {

namespace {
QHash<QString, QString>& table() {
    static QHash<QString, QString> texts;
    return texts;
}
}  // namespace

QString builtInText(const QString& id, const QString& builtIn) {
    return table().value(id, builtIn);
}

void setBuiltInTexts(const QHash<QString, QString>& texts) {
    table() = texts;
}

}  // namespace ui
