#pragma once
// The statements the printouts run, besides the day's slaughter queries
// (SlaughterDayQueries.h): those that read a bulletin's own rows for its
// fiscal model and for the detail editor (the bulletin, its company, its
// stored lines, the credit certificates, the heads received on its day and
// the previous bulletin whose balance it carries in), those that have the
// package fill its lines, and the producer invoices of a purchase.

#include <QStringList>

namespace printing {

// BulletinKey: the key columns of the bulletin :ID (number).
inline QStringList bulletinKeySql() {
    return {"SELECT ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, ID_GRUPO_ESPECIE,",
            "       AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE",
            "  FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :ID"};
}

// The columns of the bulletin :ID (number) that a document prints besides its
// key: number and year, species group, exits and observation.
inline QStringList bulletinRowSql() {
    return {"SELECT BA.NUMERO, BA.ANO, G.DESCRICAO, BA.QTDE_SAIDA_EMPE, BA.DESCRICAO_SAIDA1,",
            "       BA.QUANTIDADE_SAIDA1, BA.DESCRICAO_SAIDA2, BA.QUANTIDADE_SAIDA2,",
            "       BA.OBSERVACAO",
            "  FROM KORVA_PEC.BOLETIM_ABATE BA, KORVA_PEC.GRUPO_ESPECIE G",
            " WHERE G.ID_GRUPO_ESPECIE = BA.ID_GRUPO_ESPECIE",
            "   AND BA.ID_BOLETIM_ABATE = :ID"};
}

// The issuing company :EMPRESA (number) as the documents print it, with the
// ordinance of its parameters before its own; no row when the user may not
// see the company.
inline QStringList issuingCompanySql() {
    return {"SELECT E.CODIGO_EMPRESA, E.UF, E.RAZAO_SOCIAL, E.ENDERECO||' '||E.NUMERO ENDERECO,",
            "       E.CIDADE, E.CNAE, E.CGC, E.INSCRICAO_ESTADUAL,",
            "       NVL(P.BOLETIM_ABATE_PORTARIA_CAT, E.PORTARIA_CAT) PORTARIA_CAT,",
            "       NVL(P.BOLETIM_ABATE_PORTARIA_CAT_ANO, E.ANO_PORTARIA_CAT) ANO_PORTARIA_CAT",
            "  FROM KORVA_FIS.EMPRESA E",
            "  LEFT JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
            " WHERE E.CODIGO_EMPRESA = :EMPRESA",
            "   AND korva.permissao_empresa(E.CODIGO_EMPRESA) = 1"};
}

// UF: the state of the company :EMPRESA (number).
inline QStringList companyStateSql() {
    return {"SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"};
}

// PORTARIA_BOLETIM_ABATE: the ordinance switch of the company
// :P_CODIGO_EMPRESA (number), 0 when unset.
inline QStringList ordinanceSwitchSql() {
    return {
        "SELECT /*PRG# 3287*/ NVL(PORTARIA_BOLETIM_ABATE,0) PORTARIA_BOLETIM_ABATE FROM "
        "KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA"};
}

// The report lines of the bulletin :ID (number) for its fiscal model, in the
// order they were added.
inline QStringList modelReportLinesSql() {
    return {"SELECT LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO, DESCRICAO_ESPECIE_GADO,",
            "       QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, PESO, VALOR_CREDITO",
            "  FROM KORVA_PEC.REL_BOLETIM_ABATE", " WHERE ID_BOLETIM_ABATE = :ID",
            " ORDER BY ID_REL_BOLETIM_ABATE"};
}

// The ICMS statement lines of the bulletin :ID (number) for its statement
// model, by invoice number.
inline QStringList modelStatementLinesSql() {
    return {"SELECT * FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS", " WHERE ID_BOLETIM_ABATE = :ID",
            " ORDER BY NUMERO_NFE, ID_REL_DEMONSTRATIVO_ICMS"};
}

// The stored lines of the bulletin :ID_BOLETIM_ABATE (number) in the order
// they print: the report lines of the company's state ("DE") before those of
// other states ("FE"), the statement lines by invoice number with the whole
// document text as NUMERO_GRID.
inline QStringList printedReportLinesSql() {
    return {"SELECT * FROM KORVA_PEC.REL_BOLETIM_ABATE",
            "WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
            "ORDER BY LOCALIDADE_UF, ID_REL_BOLETIM_ABATE"};
}

inline QStringList printedStatementLinesSql() {
    return {"SELECT R.*, R.DOCUMENTO_ICMS NUMERO_GRID", "FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS R",
            "WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
            "ORDER BY NUMERO_NFE, ID_REL_DEMONSTRATIVO_ICMS"};
}

namespace detail {

inline QStringList linesPresentSql(const char* table) {
    return {QStringLiteral("SELECT /*PRG# 3287*/ 1 FROM KORVA_PEC.%1 WHERE "
                           "ID_BOLETIM_ABATE = :P_BOLETIM_ABATE")
                .arg(QString::fromLatin1(table))};
}

}  // namespace detail

// A row when the bulletin :P_BOLETIM_ABATE (number) has report lines, or
// ICMS statement lines, stored.
inline QStringList reportLinesPresentSql() {
    return detail::linesPresentSql("REL_BOLETIM_ABATE");
}

inline QStringList statementLinesPresentSql() {
    return detail::linesPresentSql("REL_DEMONSTRATIVO_ICMS");
}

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

// The producer invoices of a purchase order, producer, rural property and
// kind of slaughter, by invoice number, with the sums over all of them.
// Parameters OC, ENTIDADE, ID_PROPRIEDADE (numbers) and TIPO_ABATE (text).
inline QStringList producerInvoiceSql() {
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

}  // namespace printing
