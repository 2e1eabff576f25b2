// korva-db sql as a script runs it: a statement that returns rows prints its
// header and its rows, tab-separated; any other statement prints nothing.

#include "tests/apps/korva_db_process.h"
#include "tests/support/TempSuiteDatabase.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlCommandTest, RowsComeWithTheirHeaderAndOtherStatementsPrintNothing) {
    TempSuiteDatabase suite;
    const struct {
        const char* what;
        QStringList args;
        const char* prints;
    } cases[] = {
        {"a query", {"SELECT 1 AS UM FROM DUAL"}, "UM\n1\n"},
        {"past a comment, in lower case",
         {"  /* antes */ select 'olá' AS T, NULL AS N FROM DUAL"},
         "T\tN\nolá\t\n"},
        {"a query that starts with WITH, past two comments",
         {"/* a */ /* b */ With X AS (SELECT 2 AS DOIS FROM DUAL) SELECT DOIS FROM X"},
         "DOIS\n2\n"},
        {"a day and a text with a tab",
         {"SELECT DATE '2026-12-15' AS D, 'a' || CHR(9) || 'b' AS T FROM DUAL"},
         "D\tT\n2026-12-15\ta\\tb\n"},
        {"a parameter",
         {"SELECT NOME FROM USUARIO WHERE NOME = :N", "--param", "N=clerk"},
         "NOME\nclerk\n"},
        {"a change", {"UPDATE USUARIO SET NOME = NOME WHERE 1 = 0"}, ""},
    };
    for (const auto& c : cases) {
        const KorvaDbOutcome r = runKorvaDb(QStringList{"sql", suite.path()} + c.args);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.prints)) << c.what;
        EXPECT_EQ(r.err, QString()) << c.what;
    }
}

}  // namespace
