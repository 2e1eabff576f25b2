/*
 * Turns a sheet into semicolon-separated text and picks the writer for a path by its extension.
 * Each value passes through fieldText, which formats it by its cell kind and, for text, guards
 * against formulas and adds quotes. writeCsv joins the fields into lines in memory and hands the
 * finished bytes to files::writeWhole in one call. Failures surface as Error.
 */
#include "platform/spreadsheet/Cell_p.h"
#include "platform/files/FileTarget.h"
#include "platform/spreadsheet/Sheet.h"

#include "platform/format/Format.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>

namespace spreadsheet {

namespace {

constexpr QChar kSeparator = u';';

// The mask without its thousands grouping: a spreadsheet reading "1.234,50"
// could take the point for a decimal mark, "1234,50" it reads one way only.
QString withoutGrouping(const QString& mask) {
    // Sections are handled one by one because each has its own decimal point. "###,##0.00;0"
    // becomes "#####0.00;0".
    QStringList sections = maskSections(mask);
    for (QString& section : sections) {
        QString kept;
        QChar quote;
        bool afterPoint = false;
        for (const QChar c : section) {
            // Inside quotes a comma or point is literal text and must neither be dropped nor end
            // the integer part.
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'.') {
                afterPoint = true;
            } else if (c == u',' && !afterPoint) {
                // Only commas before the point are left out; later ones are kept.
                continue;
            }
            kept += c;
        }
        section = kept;
    }
    return sections.join(u';');
}

// A text a spreadsheet would run as a formula (or a DDE call) when it opens
// the file starts with one of these; a leading apostrophe keeps it text.
bool looksLikeFormula(const QString& text) {
    return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front());
}

// Quotes are added only where the text holds a separator, a quote or a line break, any of which
// would otherwise end the field early. Inner quotes are doubled: a"b becomes "a""b".
QString quoted(const QString& text) {
    if (!text.contains(kSeparator) && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString fieldText(const QVariant& value, const QString& mask) {
    switch (cellKind(value)) {
        case CellKind::Blank:
            return QString();
        case CellKind::Number: {
            const double d = value.toDouble();
            // Infinities and NaN skip the mask and take the general format.
            if (mask.isEmpty() || !std::isfinite(d)) return format::formatGeneral(d);
            // The mask may carry literal text with a semicolon in it, so the formatted number is
            // quoted like a text.
            return quoted(format::formatFloat(withoutGrouping(mask), d));
        }
        case CellKind::Date: {
            const QDateTime t = cellDateTime(value);
            // Midnight stands for "no time", so a QDateTime at exactly 00:00:00 is written as a
            // date alone.
            return t.toString(t.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                      : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case CellKind::Text:
            break;
    }
    const QString text = value.toString();
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A1;B becomes
    // "'=A1;B". Numbers return earlier, which leaves a negative number without an apostrophe.
    return quoted(looksLikeFormula(text) ? u'\'' + text : text);
}

}  // namespace

void writeCsv(const QString& path, const Sheet& sheet) {
    QStringList lines;
    for (const HeaderLine& line : sheet.header)
        lines << fieldText(line.label, {}) + kSeparator + fieldText(line.value, line.numberMask);
    if (!sheet.header.empty()) lines << QString();
    QStringList titles;
    for (const Column& c : sheet.columns) titles << fieldText(c.title, {});
    lines << titles.join(kSeparator);
    for (const std::vector<QVariant>& row : sheet.rows) {
        QStringList fields;
        // The columns set the field count: a short row is filled with empty fields, and values
        // beyond the last column are not written.
        for (size_t c = 0; c < sheet.columns.size(); ++c)
            fields << (c < row.size() ? fieldText(row[c], sheet.columns[c].numberMask) : QString());
        lines << fields.join(kSeparator);
    }
    // join() puts line ends only between lines, so the last one is added by hand.
    const QByteArray bytes = "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";

    files::writeWhole(path, bytes, raiseError);
}

std::optional<FileKind> fileKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return FileKind::Xlsx;
    if (suffix == QLatin1String("csv")) return FileKind::Csv;
    return std::nullopt;
}

void writeFile(const QString& path, const std::vector<Sheet>& sheets) {
    // An unknown extension gives nullopt, which equals neither kind and so reaches the last throw.
    // A .csv path with any number of sheets other than one is refused before anything is written.
    const std::optional<FileKind> kind = fileKindOf(path);
    if (kind == FileKind::Xlsx) return writeXlsx(path, sheets);
    if (kind == FileKind::Csv && sheets.size() == 1) return writeCsv(path, sheets.front());
    if (kind == FileKind::Csv)
        throw Error(QStringLiteral("O arquivo %1 não pode ser .csv: são %2 planilhas; use .xlsx.")
                        .arg(path)
                        .arg(sheets.size()));
    throw Error(
        QStringLiteral("O arquivo %1 não é de planilha: use a extensão .xlsx ou .csv.").arg(path));
}

}  // namespace spreadsheet
