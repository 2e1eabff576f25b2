/*
 * Fills and opens the printable lines of a bulletin, which is described either from the database
 * by its id or from the list's current row. The public fill, ensure and open functions are thin
 * fronts over shared helpers and differ in the SQL, the table and whether the company's state is
 * passed. The ensure functions look into the line table first, while a direct fill runs the block
 * without asking. Column masks are set last, once a query of lines is open.
 */
#include "bulletin/StoredLines.h"

#include "bulletin/BoletimAbateStatements.h"
#include "bulletin/U_BoletimAbate.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"

namespace bulletin {

namespace {

void onDataBase(db::Query& q, const QStringList& sql) {
    q.DatabaseName = QString::fromLatin1(kDataBaseName);
    q.SetSQL(sql);
}

QString stateOfCompany(double company) {
    db::Query q;
    onDataBase(q, {"SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"});
    q.ParamByName("EMPRESA").SetAsFloat(company);
    q.Open();
    return q.FieldByName("UF").AsString();
}

// A bulletin without a recorded kind is an own-slaughter bulletin.
QString kindOf(const db::Field& kind) {
    // Just an exact "T" counts as "T"; any other content, not only a missing kind, becomes "P".
    return kind.AsString() == u"T" ? QStringLiteral("T") : QStringLiteral("P");
}

void fillLines(const StoredBulletin& bulletin, const QStringList& sql, bool withState) {
    db::Query block;
    onDataBase(block, sql);
    block.ParamByName("P_BOLETIM_ABATE").SetAsFloat(bulletin.id);
    block.ParamByName("P_DATA").SetAsDate(bulletin.day.date());
    block.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(bulletin.company);
    block.ParamByName("P_GRUPO_ESPECIE").SetAsFloat(bulletin.speciesGroup);
    // P_UF is bound for the statement block alone, so a report fill also skips the lookup of the
    // company.
    if (withState) block.ParamByName("P_UF").SetAsString(stateOfCompany(bulletin.company));
    block.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(bulletin.grouped);
    block.ParamByName("TIPO_ABATE").SetAsString(bulletin.kind);
    block.ExecSQL();
}

// Reads the row the list stands on, so the list must be on the wanted bulletin when a fill is
// asked for.
StoredBulletin currentBulletin(TF_BoletimAbate& list) {
    db::Query& b = *list.MainTable;
    // For a bulletin without a recorded flag the clerk's tick decides:
    // TF_BoletimAbate::applyGroupingRule unlocks the grouping box on such a row.
    const db::Field& grouped = b.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    return {b.FieldByName("ID_BOLETIM_ABATE").AsFloat(),
            b.FieldByName("CODIGO_EMPRESA").AsFloat(),
            b.FieldByName("DATA").AsDateTime(),
            b.FieldByName("ID_GRUPO_ESPECIE").AsFloat(),
            grouped.IsNull() ? list.GerarAgrupado() : grouped.AsFloat(),
            kindOf(b.FieldByName("TIPO_ABATE"))};
}

bool hasLines(const char* table, double bulletinId) {
    db::Query q;
    // A table name cannot be a bound parameter, so it is put into the text; it comes from the
    // literals in the ensure functions below. The id stays a parameter.
    onDataBase(q, {QStringLiteral("SELECT /*PRG# 3287*/ 1 FROM KORVA_PEC.%1 WHERE "
                                  "ID_BOLETIM_ABATE = :P_BOLETIM_ABATE")
                       .arg(QString::fromLatin1(table))});
    q.ParamByName("P_BOLETIM_ABATE").SetAsFloat(bulletinId);
    q.Open();
    return !q.IsEmpty();
}

void openLines(db::Query& q, const QStringList& sql, double bulletinId) {
    // q may still be open on another bulletin's lines. Its database and SQL are replaced at each
    // call, so the caller needs to prepare neither.
    q.Close();
    onDataBase(q, sql);
    q.ParamByName("ID_BOLETIM_ABATE").SetAsFloat(bulletinId);
    q.Open();
}

}  // namespace

StoredBulletin storedBulletin(double id, double grouped) {
    db::Query q;
    onDataBase(q, {"SELECT ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, ID_GRUPO_ESPECIE,",
                   "       AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE",
                   "  FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :ID"});
    q.ParamByName("ID").SetAsFloat(id);
    q.Open();
    // Stopping here keeps a missing bulletin from reaching the package as a record of empty
    // fields.
    if (q.IsEmpty())
        throw db::Error(
            QStringLiteral("O boletim %1 não existe.").arg(QString::number(id, 'f', 0)));
    // Tested for null and not for 0, because 0 is a recorded answer (all groups together) and must
    // win over `grouped`.
    const db::Field& recorded = q.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    return {id,
            q.FieldByName("CODIGO_EMPRESA").AsFloat(),
            q.FieldByName("DATA").AsDateTime(),
            q.FieldByName("ID_GRUPO_ESPECIE").AsFloat(),
            recorded.IsNull() ? grouped : recorded.AsFloat(),
            kindOf(q.FieldByName("TIPO_ABATE"))};
}

void fillReportLines(const StoredBulletin& bulletin) {
    fillLines(bulletin, reportLinesFillSql(), false);
}

void fillStatementLines(const StoredBulletin& bulletin) {
    fillLines(bulletin, statementLinesFillSql(), true);
}

void fillReportLines(TF_BoletimAbate& list) {
    fillReportLines(currentBulletin(list));
}

void fillStatementLines(TF_BoletimAbate& list) {
    fillStatementLines(currentBulletin(list));
}

// One stored line is enough to skip the fill; a partial set is not completed.
void ensureReportLines(const StoredBulletin& bulletin) {
    if (!hasLines("REL_BOLETIM_ABATE", bulletin.id)) fillReportLines(bulletin);
}

void ensureStatementLines(const StoredBulletin& bulletin) {
    if (!hasLines("REL_DEMONSTRATIVO_ICMS", bulletin.id)) fillStatementLines(bulletin);
}

// "DE" comes before "FE" by plain text order, and the line's id settles the order within each of
// the two.
void openReportLines(db::Query& q, double bulletinId) {
    openLines(
        q,
        {"SELECT * FROM KORVA_PEC.REL_BOLETIM_ABATE", "WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
         "ORDER BY LOCALIDADE_UF, ID_REL_BOLETIM_ABATE"},
        bulletinId);
}

// DOCUMENTO_ICMS is selected a second time under the name NUMERO_GRID because
// statementLineColumns() refers to the column by that name.
void openStatementLines(db::Query& q, double bulletinId) {
    openLines(
        q,
        {"SELECT R.*, R.DOCUMENTO_ICMS NUMERO_GRID", "FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS R",
         "WHERE ID_BOLETIM_ABATE = :ID_BOLETIM_ABATE",
         "ORDER BY NUMERO_NFE, ID_REL_DEMONSTRATIVO_ICMS"},
        bulletinId);
}

const std::vector<LineColumn>& reportLineColumns() {
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<LineColumn> columns = {
        {"LOCALIDADE_UF", "Localidade", 67, nullptr},
        {"DESCRICAO_ESPECIE_GADO", "Espécie Gado", 109, nullptr},
        {"QUANTIDADE", "Quantidade", 64, "##0.00"},
        {"VALOR_UNITARIO", "Valor Unitário", 86, "##0.00"},
        {"VALOR_TOTAL", "Valor Tributado", 83, "##0.00"},
        {"PESO", "Peso", 64, "##0.00"},
        {"VALOR_CREDITO", "Valor Credito", 74, "##0.00"},
    };
    return columns;
}

const std::vector<LineColumn>& statementLineColumns() {
    static const std::vector<LineColumn> columns = {
        {"DATA_ICMS", "Dia/Mês", 67, nullptr},
        {"ESPECIE_ICMS", "Espécie", 88, nullptr},
        {"SERIE_ICMS", "Série", 33, nullptr},
        {"NUMERO_GRID", "Número", 86, nullptr},
        {"CIDADE_ICMS", "Múnicipio", 111, nullptr},
        {"UF", "UF", 31, nullptr},
        {"BASE_CALCULO", "Base de Cálculo", 87, "##0.00"},
        {"ALIQUOTA_ICMS", "Aliq. %", 44, nullptr},
        {"ICMS_PAGO", "ICMS Pago", 82, "##0.00"},
        {"NUMERO_NFE", "Número", 64, nullptr},
        {"SERIE", "Série", 64, nullptr},
        {"VALOR_OPERACAO", "Valor Operação", 94, "##0.00"},
        {"ICMS_INCIDENTE", "ICMS Incidente", 91, "##0.00"},
        {"CONTA_GRAFICA", "Créd. Conta Gráfica", 101, "##0.00"},
    };
    return columns;
}

// Columns with a null mask, such as the texts and ALIQUOTA_ICMS, keep the display they have.
void setLineMasks(db::Query& q, const std::vector<LineColumn>& columns) {
    for (const LineColumn& c : columns)
        if (c.mask)
            q.FieldByName(QString::fromLatin1(c.field))
                .SetDisplayFormat(QString::fromLatin1(c.mask));
}

}  // namespace bulletin
