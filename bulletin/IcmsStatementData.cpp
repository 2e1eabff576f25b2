/*
 * Produces the data of the ICMS credit statement: the SQL texts it runs on, and the computed rows
 * and heading for the text mode. The query texts are assembled from shared fragments so that
 * related queries keep the same joins and sums. Linhas opens the main query for the list's current
 * bulletin and calls linha at each record; linha opens the dependent queries for that record and
 * works out the amounts. The two methods communicate through member totals as well as through the
 * returned row, so linha must run with the main query positioned. Much of the input is state of
 * the list window, including fields that linha reads after calling Concatena_NFP.
 */
#include "bulletin/IcmsStatementData.h"

#include "bulletin/SlaughterDayQueries.h"
#include "bulletin/U_BoletimAbate.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

namespace bulletin {

namespace {

// The producer invoices of one entry invoice and the settlement behind it:
// the inner part of Q_Especies and Q_EspeciesUF.
QStringList producerIcmsFrom() {
    // The last table has no comma after it. A caller that joins more tables must append one first,
    // as especiesUfSql does.
    return {
        "  FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP,",
        "       KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,",
        "       KORVA_PEC.ORDEM_COMPRA_GADO OCG,",
        "       KORVA_MAT.NOTA_ENTRADA NE,",
        "       KORVA_PEC.ACERTO_NOTA_FISCAL ANF,",
        "       KORVA_PEC.ACERTO ACE,",
        "       KORVA_PEC.PROPRIEDADE_RURAL PPD,",
        "       KORVA_PEC.PAUTA_COMPRA_GADO PCG",
    };
}

// Narrows the rows to one entry invoice, one property and one purchase order. :UF selects the
// price table row, and with it the ICMS discount that applies. The list ends on a complete
// condition, so callers may go on with further AND lines.
QStringList producerIcmsWhere() {
    return {
        " WHERE INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR",
        "   AND INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO",
        "   AND NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO",
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        "   AND ACE.ID_ACERTO = ANF.ID_ACERTO",
        "   AND ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO",
        "   AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL",
        "   AND NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL",
        "   AND NE.ID_PROPRIEDADE_RURAL = :PPDRURAL",
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA",
        "   AND OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA",
        "   AND PCG.UF = :UF",
        "   AND OCG.TIPO_ABATE = :TIPO_ABATE",
    };
}

// Oracle requires every column selected outside an aggregate to appear here, so a plain column
// added to an inner SELECT must be added to the grouping too. There is no closing comma;
// especiesUfSql extends the text with one of its own.
const char* const kProducerIcmsGroupBy =
    " GROUP BY INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS, "
    "NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO";

// The empty OVER () repeats the grand total on each row, so reading the first row is enough. With
// groups of 100 and 50 and a discount of 10 percent, ICMS_TOTAL is 150 and the discounted sum 90 +
// 45 = 135, rounded per group before adding. VALOR_ICMS is no sum: it is the entry invoice's rate
// on the settlement's gross value, such as 12 percent of 1000 = 120.
QStringList producerIcmsSums() {
    return {
        "       SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL,",
        "       SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () "
        "VALOR_ICMS_COM_DESCONTO,",
        "       (ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS",
    };
}

// The entry invoice's columns that both parts of the statement's rows begin with.
QStringList entryInvoiceColumns() {
    // UNION matches columns by position, so sharing this beginning keeps both halves in step. It
    // ends in a comma because both callers continue the list.
    return {
        "SELECT NE.SEQUENCIAL_NOTA_ENTRADA,",
        "       NE.NOTA_ENTRADA NUMERO_NFE,",
        "       NE.SERIE,",
        "       NE.ALIQUOTA_ICMS,",
        "       NE.ID_PROPRIEDADE_RURAL,",
        "       NE.COMPLEMENTO,",
    };
}

// The query belongs to the owner and is deleted with it. It is only prepared here; parameters and
// opening are left to the caller.
db::Query* newQuery(QObject* owner, const char* name, const QStringList& sql, bool cached) {
    auto* q = new db::Query(owner);
    q->setObjectName(QString::fromLatin1(name));
    q->DatabaseName = QString::fromLatin1(kDataBaseName);
    q->CachedUpdates = cached;
    q->SetSQL(sql);
    return q;
}

}  // namespace

// Joins two sources with UNION: the day's slaughter purchases with the ICMS document noted on the
// settlement, and the complementary invoices issued that day, whose tax comes from
// TRIBUTACAO_ENTRADA. Both halves leave out suppliers' properties in the company's own state. The
// result is ordered by entry invoice number.
QStringList demonstrativoCreditoIcmsSql() {
    QStringList sql{
        "",
        "-- DEMONSTRATIVO <> UF",
        "SELECT DISTINCT /*PRG# 3287*/ * FROM(",
    };
    sql += entryInvoiceColumns();
    // The aliases NE, OC, AC and CID are defined by the shared slaughter-day fragments, so a
    // change of alias there must be followed here. The constants at the end stand in for columns
    // that just the second half can supply.
    sql += QStringList{
        "       OC.ID_ORDEM_COMPRA_GADO,",
        "       AC.ICMS_ORIGEM,",
        "       AC.DATA_ICMS,",
        "       AC.CIDADE_ICMS,",
        "       AC.ESPECIE_ICMS,",
        "       AC.DOCUMENTO_ICMS,",
        "       AC.SERIE_ICMS,",
        "       E.ID_ENTIDADE,",
        "       E.REGIME_ESPECIAL,",
        "       '' UF,",
        "       0 BASE_CALCULO,",
        "       0 ALIQUOTA,",
        "       0 IMPOSTO_CREDITADO",
    };
    QStringList from = detail::slaughterDayFrom();
    // Two more tables follow, so the shared list's last line needs a comma. The list is a copy,
    // and other users of the fragment are not affected.
    from.last() += ',';
    from += QStringList{"       KORVA_MAT.FORNECEDOR F,", "       KORVA_VEN.ENTIDADE E"};
    sql += from;
    sql += detail::slaughterDayWhere();
    sql += QStringList{
        "   AND F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
        "   AND F.ID_ENTIDADE = E.ID_ENTIDADE",
        "   AND CID.UF <> :UF",
        "UNION",
    };
    sql += entryInvoiceColumns();
    // These must keep the order and types of the first half's columns; a column added to one half
    // needs a counterpart in the other. TRUNC removes the time of day from the issue date, so an
    // invoice issued at 15:30 still matches :DATA.
    sql += QStringList{
        "       0 ID_ORDEM_COMPRA_GADO,",
        "       0 ICMS_ORIGEM,",
        "       TO_DATE('', 'DD/MM/YYYY') DATA_ICMS,",
        "       CID.DESCRICAO CIDADE_ICMS,",
        "       '' ESPECIE_ICMS,",
        "       '' DOCUMENTO_ICMS,",
        "       '' SERIE_ICMS,",
        "       ENT.ID_ENTIDADE,",
        "       ENT.REGIME_ESPECIAL,",
        "       CID.UF,",
        "       T.BASE_CALCULO,",
        "       T.ALIQUOTA,",
        "       T.IMPOSTO_CREDITADO",
        "  FROM KORVA_MAT.NOTA_ENTRADA NE,",
        "       KORVA_FIN.CIDADE CID,",
        "       KORVA_FIN.CEP,",
        "       KORVA_PEC.PROPRIEDADE_RURAL PPD,",
        "       KORVA_VEN.ENTIDADE ENT,",
        "       KORVA_MAT.FORNECEDOR FORN,",
        "       KORVA_MAT.TRIBUTACAO_ENTRADA T",
        " WHERE NE.CODIGO_FORNECEDOR = FORN.CODIGO_FORNECEDOR",
        "   AND FORN.ID_ENTIDADE = ENT.ID_ENTIDADE",
        "   AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL",
        "   AND PPD.CEP = CEP.CEP",
        "   AND CEP.CODIGO_CIDADE = CID.ID_CIDADE",
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA",
        "   AND CID.UF <> :UF",
        "   AND TRUNC(NE.DATA_EMISSAO) = :DATA",
        "   AND NE.COMPLEMENTO = 1",
        "   AND T.CODIGO_TIPO_IMPOSTO = 1",
        "   AND NE.TIPO IS NULL",
        "   AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        ")ORDER BY NUMERO_NFE",
    };
    return sql;
}

