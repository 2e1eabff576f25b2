// The ICMS credit statement in text mode on crafted days: golden grid dumps,
// and the cells that carry the hand-worked figures checked one by one.

#include "bulletin/IcmsStatementPrintout.h"
#include "printing/IcmsStatementText.h"
#include "platform/textprint/EscP.h"
#include "platform/textprint/PageGrid.h"
#include "statement_fixture.h"
#include "tests/support/GoldenFile.h"

namespace {

using namespace statementfixture;

// ---- the invoice-number column ----

struct LinesCase {
    const char* name;
    const char* text;
    QStringList lines;
};

class InvoiceNumberLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(InvoiceNumberLines, CutAtBlanksInto13Characters) {
    EXPECT_EQ(printing::invoiceNumberLines(QString::fromUtf8(GetParam().text)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Statement, InvoiceNumberLines,
    ::testing::Values(LinesCase{"fits", "101 a 103", {"101 a 103"}},
                      LinesCase{"exactly_13", "1234567 e 123", {"1234567 e 123"}},
                      // "101 a 103 e 1": the last place where a word begins is the "1" of 105.
                      LinesCase{"run_and_single", "101 a 103 e 105", {"101 a 103 e", "105"}},
                      LinesCase{"three_six_digit_runs",
                                "100001 e 200002 e 300003",
                                {"100001 e", "200002 e", "300003"}},
                      // The blank at the cut stays at the start of the rest.
                      LinesCase{"blank_at_the_cut", "123456789012 345", {"123456789012", " 345"}},
                      LinesCase{"no_blank", "12345678901234567", {"1234567890123", "4567"}},
                      LinesCase{"empty", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- crafted days ----

class StatementTextTest : public StatementTest {
protected:
    // Cells `from`..`from + length - 1` of a line of a printed page.
    QString cells(int page, int line, int from, int length) const {
        const textprint::PageGrid grid(printed.pages.at(page - 1), 215);
        return grid.text(line).mid(from - 1, length);
    }
    // The text that ends in column `last` (a right-aligned figure).
    QString endingAt(int page, int line, int last) const {
        const textprint::PageGrid grid(printed.pages.at(page - 1), 215);
        const QString text = grid.text(line).left(last);
        return text.mid(text.lastIndexOf(' ') + 1);
    }
    void print(const QDate& day, double bulletin) {
        showOn(day, day, bulletin);
        bulletin::printStatementText(*window);
    }
};

TEST_F(StatementTextTest, ADayWithoutOtherStatePurchasesPrintsTheYearTheZeroTotalAndTheFooter) {
    craftDayWithoutOtherStates();

    print(kDayNone, 9001);
    ASSERT_EQ(printed.pages.size(), 1);  // the closing page is not fed
    EXPECT_EQ(cells(1, 3, 9, 4), "2025");
    EXPECT_EQ(endingAt(1, 37, 208), "0,00");
    EXPECT_EQ(cells(1, 37, 205, 4), "0,00");
    EXPECT_EQ(cells(1, 40, 44, 23), "FRIGORIFICO MODELO LTDA");
    EXPECT_EQ(cells(1, 40, 134, 10), "03/03/2025");
    EXPECT_EQ(cells(1, 41, 9, 3), "001");  // bulletin number ending in column 11
    EXPECT_EQ(cells(1, 41, 15, 4), "2025");
    EXPECT_EQ(cells(1, 41, 23, 1), "3");  // day, month, year without leading zeros
    EXPECT_EQ(cells(1, 41, 30, 1), "3");
    EXPECT_EQ(cells(1, 41, 35, 4), "2025");
    EXPECT_EQ(cells(1, 42, 44, 24), "RODOVIA SP-326 KM 12 S/N");
    EXPECT_EQ(cells(1, 44, 44, 8), "BARRETOS");
    EXPECT_EQ(cells(1, 46, 44, 9), "1011-2/01");
    EXPECT_EQ(cells(1, 46, 66, 14), "12345678000195");
    EXPECT_EQ(cells(1, 46, 104, 15), "123.456.789.110");
    testsupport::expectGolden("bulletin/golden/statement_text_no_other_states.txt",
                              textprint::gridDump(printed));
}

TEST_F(StatementTextTest, ARunOfProducerInvoicesTakesTwoLinesAndTheAmountsStandOnTheLast) {
    craftRunDay();
    print(kDayRun, 9002);
    ASSERT_EQ(printed.pages.size(), 1);
    // Day and month of the last producer invoice, "NFP", its series.
    EXPECT_EQ(cells(1, 5, 5, 5), "09/03");
    EXPECT_EQ(cells(1, 5, 15, 3), "NFP");
    EXPECT_EQ(cells(1, 5, 22, 1), "2");
    EXPECT_EQ(endingAt(1, 5, 39), "e");
    EXPECT_EQ(cells(1, 5, 29, 11), "101 a 103 e");
    EXPECT_EQ(cells(1, 6, 37, 3), "105");
    EXPECT_EQ(cells(1, 6, 41, 12), "CAMPO GRANDE");
    EXPECT_EQ(cells(1, 6, 64, 2), "MS");
    // Base: the producer invoices' 90,000.00; rate 7; ICMS paid after the
    // 10 % discount: 4 x (1,575.00 - 157.50) = 5,670.00, below the 6,300.00
    // due, so it is also the credit.
    EXPECT_EQ(endingAt(1, 6, 91), "90.000,00");
    EXPECT_EQ(cells(1, 6, 95, 1), "7");
    EXPECT_EQ(endingAt(1, 6, 120), "5.670,00");
    EXPECT_EQ(cells(1, 6, 126, 4), "7001");
    EXPECT_EQ(cells(1, 6, 137, 4), "NFF2");
    EXPECT_EQ(endingAt(1, 6, 162), "90.000,00");
    EXPECT_EQ(endingAt(1, 6, 185), "6.300,00");
    EXPECT_EQ(endingAt(1, 6, 208), "5.670,00");
    // The complementary invoice as its stored line holds it (the drawn form
    // prints the same): the day, "-" where it has no document; its
    // taxation's figures, the credited tax in the ICMS paid and both
    // right-hand columns, no value of the operation.
    EXPECT_EQ(cells(1, 7, 5, 5), "10/03");
    EXPECT_EQ(cells(1, 7, 15, 1), "-");
    EXPECT_EQ(cells(1, 7, 41, 12), "CAMPO GRANDE");
    EXPECT_EQ(endingAt(1, 7, 91), "1.000,00");
    EXPECT_EQ(endingAt(1, 7, 120), "70,00");
    EXPECT_EQ(cells(1, 7, 126, 4), "7002");
    EXPECT_EQ(endingAt(1, 7, 162), "0,00");
    EXPECT_EQ(endingAt(1, 7, 185), "70,00");
    EXPECT_EQ(endingAt(1, 7, 208), "70,00");
    EXPECT_EQ(endingAt(1, 37, 208), "5.740,00");
    testsupport::expectGolden("bulletin/golden/statement_text_invoice_run.txt",
                              textprint::gridDump(printed));
}

// The statement of a bulletin is the bulletin's own: a list over a wider
// period, with another bulletin in it, prints the same base and credit as
// the list of its day alone.
TEST_F(StatementTextTest, AListPeriodWiderThanTheDayDoesNotChangeTheStatement) {
    craftRunDay();
    addBulletin(9001, 1, kDayNone, kBovinos);
    showOn(kDayNone, kDayRun, 9002);
    bulletin::printStatementText(*window);
    EXPECT_EQ(endingAt(1, 6, 91), "90.000,00");  // the producer invoices, not the price list
    EXPECT_EQ(endingAt(1, 6, 208), "5.670,00");
    EXPECT_EQ(endingAt(1, 37, 208), "5.740,00");
}

TEST_F(StatementTextTest, RowsPastLine36GoOnAFurtherSheetWithTheTotalCarried) {
    craftDayOfTwoSheets();
    print(kDayBreak, 9003);
    ASSERT_EQ(printed.pages.size(), 2);
    EXPECT_EQ(cells(1, 34, 126, 4), "8030");
    EXPECT_EQ(cells(1, 35, 1, 215).trimmed(), "");
    EXPECT_EQ(endingAt(1, 37, 208), "3.600,00");  // 30 x 120.00 carried
    EXPECT_EQ(cells(1, 40, 44, 23), "FRIGORIFICO MODELO LTDA");
    EXPECT_EQ(cells(2, 3, 9, 4), "2025");
    EXPECT_EQ(cells(2, 5, 32, 8), "100001 e");
    EXPECT_EQ(cells(2, 6, 32, 8), "200002 e");
    EXPECT_EQ(cells(2, 7, 34, 6), "300003");
    EXPECT_EQ(cells(2, 7, 126, 4), "8031");
    EXPECT_EQ(cells(2, 9, 126, 4), "8033");
    EXPECT_EQ(endingAt(2, 37, 208), "3.960,00");  // 33 x 120.00
    EXPECT_EQ(cells(2, 40, 44, 23), "FRIGORIFICO MODELO LTDA");
    // Two sheets, two form feeds: the page the closing Novapagina opens is
    // never fed.
    EXPECT_EQ(textprint::escpBytes(printed).count('\x0c'), 2);
    testsupport::expectGolden("bulletin/golden/statement_text_two_sheets.txt",
                              textprint::gridDump(printed));
}

TEST_F(StatementTextTest, BuffaloesCountOnlyTheBuffaloIcmsOfTheProducerInvoice) {
    craftBuffaloDay();

    print(kDayBuffalo, 9004);
    ASSERT_EQ(printed.pages.size(), 1);
    EXPECT_EQ(cells(1, 5, 37, 3), "501");
    EXPECT_EQ(endingAt(1, 5, 91), "38.000,00");
    EXPECT_EQ(endingAt(1, 5, 120), "1.680,00");
    EXPECT_EQ(cells(1, 5, 126, 4), "9101");
    EXPECT_EQ(endingAt(1, 5, 185), "2.660,00");
    EXPECT_EQ(endingAt(1, 5, 208), "1.680,00");
    EXPECT_EQ(cells(1, 6, 1, 215).trimmed(), "");
    EXPECT_EQ(endingAt(1, 37, 208), "1.680,00");
    testsupport::expectGolden("bulletin/golden/statement_text_buffaloes.txt",
                              textprint::gridDump(printed));
}

TEST_F(StatementTextTest, ASpecialRegimePaysTheWholeIcmsAndTheCreditStopsAtTheIcmsDue) {
    const QDate day(2025, 3, 31);
    addBulletin(9005, 5, day, kBovinos);
    // Producer invoice 601 from MS at 7 %: 10 oxen for 40,000.00, ICMS
    // 2,800.00, paid whole by a seller with special regime (no 10 %
    // discount); the settlement of 30,000.00 bears 2,100.00 of ICMS due.
    Purchase p;
    p.id = 9950;
    p.notaEntrada = 9501;
    p.dia = day;
    p.vendedor = kRegimeSeller;
    p.itens = {{kBoi, 10, 40000}};
    p.itensOrdem = {{kBoi, 10, 4400}};
    p.valorBruto = 30000;
    p.notasProdutor = {ProducerInvoice{601, "1", day, 7, {{kBoi, 10, 40000}}}};
    addPurchase(p);

    print(day, 9005);
    EXPECT_EQ(endingAt(1, 5, 91), "40.000,00");
    EXPECT_EQ(endingAt(1, 5, 120), "2.800,00");  // the ICMS paid
    EXPECT_EQ(endingAt(1, 5, 162), "30.000,00");
    EXPECT_EQ(endingAt(1, 5, 185), "2.100,00");
    EXPECT_EQ(endingAt(1, 5, 208), "2.100,00");  // the credit: the ICMS due
    EXPECT_EQ(endingAt(1, 37, 208), "2.100,00");
}

}  // namespace
