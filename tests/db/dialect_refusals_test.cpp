// What the dialect adapter does not understand fails with an error naming
// it, before anything runs.

#include "tests/db/dialect_fixture.h"

namespace dialecttest {
namespace {

// Runs each statement on a database holding two small tables and expects an error whose text
// contains the row's second string. Statement and expected word travel together as the test
// parameter, and the statement also names the case. A statement that is accepted fails as well,
// because its error text is then empty.
struct Refusal {
    const char* sql;
    // Matched anywhere in the message and with case, unlike a check of how it starts.
    const char* named;  // the error text contains this
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.sql;
}

const Refusal refusals[] = {
    {"SELECT * FROM KORVA_PEC.A, KORVA_PEC.B WHERE A.ID = B.ID(+) OR A.ID = 1", "(+)"},
    {"SELECT * FROM KORVA_PEC.A A, KORVA_PEC.B B WHERE A.ID = NVL(B.ID ( + ), 0)", "(+)"},
    {"SELECT * FROM KORVA_PEC.A A JOIN KORVA_PEC.B B ON 1 = 1 WHERE A.ID = B.ID(+)", "(+)"},
    // A (+) outside the WHERE clause: refused at once, never rewritten again and again.
    {"SELECT 1 FROM DUAL WHERE 1 = 1 ORDER BY (+) A.X", "(+)"},
    {"SELECT A.ID FROM KORVA_PEC.A A, KORVA_PEC.B B WHERE A.ID = B.ID(+) ORDER BY B.ID(+)", "(+)"},
    {"MERGE INTO KORVA_PEC.A USING DUAL ON (1=1) WHEN MATCHED THEN UPDATE SET X=1", "MERGE"},
    {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "CONNECT BY"},
    // ROWNUM only as a top-level condition of a plain query level.
    {"SELECT * FROM KORVA_PEC.A WHERE ROWNUM < 3 ORDER BY ID", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE ID = 1 OR ROWNUM = 1", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE NOT ROWNUM = 1", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE (ROWNUM = 1)", "ROWNUM"},
    {"SELECT COUNT(*) FROM KORVA_PEC.A WHERE ROWNUM <= 2", "ROWNUM"},
    {"SELECT DISTINCT ID FROM KORVA_PEC.A WHERE ROWNUM <= 2", "ROWNUM"},
    {"SELECT ID, SUM(ID) OVER () FROM KORVA_PEC.A WHERE ROWNUM <= 2", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE ROWNUM <= 2 GROUP BY ID", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE ROWNUM = 1 UNION SELECT ID FROM KORVA_PEC.B", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE ROWNUM = 2", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE ROWNUM <= :N", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A WHERE ROWNUM + 1 <= 3", "ROWNUM"},
    {"SELECT ROWNUM, ID FROM KORVA_PEC.A", "ROWNUM"},
    {"SELECT ID FROM KORVA_PEC.A JOIN KORVA_PEC.B ON A.ID = B.ID AND ROWNUM = 1", "ROWNUM"},
    {"DELETE KORVA_PEC.A WHERE ROWNUM = 1", "ROWNUM"},
    {"CREATE INDEX KORVA_FIS.IX_A ON KORVA_PEC.A (ID)", "mesmo esquema"},
    {"DECLARE X NUMBER; BEGIN NULL; END;", "DECLARE"},
    {"BEGIN IF 1 = 1 THEN NULL; END IF; END;", "IF"},
    {"BEGIN X := 1; END;", ":="},
    {"BEGIN FOR R IN (SELECT 1 FROM DUAL) LOOP NULL; END LOOP; END;", "FOR"},
    {"BEGIN KORVA.NAO_EXISTE(1); END;", "KORVA.NAO_EXISTE"},
    {"BEGIN NAO_EXISTE; END;", "NAO_EXISTE"},
    {"BEGIN BEGIN NULL; END; END;", "BEGIN"},
    {"BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;", "EXCEPTION"},
    {"BEGIN SELECT 1 INTO X FROM DUAL; END;", "SELECT"},
    {"BEGIN NULL END;", "END"},
    {"SELECT KORVA.PKG_NADA.F(1) FROM DUAL", "KORVA.PKG_NADA.F"},
    {"SELECT NAO_EXISTE(1) FROM DUAL", "NAO_EXISTE"},
    {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "Mais de um comando"},
    {"CREATE SEQUENCE S MAXVALUE 10 CYCLE", "MAXVALUE"},
    {"SELECT 'aberto FROM DUAL", "não terminado"},
    {"SELECT (1 FROM DUAL", "Parêntese"},
    // An unclosed subquery beside an aggregate's check (once an endless loop).
    {"SELECT NVL(BETWEENDNUMBEUMBER(SELECT NVL(BL, 'x' SELEKO", "Parêntese"},
    // An IN list that ends after a comma (once read past the last token).
    {"SELECT 1 FROM DUAL WHERE 1 IN (1,", "Parêntese"},
};

class DialectRefusalTest : public DialectFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DialectRefusalTest, FailsNamingTheConstruct) {
    // Both tables exist in each case's database, so a row on A and B cannot fail merely for a
    // missing table and hide that the construct got through.
    exec(QStringLiteral("CREATE TABLE KORVA_PEC.A (ID NUMBER)"));
    exec(QStringLiteral("CREATE TABLE KORVA_PEC.B (ID NUMBER)"));
    // Preparing and fetching both happen inside errorOf, so the error may come from either step.
    const QString error = errorOf(QString::fromUtf8(GetParam().sql));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().named))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, DialectRefusalTest, ::testing::ValuesIn(refusals), NamedBySql());

}  // namespace
}  // namespace dialecttest
