/*
 * Lays a page's writes, in their order, into a grid of character cells and reads it back as plain
 * text or as runs of equal font and colour. The ESC/P writer and the painter use the runs,
 * gridDump() the text.
 */
#include "platform/textprint/PageGrid.h"

#include <QTextStream>

namespace textprint {

// Relies on line and column numbers starting at 1 and on lastLineUsed() covering every write.
PageGrid::PageGrid(const Page& page, int colunas) {
    lines_.resize(page.lastLineUsed());
    for (const Write& w : page.writes) {
        QVector<Cell>& line = lines_[w.linha - 1];
        // A line gets its cells at its first write; untouched lines stay empty.
        if (line.size() < colunas) line.resize(colunas);
        for (qsizetype i = 0; i < w.texto.size(); ++i) {
            const qsizetype column = w.coluna + i;
            // With 80 columns, "ABCDE" at column 78 keeps "ABC".
            if (column > colunas) break;
            line[column - 1] = Cell{w.texto.at(i), w.fonte, w.cor, true};
        }
    }
}

QString PageGrid::text(int linha) const {
    if (linha < 1 || linha > lines_.size()) return {};
    QString out;
    for (const Cell& c : lines_[linha - 1]) out += c.written ? c.ch : QChar(' ');
    while (out.endsWith(' ')) out.chop(1);
    return out;
}

QList<Segment> PageGrid::segments(int linha) const {
    QList<Segment> out;
    if (linha < 1 || linha > lines_.size()) return out;
    const QVector<Cell>& line = lines_[linha - 1];
    for (int i = 0; i < line.size(); ++i) {
        const Cell& c = line[i];
        if (!c.written) continue;
        // Neighbouring cells join even when different writes filled them. An unwritten cell ends
        // the run, while a written blank belongs to it.
        const bool continues = i > 0 && line[i - 1].written && !out.isEmpty() &&
                               out.last().fonte == c.fonte && out.last().cor == c.cor;
        if (continues)
            out.last().texto += c.ch;
        else
            out.append(Segment{i + 1, QString(c.ch), c.fonte, c.cor});
    }
    return out;
}

QString gridDump(const Document& document) {
    QString out;
    QTextStream s(&out);
    int number = 0;
    for (const Page& page : document.pages) {
        const PageGrid grid(page, document.settings.TamanhoQteColunas);
        s << "=== page " << ++number << '\n';
        const int lines = grid.lineCount(document.settings.TamanhoQteLinhas);
        for (int l = 1; l <= lines; ++l) s << grid.text(l) << '\n';
    }
    return out;
}

}  // namespace textprint
