#pragma once
// Spreadsheet files written from tables that the windows and korva-print
// hand over: .xlsx (through libxlsxwriter) and .csv as Brazilian spreadsheet
// programs read it (UTF-8, ";" between fields, "," as the decimal mark).
//
// A file is written whole or not at all: the bytes go to a temporary file in
// the target's folder, which is renamed over the target at the end; on any
// failure the temporary file goes and the target is left as it was.
//
// Cell values by their type: a double is a number (shown by its column's
// display mask), a QDate or QDateTime a date ("dd/mm/yyyy", with the time
// when it has one), anything else text, which is always stored as text, never
// as a formula (in a .csv a text that a spreadsheet would run as a formula,
// one starting with "=", "+", "-" or "@", gets a leading apostrophe). A null
// or invalid value leaves the cell blank.

#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <vector>

namespace spreadsheet {

// A file that could not be written. The text is one Portuguese sentence
// that names the file and the reason.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// Throws the sentence of a file that could not be written as an Error.
[[noreturn]] inline void raiseError(const QString& sentence) {
    throw Error(sentence);
}

// A column of a table: its title, its width on the screen in pixels and the
// display mask of its numbers ("###,##0.00"; empty: the general format).
struct Column {
    QString title;
    int widthPx = 64;
    QString numberMask;
};

// A line of data above a table (the bulletin's header): a label and its value.
struct HeaderLine {
    QString label;
    QVariant value;
    QString numberMask;
};

// One sheet: the header lines, then a blank row when there are any, then the
// title row (bold and frozen) and the rows, each with one value per column.
struct Sheet {
    QString name;
    std::vector<HeaderLine> header;
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
};

enum class FileKind { Xlsx, Csv };

// The kind named by the file's extension (".xlsx" or ".csv", any case).
std::optional<FileKind> fileKindOf(const QString& path);

// Writes every sheet to one workbook. Sheet names are made valid for the
// format (at most 31 characters, none of []:*?/\, unique).
void writeXlsx(const QString& path, const std::vector<Sheet>& sheets);

// Writes one sheet: the header lines as "label;value", a blank line when
// there are any, the titles, then the rows; CRLF line ends and a UTF-8 byte
// order mark, so that spreadsheet programs take the accents right.
void writeCsv(const QString& path, const Sheet& sheet);

// Writes by the file's extension: .xlsx every sheet, .csv only one sheet.
// Any other extension is refused with an Error.
void writeFile(const QString& path, const std::vector<Sheet>& sheets);

// The number format of a spreadsheet for a display mask of the system:
// digit placeholders, decimal point and thousands grouping are kept, quoted
// text is kept as text, every other character is shown as it stands; the
// sections "positive;negative;zero" are kept. Empty for the general format.
QString numberFormatOf(const QString& mask);

}  // namespace spreadsheet