// The inner query gives the ICMS per species and producer invoice, the outer one adds the totals
// over those groups. It has no grouping parameters, so linha must not set them for this query.
QStringList especiesSql() {
    QStringList sql{"select /*PRG# 3287*/ ID_ESPECIE_GADO,"};
    sql += producerIcmsSums();
    sql += QStringList{
        "  from (SELECT INFP.ID_ESPECIE_GADO,",
        "               nfp.numero_nota_fiscal_produtor,",
        "               PCG.DESCONTO_ICMS,",
        "               (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE,",
        "               NE.ALIQUOTA_ICMS,",
        "               ACE.VALOR_BRUTO",
    };
    sql += producerIcmsFrom();
    sql += producerIcmsWhere();
    sql << QString::fromLatin1(kProducerIcmsGroupBy) << QStringLiteral(")");
    return sql;
}

// The same sums as especiesSql plus VALOR_BASE, the official price times the quantity of the
// species. Quantities of 10 and 5 in one species at a price of 800 give 15 * 800 = 12000 on both
// rows.
QStringList especiesUfSql() {
    QStringList sql{
        "SELECT /*PRG# 3287*/ TMP.ID_ESPECIE_GADO,",    "       TMP.ICMS_TOTAL,",
        "       TMP.VALOR_ICMS_COM_DESCONTO,",          "       TMP.VALOR_ICMS,",
        "       (VALOR_PAUTA * QUANTIDADE) VALOR_BASE", "  FROM (select ID_ESPECIE_GADO,",
    };
    QStringList sums = producerIcmsSums();
    // The shared sums end without a comma, and two more columns follow.
    sums.last() += ',';
    sql += sums;
    sql += QStringList{
        "       SUM(QUANTIDADE) OVER (PARTITION BY ID_ESPECIE_GADO) QUANTIDADE,",
        "       VALOR_PAUTA",
        "  from (SELECT INFP.ID_ESPECIE_GADO,",
        "               nfp.numero_nota_fiscal_produtor,",
        "               PCG.DESCONTO_ICMS,",
        "               (SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE,",
        "               NE.ALIQUOTA_ICMS,",
        "               ACE.VALOR_BRUTO,",
        "               INFP.QUANTIDADE,",
        "               IO.VALOR_PAUTA",
    };
    QStringList from = producerIcmsFrom();
    from.last() += ',';
    from += QStringList{
        "       KORVA_PEC.ESPECIE_GADO EG,",
        "       KORVA_PEC.GRUPO_ESPECIE GE,",
        "       KORVA_PEC.ITEM_ORDEM_COMPRA_GADO IO",
    };
    sql += from;
    sql += producerIcmsWhere();
    // With P_GERAR_AGRUPADO_GRUPO_ESPECIE at 0 the first branch holds and every species group
    // passes; at 1 only the group given by :ESPECIE does.
    sql += QStringList{
        "   AND EG.ID_ESPECIE_GADO = INFP.ID_ESPECIE_GADO",
        "   AND EG.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE",
        "   AND IO.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO",
        "   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) "
        "AND (GE.ID_GRUPO_ESPECIE = :ESPECIE)))",
    };
    // QUANTIDADE and VALOR_PAUTA are selected unaggregated and so must be grouped. INFP.VALOR is
    // grouped as well, which keeps two items of equal quantity but different value as separate
    // rows, so that the sum of quantities counts both.
    sql << QString::fromLatin1(kProducerIcmsGroupBy) +
               QStringLiteral(", INFP.QUANTIDADE, INFP.VALOR, IO.VALOR_PAUTA")
        << QStringLiteral(")) TMP");
    return sql;
}

