/*
 * Prints one bulletin by placing its figures at fixed lines and columns of a text page. Imprime
 * opens and closes the document around Escreve, which has prepara open the queries and settle the
 * number of sheets, then writes each sheet with imprimeFolha and ends with ImprimeMovimento. The
 * query cursors are shared state: prepara rewinds them once and every sheet reads on from where
 * the one before stopped. The row routines add to the Tot fields while they print, so
 * ImprimeTotais has to follow them. The day filter day_, filled by prepara, is used again by the
 * movement page.
 */
#include "bulletin/BulletinTextPrintout.h"

#include "bulletin/BoletimAbateDetalheStatements.h"
#include "bulletin/PreviousBulletin.h"
#include "bulletin/ProducerInvoiceSummary.h"
#include "bulletin/SlaughterDayQueries.h"
#include "bulletin/TextFormPrinter.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/textprint/TextPrinter.h"

#include <algorithm>
#include <cmath>

namespace bulletin {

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

// Sets up a query without opening it, so parameters can still be bound before it runs.
db::Query* newQuery(QObject* owner, const QStringList& sql) {
    auto* q = new db::Query(owner);
    q->DatabaseName = QString::fromLatin1(kDataBaseName);
    q->SetSQL(sql);
    return q;
}

// Rounds up: 16 rows give 31 / 16 = 1 sheet, 17 rows give 32 / 16 = 2, and an empty list gives 0.
int sheetsFor(int rows) {
    return (rows + kRowsPerSheetCount - 1) / kRowsPerSheetCount;
}

// Same rounding up by the real capacity of a block: 17 rows give 33 / 17 = 1, 18 rows give 34 / 17
// = 2.
int blocksFor(int rows) {
    return (rows + kRowsPerBlock - 1) / kRowsPerBlock;
}

// Leaves the cursor on the last row, where prepara reads RecordCount. The query needs First again
// before its rows are printed.
void openLast(db::Query& q) {
    q.Open();
    q.Last();
}

}  // namespace

// Both certificate queries come from one statement builder and differ only in its argument, 1 for
// list II and 0 for list IV. The queries get this object as owner and queries() hands out plain
// pointers, so the object must outlive the printout that uses them, as it does in textDocumentOf.
OwnBulletinTextQueries::OwnBulletinTextQueries() {
    queries_.Q_MesmaUF = newQuery(this, mesmaUfSql());
    queries_.Q_OutrasUF = newQuery(this, outrasUfSql());
    queries_.Q_CertificadoII = newQuery(this, certificateSql(1));
    queries_.Q_CertificadoIV = newQuery(this, certificateSql(0));
    queries_.Q_Entradas = newQuery(this, entradasSql());
    queries_.Q_BoletimAnterior = newQuery(this, previousBulletinSql());
}

// The returned function holds its own copy of tipoAbate, so it can be kept after the caller's
// string is gone. Each call runs a fresh query, and when several invoices match, the state of the
// last row counts.
OriginStateLookup originStateOfInvoices(const QString& tipoAbate) {
    return [tipoAbate](double OC, double Pecuarista, double Fazenda) {
        db::Query q;
        q.DatabaseName = QString::fromLatin1(kDataBaseName);
        q.SetSQL(producerInvoiceSql());
        q.ParamByName("OC").SetAsFloat(OC);
        q.ParamByName("ENTIDADE").SetAsFloat(Pecuarista);
        q.ParamByName("TIPO_ABATE").SetAsString(tipoAbate);
        q.ParamByName("ID_PROPRIEDADE").SetAsFloat(Fazenda);
        q.Open();
        if (q.IsEmpty()) return QString();
        q.Last();
        return q.FieldByName("UF").AsString();
    };
}

