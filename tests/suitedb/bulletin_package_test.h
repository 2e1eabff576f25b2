/*
 * Works out a day's figures along two routes and holds them against each other: the lines the
 * package stores, and sums made here from the slaughter queries. Both routes end in the same
 * structure, figures per species under two origins, so one comparison serves both. The choice of
 * day, company, group and kind is passed to both routes as one value, since a difference there
 * would compare two different days' work. The lines must be filled before they are read, and the
 * comparing method keeps that order.
 */
#pragma once
// What the text-mode bulletin computes from the day's slaughter queries,
// per origin and species, for comparison with the package's report lines.

#include "suite_db_fixture.h"

#include "bulletin/BoletimAbateStatements.h"
#include "printing/BulletinStatements.h"
#include "printing/SlaughterDayQueries.h"

#include <map>

// The zeros matter: a map's operator[] creates a new species with them, textModeFigures() adds
// onto them, and reportLines() takes a quantity other than 0 as a sign that the species was
// already read.
struct SpeciesFigures {
    double quantity = 0, value = 0, weight = 0, credit = 0;
};
using FiguresBySpecies = std::map<QString, SpeciesFigures>;

// In the report lines sameState takes the rows whose LOCALIDADE_UF is "DE"; any other value goes
// to otherStates.
struct DayFigures {
    FiguresBySpecies sameState, otherStates;
};

// A caller has to set day, which has no default and would stay an invalid date. uf reaches only
// the same-state and other-state queries; fillReport() does not pass it on.
struct DayChoice {
    QDate day;
    double company = 1, group = 1, grouped = 1;
    QString kind = QStringLiteral("P"), uf = QStringLiteral("SP");
};

namespace suitedbtest {

// The credit of an other-state row as the text-mode bulletin computed it,
// written apart from the package's statement (suitedb/PackageStatements.h) so
// that the package's lines are checked against a computation of their own.
inline QString creditQueryOfOtherStateRow() {
    // The inner select gives one row per species, invoice number, rates, discount and gross value.
    // The two OVER () sums then repeat the grand total on each row, so a reader needs the first
    // row only. Items of 90000 at 7 percent give 6300, and a discount of 10 leaves 5670. Rounding
    // happens per inner row, before the sum. The test on TIPO_NOTA also drops rows where it is
    // null, as SQL comparisons with null are not true.
    return QStringLiteral(
        "select ID_ESPECIE_GADO,\n"
        "SUM(ICMS_ESPECIE) OVER() ICMS_TOTAL,\n"
        "SUM(ROUND(ICMS_ESPECIE - (ICMS_ESPECIE * DESCONTO_ICMS / 100),2)) OVER () "
        "VALOR_ICMS_COM_DESCONTO,\n"
        "(ROUND((ALIQUOTA_ICMS * VALOR_BRUTO / 100), 2)) VALOR_ICMS\n"
        "from (select INFP.ID_ESPECIE_GADO, nfp.numero_nota_fiscal_produtor, PCG.DESCONTO_ICMS,\n"
        "(SUM(INFP.VALOR) * NFP.ALIQUOTA_ICMS) / 100 ICMS_ESPECIE, NE.ALIQUOTA_ICMS, "
        "ACE.VALOR_BRUTO\n"
        "from KORVA_PEC.NOTA_FISCAL_PRODUTOR NFP, KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR INFP,\n"
        "KORVA_PEC.ORDEM_COMPRA_GADO OCG, KORVA_MAT.NOTA_ENTRADA NE, KORVA_PEC.ACERTO_NOTA_FISCAL "
        "ANF,\n"
        "KORVA_PEC.ACERTO ACE, KORVA_PEC.PROPRIEDADE_RURAL PPD, KORVA_PEC.PAUTA_COMPRA_GADO PCG\n"
        "where INFP.ID_NOTA_FISCAL_PRODUTOR = NFP.ID_NOTA_FISCAL_PRODUTOR\n"
        "and INFP.ID_ESPECIE_GADO = PCG.ID_ESPECIE_GADO\n"
        "and NFP.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO\n"
        "and ACE.ID_ACERTO = ANF.ID_ACERTO\n"
        "and ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
        "and ACE.ID_ORDEM_COMPRA_GADO = OCG.ID_ORDEM_COMPRA_GADO\n"
        "and NE.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL\n"
        "and NFP.ID_PROPRIEDADE_RURAL = PPD.ID_PROPRIEDADE_RURAL\n"
        "and NE.ID_PROPRIEDADE_RURAL = :PPDRURAL and NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA\n"
        "and OCG.ID_ORDEM_COMPRA_GADO = :ORDEM_COMPRA and PCG.UF = :UF and OCG.TIPO_ABATE = "
        ":TIPO_ABATE\n"
        "and NFP.ID_ENTIDADE = :ENTIDADE and INFP.ID_ESPECIE_GADO = :Especie\n"
        "and ANF.TIPO_NOTA <> 'C'\n"
        "group by INFP.ID_ESPECIE_GADO, NFP.ALIQUOTA_ICMS, PCG.DESCONTO_ICMS,\n"
        "NFP.NUMERO_NOTA_FISCAL_PRODUTOR, NE.ALIQUOTA_ICMS, ACE.VALOR_BRUTO)");
}

}  // namespace suitedbtest