// An aggregate without GROUP BY returns exactly one row, even for an entry invoice with no
// settlement; TOTAL is then null.
QStringList valorNfpsSql() {
    return {
        "SELECT /*PRG# 3287*/ SUM(M.VALOR_BRUTO) TOTAL",
        "  FROM (SELECT ACE.VALOR_BRUTO",
        "          FROM KORVA_PEC.ACERTO ACE,",
        "               KORVA_PEC.ACERTO_NOTA_FISCAL ANF",
        "         WHERE ANF.ID_ACERTO = ACE.ID_ACERTO",
        "           AND ANF.SEQUENCIAL_NOTA_ENTRADA = :NOTA) M",
    };
}

// Counts the company's bulletins of all species groups, both end dates included. The result is
// always a single row.
QStringList bulletinCountSql() {
    return {
        " SELECT /*PRG# 3287*/ COUNT(1) contador",
        "   FROM KORVA_PEC.BOLETIM_ABATE B, KORVA_PEC.GRUPO_ESPECIE GE",
        "  WHERE B.ID_GRUPO_ESPECIE = GE.ID_GRUPO_ESPECIE",
        "    AND B.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        "    AND B.CODIGO_EMPRESA = :EMPRESA",
    };
}

// Reads the lines already stored for one bulletin instead of computing them, together with the
// company's heading data. TOTAL_CONTA_GRAFICA carries the sum of the whole result on each line.
QStringList storedStatementLinesSql() {
    return {
        "SELECT /*PRG# 3287*/ EM.RAZAO_SOCIAL,",
        "       EM.ENDERECO||' '||EM.NUMERO ENDERECO,",
        "       EM.CIDADE,",
        "       EM.CNAE,",
        "       EM.CGC,",
        "       EM.INSCRICAO_ESTADUAL,",
        "       TO_CHAR(TO_DATE(BA.DATA),'YYYY') ANO,",
        "       TO_CHAR(RD.DATA_ICMS,'DD/MM') DATA_ICMS,",
        "       RD.ESPECIE_ICMS,",
        "       RD.SERIE_ICMS,",
        "       RD.DOCUMENTO_ICMS,",
        "       RD.CIDADE_ICMS,",
        "       RD.UF,",
        "       RD.BASE_CALCULO,",
        "       RD.ALIQUOTA_ICMS,",
        "       RD.ICMS_PAGO,",
        "       RD.NUMERO_NFE,",
        "       RD.SERIE,",
        "       RD.VALOR_OPERACAO,",
        "       RD.ICMS_INCIDENTE,",
        "       RD.CONTA_GRAFICA,",
        "       SUM(RD.CONTA_GRAFICA) OVER() TOTAL_CONTA_GRAFICA",
        "  FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS RD,",
        "       KORVA_PEC.BOLETIM_ABATE BA,",
        "       KORVA_FIS.EMPRESA EM",
        " WHERE RD.ID_BOLETIM_ABATE = BA.ID_BOLETIM_ABATE",
        "   AND BA.CODIGO_EMPRESA = EM.CODIGO_EMPRESA",
        "   AND BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
        " ORDER BY RD.NUMERO_NFE",
    };
}