QString LetraContinuacao(int n) {
    // Letters as a clerk counts on: A to Z, then AA, AB, ... like the
    // columns of a spreadsheet.
    QString letters;
    // There is no zero digit in this count, hence the k - 1 before both the remainder and the
    // division. For 28, 27 % 26 = 1 gives B and 27 / 26 = 1 goes on to give A in front, so AB; 26
    // gives Z and stops, because 25 / 26 is 0. Zero or a negative n gives no letter.
    for (int k = n; k > 0; k = (k - 1) / 26) letters.prepend(QChar(u'A' + (k - 1) % 26));
    return letters;
}

QString NomeMesMaiusculo(int mes) {
    QString name = NomeMes(std::uint8_t(mes));
    // QString::toUpper would raise the ç as well, so the letters are changed one at a time.
    for (QChar& c : name)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    return name;
}

// The inner select yields one row per group, mainly per producer invoice, with the tax of its
// items. SUM ... OVER () then adds over all rows without merging them, so both totals repeat on
// every row and the caller needs only the first. Two invoices of 1000 and 500 at 12 percent give
// 120 and 60, so ICMS_TOTAL is 180 on both rows. With a discount of 10 percent they give 108 and
// 54, together 162, each rounded to cents before the sum. VALOR_ICMS is not summed and belongs to
// its own row.
QStringList otherStateCreditSql() {
    return {
        "select /*PRG# 3287*/ ID_ESPECIE_GADO,",
        "       SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL,",
        "       SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () "
        "VALOR_ICMS_COM_DESCONTO,",
        "       (ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS",
        "  from (select INFP.ID_ESPECIE_GADO,",
        "               nfp.numero_nota_fiscal_produtor,",
        "               PCG.DESCONTO_ICMS,",
        "               (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE,",
        "               NE.ALIQUOTA_ICMS,",
        "               ACE.VALOR_BRUTO",
        "          from KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP,",
        "               KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,",
        "               KORVA_PEC.ORDEM_COMPRA_GADO OCG,",
        "               KORVA_MAT.NOTA_ENTRADA NE,",
        "               KORVA_PEC.ACERTO_NOTA_FISCAL ANF,",
        "               KORVA_PEC.ACERTO ACE,",
        "               KORVA_PEC.PROPRIEDADE_RURAL PPD,",
        "               KORVA_PEC.PAUTA_COMPRA_GADO PCG",
        "         where INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR",
        "           and INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO",
        "           and NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO",
        "           and ACE.ID_ACERTO = ANF.ID_ACERTO",
        "           and ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
        "           and ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO",
        "           and NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL",
        "           and NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL",
        "           and NE.ID_PROPRIEDADE_RURAL = :PPDRURAL",
        "           and NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA",
        "           and OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA",
        "           and PCG.UF = :UF",
        "           and OCG.TIPO_ABATE = :TIPO_ABATE",
        "           and NFP.ID_ENTIDADE = :ENTIDADE",
        "           and INFP.ID_ESPECIE_GADO = :Especie",
        "           and ANF.TIPO_NOTA <> 'C'",
        "         group by INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,",
        "                  NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO)",
    };
}

// The finished document arrives through OnFechar, so the handler is set before Imprime, whose last
// step is Fechar. The handler writes into the local done by reference and must not be called after
// this function returns.
textprint::Document textDocumentOf(const BulletinToPrint& bulletin) {
    textprint::TextPrinter printer;
    setUpBulletinTextPrinter(printer);
    printer.MostrarProgresso = false;
    textprint::Document done;
    printer.OnFechar = [&done](const textprint::Document& d) { done = d; };
    OwnBulletinTextQueries queries;
    BulletinTextPrintout(bulletin, queries.queries(), originStateOfInvoices(bulletin.TipoAbate()))
        .Imprime(printer);
    return done;
}

// The bulletin is copied, but of the queries only the pointers are: they stay with the caller and
// must live as long as the printing does.
BulletinTextPrintout::BulletinTextPrintout(const BulletinToPrint& bulletin,
                                           const BulletinTextQueries& queries,
                                           OriginStateLookup originState)
    : b_(bulletin), q_(queries), originState_(std::move(originState)) {}

