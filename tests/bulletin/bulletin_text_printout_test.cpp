// The bulletin in text mode on crafted days: the grid dump of the whole
// printout against a golden file whose figures were checked by hand, and
// the sheet count, for each case the form must get right.

#include "printing/BulletinTextPrintout.h"
#include "printing/TextFormPrinter.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/TextPrinter.h"
#include "printout_fixture.h"

#include <functional>

namespace {

struct TextCase {
    const char* name;
    double bulletin;  // 10: the crafted day; 11: the day after, without purchases
    std::function<void(CraftedDayTest&)> data;
    int sheets;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) {
    return os << c.name;
}

// Bulletin 11, 11/03/2026: a day without purchases, after bulletin 10 left
// 7 head for it.
void nextDay(CraftedDayTest& t);

}  // namespace

class TextPrintoutTest : public CraftedDayTest, public ::testing::WithParamInterface<TextCase> {
public:
    using CraftedDayTest::addBulletin;
    using CraftedDayTest::addCertificates;
    using CraftedDayTest::execute;

protected:
    // The printout of `b` through a bulletin text printer; the finished
    // document is kept instead of previewed, and the printout for a look at
    // its fields.
    textprint::Document print(double id) {
        textprint::TextPrinter printer;
        printing::setUpBulletinTextPrinter(printer);
        printer.MostrarProgresso = false;
        textprint::Document done;
        printer.OnFechar = [&](const textprint::Document& d) { done = d; };
        bulletin = model(id);
        printout = std::make_unique<printing::BulletinTextPrintout>(bulletin);
        printout->print(printer);
        return done;
    }
    printing::BulletinFiscalModel bulletin;
    std::unique_ptr<printing::BulletinTextPrintout> printout;
};

namespace {

void nextDay(CraftedDayTest& t) {
    static_cast<TextPrintoutTest&>(t).execute(
        "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 7 WHERE ID_BOLETIM_ABATE = 10");
    static_cast<TextPrintoutTest&>(t).addBulletin(11, 6, QDate(2026, 3, 11), QVariant());
}

TextPrintoutTest& as(CraftedDayTest& t) {
    return static_cast<TextPrintoutTest&>(t);
}

}  // namespace

TEST_P(TextPrintoutTest, GridDumpMatchesTheHandWorkedForm) {
    const TextCase& c = GetParam();
    if (c.data) c.data(*this);
    const textprint::Document d = print(c.bulletin);
    EXPECT_EQ(printout->Qtde_Imprimir, c.sheets);
    // The sheets, then the movement page.
    EXPECT_EQ(d.pages.size(), c.sheets + 1);
    testsupport::expectGolden(QStringLiteral("bulletin/golden/text_%1.txt").arg(c.name),
                              textprint::gridDump(d));
}

