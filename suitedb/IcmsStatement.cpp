// RELATORIO_DEMONST_ICMS: the lines of the ICMS credit statement, one per
// other-state entry invoice of the bulletin's day (ordinary and
// complementary), with the figures of the text-mode statement. The period of
// the statement is the bulletin's day: with more than one bulletin of the
// company that day the official-price base and the ICMS of origin are used,
// as the text-mode statement does for a period of several bulletins.
// Columns the text-mode statement leaves blank hold "-", because every
// column of a stored line is required. Existing lines are replaced.
//
// A complementary entry invoice is no purchase of any kind or species group,
// yet its credit may be claimed only once: it belongs to the statement of
// the day's bulletin that holds the original purchase from the same rural
// property, or, when no bulletin of the day holds one, to the day's first
// bulletin by number.

#include "suitedb/BulletinPackage_p.h"

#include "suitedb/PackageStatements.h"
#include "suitedb/PurchaseFigures.h"
#include "suitedb/SuiteDb_p.h"

namespace suitedb::detail {

namespace {

// Computes the ICMS statement lines of one bulletin and stores them in place of its earlier ones.
// fillIcmsStatement reads the call's arguments into a Context, selects the day's invoices and
// turns each into a StatementLine through ordinaryLine or complementaryLine, asking
// complementOwner first whether a complementary invoice belongs to this bulletin. Nothing is
// written until every line is ready; then the delete and the inserts run together inside
// atomically. These enumerators are positions in the rows of statementInvoices, so their order
// must follow that query's column list.
enum Column {
    SeqNota,
    NumeroNfe,
    Serie,
    Aliquota,
    Propriedade,
    Complemento,
    Ordem,
    IcmsOrigem,
    DataIcms,
    CidadeIcms,
    EspecieIcms,
    DocumentoIcms,
    SerieIcms,
    Entidade,
    RegimeEspecial,
    Uf,
    BaseCalculo,
    AliquotaComplemento,
    ImpostoCreditado
};

// Covers null strings too, since isEmpty is true for both.
QString orDash(const QString& s) {
    return s.isEmpty() ? QStringLiteral("-") : s;
}
// The result is still empty when both are, which is why most callers wrap it in orDash.
QString firstNonEmpty(const QString& a, const QString& b) {
    return a.isEmpty() ? b : a;
}

// The figures start at 0, and a complementary line leaves operation that way. number and serie are
// set by fillIcmsStatement, as they come from the invoice in both cases.
struct StatementLine {
    QDate dataIcms;
    QString especie, serieIcms, documento, cidade, uf, serie;
    double base = 0, rate = 0, paid = 0, number = 0, operation = 0, due = 0, credit = 0;
};

// What stays the same for all invoices of one run. group and grouped are passed on as the ESPECIE
// and AGRUPADO binds. conn is a reference, so a Context must not outlive the connection.
struct Context {
    db::Connection& conn;
    QString kind;
    QDate day;
    double group = 0, grouped = 0;
    bool buffalo = false;
    int bulletinsThatDay = 0;
};

// The bulletin whose statement takes the day's complementary invoice from
// `property`.
double complementOwner(db::Connection& conn, double company, const QDate& day,
                       const QString& companyState, double property) {
    // The order decides the result: the first bulletin with a matching purchase wins, and the
    // first row is also the fallback. The id settles equal numbers, so each bulletin's run finds
    // the same owner and only one of them takes the invoice.
    const auto bulletins = conn.select(
        QStringLiteral("SELECT ID_BOLETIM_ABATE, ID_GRUPO_ESPECIE, NVL(AGRUPADO_GRUPO_ESPECIE, 0), "
                       "NVL(TIPO_ABATE, 'P') FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = "
                       ":EMPRESA AND DATA = :DATA ORDER BY NUMERO, ID_BOLETIM_ABATE"),
        {{QStringLiteral("EMPRESA"), company}, {QStringLiteral("DATA"), dayValue(day)}});
    for (const QVariantList& b : bulletins) {
        // Each bulletin is searched with its own kind, group and grouping, not those of the
        // statement being filled, because the purchase may lie in another bulletin.
        const auto purchases = conn.select(statements::dayPurchasesOtherStates(),
                                           {{QStringLiteral("TIPO_ABATE"), toText(b.value(3))},
                                            {QStringLiteral("DATA"), dayValue(day)},
                                            {QStringLiteral("AGRUPADO"), toNumber(b.value(2))},
                                            {QStringLiteral("ESPECIE"), toNumber(b.value(1))},
                                            {QStringLiteral("CODIGO_EMPRESA"), company},
                                            {QStringLiteral("UF"), companyState}});
        // Column 11 of the purchase query is compared with the rural property. With bulletins 10
        // and 11 in that order, a property bought from only in 11 yields 11; one found in both or
        // in neither yields 10.
        for (const QVariantList& p : purchases)
            if (toNumber(p.value(11)) == property) return toNumber(b.value(0));
    }
    // Without any bulletin that day the answer is 0.
    return bulletins.empty() ? 0 : toNumber(bulletins.front().value(0));
}

// An empty result becomes an empty list, on which value(i) returns an invalid QVariant instead of
// reading out of range.
QVariantList firstRow(const std::vector<QVariantList>& rows) {
    return rows.empty() ? QVariantList() : rows.front();
}

// Takes its figures straight from the invoice row, with no producer invoices or settlements
// consulted. Paid, due and credit are all the credited tax, so the cap of ordinaryLine does not
// apply.
StatementLine complementaryLine(const QVariantList& r, const Context& ctx) {
    StatementLine l;
    l.dataIcms = ctx.day;
    l.especie = l.serieIcms = l.documento = QStringLiteral("-");
    l.cidade = orDash(toText(r.value(CidadeIcms)));
    l.uf = orDash(toText(r.value(Uf)));
    l.base = toNumber(r.value(BaseCalculo));
    l.rate = toNumber(r.value(AliquotaComplemento));
    l.paid = l.due = l.credit = toNumber(r.value(ImpostoCreditado));
    return l;
}

// Text fields prefer what the entry invoice itself holds and fall back on the summary of the
// producer's invoices. The state, by contrast, comes from the summary alone.
StatementLine ordinaryLine(const QVariantList& r, const Context& ctx) {
    const ProducerInvoiceSummary nfp =
        summarizeProducerInvoices(ctx.conn, toNumber(r.value(Ordem)), toNumber(r.value(Entidade)),
                                  toNumber(r.value(Propriedade)), ctx.kind);
    StatementLine l;
    const QDate dataIcms = toDate(r.value(DataIcms));
    // The date is tried in three steps: the invoice's ICMS date, the issue date of the producer
    // invoices, then the bulletin's day, so the line always has one.
    l.dataIcms = dataIcms.isValid() ? dataIcms : nfp.issued.date();
    if (!l.dataIcms.isValid()) l.dataIcms = ctx.day;
    l.especie = firstNonEmpty(toText(r.value(EspecieIcms)), QStringLiteral("NFP"));
    // The cut to three characters applies to either source: "1234" is stored as "123".
    l.serieIcms = orDash(firstNonEmpty(toText(r.value(SerieIcms)), nfp.serie).left(3));
    l.documento = orDash(firstNonEmpty(toText(r.value(DocumentoIcms)), nfp.numbers));
    l.cidade = orDash(firstNonEmpty(toText(r.value(CidadeIcms)), nfp.city));
    l.uf = orDash(nfp.uf);
    l.rate = nfp.rate;

    // Both ICMS queries below share these binds. UF is the summary's own value, not l.uf, which
    // may already be the "-" meant for printing.
    QVariantMap params{{QStringLiteral("PPDRURAL"), toNumber(r.value(Propriedade))},
                       {QStringLiteral("NOTA_ENTRADA"), toNumber(r.value(SeqNota))},
                       {QStringLiteral("ORDEM_COMPRA"), toNumber(r.value(Ordem))},
                       {QStringLiteral("UF"), nfp.uf},
                       {QStringLiteral("TIPO_ABATE"), ctx.kind},
                       {QStringLiteral("AGRUPADO"), ctx.grouped},
                       {QStringLiteral("ESPECIE"), ctx.group}};
    const bool severalBulletins = ctx.bulletinsThatDay > 1;
    QVariantList withBase;
    if (ctx.buffalo || severalBulletins)
        withBase = firstRow(ctx.conn.select(statements::producerIcmsWithBase(), params));
    // For buffalo the row with the base serves as the species row as well, so both queries must
    // keep the same meaning in columns 1 and 3. Column 4, the base, is read only from withBase.
    const QVariantList species =
        ctx.buffalo ? withBase : firstRow(ctx.conn.select(statements::producerIcms(false), params));

    // Buffalo alone does not change the base; with a single bulletin it is still the producer
    // invoices' total.
    l.base = severalBulletins ? toNumber(withBase.value(4)) : nfp.totalBase;
    // The order of these tests matters. The special regime comes before everything else, and
    // buffalo comes before the bulletin count, so a buffalo purchase on a day with several
    // bulletins still takes its tax from withBase and not from IcmsOrigem.
    if (toNumber(r.value(RegimeEspecial)) != 0)
        l.paid = toNumber(species.value(1));
    else if (ctx.buffalo)
        l.paid = toNumber(withBase.value(2));
    else if (!severalBulletins)
        l.paid = toNumber(species.value(2));
    else
        l.paid = toNumber(r.value(IcmsOrigem));
    // The ICMS paid, never more than the ICMS due on the settlement: the
    // statement's own rule, not box IV's (see otherStateCredit).
    const double due = toNumber(species.value(3));
    // With 700 paid and 650 due the credit is 650; with 600 paid it is 600. This local due only
    // sets the cap and is not the l.due stored below.
    l.credit = due < l.paid ? due : l.paid;

    l.operation = toNumber(ctx.conn.scalar(statements::settlementsGrossValue(),
                                           {{QStringLiteral("NOTA"), r.value(SeqNota)}}));
    // The due tax shown on the line is the invoice's rate applied to the gross value of its
    // settlements: 12 percent of 10000 gives 1200.
    l.due = toNumber(r.value(Aliquota)) * l.operation / 100;
    return l;
}

// The line's own id comes from the sequence. Two column names differ from their fields:
// ICMS_INCIDENTE receives due and CONTA_GRAFICA receives credit.
void insertLine(db::Connection& conn, double bulletin, const StatementLine& l) {
    conn.execute(
        QStringLiteral(
            "INSERT INTO KORVA_PEC.REL_DEMONSTRATIVO_ICMS (ID_REL_DEMONSTRATIVO_ICMS, "
            "ID_BOLETIM_ABATE, DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS, DOCUMENTO_ICMS, CIDADE_ICMS, "
            "UF, BASE_CALCULO, ALIQUOTA_ICMS, ICMS_PAGO, NUMERO_NFE, SERIE, VALOR_OPERACAO, "
            "ICMS_INCIDENTE, CONTA_GRAFICA) VALUES (KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS.NEXTVAL, "
            ":BOLETIM, :DATA_ICMS, :ESPECIE_ICMS, :SERIE_ICMS, :DOCUMENTO_ICMS, :CIDADE_ICMS, "
            ":UF, :BASE_CALCULO, :ALIQUOTA_ICMS, :ICMS_PAGO, :NUMERO_NFE, :SERIE, "
            ":VALOR_OPERACAO, :ICMS_INCIDENTE, :CONTA_GRAFICA)"),
        {{QStringLiteral("BOLETIM"), bulletin},
         {QStringLiteral("DATA_ICMS"), dayValue(l.dataIcms)},
         {QStringLiteral("ESPECIE_ICMS"), l.especie},
         {QStringLiteral("SERIE_ICMS"), l.serieIcms},
         {QStringLiteral("DOCUMENTO_ICMS"), l.documento},
         {QStringLiteral("CIDADE_ICMS"), l.cidade},
         {QStringLiteral("UF"), l.uf},
         {QStringLiteral("BASE_CALCULO"), l.base},
         {QStringLiteral("ALIQUOTA_ICMS"), l.rate},
         {QStringLiteral("ICMS_PAGO"), l.paid},
         {QStringLiteral("NUMERO_NFE"), l.number},
         {QStringLiteral("SERIE"), l.serie},
         {QStringLiteral("VALOR_OPERACAO"), l.operation},
         {QStringLiteral("ICMS_INCIDENTE"), l.due},
         {QStringLiteral("CONTA_GRAFICA"), l.credit}});
}

}  // namespace

// Arguments by position: 0 bulletin, 1 day, 2 company, 3 species group, 4 company state, 5
// grouping, 6 kind of slaughter.
void fillIcmsStatement(db::Connection& conn, const QVariantList& args) {
    const double bulletin = toNumber(args.value(0));
    Context ctx{conn, slaughterKind(args.value(6)), toDate(args.value(1))};
    // An unreadable date stops the run before any query, so the stored lines stay as they were.
    if (!ctx.day.isValid())
        throw db::Error(QStringLiteral("RELATORIO_DEMONST_ICMS: data inválida \"%1\".")
                            .arg(toText(args.value(1))));
    const double company = toNumber(args.value(2));
    ctx.group = toNumber(args.value(3));
    ctx.grouped = toNumber(args.value(5));
    // Buffalo is recognised by the group's exact description, not by its id, so renaming the group
    // changes how paid tax is chosen.
    ctx.buffalo =
        toText(conn.scalar(QStringLiteral("SELECT DESCRICAO FROM "
                                          "KORVA_PEC.GRUPO_ESPECIE WHERE "
                                          "ID_GRUPO_ESPECIE = :GRUPO"),
                           {{QStringLiteral("GRUPO"), ctx.group}})) == QLatin1String("BUBALINOS");
    // The count is bound to company and day only, not to this bulletin's group or kind.
    ctx.bulletinsThatDay = int(toNumber(conn.scalar(
        statements::bulletinsOfDay(),
        {{QStringLiteral("EMPRESA"), company}, {QStringLiteral("DATA"), dayValue(ctx.day)}})));

    const auto invoices = conn.select(statements::statementInvoices(),
                                      {{QStringLiteral("TIPO_ABATE"), ctx.kind},
                                       {QStringLiteral("DATA"), dayValue(ctx.day)},
                                       {QStringLiteral("AGRUPADO"), ctx.grouped},
                                       {QStringLiteral("ESPECIE"), ctx.group},
                                       {QStringLiteral("CODIGO_EMPRESA"), company},
                                       {QStringLiteral("UF"), toText(args.value(4))}});
    std::vector<StatementLine> lines;
    for (const QVariantList& r : invoices) {
        const bool complementary = toNumber(r.value(Complemento)) != 0;
        // The && keeps ordinary invoices from running complementOwner, which queries the day's
        // bulletins again for each complementary invoice.
        if (complementary && complementOwner(conn, company, ctx.day, toText(args.value(4)),
                                             toNumber(r.value(Propriedade))) != bulletin)
            continue;
        StatementLine l = complementary ? complementaryLine(r, ctx) : ordinaryLine(r, ctx);
        l.number = toNumber(r.value(NumeroNfe));
        l.serie = orDash(toText(r.value(Serie)));
        lines.push_back(l);
    }
    // All reading is finished by now, so an error while computing a line cannot cost the bulletin
    // its old ones. With no invoices the delete still runs and the bulletin ends up without lines.
    atomically(conn, QStringLiteral("RELATORIO_DEMONST_ICMS"), [&] {
        conn.execute(QStringLiteral("DELETE FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                                    "ID_BOLETIM_ABATE = :BOLETIM"),
                     {{QStringLiteral("BOLETIM"), bulletin}});
        for (const StatementLine& l : lines) insertLine(conn, bulletin, l);
    });
}

}  // namespace suitedb::detail
