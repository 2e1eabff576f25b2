/*
 * Sets up text printers for pre-printed forms: the bulletin's function hands its grid and title to
 * the general one, which overwrites the printer's settings and prints nothing itself.
 */
#include "printing/TextFormPrinter.h"

namespace printing {

void setUpTextFormPrinter(textprint::TextPrinter& printer, const TextFormGrid& grid,
                          const QString& title) {
    using namespace textprint;
    printer.TamanhoQteLinhas = grid.lines;
    printer.TamanhoQteColunas = grid.columns;
    printer.FonteTamanhoPadrao = grid.pitch;
    printer.Orientacao = grid.orientation;
    // At six lines per inch the bulletin's 72 lines fill a page 12 inches long, so this value and
    // a form's line count depend on each other and on the paper.
    printer.TamanhoQteLPP = LinhasPorPolegada::Seis;
    printer.FonteEstiloPadrao = TFonte();
    printer.ReduzParaCaber = true;
    printer.Margens.Left = printer.Margens.Right = printer.Margens.Top = printer.Margens.Bottom =
        10;
    printer.NumerodeCopias = 1;
    printer.Impressora = QStringLiteral("Epson");
    printer.UsaGerenciadorImpr = true;
    printer.MostrarProgresso = true;
    printer.Acentuacao = TAcentuacao::Transliterate;
    printer.TitulodoRelatorio = title;
    printer.OpcoesPreview.Preview = true;
    printer.OpcoesPreview.PreviewZoom = 100;
    printer.OpcoesPreview.CorPapelPreview = Qt::white;
    printer.OpcoesPreview.CorLetraPreview = Qt::black;
}

void setUpBulletinTextPrinter(textprint::TextPrinter& RDprint1) {
    setUpTextFormPrinter(RDprint1, kBulletinForm, QStringLiteral("Boletim de Abate"));
}

}  // namespace printing
