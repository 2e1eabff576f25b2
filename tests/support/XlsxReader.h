/*
 * Unpacks the whole workbook into memory and then parses its parts in the order they depend on
 * each other: shared strings, styles, the list of sheets and last the cells, which refer to the
 * first two by index. A part that is absent reads as empty and adds nothing, so an unreadable file
 * gives no sheets. The remaining helpers compute the day numbers and cell names to compare the
 * result with.
 */
#pragma once
// Reads back the .xlsx files the spreadsheet writer makes: the zip entries
// (stored or deflated, sizes from the central directory), each sheet's cells
// with their type, value (shared strings resolved), number format code and
// boldness, the column widths and the frozen pane. Enough for those files;
// not a general reader.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <map>
#include <vector>
#include <zlib.h>

namespace xlsxtest {

// Reads a little-endian number from its highest byte down: 50 4B 01 02 gives 0x02014b50. The
// caller must keep at + bytes within the array.
inline quint32 le(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Every entry of a zip file by name; empty when the file is no zip.
inline std::map<QString, QByteArray> unzip(const QString& path) {
    std::map<QString, QByteArray> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QByteArray zip = file.readAll();
    // The record that ends a zip has 22 bytes and may be followed by a comment, so the search runs
    // backwards from the last place it fits. A file shorter than that starts below zero and is no
    // zip.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && le(zip, end, 4) != 0x06054b50) --end;
    if (end < 0) return out;
    // The end record holds the number of entries at offset 10 and the start of the central
    // directory at offset 16.
    const int count = int(le(zip, end + 10, 2));
    qsizetype at = le(zip, end + 16, 4);
    for (int i = 0; i < count && le(zip, at, 4) == 0x02014b50; ++i) {
        const int method = int(le(zip, at + 10, 2));
        // A local header may hold zeros for the sizes when the zip was written as a stream; the
        // directory has the real ones.
        const quint32 packed = le(zip, at + 20, 4), size = le(zip, at + 24, 4);
        const int nameLength = int(le(zip, at + 28, 2));
        const qsizetype local = le(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // A directory entry is 46 fixed bytes, then name, extra field and comment. The other
        // fields must be read before this step, as they are relative to at.
        at += 46 + nameLength + le(zip, at + 30, 2) + le(zip, at + 32, 2);
        // The local header has 30 fixed bytes and its own name and extra lengths. The extra field
        // can differ from the directory's, so its lengths are read here again.
        const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        QByteArray bytes;
        if (method == 0) {
            bytes = zip.mid(data, packed);
        } else if (method == 8) {
            bytes.resize(size);
            z_stream z{};
            // Negative window bits select raw deflate data, since zip entries have no zlib header.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(bytes.data());
            z.avail_out = size;
            // The output already has its full size, so one call must reach the end of the stream.
            // If it doesn't, the entry stays in the map with empty contents.
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END) bytes.clear();
        }
        out[name] = bytes;
    }
    return out;
}

struct Cell {
    QString type;   // "n" number, "s" shared text, "inlineStr", "str", "b", ...
    QString value;  // the number as written, or the text
    bool formula = false;
    QString numberFormat;  // format code; "General" for none
    bool bold = false;
    bool isNumber() const { return type == QLatin1String("n"); }
    bool isText() const { return type == QLatin1String("s") || type == QLatin1String("inlineStr"); }
};

struct Sheet {
    QString name;
    std::map<QString, Cell> cells;  // by reference, "B3"
    std::map<int, double> widths;   // by column from 1, in characters
    QString frozenTopLeft;          // "A2" for a frozen first row
    bool has(const QString& ref) const { return cells.count(ref) != 0; }
    Cell at(const QString& ref) const {
        auto it = cells.find(ref);
        return it == cells.end() ? Cell{} : it->second;
    }
};

// The serial number of a day in the spreadsheet's date system.
inline double serialOf(const QDate& d) {
    // Counting from 30 December 1899 gives 61 for 1 March 1900. From that day on it agrees with
    // the spreadsheet's count, which includes a 29 February 1900 that never existed.
    return double(QDate(1899, 12, 30).daysTo(d));
}

inline std::vector<Sheet> readXlsx(const QString& path) {
    std::vector<Sheet> sheets;
    const std::map<QString, QByteArray> files = unzip(path);
    auto entry = [&](const QString& name) {
        auto it = files.find(name);
        return it == files.end() ? QByteArray() : it->second;
    };

    QStringList shared;
    for (QXmlStreamReader x(entry("xl/sharedStrings.xml")); !x.atEnd();) {
        x.readNext();
        // Each si is one string, and its t parts are joined: a text with mixed formatting has
        // several. Cells refer to it by its position in this list.
        if (x.isStartElement() && x.name() == QLatin1String("si")) shared << QString();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            shared.last() += x.readElementText();
    }

    // Built-in formats are used by number without being listed in the styles, so these two are
    // given here. Any other unlisted number yields an empty code.
    std::map<int, QString> formats = {{0, "General"}, {14, "mm-dd-yy"}};
    std::vector<bool> fontBold;
    std::vector<std::pair<int, int>> xfs;  // numFmtId, fontId
    bool inCellXfs = false;
    for (QXmlStreamReader x(entry("xl/styles.xml")); !x.atEnd();) {
        x.readNext();
        const auto a = x.attributes();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            formats[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
        if (x.isStartElement() && x.name() == QLatin1String("font")) fontBold.push_back(false);
        if (x.isStartElement() && x.name() == QLatin1String("b") && !fontBold.empty())
            fontBold.back() = true;
        // Cells index the xf elements of cellXfs only. The cellStyleXfs block has xf elements too,
        // and counting them would shift every style.
        if (x.name() == QLatin1String("cellXfs")) inCellXfs = x.isStartElement();
        if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            xfs.push_back({a.value("numFmtId").toInt(), a.value("fontId").toInt()});
    }

    for (QXmlStreamReader x(entry("xl/workbook.xml")); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("sheet"))
            sheets.push_back(Sheet{x.attributes().value("name").toString(), {}, {}, {}});
    }
    for (size_t i = 0; i < sheets.size(); ++i) {
        Sheet& sheet = sheets[i];
        QString ref;
        Cell cell;
        // Sheets are matched to their files by position: the first in the workbook is sheet1.xml.
        // The workbook's relationships are not consulted.
        for (QXmlStreamReader x(entry(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
             !x.atEnd();) {
            x.readNext();
            const auto a = x.attributes();
            if (x.isStartElement() && x.name() == QLatin1String("col")) {
                // One col element can cover several columns: min 2 and max 4 set the width of
                // columns 2, 3 and 4.
                for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                    sheet.widths[c] = a.value("width").toDouble();
            } else if (x.isStartElement() && x.name() == QLatin1String("pane")) {
                if (a.value("state") == QLatin1String("frozen"))
                    sheet.frozenTopLeft = a.value("topLeftCell").toString();
            } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
                ref = a.value("r").toString();
                cell = Cell{};
                // A cell without a type attribute is a number.
                cell.type = a.hasAttribute("t") ? a.value("t").toString() : QStringLiteral("n");
                // A cell without a style attribute gets 0, the first cell format.
                const size_t style = a.value("s").toUInt();
                if (style < xfs.size()) {
                    cell.numberFormat = formats[xfs[style].first];
                    cell.bold =
                        size_t(xfs[style].second) < fontBold.size() && fontBold[xfs[style].second];
                } else {
                    cell.numberFormat = QStringLiteral("General");
                }
            } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
                cell.formula = true;
            } else if (x.isStartElement() &&
                       (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
                const QString text = x.readElementText();
                // A shared text is stored as its index in the list; an index outside the list
                // gives an empty text.
                cell.value = cell.type == QLatin1String("s") ? shared.value(text.toInt()) : text;
            } else if (x.isEndElement() && x.name() == QLatin1String("c")) {
                // The cell is stored at its end tag, because its formula and value arrive as child
                // elements after the start tag.
                sheet.cells[ref] = cell;
            }
        }
    }
    return sheets;
}

// "B3" for row 3, column 2 (both from 1).
inline QString cellRef(int row, int column) {
    QString letters;
    // Column letters have no zero digit, hence the minus one in both places: 26 gives Z, and 28
    // gives B, then A in front, so AB.
    for (int c = column; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
    return letters + QString::number(row);
}

}  // namespace xlsxtest
