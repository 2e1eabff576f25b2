/*
 * Turns a PDF file into plain text and page sizes with regular expressions instead of a real
 * parser. readPdf first collects the objects by number, unpacking compressed streams, then builds
 * a table from character code to text for each font. Last it walks the pages, following each one's
 * content stream and looking its codes up in the table of the font in force. Each stage needs the
 * whole result of the one before, because objects may refer to others placed later in the file.
 */
#pragma once
// Reads back what the engine's PDF writer produced: page count, page sizes
// and the text of each text block (one line per block), decoded through the
// fonts' ToUnicode maps. Enough for the PDFs Qt writes; not a general reader.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace reporttest {

// A file that can't be opened leaves this as it starts: no pages and no text. The list of pages
// has one entry per page counted, but a page without its own MediaBox adds no box, so the two
// lists may differ in length.
struct PdfText {
    int pageCount = 0;
    std::vector<QRectF> mediaBoxes;
    QString text;                // every page's, one after another
    std::vector<QString> pages;  // each page's, in page order
};

inline PdfText readPdf(const QString& path) {
    PdfText out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QByteArray pdf = file.readAll();

    struct Object {
        QByteArray dict;
        QByteArray stream;
    };
    QHash<int, Object> objects;
    static const QRegularExpression objectStart(QStringLiteral("(\\d+) 0 obj\\b"));
    // Latin-1 gives one character per byte, so match offsets also serve as offsets into the raw
    // bytes.
    auto it = objectStart.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        const int begin = int(m.capturedEnd());
        const int end = int(pdf.indexOf("endobj", begin));
        if (end < 0) break;
        Object o;
        QByteArray body = pdf.mid(begin, end - begin);
        const int s = int(body.indexOf("stream"));
        if (s >= 0) {
            o.dict = body.left(s);
            // Skips the six letters of "stream" and the line end after it, LF or CR LF, to reach
            // the first data byte.
            int data = s + 6;
            if (body[data] == '\r') ++data;
            if (body[data] == '\n') ++data;
            QByteArray raw = body.mid(data, body.lastIndexOf("endstream") - data);
            if (o.dict.contains("/FlateDecode")) {
                // qUncompress wants the expected length as four big-endian bytes before the zlib
                // data, which a PDF stream doesn't carry. The length is estimated: 100 packed
                // bytes give 3024.
                QByteArray sized(4, '\0');
                const quint32 guess = quint32(raw.size()) * 20 + 1024;
                sized[0] = char(guess >> 24);
                sized[1] = char(guess >> 16);
                sized[2] = char(guess >> 8);
                sized[3] = char(guess);
                raw = qUncompress(sized + raw);
            }
            o.stream = raw;
        } else {
            o.dict = body;
        }
        objects.insert(m.captured(1).toInt(), o);
    }

    // Font object -> code -> text, from the ToUnicode maps.
    QHash<int, QHash<int, QString>> unicodeOf;
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression single(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>(?!\\s*[<\\[])"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // Each four hex digits are one UTF-16 unit, so "00410042" becomes "AB". A lone tab is read as
    // a space.
    auto utf16 = [](const QString& h) {
        QString s;
        for (int i = 0; i + 4 <= h.size(); i += 4) s += QChar(h.mid(i, 4).toUShort(nullptr, 16));
        return s == QStringLiteral("\t") ? QStringLiteral(" ") : s;
    };
    for (auto o = objects.cbegin(); o != objects.cend(); ++o) {
        const auto m = toUnicode.match(QString::fromLatin1(o->dict));
        if (!m.hasMatch()) continue;
        const QString cmap = QString::fromLatin1(objects.value(m.captured(1).toInt()).stream);
        QHash<int, QString>& map = unicodeOf[o.key()];
        auto r = range.globalMatch(cmap);
        while (r.hasNext()) {
            const auto rm = r.next();
            // The array lists the texts of consecutive codes: <0003> <0005> [<0041> <0042> <0043>]
            // maps 3 to A, 4 to B and 5 to C.
            int code = rm.captured(1).toInt(nullptr, 16);
            auto h = hex.globalMatch(rm.captured(3));
            while (h.hasNext()) map.insert(code++, utf16(h.next().captured(1)));
        }
        // Single pairs are sought only before the first range section, since neighbours inside an
        // array, such as <0041> <0042>, would look like a pair too.
        const int ranges = int(cmap.indexOf(QStringLiteral("beginbfrange")));
        auto sm = single.globalMatch(cmap.left(ranges < 0 ? cmap.size() : ranges));
        while (sm.hasNext()) {
            const auto x = sm.next();
            if (x.captured(1).size() == 4)
                map.insert(x.captured(1).toInt(nullptr, 16), utf16(x.captured(2)));
        }
    }

    // The lookahead keeps out the /Pages nodes of the page tree.
    static const QRegularExpression pageType(QStringLiteral("/Type\\s*/Page(?!s)"));
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+) ([-\\d.]+) ([-\\d.]+) ([-\\d.]+)"));
    static const QRegularExpression fontRef(QStringLiteral("/F(\\d+)\\s+(\\d+) 0 R"));
    static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
    static const QRegularExpression token(
        QStringLiteral("/F(\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]*)> Tj|\\bBT\\b"));
    std::vector<int> pages;
    for (auto o = objects.cbegin(); o != objects.cend(); ++o)
        if (pageType.match(QString::fromLatin1(o->dict)).hasMatch()) pages.push_back(o.key());
    // QHash has no fixed order; sorting makes the pages come in order of object number.
    std::sort(pages.begin(), pages.end());
    for (int page : pages) {
        const QString dict = QString::fromLatin1(objects.value(page).dict);
        ++out.pageCount;
        const auto box = mediaBox.match(dict);
        if (box.hasMatch())
            out.mediaBoxes.push_back(QRectF(box.captured(1).toDouble(), box.captured(2).toDouble(),
                                            box.captured(3).toDouble(),
                                            box.captured(4).toDouble()));
        // Font resources may sit in the page or in an object it points to.
        QHash<int, int> fonts;
        // Every dictionary is searched for fonts, so a name like /F7 must mean the same object
        // throughout the file; the last match wins.
        QString resources = dict;
        for (auto o = objects.cbegin(); o != objects.cend(); ++o)
            resources += QString::fromLatin1(o->dict);
        auto f = fontRef.globalMatch(resources);
        while (f.hasNext()) {
            const auto fm = f.next();
            fonts.insert(fm.captured(1).toInt(), fm.captured(2).toInt());
        }
        const auto c = contents.match(dict);
        // Added before the contents check, so a page without contents still has its empty entry.
        out.pages.emplace_back();
        if (!c.hasMatch()) continue;
        const QString stream = QString::fromLatin1(objects.value(c.captured(1).toInt()).stream);
        int font = -1;
        auto t = token.globalMatch(stream);
        while (t.hasNext()) {
            const auto tm = t.next();
            // The newline comes at the start of a block: two blocks showing A and B give
            // "\nA\nB\n" for the page.
            if (tm.captured(0) == QLatin1String("BT")) {
                out.pages.back() += '\n';
            } else if (!tm.captured(1).isEmpty()) {
                // Without a reference found, the number in the font's name is taken as its object
                // number.
                font = fonts.value(tm.captured(1).toInt(), tm.captured(1).toInt());
            } else {
                const QString codes = tm.captured(2);
                // Codes are four hex digits each; one missing from the font's table adds nothing.
                for (int i = 0; i + 4 <= codes.size(); i += 4)
                    out.pages.back() +=
                        unicodeOf.value(font).value(codes.mid(i, 4).toInt(nullptr, 16));
            }
        }
        out.pages.back() += '\n';
        out.text += out.pages.back();
    }
    return out;
}

}  // namespace reporttest
