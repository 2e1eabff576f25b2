#pragma once
// "E&xporta" (Ctrl+E) of the list and maintenance windows: the grid as the
// clerk sees it, written to a spreadsheet file that the clerk picks (.xlsx
// or .csv, see platform/spreadsheet/Sheet.h).
//
// "As the clerk sees it": the shown columns in their order on the screen,
// with their titles and widths; the rows in the grid's order, so its filter
// and sort; the values as the grid holds them, a line being edited with what
// was typed. Numbers and dates keep their types, numbers with their field's
// display mask.

#include "platform/spreadsheet/Sheet.h"

#include <QString>
#include <QStringList>
#include <deque>

class QWidget;
namespace ui {
class DBGrid;
class LangComponent;
class MenuItem;
class PopupMenu;
class ViewGrid;
}  // namespace ui

namespace framework {

// The grid's rows and columns as a sheet named `name`.
spreadsheet::Sheet sheetOfGrid(const ui::DBGrid& grid, const QString& name);
spreadsheet::Sheet sheetOfGrid(const ui::ViewGrid& grid, const QString& name);

// Adds the entry "Exporta1" ("E&xporta", Ctrl+E) at the end of `menu`.
ui::MenuItem* addExportEntry(ui::PopupMenu* menu);
// Gives the entry its texts in the three languages.
void addExportTexts(ui::LangComponent* texts, ui::MenuItem* entry);

// Asks for the file (suggesting `fileName`, or the sheet's name), writes the
// sheet and tells a failure in one error message box, leaving the file as it
// was. Nothing happens when the clerk cancels the choice.
void exportSheet(QWidget* window, const spreadsheet::Sheet& sheet,
                 const QString& fileName = QString());

// Answers the file choice of exportSheet for as long as it lives, instead of
// the file dialog: each choice takes the next queued path (an empty path
// cancels; with the queue empty the choice is cancelled). Scripts nest.
class ExportPathScript {
public:
    explicit ExportPathScript(std::initializer_list<QString> paths = {});
    ~ExportPathScript();
    ExportPathScript(const ExportPathScript&) = delete;
    ExportPathScript& operator=(const ExportPathScript&) = delete;

    void Answer(const QString& path) { paths_.push_back(path); }
    // The file names suggested to the choices answered so far.
    const QStringList& suggested() const { return suggested_; }

    static ExportPathScript* active();
    QString respond(const QString& suggestedName);

private:
    std::deque<QString> paths_;
    QStringList suggested_;
    ExportPathScript* outer_;
};

}  // namespace framework
