#pragma once
// The slaughter bulletin in text mode: only the variable data, placed on the
// lines and columns of the pre-printed continuous form through the text
// printer RDprint1 (72 lines of 80 columns).
//
// A bulletin prints as sheets, each with the header, an upper block (the
// report lines of the company's state, then the credit-used certificates
// "II") and a lower block (the lines of other states, then the
// graphic-account certificates "IV") of 17 rows each, and the totals of the
// sheet; then one movement page. A list longer than a block continues on
// the next sheet, and the sheets then carry continuation letters.
//
// Every figure comes from the bulletin's fiscal model, the same the drawn
// form prints. A text never runs into the next field's cells: each is cut
// to the room the form gives it. The fields and routines keep the names the
// form's layout uses.

#include "printing/FiscalModel.h"

#include <QString>

namespace textprint {
class TextPrinter;
struct Document;
}  // namespace textprint

namespace printing {

// The continuation letter of sheet n (from 1): "A" to "Z", then "AA", "AB"
// and so on, two letters standing in columns 73 and 74 of the header.
QString continuationLetter(int n);

// The month's name in capitals as the movement page prints it: the letters
// a to z raised, every other character (the ç of março) as it is.
QString upperCaseMonthName(int month);

class BulletinTextPrintout {
public:
    explicit BulletinTextPrintout(const BulletinFiscalModel& bulletin);

    // The whole printout: Abrir, the sheets and the movement page, Fechar.
    void print(textprint::TextPrinter& printer);
    // The sheets and the movement page into a document already open; a
    // document that already holds a page gets a new page first.
    void write(textprint::TextPrinter& printer, bool startOnNewPage);

    // ---- the fields of the printout ----
    int Qtde_MesmaUF = 0, Qtde_OutrasUF = 0, Qtde_MesmaUF2 = 0, Qtde_OutrasUF4 = 0;
    int Qtde_Boletins_MesmaUF = 0, Qtde_Boletins_OutrasUF = 0;
    int Qtde_Boletins_MesmaUF2 = 0, Qtde_Boletins_OutrasUF4 = 0;
    int Qtde_Imprimir = 0;
    int ImpressaoAtual = 0;
    bool ImprimeLetraContinuacao = false;
    int LinhasMesmaUF = 0, LinhasOutrasUF = 0;
    int PortariaCAT = 0;
    double AnoPortariaCAT = 0;
    double TotCabMesma1 = 0, TotVlrMesma1 = 0, TotKgMesma1 = 0, TotVlrMesma2 = 0;
    double TotCabOutras3 = 0, TotVlrOutras3 = 0, TotKgOutras3 = 0, TotVlrOutras4 = 0;

    // ---- the routines ----
    void ImprimeCabecalho();
    void ImprimeLinhaMesmaUF(const ReportLine& line);
    void ImprimeCertificadoII(const Certificate& certificate);
    void ImprimeLinhaOutrasUF(const ReportLine& line);
    void ImprimeCertificadoIV(const Certificate& certificate);
    void ImprimeTotais();
    void ImprimeMovimento();

private:
    void prepare();
    void printSheet(int n);

    const BulletinFiscalModel& b_;
    // The next row of each list to print.
    size_t nextMesmaUF_ = 0, nextCertificadoII_ = 0, nextOutrasUF_ = 0, nextCertificadoIV_ = 0;
    textprint::TextPrinter* RDprint1 = nullptr;
};

// The whole text printout of a bulletin as a finished document, through a
// bulletin text printer of its own (no preview).
textprint::Document textDocumentOf(const BulletinFiscalModel& bulletin);

}  // namespace printing
