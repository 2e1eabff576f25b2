// The producer-invoice summary of a purchase: the runs of invoice numbers
// and the fields the printouts read right after the call.

#include "printing/ProducerInvoiceSummary.h"
#include "bulletin_fixture.h"

#include "platform/db/Types.h"

namespace {

// Pairs a list of invoice numbers with the text expected for it. The name becomes the suffix of
// the generated test's name, so it must be unique among the cases and use just letters, digits and
// underscores.
struct RunsCase {
    const char* name;
    QList<double> numbers;
    const char* text;
};

class InvoiceRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(InvoiceRuns, Collapse) {
    EXPECT_EQ(printing::collapseInvoiceNumbers(GetParam().numbers), GetParam().text);
}

// Numbers that rise by one join into a run written "first a last", even a run of two, and the
// pieces are joined by " e ". An equal neighbour breaks the run: in 7, 8, 8, 9 the second 8 starts
// a new one, hence "7 a 8 e 8 a 9". An empty list gives "0", not an empty text.
INSTANTIATE_TEST_SUITE_P(
    Concatena_NFP, InvoiceRuns,
    ::testing::Values(RunsCase{"none", {}, "0"}, RunsCase{"single", {101}, "101"},
                      RunsCase{"one_run", {101, 102, 103}, "101 a 103"},
                      RunsCase{"run_and_single", {101, 102, 105}, "101 a 102 e 105"},
                      RunsCase{"two_singles", {101, 105}, "101 e 105"},
                      RunsCase{
                          "three_runs", {101, 102, 105, 106, 110}, "101 a 102 e 105 a 106 e 110"},
                      RunsCase{"repeated", {7, 7}, "7 e 7"},
                      RunsCase{"repeated_inside_a_run", {7, 8, 8, 9}, "7 a 8 e 8 a 9"},
                      RunsCase{"as_numbers_not_texts", {99, 100}, "99 a 100"},
                      RunsCase{"large", {1234567, 1234568}, "1234567 a 1234568"}),
    [](const auto& info) { return std::string(info.param.name); });

class ProducerInvoiceSummaryTest : public BulletinWindowTest {
protected:
    // The property leads to its city through the postal code: 99001 has CEP 78200990, whose city
    // row holds the "CÁCERES" and "MT" the tests expect.
    ProducerInvoiceSummaryTest() {
        auto& c = suite.connection();
        c.execute(
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (99001, "
            "'CÁCERES', 'MT')");
        c.execute("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78200990', 99001)");
        c.execute(
            "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, CEP) "
            "VALUES (99001, 'FAZENDA TESTE', '78200990')");
        // Order 990003 gets no invoice below, which makes it the purchase with nothing to
        // summarise.
        for (const auto& [order, kind] :
             {std::pair{990001, "P"}, std::pair{990002, "T"}, std::pair{990003, "P"}})
            c.execute(
                "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, "
                "CODIGO_EMPRESA, TIPO_ABATE, DATA_ABATE) VALUES (:O, 1, :K, DATE "
                "'2024-03-05')",
                {{"O", order}, {"K", kind}});
        // Invoice 105 is inserted first, so a sorted result cannot come from insertion order. It
        // has both the highest number and the latest date of its producer's four, and its series
        // and rate differ from theirs, so the fields show which row they were read from.
        struct Invoice {
            int id, order, entity, number;
            const char* serie;
            const char* date;
            double rate, total, icms;
        } invoices[] = {
            {990001, 990001, 77, 105, "B", "2024-03-04", 12, 1000.10, 120.01},
            {990002, 990001, 77, 101, "A", "2024-03-01", 7, 2000.20, 140.01},
            {990003, 990001, 77, 103, "A", "2024-03-03", 7, 3000.30, 210.02},
            {990004, 990001, 77, 102, "A", "2024-03-02", 7, 4000.40, 280.03},
            {990005, 990001, 78, 104, "C", "2024-03-02", 7, 9999, 999},  // another producer
            {990006, 990002, 77, 200, "D", "2024-03-05", 12, 500, 60},   // another kind
        };
        // The invoices share property 99001, so the order and the entity are what tell them apart.
        for (const Invoice& i : invoices)
            c.execute(
                "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, "
                "ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE, "
                "NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, DATA_EMISSAO, ALIQUOTA_ICMS, VALOR_TOTAL, "
                "VALOR_ICMS) VALUES (:ID, :O, 99001, :E, :N, :S, TO_DATE(:D, 'YYYY-MM-DD'), :R, "
                ":T, :I)",
                {{"ID", i.id},
                 {"O", i.order},
                 {"E", i.entity},
                 {"N", i.number},
                 {"S", i.serie},
                 {"D", i.date},
                 {"R", i.rate},
                 {"T", i.total},
                 {"I", i.icms}});
    }
};

TEST_F(ProducerInvoiceSummaryTest, RunsAndTheLastInvoicesData) {
    show();
    EXPECT_EQ(window->Concatena_NFP(990001, 77, 99001), "101 a 103 e 105");
    EXPECT_EQ(window->SerieNFP, "B");
    EXPECT_EQ(window->CidadeNFP, "CÁCERES");
    EXPECT_EQ(window->UF_NFP, "MT");
    EXPECT_DOUBLE_EQ(window->AliquotaIcmsNFP, 12);
    EXPECT_EQ(window->DataEmissaoNFP.date(), QDate(2024, 3, 4));
    // 1,000.10 + 2,000.20 + 3,000.30 + 4,000.40; the 9,999.00 of entity 78 on the same order would
    // show here if it were added.
    EXPECT_DOUBLE_EQ(window->TotalBaseNFP_OC, 10001.0);
    EXPECT_DOUBLE_EQ(window->TotalIcmsNFP_OC, 750.07);
}

TEST_F(ProducerInvoiceSummaryTest, KindOfSlaughterFromTheWindow) {
    show();
    EXPECT_EQ(window->Concatena_NFP(990002, 77, 99001), "0");  // "Próprio": a "T" purchase
    window->RadioGroup1->SetItemIndex(2);                      // "Todos" passes "T"
    EXPECT_EQ(window->Concatena_NFP(990002, 77, 99001), "200");
    EXPECT_EQ(window->SerieNFP, "D");
}

TEST_F(ProducerInvoiceSummaryTest, APurchaseWithoutInvoicesClearsWhatThePreviousOneLeft) {
    show();
    // Fills the window's fields first; without this call the zeros and empty texts below could
    // just be initial values.
    ASSERT_EQ(window->Concatena_NFP(990001, 77, 99001), "101 a 103 e 105");
    EXPECT_EQ(window->Concatena_NFP(990003, 77, 99001), "0");
    EXPECT_EQ(window->SerieNFP, "");
    EXPECT_EQ(window->CidadeNFP, "");
    EXPECT_EQ(window->UF_NFP, "");
    EXPECT_EQ(window->TotalBaseNFP_OC, 0);
    EXPECT_EQ(window->TotalIcmsNFP_OC, 0);
    EXPECT_EQ(window->AliquotaIcmsNFP, 0);
    EXPECT_EQ(window->DataEmissaoNFP, db::fromDays(0));
}

}  // namespace