// ---- the text mode's rows ----

IcmsStatementData::IcmsStatementData(TF_BoletimAbate* list) : QObject(list), list_(list) {
    setObjectName(QStringLiteral("DemonstrativoICMS"));
    // The queries are children of this object, which is itself a child of the list window, so
    // list_ stays valid for as long as they exist.
    Q_DemonstrativoCreditoICMS =
        newQuery(this, "Q_DemonstrativoCreditoICMS", demonstrativoCreditoIcmsSql(), true);
    Q_Especies = newQuery(this, "Q_Especies", especiesSql(), true);
    Q_EspeciesUF = newQuery(this, "Q_EspeciesUF", especiesUfSql(), false);
    Q_ValorNFPs = newQuery(this, "Q_ValorNFPs", valorNfpsSql(), true);
}

// The group is recognised by its exact description, case included. A changed description in the
// database would send buffalo bulletins through the ordinary calculation in linha.
bool IcmsStatementData::buffalo() const {
    return list_->MainTable->FieldByName("DESCRICAO_GRUPO_ESPECIE").AsString() ==
           QLatin1String("BUBALINOS");
}

// Copies the heading from the records on which the list's bulletin and company queries currently
// stand. It moves and opens nothing, so both must already be open and positioned.
StatementHeading IcmsStatementData::Cabecalho() const {
    db::Query& b = *list_->MainTable;
    db::Query& c = *list_->Q_Empresa;
    StatementHeading h;
    h.numero = b.FieldByName("NUMERO").AsFloat();
    h.ano = b.FieldByName("ANO").AsFloat();
    h.data = b.FieldByName("DATA").AsDateTime().date();
    h.razaoEmpresa = c.FieldByName("RAZAO_EMPRESA").AsString();
    h.endereco = c.FieldByName("ENDERECO").AsString();
    h.cidade = c.FieldByName("CIDADE").AsString();
    h.cnae = c.FieldByName("CNAE").AsString();
    h.cgc = c.FieldByName("CGC").AsString();
    h.inscricaoEstadual = c.FieldByName("INSCRICAO_ESTADUAL").AsString();
    return h;
}

