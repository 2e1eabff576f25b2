// Demo data: a slaughter day's purchases per company for every day of the
// range, with everything the day's slaughter queries, the entries query and
// the printouts join, plus the awkward cases of real data.

#include "suitedb/DemoData_p.h"

#include "suitedb/BulletinPackage_p.h"
#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/postgres/Postgres.h"
#include "platform/format/WallClock.h"

#include <cmath>

namespace suitedb {

using namespace demo;
using namespace detail;

namespace {

// Fills the database with cattle purchases, company by company for each day, and can then have
// bulletins made from them. generateDemo inserts the reference data first, because Generator takes
// its producers, species, rates and prices from it. Generator::day keeps calling purchase until
// the day's target of heads is reached, and purchase writes one order with its invoices, lot and
// settlement. Ids come from in-memory counters, so related rows can name each other without
// reading anything back. The draws share one Random, so adding, removing or moving a draw changes
// the data that follows it. Everything but the closing statistics runs in a single transaction.
double cents(double v) {
    return std::round(v * 100) / 100;
}

// One prepared INSERT per table, reused for every row. Insert::run binds by position, so a column
// added or moved here needs the same change in each run call on that table in Generator.
struct Inserts {
    explicit Inserts(db::Connection& c)
        : order(c, "KORVA_PEC.ORDEM_COMPRA_GADO",
                {"ID_ORDEM_COMPRA_GADO", "CODIGO_EMPRESA", "TIPO_ABATE", "DATA_ABATE"}),
          orderItem(c, "KORVA_PEC.ITEM_ORDEM_COMPRA_GADO",
                    {"ID_ITEM_ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO", "ID_ESPECIE_GADO",
                     "QUANTIDADE", "VALOR_PAUTA"}),
          receipt(
              c, "KORVA_PEC.RECEBIMENTO_GADO",
              {"ID_RECEBIMENTO_GADO", "ID_ORDEM_COMPRA_GADO", "DATA_RECEBIMENTO", "QUANTIDADE"}),
          producerInvoice(c, "KORVA_PEC.NOTA_FISCAL_PRODUTOR",
                          {"ID_NOTA_FISCAL_PRODUTOR", "ID_ORDEM_COMPRA_GADO",
                           "ID_PROPRIEDADE_RURAL", "ID_ENTIDADE", "NUMERO_NOTA_FISCAL_PRODUTOR",
                           "SERIE", "DATA_EMISSAO", "ALIQUOTA_ICMS", "VALOR_TOTAL", "VALOR_ICMS"}),
          producerItem(c, "KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR",
                       {"ID_ITEM_NOTA_FISCAL_PRODUTOR", "ID_NOTA_FISCAL_PRODUTOR",
                        "ID_ESPECIE_GADO", "QUANTIDADE", "VALOR"}),
          entryInvoice(c, "KORVA_MAT.NOTA_ENTRADA",
                       {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_EMPRESA", "NOTA_ENTRADA", "SERIE",
                        "DATA_EMISSAO", "CODIGO_FORNECEDOR", "ID_PROPRIEDADE_RURAL",
                        "ALIQUOTA_ICMS", "COMPLEMENTO", "TIPO"}),
          entryItem(c, "KORVA_PEC.ITEM_ESPECIE_NOTA",
                    {"ID_ITEM_ESPECIE_NOTA", "SEQUENCIAL_NOTA_ENTRADA", "ID_ESPECIE_GADO",
                     "QUANTIDADE", "VALOR_UNITARIO", "ALIQUOTA_ICMS", "VALOR_TOTAL"}),
          settlement(
              c, "KORVA_PEC.ACERTO",
              {"ID_ACERTO", "ID_ORDEM_COMPRA_GADO", "CANCELADO", "VALOR_BRUTO", "ICMS_ORIGEM",
               "DATA_ICMS", "CIDADE_ICMS", "ESPECIE_ICMS", "DOCUMENTO_ICMS", "SERIE_ICMS"}),
          settlementInvoice(c, "KORVA_PEC.ACERTO_NOTA_FISCAL",
                            {"ID_ACERTO", "SEQUENCIAL_NOTA_ENTRADA", "TIPO_NOTA"}),
          lot(c, "KORVA_PEC.LOTE_ABATE", {"ID_LOTE_ABATE", "ID_ORDEM_COMPRA_GADO"}),
          settlementLot(c, "KORVA_PEC.ACERTO_LOTE", {"ID_ACERTO", "ID_LOTE_ABATE"}),
          lotWeight(
              c, "KORVA_PEC.LOTE_ABATE_PRECO",
              {"ID_LOTE_ABATE_PRECO", "ID_LOTE_ABATE", "ID_ESPECIE_GADO_NOTA", "PESO", "PRECO"}),
          entryTax(c, "KORVA_MAT.TRIBUTACAO_ENTRADA",
                   {"SEQUENCIAL_NOTA_ENTRADA", "CODIGO_TIPO_IMPOSTO", "BASE_CALCULO", "ALIQUOTA",
                    "IMPOSTO_CREDITADO"}) {}
    Insert order, orderItem, receipt, producerInvoice, producerItem, entryInvoice, entryItem,
        settlement, settlementInvoice, lot, settlementLot, lotWeight, entryTax;
};

// The last id handed out per table. Counters are raised before use, so the first id is 1, and they
// start over with each Generator. Receipts have no counter because they reuse the order's id.
struct Ids {
    int order = 0, orderItem = 0, producerInvoice = 0, producerItem = 0, entry = 0, entryItem = 0,
        settlement = 0, lot = 0, lotWeight = 0;
    QHash<int, int> nextEntryNumber;  // per company
};

// Aggregate initialised in generateDemo, so the order of the members matters there. It holds
// references only: the connection, the random source and the reference data must outlive it, and
// purchases change the producers inside ref.
struct Generator {
    db::Connection& conn;
    Random& random;
    Reference& ref;
    Inserts ins;
    Ids ids;

