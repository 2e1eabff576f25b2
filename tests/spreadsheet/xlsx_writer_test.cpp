/*
 * Writes workbooks with writeXlsx and reads them back through the xlsxtest reader, so the checks
 * are on cells, formats, widths and sheet names rather than on raw bytes. Most tests use the list
 * from bulletinList or a sheet made for one case. Without header lines the titles are in row 1 and
 * the values start in row 2, which is what the cell references count on.
 */
#include "platform/spreadsheet/Sheet.h"
#include "tests/support/XlsxReader.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using spreadsheet::Column;
using spreadsheet::HeaderLine;
using spreadsheet::Sheet;
using xlsxtest::serialOf;

namespace {

// A list as a window shows it: text, date, whole and money columns, a
// formula-looking text among the values.
Sheet bulletinList() {
    Sheet s;
    s.name = QStringLiteral("Boletim Abate");
    s.columns = {{QStringLiteral("Número"), 110, {}},
                 {QStringLiteral("Data"), 75, {}},
                 {QStringLiteral("Cabeças"), 40, QStringLiteral("0")},
                 {QStringLiteral("Valor"), 90, QStringLiteral("###,##0.00")},
                 {QStringLiteral("Observação"), 200, {}}};
    // The rows vary the kind of value within a column: Data gets a midnight, a noon and a bare
    // date, Valor a positive number, a null and a small negative one, and Observação ends with an
    // empty text.
    s.rows = {
        {QStringLiteral("001/2026"), QDateTime(QDate(2026, 12, 15), QTime(0, 0)), 12.0, 1234.5,
         QStringLiteral("=1+1")},
        {QStringLiteral("002/2026"), QDateTime(QDate(2026, 12, 16), QTime(12, 0)), -3.0, QVariant(),
         QStringLiteral("Açougue \"Central\"")},
        {QStringLiteral("003/2026"), QDate(2026, 12, 17), 0.0, -0.125, QString()},
    };
    return s;
}

// A new fixture is built for each test, so two tests may both write list.xlsx without meeting.
class XlsxWriter : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(XlsxWriter, CellsKeepTheirTypesFormatsAndOrder) {
    spreadsheet::writeXlsx(path("list.xlsx"), {bulletinList()});
    const auto sheets = xlsxtest::readXlsx(path("list.xlsx"));
    // Stops the test here, as sheets[0] would read past the end of an empty result.
    ASSERT_EQ(sheets.size(), 1u);
    const xlsxtest::Sheet& s = sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("Boletim Abate"));

    // Titles: bold text in grid order, the row frozen.
    const QStringList titles = {"Número", "Data", "Cabeças", "Valor", "Observação"};
    for (int c = 0; c < titles.size(); ++c) {
        // cellRef takes the row and then the column, both counted from one, so c = 0 gives A1.
        const xlsxtest::Cell title = s.at(xlsxtest::cellRef(1, c + 1));
        EXPECT_TRUE(title.isText() && title.bold) << c;
        EXPECT_EQ(title.value, titles[c]);
    }
    // A2 is the first cell that scrolls: row 1 is frozen and no column is.
    EXPECT_EQ(s.frozenTopLeft, QStringLiteral("A2"));

    EXPECT_TRUE(s.at("A2").isText());
    EXPECT_EQ(s.at("A2").value, QStringLiteral("001/2026"));
    EXPECT_FALSE(s.at("A2").bold);

