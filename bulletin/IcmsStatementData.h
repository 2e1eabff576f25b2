#pragma once
// The data of the ICMS credit statement ("ANEXO AO BOLETIM DE ABATE"), the
// annex of a bulletin that proves the credit taken for cattle bought in
// other states: one row per entry invoice of the bulletin's day.
//
// Two sources, one per printed form:
// - the text mode computes the rows from the day's purchases
//   (IcmsStatementData::Linhas, through the list window's choices and its
//   producer-invoice summary Concatena_NFP);
// - the form layout prints the bulletin's stored statement lines
//   (REL_DEMONSTRATIVO_ICMS), filled once by the database package with the
//   same figures and corrected by hand afterwards.

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class TF_BoletimAbate;
namespace db {
class Query;
}

namespace bulletin {

// Q_DemonstrativoCreditoICMS: the other-state entry invoices of a day,
// ordinary ones (with the settlement's ICMS document) and complementary ones
// (with their entry taxation). Parameters TIPO_ABATE, P_GERAR_AGRUPADO_
// GRUPO_ESPECIE, ESPECIE, UF (the state left out), DATA, CODIGO_EMPRESA.
QStringList demonstrativoCreditoIcmsSql();
// Q_Especies: ICMS of the producer invoices of one entry invoice (whole, and
// after the price list's discount) and the ICMS due on the settlement.
// Parameters PPDRURAL, NOTA_ENTRADA, ORDEM_COMPRA, UF, TIPO_ABATE.
QStringList especiesSql();
// Q_EspeciesUF: the same with the official-price base of each species and
// the grouping rule. Extra parameters P_GERAR_AGRUPADO_GRUPO_ESPECIE, ESPECIE.
QStringList especiesUfSql();
// Q_ValorNFPs: gross value of the settlements of an entry invoice (NOTA).
QStringList valorNfpsSql();
// The bulletins of a company in a period, of any group and kind.
// Parameters DATA_INICIAL, DATA_FINAL, EMPRESA.
QStringList bulletinCountSql();
// Q_For_DemonstrativoCreditoICMS: the stored lines of a bulletin
// (ID_BOLETIM_ABATE) with the company and the year, by entry invoice number.
QStringList storedStatementLinesSql();

// One entry invoice as the statement prints it.
struct StatementRow {
    bool complementar = false;  // complementary entry invoice
    QDate dataIcms;             // day of the ICMS document (ordinary rows)
    QString especieIcms;        // kind of the document (ordinary rows)
    QString serieIcms;          // its series, at most three characters
    QString documento;          // invoice numbers or the document (ordinary rows)
    QString cidade;
    QString uf;
    double baseCalculo = 0;
    double aliquota = 0;
    double icmsPago = 0;  // ICMS paid, before the cap
    double numeroNfe = 0;
    double valorOperacao = 0;  // ordinary rows
    double icmsIncidente = 0;
    double contaGrafica = 0;  // the credit: ICMS paid, never more than the ICMS due
};

// What the statement's footer identifies: the bulletin and the company.
struct StatementHeading {
    double numero = 0;
    double ano = 0;
    QDate data;
    QString razaoEmpresa, endereco, cidade, cnae, cgc, inscricaoEstadual;
};

// The text mode's queries and running figures, owned by the list window.
// The queries stay open after a printout (the next one sets their
// parameters again); the list window closes Q_DemonstrativoCreditoICMS when
// it closes.
class IcmsStatementData : public QObject {
    Q_OBJECT
public:
    explicit IcmsStatementData(TF_BoletimAbate* list);

    db::Query* Q_DemonstrativoCreditoICMS = nullptr;
    db::Query* Q_Especies = nullptr;
    db::Query* Q_EspeciesUF = nullptr;
    db::Query* Q_ValorNFPs = nullptr;

    double SomaVlrTot_NFPs = 0;      // value of the operation of the current entry invoice
    double SomaICMS_NFPs = 0;        // ICMS due on that value
    double SomaIcmsComRegime = 0;    // credit of the current entry invoice
    double ValorICMSNota = 0;        // ICMS paid for it, before the cap
    double ValorICMS = 0;            // the cap: ICMS due on the settlement
    double SomaTotalTransporte = 0;  // running total of the credits

    // The rows of the list's current bulletin for the list's company,
    // period, kind of slaughter and grouping choice; resets the running
    // figures first and leaves the total in SomaTotalTransporte.
    QList<StatementRow> Linhas();
    // The list's current bulletin and selected company.
    StatementHeading Cabecalho() const;

private:
    StatementRow linha(double bulletinCount);
    double bulletinCount();
    bool buffalo() const;

    TF_BoletimAbate* list_;
};

}  // namespace bulletin
