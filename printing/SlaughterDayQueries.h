#pragma once
// The day's slaughter queries of the bulletin list window: the cattle bought
// for a slaughter day from the company's own state (Q_MesmaUF) and from other
// states (Q_OutrasUF). A bulletin's fiscal model counts the heads slaughtered
// with them while the package has not yet filled the bulletin's lines. Parameters: TIPO_ABATE, UF,
// DATA, ESPECIE (species group), CODIGO_EMPRESA (texts, date, numbers) and
// P_GERAR_AGRUPADO_GRUPO_ESPECIE (number, used twice: one parameter).

#include "printing/FiscalModel.h"

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace printing {

// Closes q (Q_MesmaUF or Q_OutrasUF), sets its parameters for the day of
// `key` (its company, day, species group, grouping and kind; `uf` the
// company's state) and opens it again.
void openSlaughterDayQuery(db::Query& q, const BulletinKey& key, const QString& uf);

// Closes q (Q_Entradas, the heads received for the day) and opens it for the
// day of `key`.
void openEntriesQuery(db::Query& q, const BulletinKey& key, const QString& uf);

// TOTAL_ABATIDO of an open day's slaughter query: the heads of all its
// rows; 0 when it has none.
double totalAbatido(db::Query& q);

namespace detail {

inline QStringList slaughterDayFrom() {
    return {
        "  FROM KORVA_MAT.NOTA_ENTRADA NE,",      "       KORVA_PEC.ACERTO_NOTA_FISCAL ANF,",
        "       KORVA_FIN.CIDADE CID,",           "       KORVA_PEC.ESPECIE_GADO ES,",
        "       KORVA_PEC.GRUPO_ESPECIE GR,",     "       KORVA_PEC.ITEM_ESPECIE_NOTA IT,",
        "       KORVA_PEC.ORDEM_COMPRA_GADO OC,", "       KORVA_PEC.ACERTO AC,",
        "       KORVA_PEC.ACERTO_LOTE AL,",       "       KORVA_PEC.LOTE_ABATE LTA,",
        "       KORVA_PEC.LOTE_ABATE_PRECO LAP,", "       KORVA_FIN.CEP,",
        "       KORVA_PEC.PROPRIEDADE_RURAL PPD",
    };
}

inline QStringList slaughterDayWhere() {
    return {
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
        "   AND AC.ID_ACERTO = ANF.ID_ACERTO",
        "   AND AC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO",
        "   AND LTA.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO",
        "   AND AC.ID_ACERTO = AL.ID_ACERTO",
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = IT.SEQUENCIAL_NOTA_ENTRADA",
        "   AND IT.ID_ESPECIE_GADO = ES.ID_ESPECIE_GADO",
        "   AND ES.ID_GRUPO_ESPECIE = GR.ID_GRUPO_ESPECIE",
        "   AND LTA.ID_LOTE_ABATE = LAP.ID_LOTE_ABATE",
        "   AND LAP.ID_ESPECIE_GADO_NOTA = IT.ID_ESPECIE_GADO",
        "   AND AL.ID_LOTE_ABATE = LTA.ID_LOTE_ABATE",
        "   AND NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL",
        "   AND PPD.CEP = CEP.CEP",
        "   AND CEP.CODIGO_CIDADE = CID.ID_CIDADE",
        "   AND OC.TIPO_ABATE = :TIPO_ABATE",
        "   AND AC.CANCELADO <> 1",
        "   AND TRUNC(NE.DATA_EMISSAO) = :DATA",
        "   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) "
        "AND (GR.ID_GRUPO_ESPECIE = :ESPECIE)))",
        "   AND NE.COMPLEMENTO = 0",
        "   AND NE.TIPO IS NULL",
        "   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    };
}

}  // namespace detail

// Q_MesmaUF: purchases from the company's own state.
inline QStringList mesmaUfSql() {
    QStringList sql{
        "SELECT /*PRG# 3287*/ * FROM(",
        "SELECT NE.SEQUENCIAL_NOTA_ENTRADA,",
        "       GR.DESCRICAO GRUPO,",
        "       ES.DESCRICAO ESPECIE,",
        "       IT.QUANTIDADE,",
        "       IT.VALOR_UNITARIO,",
        "       IT.ALIQUOTA_ICMS,",
        "       IT.VALOR_TOTAL,",
        "       ((IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS) / 100) VALOR_CREDITO,",
        "       SUM(IT.QUANTIDADE) OVER() TOTAL_ABATIDO,",
        "       SUM(LAP.PESO) PESO",
    };
    sql += detail::slaughterDayFrom();
    sql += detail::slaughterDayWhere();
    sql += QStringList{
        "   AND CID.UF = :UF",
        " GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, GR.DESCRICAO, ES.DESCRICAO, IT.QUANTIDADE,",
        "          IT.VALOR_UNITARIO, IT.ALIQUOTA_ICMS, IT.VALOR_TOTAL",
        ")",
        "ORDER BY SEQUENCIAL_NOTA_ENTRADA",
    };
    return sql;
}

// Q_OutrasUF: purchases from other states, with the seller's special regime
// and the keys the credit computation of a row needs.
inline QStringList outrasUfSql() {
    QStringList sql{
        "SELECT /*PRG# 3287*/ * FROM(",
        "SELECT NE.SEQUENCIAL_NOTA_ENTRADA,",
        "       NE.NOTA_ENTRADA,",
        "       GR.DESCRICAO GRUPO,",
        "       ES.ID_ESPECIE_GADO,",
        "       ES.DESCRICAO ESPECIE,",
        "       IT.QUANTIDADE,",
        "       IT.ALIQUOTA_ICMS,",
        "       OC.ID_ORDEM_COMPRA_GADO,",
        "       ENT.REGIME_ESPECIAL,",
        "       IT.VALOR_TOTAL TOTAL_ITEM,",
        "       (IT.VALOR_TOTAL + AC.ICMS_ORIGEM) VALOR_TOTAL,",
        "       ((IT.VALOR_TOTAL + AC.ICMS_ORIGEM) / IT.QUANTIDADE) VALOR_UNITARIO,",
        "       ((IT.VALOR_TOTAL * IT.ALIQUOTA_ICMS) / 100) VALOR_CREDITO,",
        "       SUM(IT.QUANTIDADE) OVER() TOTAL_ABATIDO,",
        "       SUM(LAP.PESO) PESO,",
        "       PPD.ID_PROPRIEDADE_RURAL,",
        "       ENT.ID_ENTIDADE",
    };
    QStringList from = detail::slaughterDayFrom();
    from.last() += ',';
    from += QStringList{"       KORVA_VEN.ENTIDADE ENT,", "       KORVA_MAT.FORNECEDOR FORN"};
    sql += from;
    sql += detail::slaughterDayWhere();
    sql += QStringList{
        "   AND NE.CODIGO_FORNECEDOR = FORN.CODIGO_FORNECEDOR",
        "   AND FORN.ID_ENTIDADE = ENT.ID_ENTIDADE",
        "   AND CID.UF <> :UF",
        " GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, NE.NOTA_ENTRADA, GR.DESCRICAO, ES.ID_ESPECIE_GADO,",
        "          ES.DESCRICAO, IT.QUANTIDADE, IT.VALOR_UNITARIO, IT.ALIQUOTA_ICMS,",
        "          OC.ID_ORDEM_COMPRA_GADO, ENT.REGIME_ESPECIAL, IT.VALOR_TOTAL, AC.ICMS_ORIGEM,",
        "          PPD.ID_PROPRIEDADE_RURAL, ENT.ID_ENTIDADE",
        ")",
        "ORDER BY NOTA_ENTRADA",
    };
    return sql;
}

}  // namespace printing
