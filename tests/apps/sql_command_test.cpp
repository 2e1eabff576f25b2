// korva-db sql as a script runs it: a statement that returns rows prints its
// header and its rows, tab-separated; any other statement prints nothing.

#include "tests/apps/korva_db_process.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QDir>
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
        {"after a line comment", {"-- a nota\nSELECT 3 AS TRES FROM DUAL"}, "TRES\n3\n"},
    };
    for (const auto& c : cases) {
        const KorvaDbOutcome r = runKorvaDb(QStringList{"sql", suite.path()} + c.args);
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.prints)) << c.what;
        EXPECT_EQ(r.err, QString()) << c.what;
    }
}

// Each run ends with its answer: what it changed and the numbers its
// sequences gave stay for the next run, and an embedded database's folder
// is left with its files only (no journal, no write-ahead log).
TEST(SqlCommandTest, WhatOneRunChangedTheNextOneSees) {
    // Made by the tool too: no connection of this process holds it open.
    testsupport::ScratchDatabase scratch;
    const QString db = scratch.path();
    const KorvaDbOutcome made = runKorvaDb({"init", db, "--demo", "--days", "1"});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    const QStringList runs[] = {
        {"CREATE SEQUENCE KORVA_PEC.SEQ_SQL_COMMAND"},
        {"SELECT KORVA_PEC.SEQ_SQL_COMMAND.NEXTVAL AS N FROM DUAL"},
        {"INSERT INTO KORVA.KORVA_SESSION (NAME) VALUES ('de uma sessão')"},
        {"UPDATE USUARIO SET NOME_COMPLETO = 'Outro Nome' WHERE NOME = 'clerk'"},
    };
    for (const QStringList& args : runs) {
        const KorvaDbOutcome r = runKorvaDb(QStringList{"sql", db} + args);
        ASSERT_EQ(r.status, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    const struct {
        const char* sql;
        const char* prints;
    } reads[] = {
        {"SELECT KORVA_PEC.SEQ_SQL_COMMAND.NEXTVAL AS N FROM DUAL", "N\n2\n"},
        // The session table is each connection's own.
        {"SELECT COUNT(*) AS N FROM KORVA.KORVA_SESSION", "N\n0\n"},
        {"SELECT NOME_COMPLETO FROM USUARIO WHERE NOME = 'clerk'", "NOME_COMPLETO\nOutro Nome\n"},
    };
    for (const auto& c : reads) {
        const KorvaDbOutcome r = runKorvaDb({"sql", db, c.sql});
        EXPECT_EQ(r.status, 0) << c.sql << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.prints)) << c.sql;
    }
    if (testsupport::ScratchDatabase::onServer()) return;
    const QStringList files = QDir(db).entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files) EXPECT_TRUE(file.endsWith(".db")) << file.toStdString();
}

}  // namespace
