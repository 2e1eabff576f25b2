/*
 * Finds the bulletin numbered one less than a given one; the overload taking a row only reads its
 * three keys and hands them to the overload that does the work.
 */
#include "bulletin/PreviousBulletin.h"

#include "platform/db/Query.h"

namespace bulletin {

QStringList previousBulletinSql() {
    return {
        "SELECT NUMERO, SALDO_PROXIMO_BOLETIM",
        "  FROM KORVA_PEC.BOLETIM_ABATE",
        " WHERE NUMERO = :NUMERO",
        "   AND ANO = :ANO",
        "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
    };
}

bool openPreviousBulletin(db::Query& q, db::Query& bulletin) {
    return openPreviousBulletin(q, bulletin.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                bulletin.FieldByName("ANO").AsFloat(),
                                bulletin.FieldByName("NUMERO").AsFloat());
}

bool openPreviousBulletin(db::Query& q, double company, double ano, double numero) {
    // Closed before the number is checked, so that a refused lookup cannot leave an earlier
    // bulletin's balance readable in q.
    q.Close();
    if (numero <= 1) return false;
    q.ParamByName("NUMERO").SetAsFloat(numero - 1);
    q.ParamByName("ANO").SetAsFloat(ano);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(company);
    q.Open();
    return true;
}

}  // namespace bulletin
