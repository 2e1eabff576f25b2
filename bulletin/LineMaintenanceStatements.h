#pragma once
// Statements of the two line-maintenance windows, kept in one place: the
// bulletin's report lines (U_RelBoletimAbate) with the choices of their
// grid, and its ICMS statement lines (U_RelDemonstICMS), each with its
// update object.

#include "platform/db/UpdateSQL.h"

#include <QStringList>

namespace bulletin {

// Q_RelBoletimAbate: the report lines of :ID_BOLETIM_ABATE in the order they
// were added.
inline QStringList reportLinesSql() {
    return {"SELECT * FROM KORVA_PEC.REL_BOLETIM_ABATE",
            "WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE", "ORDER BY ID_REL_BOLETIM_ABATE"};
}

// The report lines' update object: a change writes only what the clerk
// changed, over what was read; the taxed value a correction recomputes
// (TF_RelBoletimAbate::followCorrection) is written only over the heads and
// unit value it was computed from.
inline db::UpdateSQL reportLineUpdates() {
    db::UpdateSQL u = db::guardedUpdates(
        QStringLiteral("KORVA_PEC.REL_BOLETIM_ABATE"), QStringLiteral("ID_REL_BOLETIM_ABATE"),
        {"ID_REL_BOLETIM_ABATE", "ID_BOLETIM_ABATE", "LOCALIDADE_UF", "DESCRICAO_ESPECIE_GRUPO",
         "DESCRICAO_ESPECIE_GADO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO",
         "VALOR_CREDITO"});
    u.DerivedFrom.insert(QStringLiteral("VALOR_TOTAL"),
                         {QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_UNITARIO")});
    return u;
}

// Query1: the origins a report line may have, the company's state ("DE")
// and the other states ("FE").
inline QStringList localitiesSql() {
    return {"SELECT * FROM (", "SELECT 'DE' localidade FROM dual", "UNION ALL",
            "SELECT 'FE' localidade FROM dual", ")"};
}

// Query2: the species a report line may name.
inline QStringList speciesSql() {
    return {"SELECT DESCRICAO ESPECIE_GADO", "FROM KORVA_PEC.ESPECIE_GADO"};
}

// Q_RelDemonstICMS: the statement lines of :ID_BOLETIM_ABATE by invoice
// number; NUMERO_GRID is the part of the document text the grid shows.
inline QStringList statementLinesSql() {
    return {"SELECT R.*, SUBSTR(R.DOCUMENTO_ICMS,1,255) NUMERO_GRID",
            "FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS R", "WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
            "ORDER BY NUMERO_NFE, ID_REL_DEMONSTRATIVO_ICMS"};
}

// The statement lines' update object: a change writes only what the clerk
// changed, over what was read.
inline db::UpdateSQL statementLineUpdates() {
    return db::guardedUpdates(
        QStringLiteral("KORVA_PEC.REL_DEMONSTRATIVO_ICMS"),
        QStringLiteral("ID_REL_DEMONSTRATIVO_ICMS"),
        {"ID_REL_DEMONSTRATIVO_ICMS", "ID_BOLETIM_ABATE", "DATA_ICMS", "ESPECIE_ICMS", "SERIE_ICMS",
         "DOCUMENTO_ICMS", "CIDADE_ICMS", "UF", "BASE_CALCULO", "ALIQUOTA_ICMS", "ICMS_PAGO",
         "NUMERO_NFE", "SERIE", "VALOR_OPERACAO", "ICMS_INCIDENTE", "CONTA_GRAFICA"});
}

}  // namespace bulletin
