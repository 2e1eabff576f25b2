// RowsAffected: the rows changed by the query's own last statement, nothing
// left over from a statement before it, of this query or of another.

#include "query_fixture.h"

namespace {

// Runs statements on a query that has just updated three rows and checks the count it gives
// afterwards. Each case puts new text on that same query, then executes it, opens it, expects it
// to throw or leaves it unrun, as its Run value says. None of the expected counts is 3, so a count
// left over from the update shows up in whichever case keeps it. A second test interleaves two
// queries to show that their counts stay apart.
enum class Run { ExecSQL, Open, Fails, NotRun };

struct RowsAffectedCase {
    const char* name;
    const char* sql;  // runs on the query after an UPDATE that changed 3 rows
    Run run;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the raw bytes of the case.
void PrintTo(const RowsAffectedCase& c, std::ostream* os) {
    *os << c.name;
}

class RowsAffectedTest : public dbtest::QueryFixture,
                         public ::testing::WithParamInterface<RowsAffectedCase> {};

TEST_P(RowsAffectedTest, BelongsToTheLastStatementOnly) {
    const RowsAffectedCase& c = GetParam();
    // Used by InsertWithSequenceValues alone; starting at 100 keeps its new IDs clear of the 1, 2
    // and 3 named in the other statements.
    exec("CREATE SEQUENCE KORVA_PEC.SQ_ITEM START WITH 100");
    auto q = query("UPDATE KORVA_PEC.ITEM SET VALOR = 7");
    q->ExecSQL();
    // Stops the case if the start is not 3, since the last check would then prove nothing.
    ASSERT_EQ(q->RowsAffected(), 3);

    // New text alone must drop the old count: NewTextNotRunYet goes from here straight to the
    // check and expects 0.
    q->SetSQL(QString::fromUtf8(c.sql));
    switch (c.run) {
        case Run::ExecSQL:
            q->ExecSQL();
            break;
        case Run::Open:
            q->Open();
            break;
        case Run::Fails:
            EXPECT_THROW(q->ExecSQL(), db::Error);
            break;
        case Run::NotRun:
            break;
    }
    EXPECT_EQ(q->RowsAffected(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsAffectedTest,
    ::testing::Values(
        RowsAffectedCase{"UpdateOfNoRow", "UPDATE KORVA_PEC.ITEM SET VALOR = 1 WHERE 1 = 0",
                         Run::ExecSQL, 0},
        RowsAffectedCase{"DeleteOfOneRow", "DELETE FROM KORVA_PEC.ITEM WHERE ID = 2", Run::ExecSQL,
                         1},
        RowsAffectedCase{"InsertWithSequenceValues",
                         "INSERT INTO KORVA_PEC.ITEM (ID, NOME) "
                         "SELECT KORVA_PEC.SQ_ITEM.NEXTVAL, NOME || '2' FROM KORVA_PEC.ITEM "
                         "WHERE ID < 3",
                         Run::ExecSQL, 2},
        RowsAffectedCase{"FailingInsert", "INSERT INTO KORVA_PEC.ITEM (ID, NOME) VALUES (1, 'x')",
                         Run::Fails, 0},
        RowsAffectedCase{"FailingUpdate", "UPDATE KORVA_PEC.ITEM SET NOME = 'um'", Run::Fails, 0},
        RowsAffectedCase{"Select", "SELECT ID FROM KORVA_PEC.ITEM", Run::Open, 0},
        RowsAffectedCase{"CreateTable", "CREATE TABLE KORVA_PEC.OUTRO (ID NUMBER)", Run::ExecSQL,
                         0},
        RowsAffectedCase{"BlockWithOneChange",
                         "BEGIN UPDATE KORVA_PEC.ITEM SET VALOR = 1 WHERE ID = 1; END;",
                         Run::ExecSQL, 1},
        RowsAffectedCase{"NewTextNotRunYet", "DELETE FROM KORVA_PEC.ITEM", Run::NotRun, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class QueryRowsAffectedTest : public dbtest::QueryFixture {};

TEST_F(QueryRowsAffectedTest, IsTheQuerysOwn) {
    auto a = query("UPDATE KORVA_PEC.ITEM SET VALOR = 7");
    auto b = query("DELETE FROM KORVA_PEC.ITEM WHERE ID = 3");
    a->ExecSQL();
    // Runs before a's count is read, so a count shared by the two queries would give 1 for a.
    b->ExecSQL();
    EXPECT_EQ(a->RowsAffected(), 3);
    EXPECT_EQ(b->RowsAffected(), 1);
    a->ExecSQL();  // the deleted row is gone
    EXPECT_EQ(a->RowsAffected(), 2);
}

}  // namespace
