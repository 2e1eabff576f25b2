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

void fillLines(const StoredLinesOwner& owner, const QStringList& sql, bool withState) {
    db::Query block;
    block.DatabaseName = QString::fromLatin1(kDataBaseName);
    block.SetSQL(sql);
    block.ParamByName("P_BOLETIM_ABATE").SetAsFloat(owner.bulletin);
    block.ParamByName("P_DATA").SetAsDate(owner.day);
    block.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(owner.company);
    block.ParamByName("P_GRUPO_ESPECIE").SetAsFloat(owner.speciesGroup);
    if (withState) block.ParamByName("P_UF").SetAsString(stateOfCompany(owner.company));
    block.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(owner.grouped);
    block.ParamByName("TIPO_ABATE").SetAsString(owner.kind);
    block.ExecSQL();
}

}  // namespace

StoredLinesOwner storedLinesOwnerOf(TF_BoletimAbate& list) {
    db::Query& bulletin = *list.MainTable;
    const db::Field& grouped = bulletin.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    StoredLinesOwner owner;
    owner.bulletin = bulletin.FieldByName("ID_BOLETIM_ABATE").AsFloat();
    owner.day = bulletin.FieldByName("DATA").AsDateTime().date();
    owner.company = bulletin.FieldByName("CODIGO_EMPRESA").AsFloat();
    owner.speciesGroup = bulletin.FieldByName("ID_GRUPO_ESPECIE").AsFloat();
    owner.grouped = grouped.IsNull() ? list.GerarAgrupado() : grouped.AsFloat();
    // A bulletin without a recorded kind is an own-slaughter bulletin.
    owner.kind = bulletin.FieldByName("TIPO_ABATE").AsString() == u"T" ? QStringLiteral("T")
                                                                       : QStringLiteral("P");
    return owner;
}

void fillReportLines(const StoredLinesOwner& owner) {
    fillLines(owner, reportLinesFillSql(), false);
}

void fillReportLines(TF_BoletimAbate& list) {
    fillReportLines(storedLinesOwnerOf(list));
}

void fillStatementLines(TF_BoletimAbate& list) {
    fillLines(storedLinesOwnerOf(list), statementLinesFillSql(), true);
}

}  // namespace bulletin