    // One purchase order with its invoices, settlement and lot.
    void purchase(int company, const QDate& day, const QString& kind, Producer& producer,
                  const std::vector<std::pair<const Species*, int>>& heads) {
        const QString uf = producer.city->uf;
        const bool otherState = uf != ref.homeState;
        // The home state is listed with rate 0, so its purchases get invoices with zero ICMS; 12
        // applies only to a state absent from the table.
        const double rate = ref.interstateRate.value(uf, 12);
        const int order = ++ids.order;
        ins.order.run({double(order), double(company), kind, dayValue(day)});

        // Producer invoices: the heads split over one to three invoices.
        const int invoices = random.between(1, 3);
        std::vector<int> invoiceIds;
        std::vector<double> invoiceTotals(size_t(invoices), 0.0);
        for (int i = 0; i < invoices; ++i) {
            invoiceIds.push_back(++ids.producerInvoice);
            // Gaps in the producer's numbering, as if other buyers had received invoices. All
            // skips happen before this order takes its first number, so its own invoices stay
            // consecutive: from 100, a single skip of 3 gives 103, 104 and 105 for three invoices.
            if (random.chance(0.2)) producer.nextInvoice += random.between(2, 5);
        }
        double grossValue = 0;
        std::vector<double> unitPrices;
        // An invoice row carries its total, which is known only once every species has been split
        // over the invoices, so the items wait here until their invoices are written.
        std::vector<QVariantList> items;  // written after their invoices
        for (const auto& [species, count] : heads) {
            // The price varies by up to ten percent around the species' price, scaled by the
            // state. An animal of 6000 from a state with factor 0.9 costs between 4860 and 5940.
            const double unit = cents(species->pricePerHead * (0.9 + 0.2 * random.uniform()) *
                                      ref.stateFactor.value(uf, 1.0));
            unitPrices.push_back(unit);
            // The order item records the price list value, not the price paid, which goes to the
            // invoices and the lot.
            ins.orderItem.run({double(++ids.orderItem), double(order), double(species->id),
                               double(count), ref.priceList(uf, species->id)});
            int left = count;
            for (int i = 0; i < invoices; ++i) {
                const int q = i == invoices - 1 ? left : std::max(1, count / invoices);
                left -= q;
                if (q <= 0) continue;
                items.push_back({double(++ids.producerItem), double(invoiceIds[size_t(i)]),
                                 double(species->id), double(q), cents(q * unit)});
                // Adds the same rounded amount that the item row stores, so an invoice total
                // matches the sum of its items.
                invoiceTotals[size_t(i)] += cents(q * unit);
            }
            // Rounded per species exactly as the entry items are below, so the settlement's gross
            // value agrees with the entry invoice.
            grossValue += cents(count * unit);
        }
        double icmsOfOrigin = 0;
        for (int i = 0; i < invoices; ++i) {
            // For example, 23000.00 at 7 percent gives 1610.00. The rounded figures are summed, so
            // ICMS_ORIGEM equals the total of the producer invoices' VALOR_ICMS.
            const double icms = cents(invoiceTotals[size_t(i)] * rate / 100);
            if (otherState) icmsOfOrigin += icms;
            ins.producerInvoice.run({double(invoiceIds[size_t(i)]), double(order),
                                     double(producer.property), double(producer.entity),
                                     double(producer.nextInvoice++), QStringLiteral("1"),
                                     dayValue(day.addDays(-random.between(1, 3))), rate,
                                     invoiceTotals[size_t(i)], icms});
        }
        for (const QVariantList& item : items) ins.producerItem.run(item);
        ins.receipt.run(
            {double(order), double(order), dayValue(day.addDays(-1)), double(totalHeads(heads))});

        // Entry invoice of the slaughterhouse, issued on the slaughter day.
        const int entry = ++ids.entry;
        // A company not yet in the hash starts from 0, so its first invoice is number 1.
        // Complementary invoices take numbers from the same sequence.
        const int number = ++ids.nextEntryNumber[company];
        ins.entryInvoice.run(
            {double(entry), double(company), double(number), QStringLiteral("1"),
             format::wallClock(day, QTime(random.between(5, 17), random.between(0, 59))),
             double(producer.supplier), double(producer.property), rate, 0.0, QVariant()});
        const int settlement = ++ids.settlement;
        const int lot = ++ids.lot;
        // The lot goes in before the weights and the settlement link that refer to it.
        ins.lot.run({double(lot), double(order)});
        // unitPrices was filled in the order of heads, so index k pairs a species with the price
        // used on the producer invoices.
        for (size_t k = 0; k < heads.size(); ++k) {
            const auto& [species, count] = heads[k];
            ins.entryItem.run({double(++ids.entryItem), double(entry), double(species->id),
                               double(count), unitPrices[k], rate, cents(count * unitPrices[k])});
            // Each head is weighed separately, within ten percent of the species' carcass weight:
            // 20 head of 290 kg come to between 5220 and 6380 kg. The sum is stored to a tenth of
            // a kilo.
            double weight = 0;
            for (int h = 0; h < count; ++h)
                weight += species->carcassKg * (0.9 + 0.2 * random.uniform());
            ins.lotWeight.run({double(++ids.lotWeight), double(lot), double(species->id),
                               std::round(weight * 10) / 10, unitPrices[k]});
        }
        // Some settlements carry the ICMS payment document of the origin state.
        const bool document = otherState && random.chance(0.3);
        // The five document columns are filled together or are all null. The document number is
        // drawn only when there is a document.
        ins.settlement.run(
            {double(settlement), double(order), 0.0, cents(grossValue), cents(icmsOfOrigin),
             document ? QVariant(dayValue(day.addDays(-1))) : QVariant(),
             document ? QVariant(producer.city->name) : QVariant(),
             document ? QVariant(QStringLiteral("GNRE")) : QVariant(),
             document ? QVariant(QString::number(random.between(100000, 999999))) : QVariant(),
             document ? QVariant(QStringLiteral("U")) : QVariant()});
        ins.settlementInvoice.run({double(settlement), double(entry), QStringLiteral("N")});
        ins.settlementLot.run({double(settlement), double(lot)});
    }

