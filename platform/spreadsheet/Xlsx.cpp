/*
 * Builds an .xlsx workbook from sheets of typed values, calling libxlsxwriter through function
 * pointers loaded on first use. writeXlsx() holds a FileTarget for the temporary file and a
 * Workbook that fills it: the sheets are added in order, close() writes the archive, and commit()
 * then puts it in the target's place. A failed library call becomes an exception, which skips the
 * commit. Formats and used sheet names live in the Workbook and are shared by its sheets.
 */
#include "platform/spreadsheet/Cell_p.h"
#include "platform/files/FileTarget.h"
#include "platform/files/SystemLibrary.h"
#include "platform/spreadsheet/Sheet.h"

#include "platform/format/Format.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSet>
#include <cmath>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

constexpr int kMaxTextLength = 32767;  // what one cell of the format holds
constexpr int kMaxSheetName = 31;

// A sheet name the format accepts: none of []:*?/\, no apostrophe at either
// end, at most 31 characters, and not the name of an earlier sheet (in any case).
QString sheetName(const QString& wanted, int index, QSet<QString>& used) {
    QString name = wanted;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = u'-';
    while (name.startsWith(u'\'')) name.remove(0, 1);
    while (name.endsWith(u'\'')) name.chop(1);
    name = name.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Planilha%1").arg(index + 1);
    name.truncate(kMaxSheetName);
    QString unique = name;
    // Compared in lower case, so "Abate" and "ABATE" clash. The suffix takes its room from the
    // name: a second 31-character name keeps 27 characters and gets the 4 of " (2)", 31 again;
    // from n = 10 on it keeps 26.
    for (int n = 2; used.contains(unique.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = name.left(kMaxSheetName - suffix.size()) + suffix;
    }
    used.insert(unique.toLower());
    return unique;
}

// Milliseconds become a fraction of the second: 30 s and 250 ms give 30.25.
lxw_datetime excelDateTime(const QDateTime& t) {
    const QDate d = t.date();
    const QTime time = t.time();
    return lxw_datetime{d.year(),    d.month(),     d.day(),
                        time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

// The spreadsheet writer, opened with the first workbook: a program that
// never writes one does not load it, nor the zip and crypto libraries it
// brings, at its start. Only the types and constants of its header are
// compiled in.
struct XlsxWriter {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime;
    decltype(&::worksheet_set_column_pixels) worksheet_set_column_pixels;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The static is filled once. If the lambda throws, it stays unset and the next call tries the load
// again.
const XlsxWriter& xlsxWriter() {
    static const XlsxWriter writer = [] {
        files::SystemLibrary library("libxlsxwriter.so.4");
        XlsxWriter w{};
        // Each string must name the same function as its member; the compiler cannot check the
        // pair. A member added without a resolve() line stays null from the w{} above.
        library.resolve(w.workbook_new_opt, "workbook_new_opt");
        library.resolve(w.workbook_add_format, "workbook_add_format");
        library.resolve(w.workbook_add_worksheet, "workbook_add_worksheet");
        library.resolve(w.workbook_close, "workbook_close");
        library.resolve(w.format_set_bold, "format_set_bold");
        library.resolve(w.format_set_num_format, "format_set_num_format");
        library.resolve(w.worksheet_write_string, "worksheet_write_string");
        library.resolve(w.worksheet_write_number, "worksheet_write_number");
        library.resolve(w.worksheet_write_datetime, "worksheet_write_datetime");
        library.resolve(w.worksheet_set_column_pixels, "worksheet_set_column_pixels");
        library.resolve(w.worksheet_freeze_panes, "worksheet_freeze_panes");
        library.resolve(w.lxw_strerror, "lxw_strerror");
        if (!library.ok()) throw Error(library.error());
        return w;
    }();
    return writer;
}

// Owns one libxlsxwriter book from construction until close() or destruction. It keeps only a
// reference to the target, which must therefore outlive it.
class Workbook {
public:
    Workbook(files::FileTarget& target) : writer_(xlsxWriter()), target_(target) {
        tmpdir_ = QFile::encodeName(QDir::tempPath());
        lxw_workbook_options options{};
        options.tmpdir = tmpdir_.data();
        book_ = writer_.workbook_new_opt(QFile::encodeName(target.temporaryPath()).constData(),
                                         &options);
        if (!book_) target.fail(QStringLiteral("falta memória para montar a planilha"));
        bold_ = writer_.workbook_add_format(book_);
        writer_.format_set_bold(bold_);
        date_ = writer_.workbook_add_format(book_);
        writer_.format_set_num_format(date_, "dd/mm/yyyy");
        dateTime_ = writer_.workbook_add_format(book_);
        writer_.format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
    }
    ~Workbook() {
        // Also on the way out of an error: the temporary file goes anyway.
        if (book_) writer_.workbook_close(book_);
    }

    void add(const Sheet& sheet, int index) {
        const QByteArray name = sheetName(sheet.name, index, names_).toUtf8();
        lxw_worksheet* ws = writer_.workbook_add_worksheet(book_, name.constData());
        if (!ws) fail(LXW_ERROR_SHEETNAME_ALREADY_USED);
        lxw_row_t row = 0;
        for (const HeaderLine& line : sheet.header) {
            check(
                writer_.worksheet_write_string(ws, row, 0, line.label.toUtf8().constData(), bold_));
            writeValue(ws, row, 1, line.value, numberFormat(line.numberMask));
            ++row;
        }
        // Two header lines take rows 0 and 1, row 2 stays blank, the titles go to row 3 and the
        // data starts at row 4. Without header lines the titles are in row 0.
        if (!sheet.header.empty()) ++row;
        const lxw_row_t titleRow = row;
        std::vector<lxw_format*> formats;
        for (lxw_col_t c = 0; c < sheet.columns.size(); ++c) {
            const Column& column = sheet.columns[c];
            check(writer_.worksheet_write_string(ws, titleRow, c, column.title.toUtf8().constData(),
                                                 bold_));
            check(writer_.worksheet_set_column_pixels(ws, c, c, std::max(column.widthPx, 1),
                                                      nullptr));
            formats.push_back(numberFormat(column.numberMask));
        }
        // The split is given as the first row that scrolls, so the header lines above the titles
        // stay in view too.
        writer_.worksheet_freeze_panes(ws, titleRow + 1, 0);
        for (const std::vector<QVariant>& values : sheet.rows) {
            ++row;
            // Rows count from 0, so LXW_ROW_MAX itself is already one past the last usable row.
            if (row >= LXW_ROW_MAX)
                target_.fail(QStringLiteral("a planilha %1 tem mais linhas do que o formato "
                                            ".xlsx admite")
                                 .arg(QString::fromUtf8(name)));
            // A short row leaves its last cells blank; values beyond the columns are dropped, as
            // no format exists for them.
            for (lxw_col_t c = 0; c < values.size() && c < formats.size(); ++c)
                writeValue(ws, row, c, values[c], formats[c]);
        }
    }

    // workbook_close() writes the file and frees the book even when it fails, so book_ is cleared
    // before the error is examined; otherwise the destructor would close it a second time during
    // the throw.
    void close() {
        const lxw_error error = writer_.workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR) fail(error);
    }

private:
    void writeValue(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QVariant& value,
                    lxw_format* numberFormat) {
        switch (cellKind(value)) {
            case CellKind::Blank:
                return;
            case CellKind::Number: {
                const double d = value.toDouble();
                // The format has no cell for them: the text the grid shows.
                if (!std::isfinite(d)) return writeText(ws, row, col, format::formatGeneral(d));
                return check(writer_.worksheet_write_number(ws, row, col, d, numberFormat));
            }
            case CellKind::Date: {
                // A time of exactly midnight shows the date alone, for a QDateTime as for a QDate.
                const QDateTime when = cellDateTime(value);
                lxw_datetime t = excelDateTime(when);
                return check(writer_.worksheet_write_datetime(
                    ws, row, col, &t, when.time() == QTime(0, 0) ? date_ : dateTime_));
            }
            case CellKind::Text:
                return writeText(ws, row, col, value.toString());
        }
    }

    // Always a text cell: a leading "=" is no formula here.
    void writeText(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QString& text) {
        if (text.isEmpty()) return;
        // Longer text is cut, not refused. The limit counts UTF-16 units, so it is applied before
        // the conversion to UTF-8 changes the length.
        QByteArray bytes = text.left(kMaxTextLength).toUtf8();
        check(writer_.worksheet_write_string(ws, row, col, bytes.constData(), nullptr));
    }

    // Keeps one format per distinct code for the whole book: all columns with the mask
    // "###,##0.00" share one, across sheets. Null stands for the general format. The book owns the
    // formats, so they are not freed here.
    lxw_format* numberFormat(const QString& mask) {
        const QString code = numberFormatOf(mask);
        if (code.isEmpty()) return nullptr;
        lxw_format*& f = numberFormats_[code];
        if (!f) {
            f = writer_.workbook_add_format(book_);
            writer_.format_set_num_format(f, code.toUtf8().constData());
        }
        return f;
    }

    // Goes straight to fail(), which may read errno: another call in between could overwrite the
    // reason.
    void check(lxw_error error) {
        if (error != LXW_NO_ERROR) fail(error);
    }

    [[noreturn]] void fail(lxw_error error) {
        // The zip's file errors carry the system's reason (a full disk).
        if (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
            error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_CLOSE)
            target_.failWith(errno);
        target_.fail(QStringLiteral("falha ao montar a planilha (%1)")
                         .arg(QString::fromUtf8(writer_.lxw_strerror(error))));
    }

    const XlsxWriter& writer_;
    files::FileTarget& target_;
    QByteArray tmpdir_;
    lxw_workbook* book_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    QHash<QString, lxw_format*> numberFormats_;
    QSet<QString> names_;
};

}  // namespace

void writeXlsx(const QString& path, const std::vector<Sheet>& sheets) {
    files::FileTarget target(path, raiseError);
    {
        // The inner block destroys the book before the commit. On an error, too, the book goes
        // before the target, so the library is done with the temporary file by the time the target
        // is destroyed.
        Workbook book(target);
        for (int i = 0; i < int(sheets.size()); ++i) book.add(sheets[i], i);
        // Its empty name comes out of sheetName() as "Planilha1".
        if (sheets.empty()) book.add(Sheet{}, 0);  // a workbook has at least one sheet
        book.close();
    }
    target.commit();
}

}  // namespace spreadsheet
