/*
 * Draws pages with QPainter in units of 1/720 inch, the same way for PDF files and printers.
 * writePdf() and printDrawn() set up their device and hand it to paintAll(), which scales the
 * painter to the device's resolution and calls paintPage() per page. That method places the runs
 * from PageGrid inside the margins, character by character.
 */
#include "platform/textprint/PagePainter.h"

#include "platform/files/FileTarget.h"

#include "platform/textprint/PageGrid.h"

#include <QPageLayout>
#include <QPainter>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace textprint {

namespace {

constexpr double kPerMillimetre = kUnitsPerInch / 25.4;

// 120 units at 6 lines per inch, 90 at 8.
double lineHeight(const TextPrinterSettings& s) {
    return kUnitsPerInch / (s.TamanhoQteLPP == LinhasPorPolegada::Oito ? 8 : 6);
}

// A 10-cpi character advances 72 units, or 144 in double width.
double advanceOf(TFonte fonte) {
    const double a = kUnitsPerInch / pitchOf(pitchFlag(fonte));
    return fonte.testFlag(expandido) ? 2 * a : a;
}

// The layout has no margins of its own, because paintPage() applies those of the settings; set in
// both places they would count twice.
QPageLayout pageLayout(const TextPrinterSettings& s) {
    return QPageLayout(
        QPageSize(s.Papel),
        s.Orientacao == TOrientacao::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0));
}

// Draws every page through `painter`, whose device has `dpi` dots per inch.
void paintAll(const Document& d, QPainter& painter, QPagedPaintDevice& device, double dpi,
              const std::function<void(int)>& progress) {
    for (qsizetype i = 0; i < d.pages.size(); ++i) {
        // The device begins on its first page, so a new one is asked for from the second on.
        if (i > 0) device.newPage();
        if (progress) progress(int(i + 1));
        // Saving and restoring around each page keeps the scale from multiplying from page to
        // page.
        painter.save();
        painter.scale(dpi / kUnitsPerInch, dpi / kUnitsPerInch);
        paintPage(painter, d.pages[i], d.settings);
        painter.restore();
    }
}

}  // namespace

QSizeF paperSize(const TextPrinterSettings& s) {
    const QSizeF inches = pageLayout(s).fullRect(QPageLayout::Inch).size();
    return inches * kUnitsPerInch;
}

void paintPage(QPainter& painter, const Page& page, const TextPrinterSettings& s) {
    const double cell = kUnitsPerInch / basePitchOf(s.FonteTamanhoPadrao);
    const double line = lineHeight(s);
    const QSizeF paper = paperSize(s);
    const double left = s.Margens.Left * kPerMillimetre, top = s.Margens.Top * kPerMillimetre;
    const double width = paper.width() - left - s.Margens.Right * kPerMillimetre;
    const double height = paper.height() - top - s.Margens.Bottom * kPerMillimetre;
    const double gridWidth = s.TamanhoQteColunas * cell;
    // A page that runs past its nominal line count is measured by its real last line, so shrinking
    // makes the extra lines fit too.
    const double gridHeight = std::max(s.TamanhoQteLinhas, page.lastLineUsed()) * line;
    double scale = 1;
    // One factor serves both directions, so the proportions hold. For 80 columns at 10 cpi the
    // grid is 5760 units wide; A4 with 10 mm at each side leaves about 5386, so the factor is
    // about 0.935. Margins that leave no room turn shrinking off, since the factor would be zero
    // or negative.
    if (s.ReduzParaCaber && width > 0 && height > 0)
        scale = std::min({1.0, width / gridWidth, height / gridHeight});

    painter.save();
    painter.translate(left, top);
    painter.scale(scale, scale);
    const PageGrid grid(page, s.TamanhoQteColunas);
    const int lines = page.lastLineUsed();
    for (int l = 1; l <= lines; ++l) {
        // The baseline lies 78% down the line, leaving the rest for descenders: 93.6 units for the
        // first line at 6 per inch.
        const double baseline = (l - 1) * line + line * 0.78;
        for (const Segment& seg : grid.segments(l)) {
            const double advance = advanceOf(seg.fonte);
            QFont font(s.FonteGrafica);
            font.setStyleHint(QFont::Monospace);
            // Letters keep the height of the 10-cpi face (never taller than
            // the line) and are narrowed or widened to the run's advance, as
            // the printer's condensed and double-width modes do; Liberation
            // Mono advances 0.6 em.
            const double em = std::min(line * 0.95, kUnitsPerInch / 10 / 0.6);
            font.setPixelSize(std::max(1, int(em)));
            // At 6 lines per inch em is 114 and its natural advance 68.4, so 10 cpi needs a
            // stretch of 105 and 20 cpi one of 53. Qt accepts 1 to 4000.
            font.setStretch(std::clamp(int(std::lround(advance / (em * 0.6) * 100)), 1, 4000));
            font.setBold(seg.fonte.testFlag(negrito));
            font.setItalic(seg.fonte.testFlag(italico));
            font.setUnderline(seg.fonte.testFlag(sublinhado));
            painter.setFont(font);
            painter.setPen(seg.cor.isValid() ? seg.cor : s.OpcoesPreview.CorLetraPreview);
            // A run starts on the base grid but advances by its own pitch. Giving each character
            // its own x keeps rounding in the font's widths from adding up along the line.
            double x = (seg.coluna - 1) * cell;
            for (QChar ch : seg.texto) {
                if (ch != ' ') painter.drawText(QPointF(x, baseline), QString(ch));
                x += advance;
            }
        }
    }
    painter.restore();
}

void writePdf(const Document& d, const QString& path, const std::function<void(int)>& progress) {
    // The writer loses the device's write errors (a full disk gave a cut
    // file and no word): the PDF is made in memory and written whole.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(pageLayout(d.settings));
        // At this resolution one device dot is one drawing unit, so paintAll() scales by 1.
        pdf.setResolution(int(kUnitsPerInch));
        pdf.setTitle(d.settings.TitulodoRelatorio);
        pdf.setCreator(QStringLiteral("Boletim de Abate"));
        QPainter painter(&pdf);
        paintAll(d, painter, pdf, kUnitsPerInch, progress);
    }
    // The painter and the writer must be gone before the buffer is read, as the end of the PDF is
    // written when painting ends; the block above sees to that.
    files::writeWhole(path, buffer.data(), [](const QString& sentence) { throw Error(sentence); });
}

void printDrawn(const Document& d, QPrinter& printer, const std::function<void(int)>& progress) {
    printer.setPageLayout(pageLayout(d.settings));
    // Puts the origin at the paper's corner instead of the printable area, because the margins are
    // measured from the paper's edge.
    printer.setFullPage(true);
    printer.setDocName(d.settings.TitulodoRelatorio);
    printer.setCopyCount(std::max(1, d.settings.NumerodeCopias));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(
            QStringLiteral("A impressora %1 não aceitou o documento.").arg(printer.printerName()));
    paintAll(d, painter, printer, printer.resolution(), progress);
}

}  // namespace textprint
