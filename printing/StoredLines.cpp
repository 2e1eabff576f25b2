/*
 * Creates, checks and opens the stored lines of a bulletin, in two parallel sets: report lines and
 * statement lines. The public functions of both sets differ only in the SQL they pass to the
 * shared helpers. The ensure functions run the fill only when the bulletin has no lines yet;
 * opening never fills, so a caller that needs lines present calls ensure first. The column tables
 * describe the opened fields and supply the masks that setLineMasks applies.
 */
#include "printing/StoredLines.h"

#include "printing/BulletinStatements.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

namespace printing {

namespace {

// Runs a fill block with the parameters both sets share. The company's state is looked up and
// bound only when withState is true, which is the case for the statement lines alone.
void fillLines(const BulletinKey& bulletin, const QStringList& sql, bool withState) {
    db::Query block;
    host::onModuleDatabase(block);
    block.SetSQL(sql);
    block.ParamByName("P_BOLETIM_ABATE").SetAsFloat(bulletin.id);
    block.ParamByName("P_DATA").SetAsDate(bulletin.day);
    block.ParamByName("P_CODIGO_EMPRESA").SetAsFloat(bulletin.company);
    block.ParamByName("P_GRUPO_ESPECIE").SetAsFloat(bulletin.speciesGroup);
    if (withState) block.ParamByName("P_UF").SetAsString(companyState(bulletin.company));
    block.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(bulletin.grouped);
    block.ParamByName("TIPO_ABATE").SetAsString(bulletin.kind);
    block.ExecSQL();
}

bool hasLines(const QStringList& sql, double bulletinId) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(sql);
    q.ParamByName("P_BOLETIM_ABATE").SetAsFloat(bulletinId);
    q.Open();
    return !q.IsEmpty();
}

// The query belongs to the caller and is left open on the bulletin's lines. Closing it first lets
// the same object move from one bulletin to another.
void openLines(db::Query& q, const QStringList& sql, double bulletinId) {
    q.Close();
    host::onModuleDatabase(q);
    q.SetSQL(sql);
    q.ParamByName("ID_BOLETIM_ABATE").SetAsFloat(bulletinId);
    q.Open();
}

}  // namespace

// Runs the fill without looking for existing lines; ensureReportLines is the variant that checks
// first.
void fillReportLines(const BulletinKey& bulletin) {
    fillLines(bulletin, reportLinesFillSql(), false);
}

void fillStatementLines(const BulletinKey& bulletin) {
    fillLines(bulletin, statementLinesFillSql(), true);
}

// True means that this call ran the fill; false means that lines were already there and were left
// as they are.
bool ensureReportLines(const BulletinKey& bulletin) {
    if (hasLines(reportLinesPresentSql(), bulletin.id)) return false;
    fillReportLines(bulletin);
    return true;
}

bool ensureStatementLines(const BulletinKey& bulletin) {
    if (hasLines(statementLinesPresentSql(), bulletin.id)) return false;
    fillStatementLines(bulletin);
    return true;
}

void openReportLines(db::Query& q, double bulletinId) {
    openLines(q, printedReportLinesSql(), bulletinId);
}

void openStatementLines(db::Query& q, double bulletinId) {
    openLines(q, printedStatementLinesSql(), bulletinId);
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A null mask marks a column whose display format setLineMasks leaves alone.
const std::vector<LineColumn>& reportLineColumns() {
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

void setLineMasks(db::Query& q, const std::vector<LineColumn>& columns) {
    for (const LineColumn& c : columns)
        if (c.mask)
            q.FieldByName(QString::fromLatin1(c.field))
                .SetDisplayFormat(QString::fromLatin1(c.mask));
}

// For example, a value of 100.00 over 3 heads stored as 33.3333 multiplies back to 99.9999, which
// becomes 100.00 here.
double taxedValue(double quantity, double unitValue) {
    // Rounded on the product's decimal form, half away from zero: the unit
    // value the package stores is the line's value over its heads, so the
    // heads it was filled with give back that value to the cent.
    return format::valueAsShown(QStringLiteral("0.00"), quantity * unitValue);
}

}  // namespace printing