    static int totalHeads(const std::vector<std::pair<const Species*, int>>& heads) {
        int n = 0;
        for (const auto& h : heads) n += h.second;
        return n;
    }

    // A complementary entry invoice of an other-state producer with its tax.
    void complementaryInvoice(int company, const QDate& day) {
        // The list must not be empty, because between(0, -1) would take a remainder by zero.
        Producer& producer =
            ref.otherStates[size_t(random.between(0, int(ref.otherStates.size()) - 1))];
        const double rate = ref.interstateRate.value(producer.city->uf, 12);
        const int entry = ++ids.entry;
        const double base = cents(2000 + 8000 * random.uniform());
        // Issued at 18:00, after any ordinary entry invoice of the day, whose hour is at most 17.
        // It has no order, items or settlement; the tax row below carries its amounts.
        ins.entryInvoice.run({double(entry), double(company),
                              double(++ids.nextEntryNumber[company]), QStringLiteral("1"),
                              format::wallClock(day, QTime(18, 0)), double(producer.supplier),
                              double(producer.property), rate, 1.0, QVariant()});
        ins.entryTax.run({double(entry), 1.0, base, rate, cents(base * rate / 100)});
    }

    // Relies on species ids running from 1 in vector order, so id 3 is at index 2. There is no
    // range check.
    const Species* speciesById(int id) const { return &ref.species[size_t(id - 1)]; }

