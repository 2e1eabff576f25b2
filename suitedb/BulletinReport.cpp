// RELATORIO_BOLETIM_ABATE: the bulletin's report lines, one per origin and
// species. "DE" lines sum the same-state purchases of the day as they come;
// "FE" lines sum the other-state purchases with the value and credit that the
// text-mode bulletin computes for each of them. Existing lines of the
// bulletin are replaced.

#include "suitedb/BulletinPackage_p.h"

#include "suitedb/PackageStatements.h"
#include "suitedb/PurchaseFigures.h"
#include "suitedb/SuiteDb_p.h"

#include <map>

namespace suitedb::detail {

namespace {

// Running totals for one species. The value is the money for all its heads, not a unit price, and
// the credit is summed beside it.
struct Line {
    QString group;
    double quantity = 0, value = 0, weight = 0, credit = 0;
};
using Lines = std::map<QString, Line>;  // by species description

// Writes one report row per species, in order of description because the map is sorted, and leaves
// deletion of earlier rows to the caller. The unit price is derived here as an average: 10 heads
// worth 25000 give 2500, and a line without heads gets 0 instead of a division by zero.
void insertLines(db::Connection& conn, double bulletin, const QString& origin, const Lines& lines) {
    for (const auto& [species, l] : lines) {
        conn.execute(
            QStringLiteral(
                "INSERT INTO KORVA_PEC.REL_BOLETIM_ABATE (ID_REL_BOLETIM_ABATE, "
                "ID_BOLETIM_ABATE, LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO, "
                "DESCRICAO_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, PESO, "
                "VALOR_CREDITO) VALUES (KORVA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL, :BOLETIM, "
                ":ORIGEM, :GRUPO, :ESPECIE, :QUANTIDADE, :UNITARIO, :TOTAL, :PESO, :CREDITO)"),
            {{QStringLiteral("BOLETIM"), bulletin},
             {QStringLiteral("ORIGEM"), origin},
             {QStringLiteral("GRUPO"), l.group},
             {QStringLiteral("ESPECIE"), species},
             {QStringLiteral("QUANTIDADE"), l.quantity},
             {QStringLiteral("UNITARIO"), l.quantity > 0 ? l.value / l.quantity : 0.0},
             {QStringLiteral("TOTAL"), l.value},
             {QStringLiteral("PESO"), l.weight},
             {QStringLiteral("CREDITO"), l.credit}});
    }
}

}  // namespace

// Arguments arrive by position: bulletin, day, company, species, grouping, kind. An invalid day or
// kind throws before anything is read, and both sets of lines are complete in memory before the
// savepoint opens, so a failing query or calculation leaves the stored report untouched.
void fillBulletinReport(db::Connection& conn, const QVariantList& args) {
    const double bulletin = toNumber(args.value(0));
    const QDate day = toDate(args.value(1));
    if (!day.isValid())
        throw db::Error(QStringLiteral("RELATORIO_BOLETIM_ABATE: data inválida \"%1\".")
                            .arg(toText(args.value(1))));
    const double company = toNumber(args.value(2));
    const QString kind = slaughterKind(args.value(5));
    const QString companyState = toText(conn.scalar(
        QStringLiteral("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), company}}));
    // Both purchase queries share these parameters; UF is the company's own state, which also
    // decides below what counts as same-state.
    const QVariantMap params{{QStringLiteral("TIPO_ABATE"), kind},
                             {QStringLiteral("DATA"), dayValue(day)},
                             {QStringLiteral("AGRUPADO"), toNumber(args.value(4))},
                             {QStringLiteral("ESPECIE"), toNumber(args.value(3))},
                             {QStringLiteral("CODIGO_EMPRESA"), company},
                             {QStringLiteral("UF"), companyState}};

    Lines sameState;
    for (const QVariantList& r : conn.select(statements::dayPurchases(), params)) {
        // This query also returns rows of other states. They are skipped because the second query
        // supplies them for the FE lines, and counting them here would report those heads twice.
        if (toText(r.value(4)) != companyState) continue;
        Line& l = sameState[toText(r.value(3))];
        // Rows of one species merge into one line: quantities and amounts add up, while the group
        // text is that of the last row read.
        l.group = toText(r.value(2));
        l.quantity += toNumber(r.value(5));
        l.value += toNumber(r.value(8));
        l.credit += toNumber(r.value(9));
        l.weight += toNumber(r.value(10));
    }

    Lines otherStates;
    for (const QVariantList& r : conn.select(statements::dayPurchasesOtherStates(), params)) {
        OtherStateRow row;
        row.entryInvoice = toNumber(r.value(0));
        row.species = toNumber(r.value(2));
        row.quantity = toNumber(r.value(4));
        row.rate = toNumber(r.value(5));
        row.order = toNumber(r.value(6));
        row.specialRegime = toNumber(r.value(7));
        row.totalItem = toNumber(r.value(8));
        row.rowCredit = toNumber(r.value(9));
        row.weight = toNumber(r.value(10));
        row.property = toNumber(r.value(11));
        row.producer = toNumber(r.value(12));
        // Only the value and credit come from this calculation, made row by row before summing;
        // heads and weight are taken from the row as it stands.
        const OtherStateCredit c = otherStateCredit(conn, row, kind);
        Line& l = otherStates[toText(r.value(3))];
        l.group = toText(r.value(1));
        l.quantity += row.quantity;
        l.value += c.value;
        l.credit += c.credit;
        l.weight += row.weight;
    }

    // Deletion and both inserts share one savepoint, so a failing insert brings the former lines
    // back. Running the report again replaces the lines rather than doubling them.
    atomically(conn, QStringLiteral("RELATORIO_BOLETIM_ABATE"), [&] {
        conn.execute(QStringLiteral("DELETE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                                    "ID_BOLETIM_ABATE = :BOLETIM"),
                     {{QStringLiteral("BOLETIM"), bulletin}});
        insertLines(conn, bulletin, QStringLiteral("DE"), sameState);
        insertLines(conn, bulletin, QStringLiteral("FE"), otherStates);
    });
}

}  // namespace suitedb::detail
