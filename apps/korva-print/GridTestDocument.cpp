// "grid-test": a page per bulletin that exercises the text printer's grid:
// a column ruler, left and right alignment in both pitches, accents, bold.
// It proves a queue, a form or an output file before a real document.

#include "apps/korva-print/BulletinDocument.h"
#include "apps/korva-print/PrintCommand.h"
#include "apps/korva-print/StatementDocument.h"

namespace korvaprint {

// The first bulletin uses the page that is current when the function is called, and the page break
// comes before each later one. So n bulletins make n - 1 breaks and no blank page trails the last;
// an empty list writes nothing.
void writeGridTest(textprint::TextPrinter& p, const QList<BulletinRef>& bulletins, const Options&) {
    using namespace textprint;
    // The grid must agree with the fixed positions below: the ruler and the right-aligned number
    // reach column 80, the closing text row 72.
    p.TamanhoQteLinhas = 72;
    p.TamanhoQteColunas = 80;
    p.FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    bool first = true;
    for (const BulletinRef& b : bulletins) {
        if (!first) p.Novapagina();
        first = false;
        QString ruler;
        // Each column shows the last digit of its number: column 9 prints 9, column 10 prints 0,
        // column 80 ends the ruler with 0.
        for (int c = 1; c <= 80; ++c) ruler += QChar('0' + c % 10);
        p.Imp(1, 1, ruler);
        p.ImpF(3, 1, QStringLiteral("TESTE DE GRADE - BOLETIM DE ABATE"), normal | negrito);
        // The number is padded to three digits, so bulletin 7 of 2024 reads 007/2024.
        p.ImpD(3, 81 - 1, QStringLiteral("%1/%2").arg(b.numero, 3, 10, QChar('0')).arg(b.ano),
               normal);
        p.Imp(5, 1, QStringLiteral("Data: ") + b.data.toString(QStringLiteral("dd/MM/yyyy")));
        p.Imp(6, 1, QStringLiteral("Espécie: ") + b.grupoEspecie);
        p.Imp(7, 1,
              QStringLiteral("Abate: ") + (b.tipoAbate == QLatin1String("T")
                                               ? QStringLiteral("Terceiro")
                                               : QStringLiteral("Próprio")));
        p.Imp(9, 1, QStringLiteral("Acentos: ÁÉÍÓÚ ÂÊÔ ÃÕ Ç áéíóú âêô ãõ ç"));
        p.ImpF(10, 1, QStringLiteral("Texto comprimido a 17 caracteres por polegada"), comp17);
        p.Imp(12, 1, QStringLiteral("Alinhado à direita na coluna 40:"));
        // Two amounts of different lengths share column 40, which makes a wrong right alignment
        // visible.
        p.ImpD(13, 40, QStringLiteral("1.234.567,89"), normal);
        p.ImpD(14, 40, QStringLiteral("0,01"), normal);
        p.Imp(72, 1, QStringLiteral("última linha do formulário (72)"));
    }
}

// The list is built on the first call and lives until the program ends, so findDocument can hand
// out pointers into it.
const QList<TextDocument>& textDocuments() {
    static const QList<TextDocument> documents = {
        {QStringLiteral("grid-test"), writeGridTest},
        {QStringLiteral("bulletin"), writeBulletins},
        {QStringLiteral("statement"), writeStatementText},
    };
    return documents;
}

const QList<GraphicalDocument>& graphicalDocuments() {
    static const QList<GraphicalDocument> documents = {
        {QStringLiteral("bulletin"), layOutBulletins},
        {QStringLiteral("statement"), statementForm},
    };
    return documents;
}

}  // namespace korvaprint
