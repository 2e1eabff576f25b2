/*
 * Builds a spreadsheet sheet from a grid on the screen and writes it to a chosen file. Both
 * sheetOfGrid overloads hand their table view, data set and a column-to-field lookup to sheetOf,
 * which collects the visible columns and converts the cell texts with cellValue. exportSheet then
 * gets the path from askPath and writes the file. askPath consults the innermost living
 * ExportPathScript before it opens a dialog; the scripts form a stack through activeScript.
 */
#include "framework/GridExport.h"

#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/SaveFolders.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/ViewGrid.h"
#include "platform/format/WallClock.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <functional>

namespace framework {

namespace {

// The innermost living script, or null when the file dialog is to be used. It is a plain global
// without locking.
ExportPathScript* activeScript = nullptr;

// A cell's value from the text the grid holds for editing (the general
// number format, the short date), which reads back exactly. A text goes
// without the blanks around it (a number formatted by TO_CHAR keeps a
// blank for its sign: " 062/2026").
QVariant cellValue(const QString& shown, db::FieldKind kind, const QString& mask) {
    // A blank cell becomes a null value. A number or date that does not parse is not lost: it
    // falls through to the end and goes out as text.
    const QString text = shown.trimmed();
    if (text.isEmpty()) return QVariant();
    if (kind == db::FieldKind::Float) {
        double d = 0;  // the figure the grid shows under its mask
        if (format::tryStrToFloat(text, &d)) return format::valueAsShown(mask, d);
    } else if (kind == db::FieldKind::DateTime) {
        // The form with a time is tried first, then the day alone, so a cell without a time
        // becomes a pure date.
        const QDateTime when = format::parseWallClock(text, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (when.isValid()) return when;
        const QDate day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        if (day.isValid()) return day;
    }
    return text;
}

spreadsheet::Sheet sheetOf(const QTableView& view, db::Query* dataSet,
                           const std::function<QString(int column)>& fieldName,
                           const QString& name) {
    spreadsheet::Sheet sheet;
    sheet.name = name;
    const QAbstractItemModel* model = view.model();
    // A view without a model gives a sheet that has a name but no columns or rows.
    if (!model) return sheet;
    const QHeaderView* header = view.horizontalHeader();
    std::vector<int> shown;  // logical columns in screen order
    std::vector<db::FieldKind> kinds;
    for (int visual = 0; visual < header->count(); ++visual) {
        // Columns can be dragged, so the screen position is mapped to the model's column. If
        // column 2 was moved to the front, `shown` becomes 2, 0, 1.
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || header->isSectionHidden(logical)) continue;
        // Without an open data set or a matching field the column counts as text. Kind Float
        // therefore implies a non-null `field`, which the mask below relies on.
        db::Field* field =
            dataSet && dataSet->Active() ? dataSet->FindField(fieldName(logical)) : nullptr;
        const db::FieldKind kind = field ? field->Kind() : db::FieldKind::String;
        shown.push_back(logical);
        kinds.push_back(kind);
        const int width = header->sectionSize(logical);
        sheet.columns.push_back(
            {model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString(),
             width > 0 ? width : 64,
             kind == db::FieldKind::Float ? field->DisplayFormat() : QString()});
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        std::vector<QVariant> values;
        // `shown`, `kinds` and `sheet.columns` are filled together, so index c means the same
        // column in all three. A new skip condition must come before the first of those
        // insertions.
        for (size_t c = 0; c < shown.size(); ++c)
            values.push_back(cellValue(model->index(row, shown[c]).data(Qt::EditRole).toString(),
                                       kinds[c], sheet.columns[c].numberMask));
        sheet.rows.push_back(std::move(values));
    }
    return sheet;
}

// A file name from the window's caption: no characters a file system refuses.
QString fileNameFor(const QString& caption) {
    // "Notas 01/2026" becomes "Notas 01-2026"; a blank caption gives "planilha".
    QString name = caption.trimmed();
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'-';
    return name.isEmpty() ? QStringLiteral("planilha") : name;
}

QString askPath(QWidget* window, const QString& suggestedName) {
    // A script's answer is returned as it stands: no extension is added and no folder is
    // remembered.
    if (ExportPathScript* script = ExportPathScript::active())
        return script->respond(suggestedName);
    const QString xlsx = QStringLiteral("Planilha do Excel (*.xlsx)");
    const QString csv = QStringLiteral("Texto separado por ponto e vírgula (*.csv)");
    QString chosenFilter = xlsx;
    QString path =
        QFileDialog::getSaveFileName(window, QStringLiteral("Exportar"),
                                     QDir(ui::saveFolderFor(QStringLiteral("export")))
                                         .filePath(suggestedName + QStringLiteral(".xlsx")),
                                     xlsx + QStringLiteral(";;") + csv, &chosenFilter);
    // Must come before the extension is added, or a cancelled dialog would turn into a file named
    // ".xlsx".
    if (path.isEmpty()) return path;
    // A name typed without the extension gets the one of the chosen kind.
    if (!spreadsheet::fileKindOf(path))
        path += chosenFilter == csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    ui::rememberSaveFolder(QStringLiteral("export"), path);
    return path;
}

}  // namespace

spreadsheet::Sheet sheetOfGrid(const ui::DBGrid& grid, const QString& name) {
    // The lookup receives the model's column number, not the position on the screen.
    return sheetOf(
        grid, grid.DataSet(), [&](int c) { return grid.ColumnDef(c).FieldName; }, name);
}

spreadsheet::Sheet sheetOfGrid(const ui::ViewGrid& grid, const QString& name) {
    return sheetOf(
        *grid.View(), grid.DataSet(), [&](int c) { return grid.ColumnFieldName(c); }, name);
}

ui::MenuItem* addExportEntry(ui::PopupMenu* menu) {
    return menu->AddItem(QStringLiteral("Exporta1"), QStringLiteral("E&xporta"),
                         QKeySequence(Qt::CTRL | Qt::Key_E));
}

void addExportTexts(ui::LangComponent* texts, ui::MenuItem* entry) {
    // "E&xit" has Alt+X in English: the export takes Alt+O there.
    texts->AddCaption(entry, QStringLiteral("E&xporta"), QStringLiteral("E&xporta"),
                      QStringLiteral("Exp&ort"));
}

void exportSheet(QWidget* window, const spreadsheet::Sheet& sheet, const QString& fileName) {
    const QString path = askPath(window, fileNameFor(fileName.isEmpty() ? sheet.name : fileName));
    if (path.isEmpty()) return;
    try {
        // The guard lives inside the try block, so it is destroyed before the handler runs and the
        // message box does not open under the guard's wait cursor. Only spreadsheet::Error is
        // handled here; other exceptions pass to the caller.
        ui::CursorGuard wait(ui::crHourGlass);
        spreadsheet::writeFile(path, {sheet});
    } catch (const spreadsheet::Error& e) {
        ui::MessageDlg(e.text(), ui::mtError, ui::mbOK);
    }
}

// ---- script ----

ExportPathScript::ExportPathScript(std::initializer_list<QString> paths)
    : paths_(paths), outer_(activeScript) {
    // The previous script was saved in `outer_` by the initializer and comes back when this one is
    // destroyed. Scripts must therefore end in the reverse order of their creation, as local
    // variables do.
    activeScript = this;
}

ExportPathScript::~ExportPathScript() {
    activeScript = outer_;
}

ExportPathScript* ExportPathScript::active() {
    return activeScript;
}

QString ExportPathScript::respond(const QString& suggestedName) {
    // Recorded before the queue is checked, so a choice cancelled for lack of a path is listed
    // too.
    suggested_ << suggestedName;
    if (paths_.empty()) return QString();
    const QString path = paths_.front();
    paths_.pop_front();
    return path;
}

}  // namespace framework
