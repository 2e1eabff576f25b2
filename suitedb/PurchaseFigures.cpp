#include "suitedb/PurchaseFigures.h"

#include "suitedb/PackageStatements.h"
#include "suitedb/SuiteDb_p.h"
#include "platform/format/WallClock.h"

namespace suitedb::detail {

namespace {

QString shortest(double n) {
    return QString::number(n, 'g', 15);
}

}  // namespace

QString numberRuns(const QList<double>& numbers) {
    if (numbers.isEmpty()) return QStringLiteral("0");
    QStringList runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= numbers.size(); ++i) {
        if (i < numbers.size() && numbers[i] == numbers[i - 1] + 1) continue;
        runs.append(i - 1 == start ? shortest(numbers[start])
                                   : shortest(numbers[start]) + QStringLiteral(" a ") +
                                         shortest(numbers[i - 1]));
        start = i;
    }
    return runs.join(QStringLiteral(" e "));
}

ProducerInvoiceSummary summarizeProducerInvoices(db::Connection& conn, double order,
                                                 double producer, double property,
                                                 const QString& kind) {
    const auto rows =
        conn.select(statements::producerInvoices(), {{QStringLiteral("OC"), order},
                                                     {QStringLiteral("ENTIDADE"), producer},
                                                     {QStringLiteral("TIPO_ABATE"), kind},
                                                     {QStringLiteral("ID_PROPRIEDADE"), property}});
    ProducerInvoiceSummary s;
    if (rows.empty()) return s;
    QList<double> numbers;
    for (const QVariantList& r : rows) {
        numbers.append(toNumber(r.value(0)));
        s.totalBase += toNumber(r.value(6));
        s.totalIcms += toNumber(r.value(7));
    }
    const QVariantList& last = rows.back();
    s.found = true;
    s.numbers = numberRuns(numbers);
    s.issued = format::wallClock(toDate(last.value(1)));
    s.serie = toText(last.value(2));
    s.rate = toNumber(last.value(3));
    s.city = toText(last.value(4));
    s.uf = toText(last.value(5));
    return s;
}

// Box IV of the bulletin and the ICMS statement both speak of the credit of
// the graphic account, yet they are two figures: box IV credits the cattle
// slaughtered, species by species, capped by the rate on the cattle's value
// with the ICMS of origin; the statement (IcmsStatement.cpp) proves the ICMS
// paid per entry invoice, capped by the ICMS due on the settlement, and it
// also lists the complementary invoices, which bring no cattle to box IV.
// Their totals therefore differ by design, and neither is derived from the
// other.
OtherStateCredit otherStateCredit(db::Connection& conn, const OtherStateRow& row,
                                  const QString& kind) {
    // The price list is the one of the state the producer invoices come from.
    QString originState;
    if (row.order != 0)
        originState =
            summarizeProducerInvoices(conn, row.order, row.producer, row.property, kind).uf;
    const auto icms = conn.select(statements::producerIcms(true),
                                  {{QStringLiteral("PPDRURAL"), row.property},
                                   {QStringLiteral("NOTA_ENTRADA"), row.entryInvoice},
                                   {QStringLiteral("ORDEM_COMPRA"), row.order},
                                   {QStringLiteral("UF"), originState},
                                   {QStringLiteral("TIPO_ABATE"), kind},
                                   {QStringLiteral("ENTIDADE"), row.producer},
                                   {QStringLiteral("ESPECIE_GADO"), row.species}});
    const double icmsTotal = icms.empty() ? 0 : toNumber(icms.front().value(1));
    OtherStateCredit c;
    c.value = row.totalItem + icmsTotal;
    if (icms.empty())
        c.credit = row.rowCredit;
    else if (row.specialRegime != 0)
        c.credit = icmsTotal;
    else
        c.credit = toNumber(icms.front().value(2));
    const double cap = row.rate * c.value / 100;
    if (cap < c.credit) c.credit = cap;
    return c;
}

}  // namespace suitedb::detail
