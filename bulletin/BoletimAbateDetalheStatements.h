#pragma once
// Statements of the bulletin detail editor: the two lists of credit
// certificates with their update statements, and the cattle that entered on
// the bulletin's day.

#include <QStringList>

namespace bulletin {

// The certificates of kind `tipo` (1: credit used, "II"; 0: credit to use in
// the graphic account, "IV") of the bulletin :BOLETIM_ABATE (number).
inline QStringList certificateSql(int tipo) {
    return {
        "SELECT *",
        "  FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO",
        " WHERE ID_BOLETIM_ABATE = :BOLETIM_ABATE",
        QStringLiteral("   AND TIPO = %1").arg(tipo),
    };
}

inline QStringList certificateModifySql() {
    return {
        "update KORVA_PEC.BOLETIM_ABATE_CERTIFICADO",
        "set",
        "  ID_BOLETIM_ABATE_CERTIFICADO = :ID_BOLETIM_ABATE_CERTIFICADO,",
        "  ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE,",
        "  NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO,",
        "  UF = :UF,",
        "  VALOR_CREDITO = :VALOR_CREDITO,",
        "  TIPO = :TIPO",
        "where",
        "  ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO",
    };
}

inline QStringList certificateInsertSql() {
    return {
        "insert into KORVA_PEC.BOLETIM_ABATE_CERTIFICADO",
        "  (ID_BOLETIM_ABATE_CERTIFICADO, ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF,",
        "   VALOR_CREDITO, TIPO)",
        "values",
        "  (:ID_BOLETIM_ABATE_CERTIFICADO, :ID_BOLETIM_ABATE, :NUMERO_CERTIFICADO, :UF,",
        "   :VALOR_CREDITO, :TIPO)",
    };
}

inline QStringList certificateDeleteSql() {
    return {
        "delete from KORVA_PEC.BOLETIM_ABATE_CERTIFICADO",
        "where",
        "  ID_BOLETIM_ABATE_CERTIFICADO = :OLD_ID_BOLETIM_ABATE_CERTIFICADO",
    };
}

// Q_Entradas: one row with the heads received for the slaughter day from the
// company's state (QTDE_DENTRO), from other states (QTDE_FORA) and in all
// (QTDE_TOTAL). Parameters: UF (text, twice), DATA (date-time), GRUPO_ESPECIE,
// CODIGO_EMPRESA and P_GERAR_AGRUPADO_GRUPO_ESPECIE (numbers, the last
// twice) and TIPO_ABATE (text).
inline QStringList entradasSql() {
    return {
        "SELECT SUM(DECODE(CIDADE.UF,:UF,ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE,0)) QTDE_DENTRO,",
        "       SUM(DECODE(CIDADE.UF,:UF,0,ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE)) QTDE_FORA,",
        "       SUM(ITEM_NOTA_FISCAL_PRODUTOR.QUANTIDADE) QTDE_TOTAL",
        "  FROM KORVA_FIN.CIDADE,",
        "       KORVA_PEC.GRUPO_ESPECIE,",
        "       KORVA_PEC.ESPECIE_GADO,",
        "       KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR,",
        "       KORVA_PEC.NOTA_FISCAL_PRODUTOR,",
        "       KORVA_PEC.ORDEM_COMPRA_GADO,",
        "       KORVA_FIN.CEP,",
        "       KORVA_PEC.PROPRIEDADE_RURAL",
        " WHERE ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO = NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO",
        "   AND ITEM_NOTA_FISCAL_PRODUTOR.ID_NOTA_FISCAL_PRODUTOR = "
        "NOTA_FISCAL_PRODUTOR.ID_NOTA_FISCAL_PRODUTOR",
        "   AND NOTA_FISCAL_PRODUTOR.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL",
        "   AND PROPRIEDADE_RURAL.CEP = CEP.CEP",
        "   AND CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE",
        "   AND ESPECIE_GADO.ID_GRUPO_ESPECIE = GRUPO_ESPECIE.ID_GRUPO_ESPECIE",
        "   AND ITEM_NOTA_FISCAL_PRODUTOR.ID_ESPECIE_GADO = ESPECIE_GADO.ID_ESPECIE_GADO",
        "   AND ((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 0) OR((:P_GERAR_AGRUPADO_GRUPO_ESPECIE = 1) "
        "AND "
        "(ESPECIE_GADO.ID_GRUPO_ESPECIE = :GRUPO_ESPECIE)))",
        "   AND ORDEM_COMPRA_GADO.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND ORDEM_COMPRA_GADO.TIPO_ABATE = :TIPO_ABATE",
        "   AND EXISTS (SELECT 1 FROM KORVA_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_ORDEM_COMPRA_GADO "
        "= "
        "ORDEM_COMPRA_GADO.ID_ORDEM_COMPRA_GADO AND ORDEM_COMPRA_GADO.DATA_ABATE = :DATA)",
    };
}

}  // namespace bulletin
