// How a filter rewrites the list's statement at its markers: replacing an
// earlier filter, removing it, keeping the ordering part and the parameters,
// and leaving everything alone on Cancel.

#include "filter_fixture.h"

namespace filtertest {
namespace {

const QString W = filter::kWhereMarker;
const QString O = filter::kOrderByMarker;

TEST_F(FilterFixture, FilteringTwiceReplacesTheFirstCriteria) {
    auto table = mainTable();
    ASSERT_TRUE(runFilter(*table, {{"", "NUMERO", "MAIOR", "10", ""}}).ok);
    const FilterRun second =
        runFilter(*table, {{"", "DESCRICAO_GRUPO_ESPECIE", "IGUAL", "SUINOS", ""}});
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(table->SQL(), (baseStatement() +
                             QStringList{W, "WHERE ", "  \"DESCRICAO_GRUPO_ESPECIE\" = 'SUINOS'"}));
    EXPECT_EQ(numbers(*table), QStringList{"2"});
}

// The empty filter is tried as the statement plus "WHERE 1 = 0": with
// "AND 1 = 0" behind this statement the server would refuse it.
TEST_F(FilterFixture, EmptyCriteriaRemoveTheFilter) {
    const struct {
        const char* name;
        QStringList after;  // the list's statement ends with these lines
        QStringList rows;
    } cases[] = {
        {"filtered", {W, "WHERE ", "  \"NUMERO\" > 10"}, {"1", "2", "2.5", "10", "12", "15", "20"}},
        {"filtered and sorted",
         {W, "WHERE ", "  \"NUMERO\" > 10", O, "ORDER BY \"NUMERO\" DESC"},
         {"20", "15", "12", "10", "2.5", "2", "1"}},
        {"sorted only",
         {W, O, "ORDER BY \"NUMERO\" DESC"},
         {"20", "15", "12", "10", "2.5", "2", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = mainTable(c.after);
        const FilterRun run = runFilter(*table, {});
        EXPECT_TRUE(run.ok);
        EXPECT_TRUE(run.messages.empty());
        const qsizetype order = c.after.indexOf(O);
        EXPECT_EQ(table->SQL(),
                  (baseStatement() + (order < 0 ? QStringList{} : c.after.mid(order))));
        EXPECT_EQ(numbers(*table), c.rows);
    }
}

TEST_F(FilterFixture, OrderByPartStaysBehindTheCriteria) {
    const QStringList sorted{W, O, "ORDER BY \"NUMERO\" DESC"};
    auto table = mainTable(sorted);
    ASSERT_TRUE(runFilter(*table, {{"", "NUMERO", "MENOR", "12", ""}}).ok);
    EXPECT_EQ(table->SQL(), (baseStatement() + QStringList{W, "WHERE ", "  \"NUMERO\" < 12", O,
                                                           "ORDER BY \"NUMERO\" DESC"}));
    EXPECT_EQ(numbers(*table), (QStringList{"10", "2.5", "2", "1"}));
    // A second filter still finds the ordering part at its marker.
    ASSERT_TRUE(runFilter(*table, {{"", "NUMERO", "MAIOR", "12", ""}}).ok);
    EXPECT_EQ(numbers(*table), (QStringList{"20", "15"}));
    EXPECT_EQ(table->SQL().count(W), 1);
    EXPECT_EQ(table->SQL().count(O), 1);
}

TEST_F(FilterFixture, ParametersKeepTheirValues) {
    auto table = mainTable({}, 2);
    ASSERT_TRUE(runFilter(*table, {{"", "DESCRICAO_GRUPO_ESPECIE", "INICIADO", "BOV", ""}}).ok);
    EXPECT_EQ(numbers(*table), QStringList{"30"});
    EXPECT_EQ(table->ParamByName("EMPRESA").Value().toDouble(), 2.0);
    EXPECT_EQ(table->ParamByName("EMPRESA").DataType(), db::ParamType::Float);
}

TEST_F(FilterFixture, CancelLeavesTheListUntouched) {
    const QStringList filtered{W, "WHERE ", "  \"NUMERO\" > 10"};
    auto table = mainTable(filtered);
    const FilterRun run = runFilter(*table, {{"", "NUMERO", "IGUAL", "1", ""}},
                                    [](TF_FiltroGlobal2& d) { d.B_Cancela->Click(); });
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.aborted);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(table->SQL(), baseStatement() + filtered);
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(numbers(*table), (QStringList{"12", "15", "20"}));
}

// A typed backslash is an ordinary character of the value, also on a
// server whose databases are set to the old quoting: the quote after it
// cannot end the literal and open the statement to the rest of the value.
TEST_F(FilterFixture, ABackslashStaysInsideItsValue) {
    if (testsupport::ScratchDatabase::onServer()) {
        dir.runOnServer(
            "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET standard_conforming_strings = "
            "off', current_database()); END $$");
        reconnect();
    }
    exec("INSERT INTO KORVA_PEC.FILTRO_ANIMAL VALUES (1, 40, 'x\\', NULL, NULL)");
    const struct {
        const char* value;
        QStringList rows;
    } cases[] = {
        {"x\\' OR 1=1 --", {}},
        {"x\\') OR (1=1", {}},
        {"x\\", {"40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        auto table = mainTable();
        const FilterRun run =
            runFilter(*table, {{"", "DESCRICAO_GRUPO_ESPECIE", "IGUAL", c.value, ""}});
        EXPECT_TRUE(run.ok);
        EXPECT_TRUE(run.messages.empty());
        EXPECT_EQ(numbers(*table), c.rows);
    }
}

TEST(FilterMarkers, CutAtTheLastMarkers) {
    const struct {
        const char* name;
        QStringList sql;
        QStringList head;
        QStringList tail;
    } cases[] = {
        {"no markers", {"SELECT * FROM (", "X", ")"}, {"SELECT * FROM (", "X", ")"}, {}},
        {"where only", {"S", W, "WHERE ", "  a"}, {"S"}, {}},
        {"order only", {"S", O, "ORDER BY 1"}, {"S"}, {O, "ORDER BY 1"}},
        {"both", {"S", W, "WHERE ", "  a", O, "ORDER BY 1"}, {"S"}, {O, "ORDER BY 1"}},
        // Only a line that is a marker counts: a typed value quoting one is text.
        {"marker inside a line", {"S", "x " + W + " y", "z"}, {"S", "x " + W + " y", "z"}, {}},
        {"marker inside a condition after the real one",
         {"S", W, "WHERE ", "  \"D\" = '" + O + "'", "  OR \"D\" = '" + W + "'"},
         {"S"},
         {}},
        {"marker line with blanks around", {"S", "  " + W + " ", "WHERE "}, {"S"}, {}},
        {"last of each", {"S", W, "T", W, "U", O, "V", O, "Z"}, {"S", W, "T"}, {O, "Z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const filter::MarkedStatement cut = filter::cutAtMarkers(c.sql);
        EXPECT_EQ(cut.head, c.head);
        EXPECT_EQ(cut.tail, c.tail);
    }
}

}  // namespace
}  // namespace filtertest
