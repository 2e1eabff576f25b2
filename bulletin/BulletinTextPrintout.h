#pragma once
// The slaughter bulletin in text mode: only the variable data, placed on the
// lines and columns of the pre-printed continuous form through the text
// printer RDprint1 (72 lines of 80 columns).
//
// A bulletin prints as sheets, each with the header, an upper block (the
// day's same-state purchases, then the credit-used certificates "II") and
// a lower block (the other-state purchases with their credits, then the
// graphic-account certificates "IV") of 17 rows each, and the totals of the
// sheet; then one movement page. A list longer than a block continues on
// the next sheet, and the sheets then carry continuation letters.
//
// The printout reads the queries it is given (the list window's day queries
// and its detail editor's certificate, entries and previous-bulletin
// queries), which it sets up and opens itself and leaves open at their last
// rows. The fields and routines keep the names the form's layout uses.

#include "bulletin/BulletinPrintData.h"
#include "bulletin/SlaughterDayQueries.h"

#include <QObject>
#include <QString>
#include <functional>

namespace db {
class Query;
}
namespace textprint {
class TextPrinter;
struct Document;
}  // namespace textprint

namespace bulletin {

struct BulletinTextQueries {
    db::Query* Q_MesmaUF = nullptr;  // bulletin/SlaughterDayQueries.h
    db::Query* Q_OutrasUF = nullptr;
    db::Query* Q_CertificadoII = nullptr;  // bulletin/BoletimAbateDetalheStatements.h
    db::Query* Q_CertificadoIV = nullptr;
    db::Query* Q_Entradas = nullptr;
    db::Query* Q_BoletimAnterior = nullptr;  // bulletin/PreviousBulletin.h
};

// A set of those queries of its own, for printing without the windows.
class OwnBulletinTextQueries : public QObject {
public:
    OwnBulletinTextQueries();
    BulletinTextQueries queries() const { return queries_; }

private:
    BulletinTextQueries queries_;
};

// The state of origin of an other-state purchase (order, producer, rural
// property): the state of its producer invoices (TF_BoletimAbate::UF_NFP
// after Concatena_NFP).
using OriginStateLookup = std::function<QString(double OC, double Pecuarista, double Fazenda)>;
// The same lookup without the window: empty when the purchase has no
// producer invoice of the kind.
OriginStateLookup originStateOfInvoices(const QString& tipoAbate);

// The continuation letter of sheet n (from 1): "A" to "Z", then "AA", "AB"
// and so on, two letters standing in columns 73 and 74 of the header.
QString LetraContinuacao(int n);

// The month's name in capitals as the movement page prints it: the letters
// a to z raised, every other character (the ç of março) as it is.
QString NomeMesMaiusculo(int mes);

class BulletinTextPrintout {
public:
    BulletinTextPrintout(const BulletinToPrint& bulletin, const BulletinTextQueries& queries,
                         OriginStateLookup originState);

    // The whole printout: Abrir, the sheets and the movement page, Fechar.
    void Imprime(textprint::TextPrinter& printer);
    // The sheets and the movement page into a document already open; a
    // document that already holds a page gets a new page first.
    void Escreve(textprint::TextPrinter& printer, bool startOnNewPage);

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
    double VrCreditoAux = 0, VrCredOutrasLiq = 0, valor = 0, VrCredOutras = 0, ValorICMS = 0,
           Vlr_Item_Outras = 0;
    QString UF_NFP;

    // The movement page's figures, once it is written.
    CattleMovement Movimento;

    // ---- the routines ----
    void ImprimeCabecalho();
    void ImprimeLinhaMesmaUF();
    void ImprimeCertificadoII();
    void ImprimeLinhaOutrasUF();
    void ImprimeCertificadoIV();
    void ImprimeTotais();
    void ImprimeMovimento();

private:
    void prepara();
    void imprimeFolha(int n);
    void computeOtherStateCredit();

    BulletinToPrint b_;
    SlaughterDay day_;
    BulletinTextQueries q_;
    OriginStateLookup originState_;
    textprint::TextPrinter* RDprint1 = nullptr;
};

// The whole text printout of a bulletin as a finished document, through a
// bulletin text printer of its own and queries of its own (no window, no
// preview).
textprint::Document textDocumentOf(const BulletinToPrint& bulletin);

// The credit query of an other-state row: the ICMS of the purchase's
// producer invoices for one species, with and without the price list's
// discount, and the ICMS of the entry invoice.
QStringList otherStateCreditSql();

}  // namespace bulletin
