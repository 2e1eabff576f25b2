/*
 * Gathers the values a bulletin printout needs into one BulletinToPrint, so that printing never
 * depends on a window. The same two row readers serve both ways in: one takes the rows current in
 * the list window, the other runs its own queries from a bulletin key and throws when either row
 * cannot be had. Both sources must therefore offer the same column names. A small helper cuts
 * amounts to cents.
 */
#include "bulletin/BulletinPrintData.h"

#include "bulletin/BoletimAbateStatements.h"
#include "bulletin/U_BoletimAbate.h"
#include "host/SharedHelpers.h"
#include "platform/db/Types.h"
#include "platform/db/Query.h"
#include "platform/ui/RadioGroup.h"

#include <cmath>
#include <cstdint>

namespace bulletin {

namespace {

void readBulletin(BulletinToPrint& b, db::Query& q) {
    b.ID_BOLETIM_ABATE = q.FieldByName("ID_BOLETIM_ABATE").AsFloat();
    b.NUMERO = q.FieldByName("NUMERO").AsFloat();
    b.ANO = q.FieldByName("ANO").AsFloat();
    b.DATA = q.FieldByName("DATA").AsDateTime();
    b.ID_GRUPO_ESPECIE = q.FieldByName("ID_GRUPO_ESPECIE").AsFloat();
    b.DESCRICAO_GRUPO_ESPECIE = q.FieldByName("DESCRICAO_GRUPO_ESPECIE").AsString();
    b.QTDE_SAIDA_EMPE = q.FieldByName("QTDE_SAIDA_EMPE").AsFloat();
    b.DESCRICAO_SAIDA1 = q.FieldByName("DESCRICAO_SAIDA1").AsString();
    b.QUANTIDADE_SAIDA1 = q.FieldByName("QUANTIDADE_SAIDA1").AsFloat();
    b.DESCRICAO_SAIDA2 = q.FieldByName("DESCRICAO_SAIDA2").AsString();
    b.QUANTIDADE_SAIDA2 = q.FieldByName("QUANTIDADE_SAIDA2").AsFloat();
}

void readCompany(BulletinToPrint& b, db::Query& q) {
    b.CODIGO_EMPRESA = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    b.UF = q.FieldByName("UF").AsString();
    // RAZAO_EMPRESA is the plain name; the company query's RAZAO_SOCIAL carries the code in front,
    // as in "( 01) Name", and would print that way.
    b.RAZAO_EMPRESA = q.FieldByName("RAZAO_EMPRESA").AsString();
    b.INSCRICAO_ESTADUAL = q.FieldByName("INSCRICAO_ESTADUAL").AsString();
    b.ENDERECO = q.FieldByName("ENDERECO").AsString();
    b.CGC = q.FieldByName("CGC").AsString();
    b.CIDADE = q.FieldByName("CIDADE").AsString();
    b.CNAE = q.FieldByName("CNAE").AsString();
    b.PORTARIA_CAT = q.FieldByName("PORTARIA_CAT").Value();
    b.ANO_PORTARIA_CAT = q.FieldByName("ANO_PORTARIA_CAT").Value();
    b.EmpresaAtual = b.CODIGO_EMPRESA == EmpresaAtual();
}

}  // namespace

BulletinToPrint bulletinOfList(TF_BoletimAbate& list) {
    BulletinToPrint b;
    readBulletin(b, *list.MainTable);
    readCompany(b, *list.Q_Empresa);
    switch (list.RadioGroup1->ItemIndex()) {
        case 0:
            b.choice = KindChoice::Proprio;
            break;
        case 1:
            b.choice = KindChoice::Terceiro;
            break;
        default:
            b.choice = KindChoice::Todos;
    }
    b.grouped = list.GerarAgrupado();
    b.lines = storedBulletinOf(list);
    return b;
}

BulletinToPrint loadBulletinToPrint(double id, KindChoice choice, double grouped) {
    BulletinToPrint b;
    b.choice = choice;
    b.grouped = grouped;

    db::Query bulletinRow;
    bulletinRow.DatabaseName = QString::fromLatin1(kDataBaseName);
    bulletinRow.SetSQL(QStringList{
        "SELECT BA.*, G.DESCRICAO DESCRICAO_GRUPO_ESPECIE",
        "  FROM KORVA_PEC.BOLETIM_ABATE BA, KORVA_PEC.GRUPO_ESPECIE G",
        " WHERE BA.ID_GRUPO_ESPECIE = G.ID_GRUPO_ESPECIE",
        "   AND BA.ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
    });
    bulletinRow.ParamByName("ID_BOLETIM_ABATE").SetAsFloat(id);
    bulletinRow.Open();
    // The join to the species group is an inner one, so a bulletin whose group row is absent also
    // ends here.
    if (bulletinRow.IsEmpty())
        throw db::Error(QStringLiteral("O boletim %1 não existe.").arg(id, 0, 'f', 0));
    readBulletin(b, bulletinRow);
    // The list window's grouping box shows a bulletin's recorded flag.
    b.lines = storedBulletin(id, grouped);
    // The argument only serves as the fallback handed to storedBulletin; from here on, grouped and
    // lines.grouped must agree.
    b.grouped = b.lines.grouped;

    // The company as the list window's company box holds it: only one the
    // user may see.
    db::Query company;
    company.DatabaseName = QString::fromLatin1(kDataBaseName);
    company.SetSQL(companySql());
    company.Open();
    const double code = bulletinRow.FieldByName("CODIGO_EMPRESA").AsFloat();
    // Locate also moves the query to the row that readCompany reads next, so it has to come first.
    if (!company.Locate(QStringLiteral("CODIGO_EMPRESA"), code))
        throw db::Error(
            QStringLiteral("O usuário não tem permissão na empresa %1.").arg(code, 0, 'f', 0));
    readCompany(b, company);
    return b;
}

double Truncar(double Valor) {
    const double f = Valor - std::trunc(Valor);
    // Only the fraction is scaled, so the cents stay within 100 either way and fit 16 bits however
    // large Valor is. For 0.29, f * 100 comes to 28.999999999999996, which would cut to 28; with
    // 0.0001 added it cuts to 29.
    const auto t = static_cast<std::int16_t>(std::trunc(f * 100 + 0.0001));
    return (Valor - f) + t / 100.0;
}

}  // namespace bulletin
