// korva-print --out FILE.xlsx: a sheet of report lines and a sheet of
// statement lines per bulletin, headed by the bulletin's data; the stored
// lines as corrected, filled only for a bulletin without any; a file that
// cannot be written.

#include "apps/korva-print/PrintCommand.h"
#include "tests/apps/korva_print_fixture.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using xlsxtest::cellRef;

class LinesWorkbookTest : public KorvaPrintFixture {
protected:
    // The command for company 1.
    int run(const QStringList& args) {
        return KorvaPrintFixture::run(QStringList{"--company", "1"} + args);
    }
    double bulletinId(const char* number) {
        return scalar(QStringLiteral("SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE "
                                     "CODIGO_EMPRESA = 1 AND ANO = 2024 AND NUMERO = %1")
                          .arg(QString::fromLatin1(number)));
    }
    double lines(const char* table, double id) {
        return scalar(
            QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.%1 WHERE ID_BOLETIM_ABATE = %2")
                .arg(QString::fromLatin1(table))
                .arg(id));
    }
    // The cells of column `column` from `row` down to the first blank one.
    static QStringList columnFrom(const xlsxtest::Sheet& s, int row, int column) {
        QStringList values;
        for (; s.has(cellRef(row, column)); ++row) values << s.at(cellRef(row, column)).value;
        return values;
    }
};

TEST_F(LinesWorkbookTest, OneBulletinGetsItsTwoSheetsOfStoredLines) {
    const double id = bulletinId("1");
    ASSERT_EQ(lines("REL_BOLETIM_ABATE", id), 0);
    const QString path = dir.filePath("boletim.xlsx");
    ASSERT_EQ(run({"--bulletin", "001/2024", "--out", path}), 0) << err.toStdString();
    // A bulletin without lines gets them from the package, as at its first printout.
    const double reportLines = lines("REL_BOLETIM_ABATE", id);
    ASSERT_GT(reportLines, 0);
    ASSERT_GT(lines("REL_DEMONSTRATIVO_ICMS", id), 0);

    // A correction by hand is what the next export shows; nothing is filled again.
    suite.connection().execute(QStringLiteral("UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET "
                                              "QUANTIDADE = 123.25, VALOR_CREDITO = 5689.0937 "
                                              "WHERE ID_BOLETIM_ABATE = %1 AND "
                                              "LOCALIDADE_UF = 'DE'")
                                   .arg(id));
    ASSERT_EQ(run({"--bulletin", "001/2024", "--out", path}), 0) << err.toStdString();
    EXPECT_EQ(lines("REL_BOLETIM_ABATE", id), reportLines);

    const auto sheets = xlsxtest::readXlsx(path);
    ASSERT_EQ(sheets.size(), 2u);
    const xlsxtest::Sheet& report = sheets[0];
    EXPECT_EQ(report.name, QStringLiteral("Boletim 001-2024"));
    EXPECT_EQ(sheets[1].name, QStringLiteral("Demonstrativo 001-2024"));

    // The bulletin's data and the figures its printouts show on top, then
    // the titles, frozen, and the lines.
    EXPECT_EQ(columnFrom(report, 1, 1),
              (QStringList{"Documento", "Empresa", "Boletim", "Data", "Grupo de espécie", "Abate",
                           "Saldo do boletim anterior (A)", "Entradas (B)", "Subtotal (C)",
                           "Saídas (D)", "Saldo para o próximo boletim (E)",
                           "Crédito utilizado (II)", "Crédito a utilizar na conta gráfica (IV)"}));
    EXPECT_EQ(report.at("B1").value, QStringLiteral("Boletim de Abate"));
    EXPECT_EQ(report.at("B3").value, QStringLiteral("001/2024"));
    EXPECT_TRUE(report.at("B4").isNumber());
    EXPECT_EQ(report.at("B4").numberFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(report.at("B6").value, QStringLiteral("Próprio"));
    EXPECT_EQ(report.at("A15").value, QStringLiteral("Localidade"));
    EXPECT_EQ(report.at("G15").value, QStringLiteral("Valor Credito"));
    EXPECT_TRUE(report.at("G15").bold);
    EXPECT_EQ(report.frozenTopLeft, QStringLiteral("A16"));

    const QStringList origins = columnFrom(report, 16, 1);
    EXPECT_EQ(origins.size(), reportLines);
    QStringList sorted = origins;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(origins, sorted);  // the company's state first, as printed
    const xlsxtest::Cell quantity = report.at("C16");
    EXPECT_TRUE(quantity.isNumber());
    EXPECT_DOUBLE_EQ(quantity.value.toDouble(), 123.25);
    EXPECT_EQ(quantity.numberFormat, QStringLiteral("##0.00"));
    // An amount is the figure the grid and the printout show, not its
    // unrounded value.
    EXPECT_DOUBLE_EQ(report.at("G16").value.toDouble(), 5689.09);

    const xlsxtest::Sheet& statement = sheets[1];
    EXPECT_EQ(statement.at("B1").value, QStringLiteral("Demonstrativo de Crédito do ICMS"));
    EXPECT_EQ(statement.at("A7").value, QStringLiteral("Total ou transporte"));
    EXPECT_EQ(statement.at("A9").value, QStringLiteral("Dia/Mês"));
    EXPECT_EQ(statement.at("A10").numberFormat.left(10), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(double(columnFrom(statement, 10, 1).size()), lines("REL_DEMONSTRATIVO_ICMS", id));
    EXPECT_EQ(statement.at("I10").numberFormat, QStringLiteral("##0.00"));  // ICMS Pago
}

TEST_F(LinesWorkbookTest, ARangeGivesOneSheetPairPerBulletinInNumberOrder) {
    const double bulletins = scalar(
        "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND DATA BETWEEN "
        "DATE '2024-03-08' AND DATE '2024-03-09'");
    ASSERT_GT(bulletins, 1);
    const QString path = dir.filePath("periodo.xlsx");
    ASSERT_EQ(run({"--from", "08/03/2024", "--to", "09/03/2024", "--kind", "A", "--out", path}), 0)
        << err.toStdString();
    const auto sheets = xlsxtest::readXlsx(path);
    ASSERT_EQ(double(sheets.size()), 2 * bulletins);
    for (size_t i = 0; i < sheets.size(); i += 2) {
        const QString number = QStringLiteral("%1-2024").arg(i / 2 + 1, 3, 10, QChar('0'));
        EXPECT_EQ(sheets[i].name, "Boletim " + number);
        EXPECT_EQ(sheets[i + 1].name, "Demonstrativo " + number);
        EXPECT_EQ(sheets[i].at("B3").value, sheets[i + 1].at("B3").value);
    }
}

TEST_F(LinesWorkbookTest, AFileThatCannotBeWrittenIsOneSentence) {
    const QString path = dir.filePath("falta/boletim.xlsx");
    EXPECT_EQ(run({"--bulletin", "001/2024", "--out", path}), 1);
    EXPECT_EQ(err, QStringLiteral("korva-print: Não foi possível gravar o arquivo %1: a pasta não "
                                  "existe.\n")
                       .arg(path));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