    // Dates are numbers of the date system, shown as dates.
    EXPECT_TRUE(s.at("B2").isNumber());
    EXPECT_DOUBLE_EQ(s.at("B2").value.toDouble(), serialOf(QDate(2026, 12, 15)));
    EXPECT_EQ(s.at("B2").numberFormat, QStringLiteral("dd/mm/yyyy"));
    // The serial counts days, so noon adds 0.5, and the time of day brings the longer format. The
    // midnight in B2 adds nothing and is shown as a date alone.
    EXPECT_DOUBLE_EQ(s.at("B3").value.toDouble(), serialOf(QDate(2026, 12, 16)) + 0.5);
    EXPECT_EQ(s.at("B3").numberFormat, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    EXPECT_DOUBLE_EQ(s.at("B4").value.toDouble(), serialOf(QDate(2026, 12, 17)));

    // Numbers are numbers, in their column's display format.
    EXPECT_TRUE(s.at("C2").isNumber());
    // Compared as text, so a whole double such as 12.0 must be stored without a decimal part.
    EXPECT_EQ(s.at("C2").value, QStringLiteral("12"));
    EXPECT_EQ(s.at("C2").numberFormat, QStringLiteral("0"));
    EXPECT_EQ(s.at("C3").value, QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(s.at("D2").value.toDouble(), 1234.5);
    EXPECT_EQ(s.at("D2").numberFormat, QStringLiteral("###,##0.00"));
    // The mask shows two decimals, but the stored value keeps all three.
    EXPECT_DOUBLE_EQ(s.at("D4").value.toDouble(), -0.125);
    EXPECT_FALSE(s.has("D3"));  // null: a blank cell
    EXPECT_FALSE(s.has("E4"));  // empty text: a blank cell

    EXPECT_EQ(s.at("E3").value, QStringLiteral("Açougue \"Central\""));

    // Widths follow the grid's pixels (a column of n pixels is about n/7 characters).
    EXPECT_NEAR(s.widths.at(1), 110 / 7.0, 1.0);
    // Widths are keyed by column number from one. Column 5 has 200 pixels, about 28.6 characters,
    // and may be off by one.
    EXPECT_NEAR(s.widths.at(5), 200 / 7.0, 1.0);
}

TEST_F(XlsxWriter, TextsThatLookLikeFormulasStayTexts) {
    Sheet s;
    s.columns = {{QStringLiteral("Texto"), 100, {}}};
    const QStringList hostile = {
        "=1+1", "+55 11 5555", "-2+3", "@SUM(A1:A2)", "=HYPERLINK(\"http://x\")", "\tcmd"};
    for (const QString& text : hostile) s.rows.push_back({text});
    spreadsheet::writeXlsx(path("hostile.xlsx"), {s});
    const xlsxtest::Sheet read = xlsxtest::readXlsx(path("hostile.xlsx")).at(0);
    // No apostrophe is added here, unlike in the CSV: the cell's type marks it as text, so the
    // value must read back exactly, the leading tab included. Row i + 2 skips the titles.
    for (int i = 0; i < hostile.size(); ++i) {
        const xlsxtest::Cell cell = read.at(xlsxtest::cellRef(i + 2, 1));
        EXPECT_TRUE(cell.isText()) << hostile[i].toStdString();
        EXPECT_FALSE(cell.formula) << hostile[i].toStdString();
        EXPECT_EQ(cell.value, hostile[i]);
    }
}

TEST_F(XlsxWriter, HeaderLinesComeAboveTheTableAndTheTitlesStayFrozen) {
    Sheet s = bulletinList();
    // Three header lines fill rows 1 to 3 and row 4 stays blank, so the titles move to row 5, the
    // values to row 6 and the freeze to A6.
    s.header = {{QStringLiteral("Empresa"), QStringLiteral("(01) FRIGORÍFICO"), {}},
                {QStringLiteral("Data"), QDate(2026, 12, 15), {}},
                {QStringLiteral("Cabeças"), 120.0, QStringLiteral("0")}};
    spreadsheet::writeXlsx(path("header.xlsx"), {s});
    const xlsxtest::Sheet read = xlsxtest::readXlsx(path("header.xlsx")).at(0);
    EXPECT_TRUE(read.at("A1").bold);
    EXPECT_EQ(read.at("A1").value, QStringLiteral("Empresa"));
    EXPECT_EQ(read.at("B1").value, QStringLiteral("(01) FRIGORÍFICO"));
    EXPECT_EQ(read.at("B2").numberFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_TRUE(read.at("B3").isNumber());
    EXPECT_FALSE(read.has("A4"));  // the blank row
    EXPECT_EQ(read.at("A5").value, QStringLiteral("Número"));
    EXPECT_TRUE(read.at("A5").bold);
    EXPECT_EQ(read.at("A6").value, QStringLiteral("001/2026"));
    EXPECT_EQ(read.frozenTopLeft, QStringLiteral("A6"));
}

TEST_F(XlsxWriter, SheetNamesAreMadeValidAndUnique) {
    std::vector<Sheet> sheets(4);
    sheets[0].name = QStringLiteral("Boletim 001/2026");
    sheets[1].name = QStringLiteral("boletim 001/2026");
    sheets[2].name = QStringLiteral("Demonstrativo de Crédito do ICMS [001]");
    sheets[3].name = QString();
    spreadsheet::writeXlsx(path("names.xlsx"), sheets);
    const auto read = xlsxtest::readXlsx(path("names.xlsx"));
    ASSERT_EQ(read.size(), 4u);
    // A sheet name may not hold a slash, so it becomes a dash. Names are compared without regard
    // to case, so the second one counts as a repeat and gets (2).
    EXPECT_EQ(read[0].name, QStringLiteral("Boletim 001-2026"));
    EXPECT_EQ(read[1].name, QStringLiteral("boletim 001-2026 (2)"));
    // Names end at 31 characters. The cut falls after ICM, which also takes away the brackets,
    // themselves not allowed.
    EXPECT_EQ(read[2].name, QStringLiteral("Demonstrativo de Crédito do ICM"));
    // An empty name is made from the sheet's position, counted from one.
    EXPECT_EQ(read[3].name, QStringLiteral("Planilha4"));
}

TEST_F(XlsxWriter, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    // The old content is no workbook, so reading one back proves that none of it was kept.
    QFile old(path("list.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a workbook");
    old.close();
    spreadsheet::writeXlsx(path("list.xlsx"), {bulletinList()});
    EXPECT_EQ(xlsxtest::readXlsx(path("list.xlsx")).at(0).at("A2").value,
              QStringLiteral("001/2026"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("list.xlsx")});
}

}  // namespace
