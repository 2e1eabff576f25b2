// The printer's byte stream: commands, positions, transliteration, and the
// choice between bytes and drawn pages by the printer's name.

#include "platform/textprint/EscP.h"

#include <gtest/gtest.h>

using namespace textprint;

namespace {

// Takes the bytes as decimal numbers, so that control codes can be joined to plain text without
// escapes.
QByteArray b(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

// Column 3 puts two blanks before the word in the expected streams. The base pitch also sets the
// page width: 215 columns at 17 cpi, otherwise 80.
Document oneLine(TamanhoFonte base, int linhas) {
    TextPrinter p;
    p.TamanhoQteLinhas = linhas;
    p.TamanhoQteColunas = base == TamanhoFonte::S17cpp ? 215 : 80;
    p.FonteTamanhoPadrao = base;
    p.Abrir();
    p.Imp(1, 3, "Ação");
    return p.document();
}

TEST(EscP, OneLinePageOnTheBulletinGrid) {
    const QByteArray expected = b({27, 64})        // initialise
                                + b({27, 50})      // 1/6 inch lines
                                + b({27, 67, 72})  // page length: 72 lines
                                + b({27, 80, 18, 20, 27, 53, 27, 70, 27, 45, 48})  // reset
                                + b({18, 27, 80})                                  // 10 cpi
                                + "  Acao" + "\r" + b({12});  // text, form feed
    EXPECT_EQ(escpBytes(oneLine(TamanhoFonte::S10cpp, 72)).toHex(' '), expected.toHex(' '));
}

TEST(EscP, OneLinePageOnTheStatementGrid) {
    // Differs from the bulletin page in two places: the page length byte is 50, and the pitch
    // command after the reset selects 17 cpi. The reset itself is the same.
    const QByteArray expected = b({27, 64}) + b({27, 50}) + b({27, 67, 50}) +
                                b({27, 80, 18, 20, 27, 53, 27, 70, 27, 45, 48}) +
                                b({27, 80, 27, 15})  // 17 cpi
                                + "  Acao" + "\r" + b({12});
    EXPECT_EQ(escpBytes(oneLine(TamanhoFonte::S17cpp, 50)).toHex(' '), expected.toHex(' '));
}

TEST(EscP, AccentedLettersBecomePlainAscii) {
    EXPECT_EQ(transliterate(QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÇáéíóúâêôãõç")), "AEIOUAEOAOCaeiouaeoaoc");
    // The ordinal signs become letters, a character without a plain form becomes '?', and the
    // escape code becomes a blank. Left in, escape and '@' would be bytes 27 and 64, the
    // initialise command.
    EXPECT_EQ(transliterate(QStringLiteral("Nº 1ª € x\x1b@")), "No 1a ? x @");
}

TEST(EscP, RunsInOtherPitchesAndStylesAndTheLinesBetween) {
    TextPrinter p;
    p.TamanhoQteLinhas = 72;
    p.NumerodeCopias = 2;
    p.Abrir();
    p.Imp(1, 1, "AB");
    p.ImpF(1, 5, "cd", comp17 | negrito);
    p.Imp(1, 10, "E");
    p.Imp(3, 2, "F");
    // Opens a page that is never written. The expected stream has one form feed per copy, so this
    // page must not print.
    p.Novapagina();
    const QByteArray reset = b({27, 80, 18, 20, 27, 53, 27, 70, 27, 45, 48});
    const QByteArray normal10 = b({18, 27, 80});
    const QByteArray once = b({27, 64, 27, 50, 27, 67, 72}) + reset + normal10 +
                            "AB  "  // blanks to column 5
                            + reset + b({27, 80, 27, 15}) + b({27, 69}) +
                            "cd"  // compressed bold
                            // "cd" took 14/120 inch of the 24 its cells hold: from 62/120 to
                            // column 10 (108/120) the nearest is 4 blanks of 12.
                            + reset + normal10 + "    E" + "\r\n" + "\r\n" + " F" + "\r" + b({12});
    // Two copies are the whole stream twice, initialise command included.
    EXPECT_EQ(escpBytes(p.document()).toHex(' '), (once + once).toHex(' '));
}

TEST(EscP, AnEmptyPageIsAFormFeed) {
    TextPrinter p;
    p.Abrir();
    const QByteArray bytes = escpBytes(p.document());
    // Abrir alone already opens a page. With no text on it there is no carriage return between the
    // pitch command and the form feed.
    EXPECT_TRUE(bytes.endsWith(b({18, 27, 80, 12})));
}

TEST(EscP, PrinterNameChoosesTheFamily) {
    const TextPrinterSettings s;
    struct Case {
        const char* name;
        PrinterFamily family;
    } cases[] = {
        {"EPSON LX-300+", PrinterFamily::Epson},
        {"lx-810 do faturamento", PrinterFamily::Epson},
        {"HP LaserJet 4000", PrinterFamily::Grafico},
        {"Epson Stylus C45", PrinterFamily::Grafico},  // the keyword listed first wins
        {"matricial_usb", PrinterFamily::Grafico},
        {"Rima XT", PrinterFamily::Rima},
        {"pcl_queue", PrinterFamily::Hp},
        {"Bematech MP-20", PrinterFamily::Bobina},
        {"fila_sem_palavra", PrinterFamily::Epson},  // the model's family
    };
    // Keywords match anywhere in the name and in either case, as "lx-810 do faturamento" shows.
    for (const Case& c : cases) EXPECT_EQ(printerFamily(c.name, s), c.family) << c.name;

    TextPrinterSettings custom;
    // The first entry, read as a rule, would turn "Epson" into Grafico. The second changes the
    // result for a name with "fila", which gets Epson under the default settings.
    custom.Mapeamento = {"// EPSON=GRAFICO", "FILA=GRAFICO"};
    EXPECT_EQ(printerFamily("minha FILA", custom), PrinterFamily::Grafico);
    EXPECT_EQ(printerFamily("Epson", custom), PrinterFamily::Epson);  // the comment is no rule
}

}  // namespace