void BulletinTextPrintout::Imprime(textprint::TextPrinter& printer) {
    printer.Abrir();
    Escreve(printer, false);
    printer.Fechar();
}

// RDprint1 must be set before any routine writes, since they all print through it. Qtde_Imprimir
// is at least 1 after prepara, so a bulletin without rows still gets one sheet with header and
// zero totals before the movement page.
void BulletinTextPrintout::Escreve(textprint::TextPrinter& printer, bool startOnNewPage) {
    RDprint1 = &printer;
    prepara();
    for (int n = 1; n <= Qtde_Imprimir; ++n) {
        if (n > 1 || startOnNewPage) RDprint1->Novapagina();
        imprimeFolha(n);
    }
    ImprimeMovimento();
}

// The counters and totals start from zero here because the row routines only add to them; without
// this a second printing with the same object would carry the first one's sums.
void BulletinTextPrintout::prepara() {
    Qtde_Boletins_MesmaUF = Qtde_Boletins_OutrasUF = 0;
    Qtde_Boletins_MesmaUF2 = Qtde_Boletins_OutrasUF4 = 0;
    Qtde_Imprimir = ImpressaoAtual = LinhasMesmaUF = LinhasOutrasUF = 0;
    ImprimeLetraContinuacao = false;
    TotCabMesma1 = TotVlrMesma1 = TotKgMesma1 = TotVlrMesma2 = 0;
    TotCabOutras3 = TotVlrOutras3 = TotKgOutras3 = TotVlrOutras4 = 0;
    VrCredOutras = VrCredOutrasLiq = 0;

    // One filter serves both purchase queries, and ImprimeMovimento opens the entries with it too,
    // so the movement page covers the same day, company and kind as the sheets.
    day_.uf = b_.UF;
    day_.day = b_.DATA.date();
    day_.speciesGroup = b_.ID_GRUPO_ESPECIE;
    day_.company = b_.CODIGO_EMPRESA;
    day_.grouped = b_.grouped;
    day_.kind = b_.TipoAbate();
    openSlaughterDayQuery(*q_.Q_MesmaUF, day_);
    q_.Q_MesmaUF->Last();
    Qtde_MesmaUF = q_.Q_MesmaUF->RecordCount();
    openSlaughterDayQuery(*q_.Q_OutrasUF, day_);
    q_.Q_OutrasUF->Last();
    Qtde_OutrasUF = q_.Q_OutrasUF->RecordCount();

    for (db::Query* q : {q_.Q_CertificadoII, q_.Q_CertificadoIV}) {
        q->Close();
        q->ParamByName("BOLETIM_ABATE").SetAsFloat(b_.ID_BOLETIM_ABATE);
        openLast(*q);
    }
    Qtde_MesmaUF2 = q_.Q_CertificadoII->RecordCount();
    Qtde_OutrasUF4 = q_.Q_CertificadoIV->RecordCount();

    // The form counts 16 rows a sheet for each list alone.
    if (std::max({Qtde_MesmaUF, Qtde_MesmaUF2, Qtde_OutrasUF, Qtde_OutrasUF4}) >
        kRowsPerSheetCount) {
        // The longest list decides. With 20 purchases and 3 certificates, sheetsFor gives 2 and 1,
        // so two sheets are printed. These four fields keep the count of each list alone; the
        // check on shared blocks below raises only Qtde_Imprimir.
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
    // For example 12 purchases and 10 certificates are each within 16 and count as one sheet, but
    // their 22 rows need blocksFor(22) = 38 / 17 = 2, so a second sheet is added and both get
    // letters. The larger count is kept, and with no rows at all needed is 0 and the one sheet
    // stands.
    if (needed > Qtde_Imprimir) {
        Qtde_Imprimir = needed;
        ImprimeLetraContinuacao = true;
    }

    // This is the only rewind before the sheets. imprimeFolha must not repeat it, or each sheet
    // would print the first rows again.
    for (db::Query* q : {q_.Q_MesmaUF, q_.Q_OutrasUF, q_.Q_CertificadoII, q_.Q_CertificadoIV})
        q->First();
}

// Writes one sheet from wherever the four cursors stand. Lists already at their end add nothing,
// so a sheet may have an empty block when another list is longer.
void BulletinTextPrintout::imprimeFolha(int n) {
    ImpressaoAtual = n;
    ImprimeCabecalho();
    LinhasMesmaUF = 0;
    LinhasOutrasUF = 0;

    // The line is counted before write runs, because the row routines print at 28 or 52 plus the
    // counter and so begin at 29 or 53. The write step must leave the cursor alone, as Next here
    // is what advances it.
    const auto fillBlock = [](int& linhas, db::Query& q, auto write) {
        while (linhas < kRowsPerBlock && !q.Eof()) {
            ++linhas;
            write();
            q.Next();
        }
    };
    fillBlock(LinhasMesmaUF, *q_.Q_MesmaUF, [this] { ImprimeLinhaMesmaUF(); });
    fillBlock(LinhasMesmaUF, *q_.Q_CertificadoII, [this] { ImprimeCertificadoII(); });
    fillBlock(LinhasOutrasUF, *q_.Q_OutrasUF, [this] { ImprimeLinhaOutrasUF(); });
    fillBlock(LinhasOutrasUF, *q_.Q_CertificadoIV, [this] { ImprimeCertificadoIV(); });

    ImprimeTotais();
    // Every total counts its own sheet, except the lower credit total,
    // which runs on over the sheets.
    TotCabMesma1 = TotCabOutras3 = 0;
    TotVlrMesma1 = TotVlrMesma2 = TotVlrOutras3 = 0;
    TotKgMesma1 = TotKgOutras3 = 0;
}

// Relies on ImpressaoAtual and ImprimeLetraContinuacao being set already. The page size is given
// first, before anything is placed on it.
void BulletinTextPrintout::ImprimeCabecalho() {
    RDprint1->TamanhoQteLinhas = 72;
    RDprint1->TamanhoQteColunas = 80;
    RDprint1->FonteTamanhoPadrao = textprint::TamanhoFonte::S10cpp;

    RDprint1->Imp(3, 70, fmt("000", b_.NUMERO));
    // The three digits of the number end at column 72 and the year starts at 75, which leaves
    // exactly two columns for the letters.
    if (ImprimeLetraContinuacao) RDprint1->Imp(3, 73, LetraContinuacao(ImpressaoAtual));
    RDprint1->Imp(3, 75, format::formatGeneral(b_.ANO));
    RDprint1->Imp(7, 8, b_.RAZAO_EMPRESA);
    RDprint1->Imp(7, 61, b_.INSCRICAO_ESTADUAL);
    RDprint1->Imp(9, 8, b_.ENDERECO);
    RDprint1->Imp(9, 61, b_.CGC);
    RDprint1->Imp(11, 32, b_.CIDADE.trimmed() + QStringLiteral(" - ") + b_.UF);
    RDprint1->Imp(11, 61, b_.CNAE);
    RDprint1->Imp(13, 52, b_.DESCRICAO_GRUPO_ESPECIE);
    RDprint1->Imp(15, b_.EmpresaAtual ? 31 : 48, QStringLiteral("X"));
    const QString date = b_.DATA.date().toString(QStringLiteral("dd/MM/yyyy"));
    // The date is cut by position because day, month and year stand in separate boxes: 05/03/2020
    // gives 05 from offset 0, 03 from offset 3 and 2020 from offset 6.
    RDprint1->Imp(15, 67, date.mid(0, 2));
    RDprint1->Imp(15, 71, date.mid(3, 2));
    RDprint1->Imp(15, 74, date.mid(6, 4));
    // Content that does not parse as a number becomes 0 here, and a fraction in PORTARIA_CAT is
    // dropped.
    PortariaCAT = int(b_.PORTARIA_CAT.toDouble());
    AnoPortariaCAT = b_.ANO_PORTARIA_CAT.toDouble();
    RDprint1->ImpD(19, 28, format::formatGeneral(PortariaCAT), normal);
    RDprint1->Imp(19, 31, format::formatGeneral(AnoPortariaCAT));
}

// Prints the current purchase on the line that LinhasMesmaUF already counts. Zero quantity, unit
// value and weight leave their columns blank, while total and credit are printed even as 0.00. The
// sums take the values as read, not as rounded for print.
void BulletinTextPrintout::ImprimeLinhaMesmaUF() {
    db::Query& q = *q_.Q_MesmaUF;
    const int linha = 28 + LinhasMesmaUF;
    const QString especie = q.FieldByName("ESPECIE").AsString();
    const double quantidade = q.FieldByName("QUANTIDADE").AsFloat();
    const double unitario = q.FieldByName("VALOR_UNITARIO").AsFloat();
    const double total = q.FieldByName("VALOR_TOTAL").AsFloat();
    const double peso = q.FieldByName("PESO").AsFloat();
    const double credito = q.FieldByName("VALOR_CREDITO").AsFloat();
    if (!especie.isEmpty()) RDprint1->ImpF(linha, 7, especie.left(12), comp17);
    if (quantidade != 0) RDprint1->ImpD(linha, 18, fmt("0", quantidade), normal);
    if (unitario != 0) RDprint1->ImpD(linha, 28, fmt("###,##0.00", unitario), normal);
    RDprint1->ImpD(linha, 40, fmt("###,##0.00", total), normal);
    if (peso != 0) RDprint1->ImpD(linha, 52, fmt("###,##0.0", peso), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", credito), normal);
    TotCabMesma1 += quantidade;
    TotVlrMesma1 += total;
    TotKgMesma1 += peso;
    TotVlrMesma2 += credito;
}

// The credit joins the same total as the purchases' credits, so the upper credit total of a sheet
// covers both lists. Heads, value and weight are not touched.
void BulletinTextPrintout::ImprimeCertificadoII() {
    db::Query& q = *q_.Q_CertificadoII;
    const int linha = 28 + LinhasMesmaUF;
    const double credito = q.FieldByName("VALOR_CREDITO").AsFloat();
    RDprint1->ImpF(linha, 56, q.FieldByName("NUMERO_CERTIFICADO").AsString(), normal);
    RDprint1->ImpF(linha, 64, q.FieldByName("UF").AsString(), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", credito), normal);
    TotVlrMesma2 += credito;
}

// Works out the value and credit of the current other-state row and leaves them in VrCredOutrasLiq
// and VrCredOutras for ImprimeLinhaOutrasUF. With TOTAL_ITEM 1000, ICMS_TOTAL 120 and a rate of
// 12, the value is 1120 and the limit valor is 134.40; a discounted tax of 108 stays below it and
// is the credit.
void BulletinTextPrintout::computeOtherStateCredit() {
    db::Query& row = *q_.Q_OutrasUF;
    Vlr_Item_Outras = 0;
    const double ordem = row.FieldByName("ID_ORDEM_COMPRA_GADO").AsFloat();
    const double entidade = row.FieldByName("ID_ENTIDADE").AsFloat();
    const double propriedade = row.FieldByName("ID_PROPRIEDADE_RURAL").AsFloat();
    // A row without an order keeps the state of the previous purchase.
    if (ordem != 0) UF_NFP = originState_(ordem, entidade, propriedade);

    db::Query credit;
    credit.DatabaseName = QString::fromLatin1(kDataBaseName);
    credit.SetSQL(otherStateCreditSql());
    credit.ParamByName("Especie").SetAsFloat(row.FieldByName("ID_ESPECIE_GADO").AsFloat());
    credit.ParamByName("ORDEM_COMPRA").SetAsFloat(ordem);
    credit.ParamByName("PPDRURAL").SetAsFloat(propriedade);
    credit.ParamByName("NOTA_ENTRADA")
        .SetAsFloat(row.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
    credit.ParamByName("ENTIDADE").SetAsFloat(entidade);
    // UF_NFP picks the price list whose discount applies, so the state has to be looked up before
    // this query runs.
    credit.ParamByName("UF").SetAsString(UF_NFP);
    credit.ParamByName("TIPO_ABATE").SetAsString(b_.TipoAbate());
    credit.Open();
    const bool found = !credit.IsEmpty();
    credit.First();

    VrCreditoAux = found ? credit.FieldByName("ICMS_TOTAL").AsFloat() : 0;
    VrCredOutrasLiq = row.FieldByName("TOTAL_ITEM").AsFloat() + VrCreditoAux;
    // The limit is taken on the value with the tax already added, not on TOTAL_ITEM alone. At a
    // rate of 0 the limit is 0, and so a positive credit is cut to 0.
    valor = row.FieldByName("ALIQUOTA_ICMS").AsFloat() * VrCredOutrasLiq / 100;
    // Without a result from the credit query the row's own VALOR_CREDITO is used. With one, a row
    // under REGIME_ESPECIAL takes the full tax and other rows take the discounted one. A stored
    // credit of 130 on a value of 1000 at 12 percent is then cut to 120.
    if (!found)
        VrCredOutras = row.FieldByName("VALOR_CREDITO").AsFloat();
    else if (row.FieldByName("REGIME_ESPECIAL").AsFloat() != 0)
        VrCredOutras = VrCreditoAux;
    else
        VrCredOutras = credit.FieldByName("VALOR_ICMS_COM_DESCONTO").AsFloat();
    ValorICMS = found ? credit.FieldByName("VALOR_ICMS").AsFloat() : 0;
    // The credit is never more than the rate applied to the value.
    if (valor < VrCredOutras) VrCredOutras = valor;
}

void BulletinTextPrintout::ImprimeLinhaOutrasUF() {
    db::Query& q = *q_.Q_OutrasUF;
    const int linha = 52 + LinhasOutrasUF;
    const QString especie = q.FieldByName("ESPECIE").AsString();
    const double quantidade = q.FieldByName("QUANTIDADE").AsFloat();
    const double peso = q.FieldByName("PESO").AsFloat();
    if (!especie.isEmpty()) RDprint1->ImpF(linha, 7, especie.left(12), comp17);
    if (quantidade != 0) RDprint1->ImpD(linha, 18, fmt("0", quantidade), normal);
    if (peso != 0) RDprint1->ImpD(linha, 52, fmt("###,##0.0", peso), normal);
    // Must run before columns 28, 40 and 75 are printed, since all three come from the fields it
    // sets.
    computeOtherStateCredit();
    RDprint1->ImpD(linha, 40, fmt("###,##0.00", VrCredOutrasLiq), normal);
    // The unit value is derived, not read: 1120 for 4 head prints 280.00. A quantity of zero
    // leaves the column blank and avoids the division.
    if (quantidade > 0)
        RDprint1->ImpD(linha, 28, fmt("###,##0.00", VrCredOutrasLiq / quantidade), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", VrCredOutras), normal);
    TotCabOutras3 += quantidade;
    TotVlrOutras3 += VrCredOutrasLiq;
    TotKgOutras3 += peso;
    TotVlrOutras4 += VrCredOutras;
}

// Adds to TotVlrOutras4, which is not reset between sheets, and prints no state, unlike the
// certificates of the upper block.
void BulletinTextPrintout::ImprimeCertificadoIV() {
    db::Query& q = *q_.Q_CertificadoIV;
    const int linha = 52 + LinhasOutrasUF;
    const double credito = q.FieldByName("VALOR_CREDITO").AsFloat();
    RDprint1->ImpF(linha, 56, q.FieldByName("NUMERO_CERTIFICADO").AsString(), normal);
    RDprint1->ImpD(linha, 75, fmt("###,##0.00", credito), normal);
    TotVlrOutras4 += credito;
}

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

// Needs the purchase queries and day_ as prepara left them, because the slaughtered heads are
// counted from those same queries.
void BulletinTextPrintout::ImprimeMovimento() {
    RDprint1->Novapagina();

    // The previous bulletin: one less in number, of the bulletin's own
    // company and year (a bulletin numbered 1 has none).
    db::Query& anterior = *q_.Q_BoletimAnterior;
    bool hasBalance = false;
    double numeroAnterior = 0, saldoAnterior = 0;
    if (openPreviousBulletin(anterior, b_.CODIGO_EMPRESA, b_.ANO, b_.NUMERO)) {
        anterior.First();
        if (!anterior.IsEmpty() && !anterior.FieldByName("SALDO_PROXIMO_BOLETIM").IsNull()) {
            hasBalance = true;
            numeroAnterior = anterior.FieldByName("NUMERO").AsFloat();
            saldoAnterior = anterior.FieldByName("SALDO_PROXIMO_BOLETIM").AsFloat();
        }
        anterior.Last();
    }

    db::Query& entradas = *q_.Q_Entradas;
    openEntriesQuery(entradas, day_, b_.DATA);
    entradas.First();
    const double dentro = entradas.FieldByName("QTDE_DENTRO").AsFloat();
    const double fora = entradas.FieldByName("QTDE_FORA").AsFloat();
    const double total = entradas.FieldByName("QTDE_TOTAL").AsFloat();
    entradas.Last();

    // All figures are assigned before the first is printed, because C(), D() and E() are
    // calculated from this object.
    Movimento = CattleMovement{};
    Movimento.A = saldoAnterior;
    // The entries' total stands for this state and others together.
    Movimento.entriesHere = dentro;
    Movimento.entriesOther = total - dentro;
    Movimento.slaughtered = totalAbatido(*q_.Q_MesmaUF) + totalAbatido(*q_.Q_OutrasUF);
    q_.Q_MesmaUF->Last();
    q_.Q_OutrasUF->Last();
    Movimento.exitsAlive = b_.QTDE_SAIDA_EMPE;
    Movimento.exit1 = b_.QUANTIDADE_SAIDA1;
    Movimento.exit2 = b_.QUANTIDADE_SAIDA2;

    if (hasBalance) {
        RDprint1->Imp(5, 22, fmt("000", numeroAnterior));
        RDprint1->ImpD(5, 72, fmt("000", saldoAnterior), normal);
    }
    RDprint1->ImpD(7, 61, fmt("000", dentro), normal);
    RDprint1->ImpD(9, 61, fmt("000", fora), normal);
    RDprint1->ImpD(12, 61, fmt("000", total), normal);
    RDprint1->ImpD(14, 73, fmt("000", Movimento.C()), normal);
    RDprint1->ImpD(16, 62, fmt("000", Movimento.slaughtered), normal);
    RDprint1->ImpD(18, 62, fmt("000", b_.QTDE_SAIDA_EMPE), normal);
    RDprint1->ImpF(20, 20, b_.DESCRICAO_SAIDA1, normal);
    RDprint1->ImpD(20, 62, fmt("000", b_.QUANTIDADE_SAIDA1), normal);
    RDprint1->ImpF(21, 20, b_.DESCRICAO_SAIDA2, normal);
    RDprint1->ImpD(21, 62, fmt("000", b_.QUANTIDADE_SAIDA2), normal);
    RDprint1->ImpD(25, 62, fmt("000", Movimento.D()), normal);
    RDprint1->ImpD(27, 72, fmt("000", Movimento.E()), normal);
    const QDate day = b_.DATA.date();
    // The day has no leading zero here, so the fifth prints as 5, while the sheet header prints
    // 05.
    RDprint1->Imp(57, 17, QString::number(day.day()));
    RDprint1->ImpF(57, 22, NomeMesMaiusculo(day.month()), normal);
    RDprint1->ImpF(57, 34, QString::number(day.year()), normal);
}

}  // namespace bulletin
