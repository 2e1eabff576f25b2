/*
 * Reads the producer invoices of one purchase, producer and farm, and turns them into a text of
 * collapsed number runs plus single values kept in the form's fields. The query sorts by invoice
 * number, and both the collapsing and the choice of the last row rest on that order. Concatena_NFP
 * overwrites the fields at each call, so a caller uses them before asking for the next purchase.
 */
#include "bulletin/ProducerInvoiceSummary.h"

#include "bulletin/U_BoletimAbate.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

namespace bulletin {

QString collapseInvoiceNumbers(const QList<double>& numbers) {
    if (numbers.isEmpty()) return QStringLiteral("0");
    QStringList runs;
    qsizetype start = 0;
    // The index runs one past the end so that the last run is closed by the same code as the
    // others. With 101, 102, 103, 105: i = 3 closes "101 a 103", i = 4 closes "105", and the join
    // gives "101 a 103 e 105".
    for (qsizetype i = 1; i <= numbers.size(); ++i) {
        if (i < numbers.size() && numbers[i] == numbers[i - 1] + 1) continue;
        QString run = format::formatGeneral(numbers[start]);
        if (i - 1 > start) run += QStringLiteral(" a ") + format::formatGeneral(numbers[i - 1]);
        runs << run;
        start = i;
    }
    return runs.join(QStringLiteral(" e "));
}

// SUM with an empty OVER() puts the totals of the whole result on each row, which spares a second
// query. The joins are inner ones: an invoice whose property has no matching CEP or city is
// missing from both the numbers and the sums.
QStringList producerInvoiceSql() {
    return {
        "SELECT /*PRG# 3287*/ NFP.NUMERO_NOTA_FISCAL_PRODUTOR,",
        "       NFP.DATA_EMISSAO,",
        "       NFP.SERIE,",
        "       NFP.ALIQUOTA_ICMS,",
        "       CID.DESCRICAO CIDADE,",
        "       CID.UF,",
        "       SUM(NFP.VALOR_TOTAL) OVER() SOMA_BASE_CALCULO,",
        "       SUM(NFP.VALOR_ICMS) OVER() SOMA_VALOR_ICMS",
        "  FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP,",
        "       KORVA_FIN.CIDADE CID,",
        "       KORVA_PEC.ORDEM_COMPRA_GADO OCG,",
        "       KORVA_FIN.CEP,",
        "       KORVA_PEC.PROPRIEDADE_RURAL PPR",
        " WHERE NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO",
        "   AND NFP.ID_PROPRIEDADE_RURAL = PPR.ID_PROPRIEDADE_RURAL",
        "   AND PPR.CEP = CEP.CEP",
        "   AND CEP.CODIGO_CIDADE = CID.ID_CIDADE",
        "   AND OCG.ID_ORDEM_COMPRA_GADO = :OC",
        "   AND NFP.ID_ENTIDADE = :ENTIDADE",
        "   AND OCG.TIPO_ABATE = :TIPO_ABATE",
        "   AND PPR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE",
        " ORDER BY NFP.NUMERO_NOTA_FISCAL_PRODUTOR",
    };
}

}  // namespace bulletin

QString TF_BoletimAbate::Concatena_NFP(double OC, double Pecuarista, double Fazenda) {
    db::Query q;
    q.DatabaseName = kDataBaseName;
    q.SetSQL(bulletin::producerInvoiceSql());
    q.ParamByName("OC").SetAsFloat(OC);
    q.ParamByName("ENTIDADE").SetAsFloat(Pecuarista);
    q.ParamByName("TIPO_ABATE").SetAsString(TipoAbate());
    q.ParamByName("ID_PROPRIEDADE").SetAsFloat(Fazenda);
    q.Open();

    // A purchase without producer invoices clears the fields: what the
    // previous purchase left there would print on this purchase's line.
    SerieNFP.clear();
    CidadeNFP.clear();
    UF_NFP.clear();
    TotalBaseNFP_OC = 0;
    TotalIcmsNFP_OC = 0;
    AliquotaIcmsNFP = 0;
    DataEmissaoNFP = db::fromDays(0);

    QList<double> numbers;
    for (; !q.Eof(); q.Next()) numbers << q.FieldByName("NUMERO_NOTA_FISCAL_PRODUTOR").AsFloat();
    if (!numbers.isEmpty()) {
        q.Last();  // the highest number; the sums are on every row
        SerieNFP = q.FieldByName("SERIE").AsString();
        CidadeNFP = q.FieldByName("CIDADE").AsString();
        UF_NFP = q.FieldByName("UF").AsString();
        TotalBaseNFP_OC = q.FieldByName("SOMA_BASE_CALCULO").AsFloat();
        TotalIcmsNFP_OC = q.FieldByName("SOMA_VALOR_ICMS").AsFloat();
        AliquotaIcmsNFP = q.FieldByName("ALIQUOTA_ICMS").AsFloat();
        DataEmissaoNFP = q.FieldByName("DATA_EMISSAO").AsDateTime();
    }
    return bulletin::collapseInvoiceNumbers(numbers);
}
