#include "bulletin/StoredLines.h"

#include "bulletin/BoletimAbateStatements.h"
#include "bulletin/U_BoletimAbate.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"

namespace bulletin {

namespace {

QString stateOfCompany(double company) {
    db::Query q;
    q.DatabaseName = QString::fromLatin1(kDataBaseName);
    q.SetSQL(QStringLiteral("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName("EMPRESA").SetAsFloat(company);
    q.Open();
    return q.FieldByName("UF").AsString();
}

void fillLines(TF_BoletimAbate& list, const QStringList& sql, bool withState) {
    db::Query& bulletin = *list.MainTable;
    const double company = bulletin.FieldByName("CODIGO_EMPRESA").AsFloat();
    const db::Field& grouped = bulletin.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    const db::Field& kind = bulletin.FieldByName("TIPO_ABATE");

    db::Query block;
    block.DatabaseName = QString::fromLatin1(kDataBaseName);
    block.SetSQL(sql);
    block.ParamByName("P_BOLETIM_ABATE")
        .SetAsFloat(bulletin.FieldByName("ID_BOLETIM_ABATE").AsFloat());
    block.ParamByName("P_DATA").SetAsDate(bulletin.FieldByName("DATA").AsDateTime().date());
    block.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(company);
    block.ParamByName("P_GRUPO_ESPECIE")
        .SetAsFloat(bulletin.FieldByName("ID_GRUPO_ESPECIE").AsFloat());
    if (withState) block.ParamByName("P_UF").SetAsString(stateOfCompany(company));
    block.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE")
        .SetAsFloat(grouped.IsNull() ? list.GerarAgrupado() : grouped.AsFloat());
    // A bulletin without a recorded kind is an own-slaughter bulletin.
    block.ParamByName("TIPO_ABATE")
        .SetAsString(kind.AsString() == u"T" ? QStringLiteral("T") : QStringLiteral("P"));
    block.ExecSQL();
}

}  // namespace

void fillReportLines(TF_BoletimAbate& list) {
    fillLines(list, reportLinesFillSql(), false);
}

void fillStatementLines(TF_BoletimAbate& list) {
    fillLines(list, statementLinesFillSql(), true);
}

}  // namespace bulletin
