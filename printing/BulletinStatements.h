#pragma once
// Statements that read a bulletin's own rows for its fiscal model and for
// the detail editor: the credit certificates, the heads received on its day
// and the previous bulletin whose balance it carries in.

#include <QStringList>

namespace printing {

// The certificates of kind `tipo` (1: credit used, "II"; 0: credit to use in
// the graphic account, "IV") of the bulletin :BOLETIM_ABATE (number), in the
// order they were added until a title click sorts them otherwise.
inline QStringList certificateSql(int tipo) {
    return {
        "SELECT *",
        "  FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO",
        " WHERE ID_BOLETIM_ABATE = :BOLETIM_ABATE",
        QStringLiteral("   AND TIPO = %1").arg(tipo),
        "/* Clausula ORDER BY */",
        "ORDER BY ID_BOLETIM_ABATE_CERTIFICADO",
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

// The previous bulletin of a bulletin: the latest one before its day of the
// same company, species group and kind (a bulletin without a kind counts as
// own slaughter), across year ends. NUMERO, ANO and SALDO_PROXIMO_BOLETIM;
// parameters CODIGO_EMPRESA, GRUPO_ESPECIE (numbers), TIPO_ABATE (text) and
// DATA (date). The company has one bulletin a day per group and kind; should
// a day hold more, the highest number is the latest.
inline QStringList previousBulletinSql() {
    return {
        "SELECT NUMERO, ANO, SALDO_PROXIMO_BOLETIM",
        "  FROM KORVA_PEC.BOLETIM_ABATE",
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND ID_GRUPO_ESPECIE = :GRUPO_ESPECIE",
        "   AND NVL(TIPO_ABATE, 'P') = :TIPO_ABATE",
        "   AND DATA = (SELECT MAX(B.DATA)",
        "                 FROM KORVA_PEC.BOLETIM_ABATE B",
        "                WHERE B.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "                  AND B.ID_GRUPO_ESPECIE = :GRUPO_ESPECIE",
        "                  AND NVL(B.TIPO_ABATE, 'P') = :TIPO_ABATE",
        "                  AND B.DATA < :DATA)",
        " ORDER BY ANO DESC, NUMERO DESC",
    };
}

// The bulletin's report lines filled by the database package (and committed).
inline QStringList reportLinesFillSql() {
    return {
        "BEGIN",
        "  KORVA_PEC.PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:P_BOLETIM_ABATE, :P_DATA, "
        ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);",
        "  COMMIT;",
        "END;",
    };
}

// The lines of the bulletin's ICMS credit statement filled by the package.
inline QStringList statementLinesFillSql() {
    return {
        "BEGIN",
        "  KORVA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:P_BOLETIM_ABATE, :P_DATA, "
        ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_UF, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, "
        ":TIPO_ABATE);",
        "  COMMIT;",
        "END;",
    };
}

}  // namespace printing