using namespace suitedbtest;

// The helpers load no data themselves, so a test has to call loadFixture() or generateDemo()
// before using them.
class BulletinPackageTest : public SuiteDbTest {
protected:
    // The same midnight serves as both ends of the period, which limits the list to a single day.
    std::vector<QVariantMap> list(const QDate& d, double company, const QString& kind) {
        return rows(bulletin::listSql().join('\n'), {{"DATA_INICIAL", QDateTime(d, QTime(0, 0))},
                                                     {"DATA_FINAL", QDateTime(d, QTime(0, 0))},
                                                     {"EMPRESA", company},
                                                     {"TIPO_ABATE", kind}});
    }

    // The text-mode bulletin's figures of the day (upper and lower block).
    DayFigures textModeFigures(const DayChoice& c) {
        const QVariantMap p{{"TIPO_ABATE", c.kind},
                            {"UF", c.uf},
                            {"DATA", QDateTime(c.day, QTime(0, 0))},
                            {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", c.grouped},
                            {"ESPECIE", c.group},
                            {"CODIGO_EMPRESA", c.company}};
        DayFigures f;
        for (const auto& r : rows(printing::mesmaUfSql().join('\n'), p)) {
            SpeciesFigures& s = f.sameState[r["ESPECIE"].toString()];
            s.quantity += r["QUANTIDADE"].toDouble();
            s.value += r["VALOR_TOTAL"].toDouble();
            s.weight += r["PESO"].toDouble();
            s.credit += r["VALOR_CREDITO"].toDouble();
        }
        // Declared outside the loop, so a row whose purchase order is 0 goes on with the state
        // left by the row before it. A row with an order looks the state up afresh; the last
        // invoice wins, and finding none clears it.
        QString ufNfp;
        for (const auto& r : rows(printing::outrasUfSql().join('\n'), p)) {
            if (r["ID_ORDEM_COMPRA_GADO"].toDouble() != 0) {
                const auto nfp = rows(printing::producerInvoiceSql().join('\n'),
                                      {{"OC", r["ID_ORDEM_COMPRA_GADO"].toDouble()},
                                       {"ENTIDADE", r["ID_ENTIDADE"].toDouble()},
                                       {"TIPO_ABATE", c.kind},
                                       {"ID_PROPRIEDADE", r["ID_PROPRIEDADE_RURAL"].toDouble()}});
                ufNfp = nfp.empty() ? QString() : nfp.back()["UF"].toString();
            }
            const auto credit = rows(creditQueryOfOtherStateRow(),
                                     {{"Especie", r["ID_ESPECIE_GADO"].toDouble()},
                                      {"ORDEM_COMPRA", r["ID_ORDEM_COMPRA_GADO"].toDouble()},
                                      {"PPDRURAL", r["ID_PROPRIEDADE_RURAL"].toDouble()},
                                      {"NOTA_ENTRADA", r["SEQUENCIAL_NOTA_ENTRADA"].toDouble()},
                                      {"ENTIDADE", r["ID_ENTIDADE"].toDouble()},
                                      {"UF", ufNfp},
                                      {"TIPO_ABATE", c.kind}});
            // The tax is added to the item total to give the row's value: 90000 with a tax of 6300
            // counts as 96300. When the credit query finds nothing, the item total stands alone.
            const double aux = credit.empty() ? 0 : credit[0]["ICMS_TOTAL"].toDouble();
            const double liquid = r["TOTAL_ITEM"].toDouble() + aux;
            const double cap = r["ALIQUOTA_ICMS"].toDouble() * liquid / 100;
            // Three sources for the credit: the day row's own figure when the query found nothing,
            // the full tax for a seller under the special regime, and the discounted tax
            // otherwise.
            double vr = credit.empty() ? r["VALOR_CREDITO"].toDouble()
                        : r["REGIME_ESPECIAL"].toDouble() != 0
                            ? aux
                            : credit[0]["VALOR_ICMS_COM_DESCONTO"].toDouble();
            // The credit may not exceed the entry's rate applied to the value with tax. At 7
            // percent of 96300 the limit is 6741, so a credit of 5670 passes unchanged.
            if (cap < vr) vr = cap;
            SpeciesFigures& s = f.otherStates[r["ESPECIE"].toString()];
            s.quantity += r["QUANTIDADE"].toDouble();
            s.value += liquid;
            s.weight += r["PESO"].toDouble();
            s.credit += vr;
        }
        return f;
    }

    DayFigures reportLines(double bulletin) {
        DayFigures f;
        for (const auto& r : rows("SELECT * FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                                  "ID_BOLETIM_ABATE = :B",
                                  {{"B", bulletin}})) {
            auto& m = r["LOCALIDADE_UF"].toString() == "DE" ? f.sameState : f.otherStates;
            SpeciesFigures& s = m[r["DESCRICAO_ESPECIE_GADO"].toString()];
            // The figures are assigned and not added, so a second row for the same origin and
            // species would replace the first; this check reports it.
            EXPECT_EQ(s.quantity, 0) << "one line per origin and species";
            s.quantity = r["QUANTIDADE"].toDouble();
            s.value = r["VALOR_TOTAL"].toDouble();
            s.weight = r["PESO"].toDouble();
            s.credit = r["VALOR_CREDITO"].toDouble();
            // Guards the division. A quantity of 10 and a value of 50000 must come with a unit
            // value of 5000.
            if (s.quantity > 0) {
                EXPECT_NEAR(r["VALOR_UNITARIO"].toDouble(), s.value / s.quantity, 1e-6);
            }
        }
        return f;
    }

    void fillReport(double bulletin, const DayChoice& c) {
        run(printing::reportLinesFillSql().join('\n'),
            {{"P_BOLETIM_ABATE", bulletin},
             {"P_DATA", QDateTime(c.day, QTime(0, 0))},
             {"P_CODIGO_EMPRESA", c.company},
             {"P_GRUPO_ESPECIE", c.group},
             {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", c.grouped},
             {"TIPO_ABATE", c.kind}},
            false);
    }

    // Equal sizes, together with each species of a being found in b, make the two sets of species
    // the same. A failed ASSERT leaves only this function, so the caller still goes on to the next
    // origin.
    static void expectSame(const FiguresBySpecies& a, const FiguresBySpecies& b) {
        ASSERT_EQ(a.size(), b.size());
        for (const auto& [species, x] : a) {
            SCOPED_TRACE(species.toStdString());
            ASSERT_TRUE(b.count(species));
            const SpeciesFigures& y = b.at(species);
            EXPECT_NEAR(x.quantity, y.quantity, 1e-9);
            EXPECT_NEAR(x.value, y.value, 1e-6);
            EXPECT_NEAR(x.weight, y.weight, 1e-6);
            EXPECT_NEAR(x.credit, y.credit, 1e-6);
        }
    }

public:
    // The fill replaces what an earlier call stored for the bulletin, so this may be called again
    // for the same one.
    void expectReportAgreesWithDayQueries(double bulletin, const DayChoice& c) {
        fillReport(bulletin, c);
        const DayFigures lines = reportLines(bulletin);
        const DayFigures text = textModeFigures(c);
        {
            // The inner braces end each trace with its origin, so a failure among the other states
            // is not labelled DE as well.
            SCOPED_TRACE("DE");
            expectSame(lines.sameState, text.sameState);
        }
        {
            SCOPED_TRACE("FE");
            expectSame(lines.otherStates, text.otherStates);
        }
    }
};