INSTANTIATE_TEST_SUITE_P(
    CraftedDays, TextPrintoutTest,
    ::testing::Values(
        // Both blocks, a seller under special regime, the previous bulletin's 12 head.
        TextCase{"dia_com_compras", 10, nullptr, 1},
        // Header and zero totals, empty blocks, no letter; A = 7.
        TextCase{"dia_sem_compras", 11, nextDay, 1},
        // 17 certificates "II": sheets A and B, all 17 in the block of sheet A.
        TextCase{"dezessete_linhas", 11,
                 [](CraftedDayTest& t) {
                     nextDay(t);
                     as(t).addCertificates(11, 1, 17, 100);
                 },
                 2},
        // 40 certificates "IV" of 10,01: rows 1-17, 18-34, 35-40; the lower
        // credit total runs on: 170,17, 340,34, 400,40.
        TextCase{"quarenta_linhas", 11,
                 [](CraftedDayTest& t) {
                     nextDay(t);
                     as(t).addCertificates(11, 0, 40, 10.01);
                 },
                 3},
        // No price list of MS for BOI: the credit query finds nothing, the
        // row's value is its item value (90.000,00) and its credit the row's
        // own (6.300,00), within 7% of the value.
        TextCase{"compra_sem_linha_de_credito", 10,
                 [](CraftedDayTest& t) {
                     as(t).execute(
                         "DELETE FROM KORVA_PEC.PAUTA_COMPRA_GADO WHERE UF = 'MS' AND "
                         "ID_ESPECIE_GADO = 1");
                 },
                 1},
        // 1.234,569 in each block: the upper total rounds to 1.234,57, the
        // lower one is cut to 1.234,56.
        TextCase{"credito_cortado", 11,
                 [](CraftedDayTest& t) {
                     nextDay(t);
                     as(t).addCertificates(11, 1, 1, 1234.569);
                     as(t).addCertificates(11, 0, 1, 1234.569);
                 },
                 1},
        // A bulletin of slaughter for another owner: the "X" of "de Terceiro";
        // the day's purchases are all own slaughter, so its blocks are empty.
        TextCase{"terceiro", 10,
                 [](CraftedDayTest& t) {
                     as(t).execute(
                         "UPDATE KORVA_PEC.BOLETIM_ABATE SET TIPO_ABATE = 'T' WHERE "
                         "ID_BOLETIM_ABATE = 10");
                 },
                 1},
        // The first bulletin of its company, group and kind: no previous
        // bulletin, the available heads are the entries.
        TextCase{"primeiro_boletim", 10,
                 [](CraftedDayTest& t) {
                     as(t).execute(
                         "DELETE FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = 9");
                 },
                 1},
        // 2 purchases and 16 certificates "II" share the upper block: no list
        // passes 16 rows, yet the 18th row needs a sheet of its own.
        TextCase{"bloco_compartilhado", 10,
                 [](CraftedDayTest& t) { as(t).addCertificates(10, 1, 16, 50); }, 2}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Continuation letters past the form's fifteen: on to Z, then two letters.
TEST(ContinuationLetters, ReadOnAsAClerkCounts) {
    const struct {
        int sheet;
        const char* letters;
    } cases[] = {{1, "A"},   {2, "B"},   {15, "O"},  {16, "P"}, {26, "Z"},
                 {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"}};
    for (const auto& c : cases)
        EXPECT_EQ(printing::continuationLetter(c.sheet), QString::fromLatin1(c.letters)) << c.sheet;
}

TEST(MonthNames, RaiseOnlyTheLettersAToZ) {
    EXPECT_EQ(printing::upperCaseMonthName(3), QStringLiteral("MARçO"));
    EXPECT_EQ(printing::upperCaseMonthName(1), QStringLiteral("JANEIRO"));
    EXPECT_EQ(printing::upperCaseMonthName(12), QStringLiteral("DEZEMBRO"));
}

TEST(Truncar, CutsToTwoDecimals) {
    const struct {
        double value, expected;
    } cases[] = {{12.34, 12.34},   {12.349, 12.34},   {1234.569, 1234.56},
                 {0.1 + 0.2, 0.3}, {-12.349, -12.34}, {0, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(printing::Truncar(c.value), c.expected) << c.value;
}

// More sheets than the form has letters (272 rows in one list: 17 sheets by
// the form's count of 16 a sheet): every row is printed, the sheets after
// "O" go on with "P" and "Q".
TEST_F(CraftedDayTest, TextPrintoutPrintsEveryRowPastFifteenSheets) {
    addBulletin(11, 6, QDate(2026, 3, 11), QVariant());
    addCertificates(11, 1, 17 * 16, 1);  // 272 rows: 16 sheets of 17
    const textprint::Document d = printing::textDocumentOf(model(11));
    ASSERT_EQ(d.pages.size(), 18u);
    int rows = 0;
    for (int p = 0; p < 17; ++p)
        for (const textprint::Write& w : d.pages[p].writes)
            if (w.coluna == 56) ++rows;
    EXPECT_EQ(rows, 272);
    const QString dump = textprint::gridDump(d);
    EXPECT_TRUE(dump.contains(QStringLiteral("006O 2026")));
    EXPECT_TRUE(dump.contains(QStringLiteral("006P 2026")));
    EXPECT_TRUE(dump.contains(QStringLiteral("006Q 2026")));
}
