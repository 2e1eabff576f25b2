/*
 * Prints a bulletin as text, cell by cell, onto a form of fixed lines and columns. prepare works
 * out how many sheets the four lists need, printSheet fills an upper and a lower block on each,
 * and ImprimeMovimento adds a last page with the cattle movement. Position counters for the lists
 * live in members, so each sheet goes on where the one before stopped. The row methods also add up
 * the totals, which is why ImprimeTotais can only come after the rows of its sheet.
 */
#include "printing/BulletinTextPrintout.h"

#include "host/SharedHelpers.h"
#include "platform/format/Format.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/TextFormPrinter.h"

#include <algorithm>

namespace printing {

using textprint::comp17;
using textprint::normal;

namespace {

// A block of a sheet holds 17 rows: lines 29 to 45 above, 53 to 69 below.
constexpr int kRowsPerBlock = 17;
// How the form counts the sheets a list needs.
constexpr int kRowsPerSheetCount = 16;

QString fmt(const char* mask, double value) {
    return format::formatFloat(QString::fromLatin1(mask), value);
}

// A text cut to the cells from `column` up to the blank before `next`, the
// column where the form's next field starts.
QString within(const QString& text, int column, int next) {
    // From column 8 with the next field at 61, 52 characters remain: cells 8 to 59, with 60 blank.
    // The lower bound of 0 matters because QString::left returns the whole text for a negative
    // length.
    return text.left(std::max(0, next - column - 1));
}

// Rounds up: 16 rows make one sheet, 17 make two, and an empty list makes none.
int sheetsFor(int rows) {
    return (rows + kRowsPerSheetCount - 1) / kRowsPerSheetCount;
}

int blocksFor(int rows) {
    return (rows + kRowsPerBlock - 1) / kRowsPerBlock;
}

}  // namespace

QString continuationLetter(int n) {
    // Letters as a clerk counts on: A to Z, then AA, AB, ... like the
    // columns of a spreadsheet.
    QString letters;
    // There is no letter for zero, hence the k - 1 in both places. For 28, 27 % 26 = 1 gives B and
    // 27 / 26 = 1 goes on to give A in front: "AB". For 26 the quotient is 0, so it stays "Z". An
    // n of 0 or less gives an empty text.
    for (int k = n; k > 0; k = (k - 1) / 26) letters.prepend(QChar(u'A' + (k - 1) % 26));
    return letters;
}

// Only the letters a to z change; an accented letter stays as NomeMes returns it.
QString upperCaseMonthName(int month) {
    QString name = NomeMes(std::uint8_t(month));
    for (QChar& c : name)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return name;
}

textprint::Document textDocumentOf(const BulletinFiscalModel& bulletin) {
    textprint::TextPrinter printer;
    setUpBulletinTextPrinter(printer);
    printer.MostrarProgresso = false;
    textprint::Document done;
    // The finished document is handed over only through this event, so it must be set before
    // print, which closes the printer. The lambda writes to the local variable done and is of no
    // use once this function returns.
    printer.OnFechar = [&done](const textprint::Document& d) { done = d; };
    BulletinTextPrintout(bulletin).print(printer);
    return done;
}

BulletinTextPrintout::BulletinTextPrintout(const BulletinFiscalModel& bulletin) : b_(bulletin) {}

void BulletinTextPrintout::print(textprint::TextPrinter& printer) {
    printer.Abrir();
    write(printer, false);
    printer.Fechar();
}

// Leaves opening and closing to the caller, so that a bulletin can be added to a document already
// begun; startOnNewPage then keeps its first sheet off the page in use. The printer is kept by
// pointer for the methods below and must outlive the call.
void BulletinTextPrintout::write(textprint::TextPrinter& printer, bool startOnNewPage) {
    RDprint1 = &printer;
    prepare();
    for (int n = 1; n <= Qtde_Imprimir; ++n) {
        if (n > 1 || startOnNewPage) RDprint1->Novapagina();
        printSheet(n);
    }
    ImprimeMovimento();
}

void BulletinTextPrintout::prepare() {
    // Everything a run counts starts again from zero, so the same object can write more than once.
    // TotVlrOutras4 and the four list positions depend on this, as printSheet does not reset them.
    Qtde_Boletins_MesmaUF = Qtde_Boletins_OutrasUF = 0;
    Qtde_Boletins_MesmaUF2 = Qtde_Boletins_OutrasUF4 = 0;
    Qtde_Imprimir = ImpressaoAtual = LinhasMesmaUF = LinhasOutrasUF = 0;
    ImprimeLetraContinuacao = false;
    TotCabMesma1 = TotVlrMesma1 = TotKgMesma1 = TotVlrMesma2 = 0;
    TotCabOutras3 = TotVlrOutras3 = TotKgOutras3 = TotVlrOutras4 = 0;
    nextMesmaUF_ = nextCertificadoII_ = nextOutrasUF_ = nextCertificadoIV_ = 0;

    Qtde_MesmaUF = int(b_.ownState.size());
    Qtde_OutrasUF = int(b_.otherStates.size());
    Qtde_MesmaUF2 = int(b_.creditUsed.size());
    Qtde_OutrasUF4 = int(b_.graphicAccount.size());

    // The form counts 16 rows a sheet for each list alone.
    if (std::max({Qtde_MesmaUF, Qtde_MesmaUF2, Qtde_OutrasUF, Qtde_OutrasUF4}) >
        kRowsPerSheetCount) {
        // The longest list decides. With 17 purchases this asks for two sheets although one block
        // has 17 rows; the second then carries the letter B and no purchase line.
        Qtde_Boletins_MesmaUF = sheetsFor(Qtde_MesmaUF);
        Qtde_Boletins_MesmaUF2 = sheetsFor(Qtde_MesmaUF2);
        Qtde_Boletins_OutrasUF = sheetsFor(Qtde_OutrasUF);
        Qtde_Boletins_OutrasUF4 = sheetsFor(Qtde_OutrasUF4);
        ImprimeLetraContinuacao = true;
        Qtde_Imprimir = std::max({Qtde_Boletins_MesmaUF, Qtde_Boletins_MesmaUF2,
                                  Qtde_Boletins_OutrasUF, Qtde_Boletins_OutrasUF4});
    } else {
        Qtde_Boletins_MesmaUF = Qtde_Boletins_MesmaUF2 = 1;
        Qtde_Boletins_OutrasUF = Qtde_Boletins_OutrasUF4 = 1;
        Qtde_Imprimir = 1;
    }
    // But a block is shared by two lists: purchases and certificates that
    // together pass its 17 rows a sheet would not all be printed. Every row
    // is a fiscal figure, so further sheets take them.
    const int needed = std::max(blocksFor(Qtde_MesmaUF + Qtde_MesmaUF2),
                                blocksFor(Qtde_OutrasUF + Qtde_OutrasUF4));
    // Ten purchases and nine certificates count as one sheet by the lists alone, but 19 rows need
    // (19 + 16) / 17 = 2 blocks. The number is only ever raised, so the sheets always have room
    // for all rows of both blocks.
    if (needed > Qtde_Imprimir) {
        Qtde_Imprimir = needed;
        ImprimeLetraContinuacao = true;
    }
}

void BulletinTextPrintout::printSheet(int n) {
    ImpressaoAtual = n;
    ImprimeCabecalho();
    LinhasMesmaUF = 0;
    LinhasOutrasUF = 0;

    // The row counter goes up before the write, because the writers work out their line from it:
    // 28 + 1 = 29 for the first row above. The position is taken by reference and survives the
    // sheet.
    const auto fillBlock = [](int& linhas, const auto& rows, size_t& next, auto write) {
        while (linhas < kRowsPerBlock && next < rows.size()) {
            ++linhas;
            write(rows[next++]);
        }
    };
    fillBlock(LinhasMesmaUF, b_.ownState, nextMesmaUF_,
              [this](const ReportLine& l) { ImprimeLinhaMesmaUF(l); });
    fillBlock(LinhasMesmaUF, b_.creditUsed, nextCertificadoII_,
              [this](const Certificate& c) { ImprimeCertificadoII(c); });
    fillBlock(LinhasOutrasUF, b_.otherStates, nextOutrasUF_,
              [this](const ReportLine& l) { ImprimeLinhaOutrasUF(l); });
    fillBlock(LinhasOutrasUF, b_.graphicAccount, nextCertificadoIV_,
              [this](const Certificate& c) { ImprimeCertificadoIV(c); });

    ImprimeTotais();
    // Every total counts its own sheet, except the lower credit total,
    // which runs on over the sheets.
    TotCabMesma1 = TotCabOutras3 = 0;
    TotVlrMesma1 = TotVlrMesma2 = TotVlrOutras3 = 0;
    TotKgMesma1 = TotKgOutras3 = 0;
}

void BulletinTextPrintout::ImprimeCabecalho() {
    RDprint1->TamanhoQteLinhas = 72;
    RDprint1->TamanhoQteColunas = 80;
    RDprint1->FonteTamanhoPadrao = textprint::TamanhoFonte::S10cpp;
    const Company& c = b_.company;

    RDprint1->Imp(3, 70, fmt("000", b_.numero));
    // The number ends at column 72 when it has three digits and the year starts at 75, so there
    // are two cells for the letters: "AA" still fits.
    if (ImprimeLetraContinuacao) RDprint1->Imp(3, 73, continuationLetter(ImpressaoAtual));
    RDprint1->Imp(3, 75, format::formatGeneral(b_.ano));
    RDprint1->Imp(7, 8, within(c.razaoSocial, 8, 61));
    RDprint1->Imp(7, 61, c.inscricaoEstadual);
    RDprint1->Imp(9, 8, within(c.endereco, 8, 61));
    RDprint1->Imp(9, 61, c.cgc);
    // The state stays whole: a long city gives way to it.
    const QString state = QStringLiteral(" - ") + c.uf;
    // For a state of two letters the suffix has 5 characters, so the city gets 56 - 32 - 1 = 23,
    // and both together end at cell 59, a blank before the next field.
    RDprint1->Imp(11, 32, within(c.cidade.trimmed(), 32, 61 - int(state.size())) + state);
    RDprint1->Imp(11, 61, c.cnae);
    RDprint1->Imp(13, 52, b_.groupDescription);
    // The box of the bulletin's own kind: "Próprio" or "de Terceiro".
    RDprint1->Imp(15, b_.key.ownSlaughter() ? 31 : 48, QStringLiteral("X"));
    const QString date = b_.key.day.toString(QStringLiteral("dd/MM/yyyy"));
    // The parts are cut by position from dd/MM/yyyy, so the format above and these offsets belong
    // together. An invalid date gives an empty text and leaves the three cells without a figure.
    RDprint1->Imp(15, 67, date.mid(0, 2));
    RDprint1->Imp(15, 71, date.mid(3, 2));
    RDprint1->Imp(15, 74, date.mid(6, 4));
    PortariaCAT = int(c.portariaCat.toDouble());
    AnoPortariaCAT = c.anoPortariaCat.toDouble();
    RDprint1->ImpD(19, 28, format::formatGeneral(PortariaCAT), normal);
    RDprint1->Imp(19, 31, format::formatGeneral(AnoPortariaCAT));
}

// Heads, unit value and weight stay blank when they are 0, whereas total value and credit are
// printed even then. The sums are taken here as well, so each line must pass through once only.
void BulletinTextPrintout::ImprimeLinhaMesmaUF(const ReportLine& l) {
    const int linha = 28 + LinhasMesmaUF;
    if (!l.species.isEmpty()) RDprint1->ImpF(linha, 7, l.species.left(12), comp17);
    if (l.quantity != 0) RDprint1->ImpD(linha, 18, fmt("0", l.quantity), normal);
    if (l.unitValue != 0) RDprint1->ImpD(linha, 28, fmt("###,##0.00", l.unitValue), normal);
    RDprint1->ImpD(linha, 40, fmt("###,##0.00", l.totalValue), normal);
    if (l.weight != 0) RDprint1->ImpD(linha, 52, fmt("###,##0.0", l.weight), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", l.credit), normal);
    TotCabMesma1 += l.quantity;
    TotVlrMesma1 += l.totalValue;
    TotKgMesma1 += l.weight;
    TotVlrMesma2 += l.credit;
}

void BulletinTextPrintout::ImprimeCertificadoII(const Certificate& c) {
    const int linha = 28 + LinhasMesmaUF;
    RDprint1->ImpF(linha, 56, within(c.number, 56, 64), normal);
    RDprint1->ImpF(linha, 64, c.uf, normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", c.credit), normal);
    TotVlrMesma2 += c.credit;
}

void BulletinTextPrintout::ImprimeLinhaOutrasUF(const ReportLine& l) {
    const int linha = 52 + LinhasOutrasUF;
    if (!l.species.isEmpty()) RDprint1->ImpF(linha, 7, l.species.left(12), comp17);
    if (l.quantity != 0) RDprint1->ImpD(linha, 18, fmt("0", l.quantity), normal);
    if (l.weight != 0) RDprint1->ImpD(linha, 52, fmt("###,##0.0", l.weight), normal);
    // The value with the ICMS of origin and the credit, as the line holds them.
    RDprint1->ImpD(linha, 40, fmt("###,##0.00", l.totalValue), normal);
    // Depends on the heads, not on the value as in the upper block: a line with heads and a unit
    // value of 0 prints 0.00, one without heads leaves the cell blank.
    if (l.quantity > 0) RDprint1->ImpD(linha, 28, fmt("###,##0.00", l.unitValue), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", l.credit), normal);
    TotCabOutras3 += l.quantity;
    TotVlrOutras3 += l.totalValue;
    TotKgOutras3 += l.weight;
    TotVlrOutras4 += l.credit;
}

void BulletinTextPrintout::ImprimeCertificadoIV(const Certificate& c) {
    const int linha = 52 + LinhasOutrasUF;
    RDprint1->ImpF(linha, 56, within(c.number, 56, 64), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", c.credit), normal);
    // This sum runs on over the sheets along with the credit of the lower lines, so a certificate
    // moved to a later sheet still counts on top of the earlier ones.
    TotVlrOutras4 += c.credit;
}

// Must run before printSheet clears the sums. The lower credit is the one running figure: with
// credits of 100.00 on sheet one and 50.00 on sheet two, the sheets show 100.00 and 150.00,
// whereas the upper credit would show 100.00 and 50.00. It is also the only one passed through
// Truncar.
void BulletinTextPrintout::ImprimeTotais() {
    RDprint1->ImpD(47, 18, fmt("0", TotCabMesma1), normal);
    RDprint1->ImpD(47, 40, fmt("###,###,##0.00", TotVlrMesma1), normal);
    RDprint1->ImpD(47, 52, fmt("###,###,##0.0", TotKgMesma1), normal);
    RDprint1->ImpD(47, 75, fmt("###,###,##0.00", TotVlrMesma2), normal);
    RDprint1->ImpD(70, 18, fmt("0", TotCabOutras3), normal);
    RDprint1->ImpD(70, 40, fmt("###,###,##0.00", TotVlrOutras3), normal);
    RDprint1->ImpD(70, 52, fmt("###,###,##0.0", TotKgOutras3), normal);
    RDprint1->ImpD(70, 75, fmt("###,###,##0.00", Truncar(TotVlrOutras4)), normal);
}

void BulletinTextPrintout::ImprimeMovimento() {
    RDprint1->Novapagina();
    const CattleMovement& m = b_.movement;
    const PreviousBulletin& previous = b_.previous;

    // Without a previous bulletin, or with one whose balance is null, both cells stay blank, so a
    // missing balance is not taken for a balance of zero.
    if (previous.found && !previous.balance.isNull()) {
        RDprint1->Imp(5, 22, fmt("000", previous.numero));
        RDprint1->ImpD(5, 72, fmt("000", previous.carriedIn()), normal);
    }
    RDprint1->ImpD(7, 61, fmt("000", m.entriesHere), normal);
    RDprint1->ImpD(9, 61, fmt("000", m.entriesOther), normal);
    RDprint1->ImpD(12, 61, fmt("000", m.B()), normal);
    RDprint1->ImpD(14, 73, fmt("000", m.C()), normal);
    RDprint1->ImpD(16, 62, fmt("000", m.slaughtered), normal);
    RDprint1->ImpD(18, 62, fmt("000", m.exitsAlive), normal);
    // A description stops a blank before its figure.
    const QString exit1 = fmt("000", m.exit1);
    const QString exit2 = fmt("000", m.exit2);
    // The figures are formatted first because their length sets the cut: for "012" the next field
    // is taken to start at 59, which leaves 59 - 20 - 1 = 38 characters, cells 20 to 57. A longer
    // figure shortens the description further.
    RDprint1->ImpF(20, 20, within(b_.exit1Description, 20, 62 - int(exit1.size())), normal);
    RDprint1->ImpD(20, 62, exit1, normal);
    RDprint1->ImpF(21, 20, within(b_.exit2Description, 20, 62 - int(exit2.size())), normal);
    RDprint1->ImpD(21, 62, exit2, normal);
    RDprint1->ImpD(25, 62, fmt("000", m.D()), normal);
    RDprint1->ImpD(27, 72, fmt("000", m.E()), normal);
    const QDate day = b_.key.day;
    // No leading zero here: the 5th prints as "5", while the header of the sheets shows "05".
    RDprint1->Imp(57, 17, QString::number(day.day()));
    RDprint1->ImpF(57, 22, upperCaseMonthName(day.month()), normal);
    RDprint1->ImpF(57, 34, QString::number(day.year()), normal);
}

}  // namespace printing
