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
    q.Close();
    const double number = bulletin.FieldByName("NUMERO").AsFloat();
    if (number <= 1) return false;
    q.ParamByName("NUMERO").SetAsFloat(number - 1);
    q.ParamByName("ANO").SetAsFloat(bulletin.FieldByName("ANO").AsFloat());
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(bulletin.FieldByName("CODIGO_EMPRESA").AsFloat());
    q.Open();
    return true;
}

}  // namespace bulletin