// The period is the one chosen in the list window's two date fields, not the date of the bulletin.
// The same bulletin can therefore give a different count, and different amounts in linha, when the
// user changes the period.
double IcmsStatementData::bulletinCount() {
    db::Query q;
    q.DatabaseName = QString::fromLatin1(kDataBaseName);
    q.SetSQL(bulletinCountSql());
    q.ParamByName("DATA_INICIAL").SetAsDate(list_->DorvikDateTimeEdit1->Date());
    q.ParamByName("DATA_FINAL").SetAsDate(list_->DorvikDateTimeEdit2->Date());
    q.ParamByName("EMPRESA").SetAsFloat(list_->Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
    q.Open();
    return q.FieldByName("CONTADOR").AsFloat();
}

// Runs through the main query once and returns its rows in query order, an empty list when there
// are none. SomaTotalTransporte holds the total credit afterwards; the other two sums hold the
// values of the last row.
QList<StatementRow> IcmsStatementData::Linhas() {
    // The members outlive a call, so without this a second run would add its credits to those of
    // the first.
    SomaVlrTot_NFPs = 0;
    SomaICMS_NFPs = 0;
    SomaTotalTransporte = 0;

    db::Query& bulletin = *list_->MainTable;
    db::Query& q = *Q_DemonstrativoCreditoICMS;
    q.Close();
    // Every group, the buffaloes included, lists the purchases from states
    // other than the company's.
    q.ParamByName("UF").SetAsString(list_->Q_Empresa->FieldByName("UF").AsString());
    q.ParamByName("DATA").SetAsDate(bulletin.FieldByName("DATA").AsDateTime().date());
    q.ParamByName("CODIGO_EMPRESA")
        .SetAsFloat(list_->Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
    q.ParamByName("ESPECIE").SetAsFloat(bulletin.FieldByName("ID_GRUPO_ESPECIE").AsFloat());
    q.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(list_->GerarAgrupado());
    q.ParamByName("TIPO_ABATE").SetAsString(list_->TipoAbate());
    q.Open();

    QList<StatementRow> rows;
    // The count is the same for every row, so it is fetched once, and not at all when there is
    // nothing to compute.
    const double count = q.IsEmpty() ? 0 : bulletinCount();
    for (q.First(); !q.Eof(); q.Next()) {
        rows << linha(count);
        // linha has just left the credit of its own row in SomaIcmsComRegime. The next call
        // overwrites it, so it must be added here.
        SomaTotalTransporte += SomaIcmsComRegime;
    }
    return rows;
}

// Computes the row for the record the main query stands on, without moving it. Besides the
// returned row it sets SomaIcmsComRegime, which Linhas adds up, and the NFP sums. A count above 1
// changes both the calculation base and the source of the ICMS paid.
StatementRow IcmsStatementData::linha(double count) {
    db::Query& r = *Q_DemonstrativoCreditoICMS;
    const QString kind = list_->TipoAbate();
    StatementRow row;
    row.complementar = r.FieldByName("COMPLEMENTO").AsFloat() != 0;
    row.numeroNfe = r.FieldByName("NUMERO_NFE").AsFloat();

    // The producer invoices of the purchase, unless the settlement names the
    // ICMS document itself.
    const QString invoices = list_->Concatena_NFP(r.FieldByName("ID_ORDEM_COMPRA_GADO").AsFloat(),
                                                  r.FieldByName("ID_ENTIDADE").AsFloat(),
                                                  r.FieldByName("ID_PROPRIEDADE_RURAL").AsFloat());
    const QString document = r.FieldByName("DOCUMENTO_ICMS").AsString();
    row.documento = document.isEmpty() ? invoices : document;

    const QDateTime dataIcms = r.FieldByName("DATA_ICMS").AsDateTime();
    // From here on the list's NFP fields serve as replacements for what the settlement leaves
    // blank. They are read after the Concatena_NFP call above; keep that order.
    row.dataIcms = dataIcms.isValid() ? dataIcms.date() : list_->DataEmissaoNFP.date();
    const QString especie = r.FieldByName("ESPECIE_ICMS").AsString();
    row.especieIcms = especie.isEmpty() ? QStringLiteral("NFP") : especie;
    const QString serie = r.FieldByName("SERIE_ICMS").AsString();
    // The cut to three characters applies to whichever value was chosen: a series UNICA becomes
    // UNI.
    row.serieIcms = (serie.isEmpty() ? list_->SerieNFP : serie).left(3);
    const QString cidade = r.FieldByName("CIDADE_ICMS").AsString();
    row.cidade = cidade.isEmpty() ? list_->CidadeNFP : cidade;

    // The ICMS of the producer invoices: per species query of the group, or
    // with the official-price base when the period holds several bulletins.
    const double bulletinGroup = list_->MainTable->FieldByName("ID_GRUPO_ESPECIE").AsFloat();
    // Closes, binds to the current record and reopens one of the two species queries. withGrouping
    // has to be true for Q_EspeciesUF and false for Q_Especies, whose SQL lacks those two
    // parameters.
    auto openSpecies = [&](db::Query& s, bool withGrouping) {
        s.Close();
        s.ParamByName("ORDEM_COMPRA").SetAsFloat(r.FieldByName("ID_ORDEM_COMPRA_GADO").AsFloat());
        s.ParamByName("PPDRURAL").SetAsFloat(r.FieldByName("ID_PROPRIEDADE_RURAL").AsFloat());
        s.ParamByName("NOTA_ENTRADA")
            .SetAsFloat(r.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
        s.ParamByName("UF").SetAsString(list_->UF_NFP);
        s.ParamByName("TIPO_ABATE").SetAsString(kind);
        if (withGrouping) {
            s.ParamByName("ESPECIE").SetAsFloat(bulletinGroup);
            s.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(list_->GerarAgrupado());
        }
        s.Open();
    };
    const bool isBuffalo = buffalo();
    db::Query& species = isBuffalo ? *Q_EspeciesUF : *Q_Especies;
    openSpecies(species, isBuffalo);
    // Q_EspeciesUF is read below in two cases: for buffaloes, when it was opened just above, and
    // for a count over 1, when this line opens it. Otherwise it may still hold an earlier record's
    // result and must not be used.
    if (count > 1) openSpecies(*Q_EspeciesUF, true);

    // Cleared for each record because the complementary branch does not set ValorICMSNota, which
    // would otherwise keep the amount of the row before.
    SomaIcmsComRegime = 0;
    ValorICMSNota = 0;
    if (row.complementar) {
        row.uf = r.FieldByName("UF").AsString();
        row.baseCalculo = r.FieldByName("BASE_CALCULO").AsFloat();
        row.aliquota = r.FieldByName("ALIQUOTA").AsFloat();
        SomaIcmsComRegime = r.FieldByName("IMPOSTO_CREDITADO").AsFloat();
        row.icmsPago = SomaIcmsComRegime;
    } else {
        row.uf = list_->UF_NFP;
        row.baseCalculo =
            count <= 1 ? list_->TotalBaseNFP_OC : Q_EspeciesUF->FieldByName("VALOR_BASE").AsFloat();
        row.aliquota = list_->AliquotaIcmsNFP;
        // The first matching case decides. A special regime takes the full ICMS without discount,
        // buffaloes the discounted sum of their own query, a single bulletin the discounted sum of
        // Q_Especies, and several bulletins the amount recorded on the settlement. With a total of
        // 150 and a discounted sum of 135, the special regime gives 150 and an ordinary single
        // bulletin 135.
        double paid = 0;
        if (r.FieldByName("REGIME_ESPECIAL").AsFloat() != 0)
            paid = species.FieldByName("ICMS_TOTAL").AsFloat();
        else if (isBuffalo)
            paid = Q_EspeciesUF->FieldByName("VALOR_ICMS_COM_DESCONTO").AsFloat();
        else if (count <= 1)
            paid = Q_Especies->FieldByName("VALOR_ICMS_COM_DESCONTO").AsFloat();
        else
            paid = r.FieldByName("ICMS_ORIGEM").AsFloat();
        SomaIcmsComRegime = paid;
        ValorICMS = species.FieldByName("VALOR_ICMS").AsFloat();
        // Kept before the limit below is applied, because the row shows both amounts. With 150
        // paid and 120 due, icmsPago is 150 and the credit 120; with 100 paid, both are 100.
        ValorICMSNota = SomaIcmsComRegime;
        // The credit is the ICMS paid, but never more than the ICMS due.
        if (ValorICMS < SomaIcmsComRegime) SomaIcmsComRegime = ValorICMS;
        row.icmsPago = ValorICMSNota;
    }

    // This runs for complementary records too: their row does not use the result, but the two sums
    // below then belong to the current record.
    Q_ValorNFPs->Close();
    Q_ValorNFPs->ParamByName("NOTA").SetAsFloat(r.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
    Q_ValorNFPs->Open();
    SomaVlrTot_NFPs = Q_ValorNFPs->FieldByName("TOTAL").AsFloat();
    // Uses the entry invoice's rate, not the producer's: 12 percent on 1000 gives 120. Unlike
    // VALOR_ICMS in the species queries, the result is not rounded here.
    SomaICMS_NFPs = r.FieldByName("ALIQUOTA_ICMS").AsFloat() * SomaVlrTot_NFPs / 100;

    if (row.complementar) {
        // A complementary invoice carries tax alone, so the credited tax fills both columns and
        // valorOperacao keeps its initial value.
        row.icmsIncidente = row.contaGrafica = r.FieldByName("IMPOSTO_CREDITADO").AsFloat();
    } else {
        row.valorOperacao = SomaVlrTot_NFPs;
        row.icmsIncidente = SomaICMS_NFPs;
        // This is the credit after the limit, while icmsPago holds the amount before it.
        row.contaGrafica = SomaIcmsComRegime;
    }
    return row;
}

}  // namespace bulletin
