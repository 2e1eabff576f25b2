/*
 * Builds a list of the application's SQL statements, each with a label, its text, sample
 * parameters and, for some queries, a write to try on their result, and carries out such a write
 * on a query. The order of the list counts: a certificate is inserted before it is changed, report
 * and statement lines are filled before they are read and edited, and the bulletin itself is
 * deleted at the end. An entry with a write gives the query to open, while the write says which
 * row to change, to what values, and with which update statements. The same bulletin, day and
 * company run through the whole list.
 */
#include "described_statements.h"

#include "bulletin/BoletimAbateDetalheStatements.h"
#include "bulletin/BoletimAbateStatements.h"
#include "bulletin/LineMaintenanceStatements.h"
#include "errorwindow/ErrorWindowStatements.h"
#include "framework/UserRights.h"
#include "host/HostStatements.h"
#include "platform/db/Query.h"
#include "printing/BulletinStatements.h"
#include "printing/SlaughterDayQueries.h"
#include "suitedb/PackageStatements.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// The line break keeps the last word of one line from running into the first word of the next.
QString text(const QStringList& sql) {
    return sql.join('\n');
}

}  // namespace

// The bulletin must exist and belong to the given day and company: the entries that update and
// delete it open the list for that day and company and then look for its id there. Kind P and
// grouped 1 are fixed for the generation and the fills.
std::vector<DescribedStatement> describedStatements(double bulletin, const QDate& day,
                                                    double company, const QString& uf,
                                                    double group) {
    const QDateTime d(day, QTime(0, 0));
    const QVariantMap dayQuery{{"TIPO_ABATE", "P"}, {"UF", uf},
                               {"DATA", d},         {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                               {"ESPECIE", group},  {"CODIGO_EMPRESA", company}};
    // Both ends of the period are the same day. Kind "0" does not narrow the list to one kind, so
    // the bulletin is found even if its kind is null.
    const QVariantMap listParams{
        {"DATA_INICIAL", d}, {"DATA_FINAL", d}, {"EMPRESA", company}, {"TIPO_ABATE", "0"}};
    // The statements name the bulletin's id differently, hence two maps here and single parameters
    // such as P_BOLETIM_ABATE further down.
    const QVariantMap ofBulletin{{"ID_BOLETIM_ABATE", bulletin}};
    const QVariantMap byId{{"ID", bulletin}};
    std::vector<DescribedStatement> s;
    // Session, helpers, error window.
    s.push_back({"session parameters", text(host::sessionParamsSql())});
    // The false after the parameters marks an entry run without a result to read. Entries with a
    // write carry true, since the write edits an open result.
    s.push_back({"session delete", text(host::sessionParamsDeleteSql()), {}, false});
    s.push_back({"set company", text(host::setCompanySql()), {{"empresa", company}}, false});
    s.push_back({"nls", text(host::nlsSql()), {}, false});
    s.push_back({"company name", text(host::companyNameSql()), {{"empresa", company}}});
    s.push_back({"company logo", text(host::companyLogoSql())});
    s.push_back({"current company", text(host::currentCompanySql())});
    // Running one of these takes a number from the sequence, and a sequence does not give it back.
    // The sequence's name doubles as the label.
    for (const char* seq :
         {"KORVA_PEC.SQ_REL_BOLETIM_ABATE", "KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO",
          "KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS"})
        s.push_back({seq, text(host::nextValueSql(seq))});
    s.push_back({"server clock", text(host::serverClockSql())});
    // The parameter's name really is the digit 1, and its value is a sample of an Oracle error
    // message.
    s.push_back({"error wording",
                 text(errorwindow::errorWordingSql()),
                 {{"1", "ORA-00001: unique constraint violated"}}});
    s.push_back({"inconsistencies", text(errorwindow::inconsistenciesSql())});
    s.push_back(
        {"record inconsistencies", text(errorwindow::recordInconsistenciesSql()), {}, false});
    s.push_back({"clear inconsistencies", text(errorwindow::clearInconsistenciesSql()), {}, false});
    s.push_back({"rights", text(framework::userRightsSql())});
    // Bulletin list window.
    s.push_back({"bulletin list", text(bulletin::listSql()), listParams});
    // Opens the list, finds the bulletin by its id and changes seven columns. The values must
    // differ from those stored, because applyWrite() reports a column that would not change. The
    // accented text in OBSERVACAO has to pass through the update as well.
    s.push_back({"bulletin update", text(bulletin::listSql()), listParams, true,
                 DescribedWrite{bulletin::listUpdates(),
                                DescribedWrite::Kind::Modify,
                                "ID_BOLETIM_ABATE",
                                bulletin,
                                {{"SALDO_PROXIMO_BOLETIM", 3.0},
                                 {"QTDE_SAIDA_EMPE", 1.0},
                                 {"DESCRICAO_SAIDA1", "MORTE"},
                                 {"DESCRICAO_SAIDA2", "VENDA"},
                                 {"QUANTIDADE_SAIDA1", 1.0},
                                 {"QUANTIDADE_SAIDA2", 2.0},
                                 {"OBSERVACAO", "Observação"}}}});
    s.push_back({"companies", text(bulletin::companySql())});
    // Generates for the bulletin's own day and group setting with kind P; what is already there
    // for that day and kind is not made twice.
    s.push_back({"generate",
                 text(bulletin::generateSql()),
                 {{"DATA", d},
                  {"EMPRESA", company},
                  {"GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}},
                 false});
    s.push_back({"same-state purchases", text(printing::mesmaUfSql()), dayQuery});
    s.push_back({"other-state purchases", text(printing::outrasUfSql()), dayQuery});
    s.push_back({"producer invoices",
                 text(printing::producerInvoiceSql()),
                 {{"OC", 1.0}, {"ENTIDADE", 1.0}, {"TIPO_ABATE", "P"}, {"ID_PROPRIEDADE", 1.0}}});
    // Detail editor.
    s.push_back(
        {"certificates II", text(bulletin::certificateSql(1)), {{"BOLETIM_ABATE", bulletin}}});
    // Runs the insert statement directly, with its parameters given by name, and not through an
    // edited query. The key 900 is chosen here and not drawn from the sequence, so that the next
    // entry can find the row.
    s.push_back({"certificate insert",
                 text(bulletin::certificateUpdates().InsertSQL),
                 {{"ID_BOLETIM_ABATE_CERTIFICADO", 900.0},
                  {"ID_BOLETIM_ABATE", bulletin},
                  {"NUMERO_CERTIFICADO", "C-1"},
                  {"UF", "SP"},
                  {"VALOR_CREDITO", 10.5},
                  {"TIPO", 1.0}},
                 false});
    // Depends on the insert just before it: it looks for key 900 among the bulletin's certificates
    // and raises the credit from 10.5 to 11.
    s.push_back({"certificate update",
                 text(bulletin::certificateSql(1)),
                 {{"BOLETIM_ABATE", bulletin}},
                 true,
                 DescribedWrite{bulletin::certificateUpdates(),
                                DescribedWrite::Kind::Modify,
                                "ID_BOLETIM_ABATE_CERTIFICADO",
                                900.0,
                                {{"VALOR_CREDITO", 11.0}}}});
    s.push_back({"previous bulletin",
                 text(printing::previousBulletinSql()),
                 {{"CODIGO_EMPRESA", company},
                  {"GRUPO_ESPECIE", group},
                  {"TIPO_ABATE", "P"},
                  {"DATA", d}}});
    s.push_back({"entries",
                 text(bulletin::entradasSql()),
                 {{"UF", uf},
                  {"DATA", d},
                  {"GRUPO_ESPECIE", group},
                  {"CODIGO_EMPRESA", company},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}}});
    // Printouts: the bulletin's fiscal model and its stored lines.
    s.push_back({"bulletin key", text(printing::bulletinKeySql()), byId});
    s.push_back({"bulletin row", text(printing::bulletinRowSql()), byId});
    s.push_back({"issuing company", text(printing::issuingCompanySql()), {{"EMPRESA", company}}});
    s.push_back({"company state", text(printing::companyStateSql()), {{"EMPRESA", company}}});
    s.push_back({"ordinance switch",
                 text(printing::ordinanceSwitchSql()),
                 {{"P_CODIGO_EMPRESA", company}}});
    s.push_back({"report lines present",
                 text(printing::reportLinesPresentSql()),
                 {{"P_BOLETIM_ABATE", bulletin}}});
    s.push_back({"statement lines present",
                 text(printing::statementLinesPresentSql()),
                 {{"P_BOLETIM_ABATE", bulletin}}});
    // Stores the report lines that the model, the printout and the maintenance entries below work
    // on.
    s.push_back({"fill report lines",
                 text(printing::reportLinesFillSql()),
                 {{"P_BOLETIM_ABATE", bulletin},
                  {"P_DATA", d},
                  {"P_CODIGO_EMPRESA", company},
                  {"P_GRUPO_ESPECIE", group},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}},
                 false});
    // Unlike the fill of the report lines, this one also takes the state as P_UF.
    s.push_back({"fill statement lines",
                 text(printing::statementLinesFillSql()),
                 {{"P_BOLETIM_ABATE", bulletin},
                  {"P_DATA", d},
                  {"P_CODIGO_EMPRESA", company},
                  {"P_GRUPO_ESPECIE", group},
                  {"P_UF", uf},
                  {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
                  {"TIPO_ABATE", "P"}},
                 false});
    s.push_back({"model report lines", text(printing::modelReportLinesSql()), byId});
    s.push_back({"model statement lines", text(printing::modelStatementLinesSql()), byId});
    s.push_back({"printed report lines", text(printing::printedReportLinesSql()), ofBulletin});
    s.push_back(
        {"printed statement lines", text(printing::printedStatementLinesSql()), ofBulletin});
    // The package's statements of an other-state row's credit and of the ICMS
    // statement.
    const QVariantMap creditParams{
        {"PPDRURAL", 1.0},   {"NOTA_ENTRADA", 1.0}, {"ORDEM_COMPRA", 1.0}, {"UF", "MS"},
        {"TIPO_ABATE", "P"}, {"ENTIDADE", 1.0},     {"ESPECIE_GADO", 1.0}};
    // The same builder gives two statements, chosen by its flag, and both take the same
    // parameters. The ids of 1 are samples and not tied to the bulletin.
    s.push_back(
        {"credit of an other-state row", suitedb::statements::producerIcms(true), creditParams});
    s.push_back(
        {"species of an entry invoice", suitedb::statements::producerIcms(false), creditParams});
    s.push_back(
        {"settlements value", suitedb::statements::settlementsGrossValue(), {{"NOTA", 1.0}}});
    s.push_back({"bulletins of the day",
                 suitedb::statements::bulletinsOfDay(),
                 {{"DATA", d}, {"EMPRESA", company}}});
    // Maintenance windows, over the lines filled above.
    s.push_back({"report lines", text(bulletin::reportLinesSql()), ofBulletin});
    // Without a key the write changes the row the query stands on after opening. The figures agree
    // with each other: 7777 at 1.25 makes 9721.25.
    s.push_back({"report line update", text(bulletin::reportLinesSql()), ofBulletin, true,
                 DescribedWrite{bulletin::reportLineUpdates(),
                                DescribedWrite::Kind::Modify,
                                {},
                                {},
                                {{"DESCRICAO_ESPECIE_GADO", "BOI DE TESTE"},
                                 {"QUANTIDADE", 7777.0},
                                 {"VALOR_UNITARIO", 1.25},
                                 {"VALOR_TOTAL", 9721.25},
                                 {"PESO", 123.5},
                                 {"VALOR_CREDITO", 45.5}}}});
    s.push_back({"localities", text(bulletin::localitiesSql())});
    s.push_back({"species list", text(bulletin::speciesSql())});
    s.push_back({"statement lines", text(bulletin::statementLinesSql()), ofBulletin});
    // Needs at least one line from the fill above; for a day that yields no statement lines
    // applyWrite() stops with "no row to change".
    s.push_back(
        {"statement line update", text(bulletin::statementLinesSql()), ofBulletin, true,
         DescribedWrite{
             bulletin::statementLineUpdates(),
             DescribedWrite::Kind::Modify,
             {},
             {},
             {{"DOCUMENTO_ICMS", "DOC-TESTE"}, {"ICMS_PAGO", 12.34}, {"CONTA_GRAFICA", 5.67}}}});
    // Deleting a bulletin, children first.
    for (const QStringList& del : bulletin::dependentRowDeletes())
        s.push_back({text(del), text(del), {{"id_boletim_abate", bulletin}}, false});
    // Comes last because the update of the bulletin and the fills above still need the row, and
    // after the rows that depend on it have gone. The empty value list is right for a delete,
    // which sets no columns.
    s.push_back({"bulletin delete", text(bulletin::listSql()), listParams, true,
                 DescribedWrite{bulletin::listUpdates(),
                                DescribedWrite::Kind::Delete,
                                "ID_BOLETIM_ABATE",
                                bulletin,
                                {}}});
    return s;
}

// The query must be open already. It keeps a pointer to write.update, which is why write is taken
// by reference and has to outlive the query's use of it. With cached updates a Delete or Post
// stays in memory until ApplyUpdates() sends it through the update object's statements.
void applyWrite(db::Query& q, DescribedWrite& write) {
    q.CachedUpdates = true;
    q.UpdateObject = &write.update;
    // An empty key means the current row, otherwise the row is looked up by its key. A failed
    // ASSERT returns from this function only, so a caller that goes on has to ask for the fatal
    // failure itself.
    if (write.key.isEmpty())
        ASSERT_FALSE(q.IsEmpty()) << "no row to change";
    else
        ASSERT_TRUE(q.Locate(write.key, write.keyValue)) << "no row to change";
    if (write.kind == DescribedWrite::Kind::Delete) {
        q.Delete();
    } else {
        q.Edit();
        // A name that is not among the query's columns is a mistake in the list and not in the
        // data, as the fields are looked up by these keys.
        for (auto it = write.values.begin(); it != write.values.end(); ++it) {
            db::Field& field = q.FieldByName(it.key());
            // An unchanged column is left out of the statement.
            EXPECT_NE(field.AsString(), it.value().toString()) << it.key().toStdString();
            field.SetValue(it.value());
        }
        q.Post();
    }
    // The changes are sent first and the cache is settled after that; the other way round there
    // would be nothing left to send.
    q.ApplyUpdates();
    q.CommitUpdates();
}
