/*
 * Gives a text printer the page, font, device and preview settings of the slaughter bulletin,
 * replacing whatever these properties held before.
 */
#include "bulletin/TextFormPrinters.h"

#include "platform/textprint/TextPrinter.h"

namespace bulletin {

void setUpBulletinTextPrinter(textprint::TextPrinter& RDprint1) {
    using namespace textprint;
    // The sizes belong together: 72 lines at 6 per inch make a form 12 inches long, and 80 columns
    // at 10 per inch take 8 inches across.
    RDprint1.TamanhoQteLinhas = 72;
    RDprint1.TamanhoQteColunas = 80;
    RDprint1.TamanhoQteLPP = LinhasPorPolegada::Seis;
    RDprint1.FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    RDprint1.FonteEstiloPadrao = TFonte();
    RDprint1.Orientacao = TOrientacao::poPortrait;
    RDprint1.ReduzParaCaber = true;
    RDprint1.Margens = {10, 10, 10, 10};
    RDprint1.NumerodeCopias = 1;
    RDprint1.Impressora = QStringLiteral("Epson");
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.MostrarProgresso = true;
    RDprint1.Acentuacao = TAcentuacao::Transliterate;
    RDprint1.TitulodoRelatorio = QStringLiteral("Boletim de Abate");
    RDprint1.OpcoesPreview.Preview = true;
    RDprint1.OpcoesPreview.PreviewZoom = 100;
    RDprint1.OpcoesPreview.CorPapelPreview = Qt::white;
    RDprint1.OpcoesPreview.CorLetraPreview = Qt::black;
}

}  // namespace bulletin
