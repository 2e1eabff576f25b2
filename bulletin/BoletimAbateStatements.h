#pragma once
// Statements of the bulletin list window, kept in one place.

#include "platform/db/UpdateSQL.h"

#include <QStringList>

namespace bulletin {

// MainTable: the bulletins of a company, period and kind of slaughter. The
// outer select lets the filter and the title-click sorting append their parts;
// until a title click sorts it, the list keeps the bulletins' own order (day,
// then number), so that a row does not move when another clerk changes it.
inline QStringList listSql() {
    return {
        "SELECT /*PRG# 3287*/ * FROM (",
        "SELECT BOLETIM_ABATE.*,",
        "       TO_CHAR(BOLETIM_ABATE.NUMERO, '000')||'/'||TO_CHAR(BOLETIM_ABATE.DATA, 'YYYY') "
        "NUMERO_ANO,",
        "       GRUPO_ESPECIE.DESCRICAO DESCRICAO_GRUPO_ESPECIE",
        "  FROM KORVA_PEC.BOLETIM_ABATE, KORVA_PEC.GRUPO_ESPECIE",
        " WHERE BOLETIM_ABATE.ID_GRUPO_ESPECIE = GRUPO_ESPECIE.ID_GRUPO_ESPECIE",
        "   AND BOLETIM_ABATE.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        "   AND BOLETIM_ABATE.CODIGO_EMPRESA = :EMPRESA",
        "   AND NVL(BOLETIM_ABATE.TIPO_ABATE,'P') = DECODE (:TIPO_ABATE, '0', "
        "NVL(BOLETIM_ABATE.TIPO_ABATE,'P'), :TIPO_ABATE)",
        ")",
        "/* Clausula ORDER BY */",
        "ORDER BY DATA, NUMERO, ID_BOLETIM_ABATE",
    };
}

// The columns of a bulletin the list window's windows change: the balance
// and the exits (detail editor) and the observation. A save writes those of
// them the clerk changed, over the values read only (db::UpdateSQL::Table).
inline QStringList listChangedColumns() {
    return {"SALDO_PROXIMO_BOLETIM", "QTDE_SAIDA_EMPE",   "DESCRICAO_SAIDA1", "QUANTIDADE_SAIDA1",
            "DESCRICAO_SAIDA2",      "QUANTIDADE_SAIDA2", "OBSERVACAO"};
}

// UPD_MainTable: a save writes only the changed columns of
// listChangedColumns, and a bulletin is deleted only while those hold what
// was read.
inline db::UpdateSQL listUpdates() {
    return db::guardedUpdates(QStringLiteral("KORVA_PEC.BOLETIM_ABATE"),
                              QStringLiteral("ID_BOLETIM_ABATE"), listChangedColumns());
}

// Q_Empresa: the companies the user may see, by name.
inline QStringList companySql() {
    return {
        "select * from(",
        "select codigo_empresa,",
        "       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social,",
        "       uf,",
        "       razao_social Razao_Empresa,",
        "       Endereco||' '||numero endereco,",
        "       Cidade, CAE, CNAE, CGC, Inscricao_Estadual, Portaria_CAT, ANO_PORTARIA_CAT",
        "  from KORVA_FIS.EMPRESA",
        " where korva.permissao_empresa(empresa.codigo_empresa) = 1",
        ")order by razao_social",
    };
}

// The generation of a day's bulletins by the database package.
inline QStringList generateSql() {
    return {
        "BEGIN ",
        "  KORVA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, "
        ":GERAR_AGRUPADO_GRUPO_ESPECIE, :TIPO_ABATE);",
        "  COMMIT;",
        "END; ",
    };
}

// The rows that belong to a bulletin, deleted children first.
inline QList<QStringList> dependentRowDeletes() {
    return {
        {"delete korva_pec.rel_boletim_abate rb  where rb.id_boletim_abate = :id_boletim_abate"},
        {"delete korva_pec.boletim_abate_certificado bac  where bac.id_boletim_abate = "
         ":id_boletim_abate"},
        {"delete korva_pec.rel_demonstrativo_icms rdi   where rdi.id_boletim_abate = "
         ":id_boletim_abate"},
    };
}

}  // namespace bulletin
