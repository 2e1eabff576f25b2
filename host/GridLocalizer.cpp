/*
 * Parses the translation file into one table per language and hands the selected table to the
 * grid's built-in texts. The language names and the tables are parallel lists, so one index serves
 * both, and -1 means that no language is loaded.
 */
#include "host/GridLocalizer.h"

#include "platform/ui/BuiltInTexts.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>

bool GridLocalizer::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QStringList languages;
    QList<QHash<QString, QString>> texts;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            languages << line.mid(1, line.size() - 2).trimmed();
            texts.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Drops lines without a key and any that come before the first group, which have no table
        // to go into.
        if (eq <= 0 || texts.isEmpty()) continue;
        // Only the key is trimmed again, so a blank right after the equals sign stays in the text;
        // a repeated key keeps its last value.
        texts.last().insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    // Members change only once the whole file is read, so a failed open keeps the earlier
    // languages.
    languages_ = languages;
    texts_ = texts;
    index_ = languages_.isEmpty() ? -1 : 0;
    active_ = false;
    return true;
}

void GridLocalizer::SetLanguageIndex(int index) {
    if (languages_.isEmpty()) {
        index_ = -1;
        return;
    }
    index_ = std::clamp(index, 0, int(languages_.size()) - 1);
}

void GridLocalizer::Activate() {
    active_ = index_ >= 0;
    ui::setBuiltInTexts(active_ ? texts_.at(index_) : QHash<QString, QString>());
}

void GridLocalizer::Deactivate() {
    if (active_) ui::setBuiltInTexts({});
    active_ = false;
}
