#pragma once
// The cell grid of a page, from which every output of the text printer is
// made: each cell of the base pitch holds at most one character with the
// font set of the write that put it there. A text in another pitch takes
// one cell per character from its start column; a later write over an
// earlier one wins per cell; characters past the last column are cut.

#include "platform/textprint/TextPrinter.h"
#include "platform/textprint/TextprintExport.h"

#include <QList>
#include <QString>
#include <QVector>
#include <algorithm>

namespace textprint {

struct Cell {
    QChar ch;
    TFonte fonte;
    QColor cor;
    bool written = false;
};

// A run of written cells of one line with the same font and colour, as the
// printer prints and the painter draws it.
struct Segment {
    int coluna = 0;  // first cell, from 1
    QString texto;
    TFonte fonte;
    QColor cor;
};

class KORVA_TEXTPRINT_EXPORT PageGrid {
public:
    PageGrid(const Page& page, int colunas);

    // Lines 1 to the last line written, or to minLines when that is more.
    int lineCount(int minLines) const { return std::max(minLines, int(lines_.size())); }
    // The line's characters from column 1, trailing blanks cut.
    QString text(int linha) const;
    QList<Segment> segments(int linha) const;

private:
    QVector<QVector<Cell>> lines_;  // index 0 is line 1
};

// The pages as plain text: for each page "=== page N", then its lines 1 to
// the last one used (at least the page's line count), trailing blanks cut.
KORVA_TEXTPRINT_EXPORT QString gridDump(const Document& document);

}  // namespace textprint
