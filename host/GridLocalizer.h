#pragma once
// `cxLocalizer`: translations of the grid's built-in texts, loaded from the
// file "traducaodevexpress.ini" beside the host's executable when present.
//
// File format (UTF-8 INI): every group is one language, in file order; its
// keys are the identifiers of the built-in texts and its values their words:
//
//   [Português]
//   GridNoDataInfoText=<Nenhum dado para exibir>
//   [Español]
//   GridNoDataInfoText=<No hay datos para mostrar>
//
// Lines starting with ';' or '#' are comments. Keys not present keep the
// grid's own text. The identifiers are those of platform/ui/BuiltInTexts.h
// (for example GridNoDataInfoText, the text of a view without rows).

#include <QHash>
#include <QString>
#include <QStringList>

class GridLocalizer {
public:
    // Reads the file; false (and nothing changed) when it cannot be read.
    bool LoadFromFile(const QString& fileName);
    QStringList Languages() const { return languages_; }
    // Selects by index counted from 0, clamped to the languages present.
    void SetLanguageIndex(int index);
    int LanguageIndex() const { return index_; }
    // Makes the selected language's texts the grid's texts.
    void Activate();
    // Gives the grid its built-in texts back.
    void Deactivate();
    bool Active() const { return active_; }

private:
    QStringList languages_;
    QList<QHash<QString, QString>> texts_;
    int index_ = -1;
    bool active_ = false;
};