    void day(int company, const QDate& date) {
        // About 200 head a day, in orders of 12 to 40 head.
        const int target = random.between(170, 230);
        int bought = 0;
        while (bought < target) {
            const bool otherState = random.chance(0.35);
            auto& producers = otherState ? ref.otherStates : ref.sameState;
            Producer& producer = producers[size_t(random.between(0, int(producers.size()) - 1))];
            const QString kind = random.chance(0.1) ? QStringLiteral("T") : QStringLiteral("P");
            std::vector<std::pair<const Species*, int>> heads;
            // The cap keeps a day from passing its target by more than 12 head: with 195 bought of
            // 200, a draw of 30 becomes 17 and the day ends at 212. Since at least one head is
            // still wanted here, an order never falls below 12.
            const int count = std::min(random.between(12, 40), target - bought + 12);
            // Species 4 and 5 form the second group and are never mixed with the first in one
            // order.
            if (random.chance(0.06)) {
                heads.push_back({speciesById(random.between(4, 5)), count});
            } else if (!otherState && random.chance(0.4)) {
                const int first = random.between(1, 2);
                // The upper bound count - 1 leaves at least one head for each of the two species.
                // Only home-state orders are mixed; other-state orders carry a single species.
                const int split = random.between(1, count - 1);
                heads.push_back({speciesById(first), split});
                heads.push_back({speciesById(3), count - split});
            } else {
                heads.push_back({speciesById(random.between(1, 3)), count});
            }
            purchase(company, date, kind, producer, heads);
            bought += count;
        }
        if (random.chance(0.1)) complementaryInvoice(company, date);
    }
};

// Asks for both kinds even when the day's draws produced purchases of only one.
void generateDayBulletins(db::Connection& conn, int company, const QDate& day) {
    for (const char* kind : {"P", "T"})
        generateBulletins(conn, {dayValue(day), double(company), 1.0, QString::fromLatin1(kind)});
}

}  // namespace

void generateDemo(db::Connection& conn, const DemoOptions& options) {
    // Checked before the transaction begins, so bad options leave nothing to roll back.
    if (options.days < 1 || options.companies < 1 || !options.until.isValid())
        throw db::Error(QStringLiteral("Opções inválidas para os dados de demonstração."));
    conn.backend().begin();
    try {
        Random random(options.seed);
        Reference ref = insertReference(conn, random, options.companies);
        Generator gen{conn, random, ref, Inserts(conn), {}};
        // The range includes both ends: 30 days until the 30th start on the 1st, and a single day
        // starts on until itself.
        const QDate first = options.until.addDays(1 - options.days);
        // The hidden company buys too, on every seventh day.
        for (QDate day = first; day <= options.until; day = day.addDays(1)) {
            // Days form the outer loop, so each company's entry invoice numbers rise with the
            // date.
            for (int company = 1; company <= options.companies; ++company) gen.day(company, day);
            if (first.daysTo(day) % 7 == 0) gen.day(options.companies + 1, day);
        }
        if (options.generateBulletins) {
            // Runs after all purchases are in place. The last day gets no bulletins here, and
            // neither does the hidden company, so a range of one day produces none.
            for (QDate day = first; day < options.until; day = day.addDays(1))
                for (int company = 1; company <= options.companies; ++company)
                    generateDayBulletins(conn, company, day);
            // The oldest bulletins predate the recording of kind and grouping.
            conn.execute(
                QStringLiteral("UPDATE KORVA_PEC.BOLETIM_ABATE SET TIPO_ABATE = NULL, "
                               "AGRUPADO_GRUPO_ESPECIE = NULL WHERE DATA < :LIMITE AND TIPO_ABATE "
                               "= 'P'"),
                {{QStringLiteral("LIMITE"), dayValue(first.addDays(3))}});
        }
        detail::setSetting(conn, QStringLiteral("clock_offset_days"), QStringLiteral("0"));
        conn.backend().commit();
    } catch (...) {
        // Undoes the reference data as well as the purchases, then passes the error on to the
        // caller.
        conn.backend().rollback();
        throw;
    }
    // Runs after the commit and outside the try block, so an error here reaches the caller but
    // leaves the demo data stored.
    db::postgres::gatherPlannerStatistics(conn);
}

}  // namespace suitedb
