#pragma once
// Statements of the bulletin detail editor: the two lists of credit
// certificates with their update statements, and the cattle that entered on
// the bulletin's day.

#include "printing/BulletinStatements.h"

#include <QStringList>

namespace bulletin {

using printing::certificateSql;
using printing::entradasSql;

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

}  // namespace bulletin
