/*
 * Builds small sheets in memory, has writeCsv save them in a temporary folder and compares the
 * saved bytes with a literal, so the byte order mark, separators, quoting and line ends are all
 * pinned together. Each test owns its folder, which goes away with the test. The skipped-midnight
 * test sets up its time zone, and asserts that the zone has the gap, before it makes any value.
 */
#include "platform/format/WallClock.h"
#include "platform/spreadsheet/Sheet.h"
#include "tests/support/LocalZone.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using spreadsheet::Sheet;

namespace {

// A file that cannot be opened reads as empty, so a write that produced nothing shows up as a
// mismatch with the expected bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CsvWriter, WritesUtf8WithSemicolonsAndDecimalCommas) {
    QTemporaryDir dir;
    Sheet s;
    s.columns = {{QStringLiteral("Número"), 60, {}},
                 {QStringLiteral("Data"), 60, {}},
                 {QStringLiteral("Cabeças"), 40, QStringLiteral("0")},
                 {QStringLiteral("Valor"), 80, QStringLiteral("###,##0.00")},
                 {QStringLiteral("Peso"), 80, {}},
                 {QStringLiteral("Obs"), 80, {}}};
    // The double nearest to -2.005 lies slightly closer to zero, so rounding the binary value to
    // two places would give -2,00. The expected -2,01 pins rounding on the decimal figure.
    s.rows = {
        {QStringLiteral("001/2026"), QDate(2026, 12, 15), 12.0, 1234567.5, 0.25,
         QStringLiteral("Açougue; \"Central\"")},
        {QStringLiteral("002/2026"), QDateTime(QDate(2026, 12, 16), QTime(8, 5)), -3.0, -2.005,
         QVariant(), QStringLiteral("duas\nlinhas")},
    };
    const QString file = dir.filePath(QStringLiteral("list.csv"));
    spreadsheet::writeCsv(file, s);
    // A mask sets the decimals but not the grouping: 1234567.5 under ###,##0.00 comes out as
    // 1234567,50. Quotes inside a quoted field are doubled, a line break there stays a bare \n
    // while rows end in \r\n, and the null Peso leaves nothing between its two semicolons.
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Número;Data;Cabeças;Valor;Peso;Obs\r\n"
        "001/2026;15/12/2026;12;1234567,50;0,25;\"Açougue; \"\"Central\"\"\"\r\n"
        "002/2026;16/12/2026 08:05:00;-3;-2,01;;\"duas\nlinhas\"\r\n";
    EXPECT_EQ(readAll(file), expected);
}

// A day whose midnight the local clock skipped is exported as that day, not
// as 01:00 of it nor as a blank cell.
TEST(CsvWriter, ADayWhoseMidnightTheClockSkippedIsThatDay) {
    testsupport::LocalZone brazil(testsupport::kSaoPaulo);
    // Guards the premise: in a zone without the gap the rows below would match without trying the
    // case at all.
    ASSERT_TRUE(testsupport::clockSkipsMidnightOf(testsupport::saoPauloSkippedDay()));
    QTemporaryDir dir;
    Sheet s;
    s.columns = {{QStringLiteral("Data"), 60, {}}};
    // Neither 00:00 nor 00:30 of this day exists in the zone. The bare date and the wall clock
    // without a time must both come out as the date alone, and 00:30 must not shift to 01:30.
    s.rows = {{QDate(2018, 11, 4)},
              {format::wallClock(QDate(2018, 11, 4))},
              {format::wallClock(QDate(2018, 11, 4), QTime(0, 30))}};
    const QString file = dir.filePath(QStringLiteral("dia.csv"));
    spreadsheet::writeCsv(file, s);
    EXPECT_EQ(readAll(file), QByteArray("\xEF\xBB\xBF"
                                        "Data\r\n"
                                        "04/11/2018\r\n"
                                        "04/11/2018\r\n"
                                        "04/11/2018 00:30:00\r\n"));
}

TEST(CsvWriter, TextsThatLookLikeFormulasGetALeadingApostrophe) {
    QTemporaryDir dir;
    Sheet s;
    s.columns = {{QStringLiteral("Texto"), 60, {}}, {QStringLiteral("Número"), 60, {}}};
    // The first character decides: an = further in, as in a=b, gets no apostrophe. In =A1;B1 the
    // apostrophe ends up inside the quotes that the semicolon calls for.
    s.rows = {{QStringLiteral("=1+1"), -5.0},         {QStringLiteral("+55 11"), QVariant()},
              {QStringLiteral("-2+3"), QVariant()},   {QStringLiteral("@SUM(A1)"), QVariant()},
              {QStringLiteral("=A1;B1"), QVariant()}, {QStringLiteral("a=b"), QVariant()}};
    const QString file = dir.filePath(QStringLiteral("hostile.csv"));
    spreadsheet::writeCsv(file, s);
    // Negative numbers stay numbers; only texts are guarded.
    EXPECT_EQ(readAll(file), QByteArray("\xEF\xBB\xBF"
                                        "Texto;Número\r\n"
                                        "'=1+1;-5\r\n"
                                        "'+55 11;\r\n"
                                        "'-2+3;\r\n"
                                        "'@SUM(A1);\r\n"
                                        "\"'=A1;B1\";\r\n"
                                        "a=b;\r\n"));
}

TEST(CsvWriter, HeaderLinesComeFirst) {
    QTemporaryDir dir;
    Sheet s;
    // Header lines become label;value pairs, and an empty line parts them from the titles. The
    // grouping of #,##0 is dropped here too, so 1500.0 is written as 1500.
    s.header = {{QStringLiteral("Boletim"), QStringLiteral("001/2026"), {}},
                {QStringLiteral("Cabeças"), 1500.0, QStringLiteral("#,##0")}};
    s.columns = {{QStringLiteral("A"), 60, {}}};
    const QString file = dir.filePath(QStringLiteral("h.csv"));
    spreadsheet::writeCsv(file, s);
    EXPECT_EQ(readAll(file), QByteArray("\xEF\xBB\xBF"
                                        "Boletim;001/2026\r\n"
                                        "Cabeças;1500\r\n"
                                        "\r\n"
                                        "A\r\n"));
}

}  // namespace
