// Criteria that must not reach the list: the two messages, the silent abort
// after a bad date, and the list's statement and rows left as they were.

#include "filter_fixture.h"

namespace filtertest {
namespace {

// Runs refused criteria against a list that already has a condition and an ordering, and checks
// that one error message comes back while statement, rows and parameter stay as they were. Refusal
// selects the expected ending: Criteria means the selection message without an abort, Date means
// the date message together with run.aborted. The closing test reaches the Criteria message by
// another route, with a criterion that composes well and then fails on the server.
enum class Refusal { Criteria, Date };

struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* name;
    QList<filter::Criterion> criteria;
    Refusal refusal;
};

// A criterion lists connector, field, operator, first value and second value. Numbers go into the
// statement without quotes, so text such as "1 OR 1=1" has to be turned down rather than escaped.
// An empty connector is accepted in the first row of a filter and refused in the second, as
// MissingConnector shows.
const RefusalCase kRefusalCases[] = {
    {"NotANumber", {{"", "NUMERO", "IGUAL", "abc", ""}}, Refusal::Criteria},
    {"EmptyNumber", {{"", "NUMERO", "MAIOR", "  ", ""}}, Refusal::Criteria},
    {"CommaDecimal", {{"", "NUMERO", "IGUAL", "2,5", ""}}, Refusal::Criteria},
    {"NumberWithCondition", {{"", "NUMERO", "IGUAL", "1 OR 1=1", ""}}, Refusal::Criteria},
    {"NumberWithComment", {{"", "NUMERO", "IGUAL", "1 --", ""}}, Refusal::Criteria},
    {"NumberWithStatement", {{"", "NUMERO", "IGUAL", "1; DELETE FROM X", ""}}, Refusal::Criteria},
    {"LikeOnNumber", {{"", "NUMERO", "CONTENDO", "1", ""}}, Refusal::Criteria},
    {"EntreWithoutSecondValueOnNumber", {{"", "NUMERO", "ENTRE", "1", ""}}, Refusal::Criteria},
    {"DentroWithBadElement", {{"", "NUMERO", "DENTRO", "1,2) OR (1=1", ""}}, Refusal::Criteria},
    {"BadNumberOnSecondRow",
     {{"", "NUMERO", "IGUAL", "1", ""}, {"OU", "NUMERO", "IGUAL", "x", ""}},
     Refusal::Criteria},
    {"UnknownField", {{"", "NUMERO\" = 1 OR \"NUMERO", "IGUAL", "1", ""}}, Refusal::Criteria},
    {"EmptyField", {{"", "", "IGUAL", "1", ""}}, Refusal::Criteria},
    {"UnknownOperator", {{"", "NUMERO", "= 1 OR 1 =", "1", ""}}, Refusal::Criteria},
    {"MissingConnector",
     {{"", "NUMERO", "IGUAL", "1", ""}, {"", "NUMERO", "IGUAL", "2", ""}},
     Refusal::Criteria},
    {"DayThatDoesNotExist", {{"", "DATA_ABATE", "IGUAL", "31/02/2024", ""}}, Refusal::Date},
    {"DateWithCondition",
     {{"", "DATA_ABATE", "IGUAL", "01/02/2024') OR ('1'='1", ""}},
     Refusal::Date},
    {"EmptyDate", {{"", "DATA_ABATE", "MAIOR", "", ""}}, Refusal::Date},
    {"IniciadoOnDate", {{"", "DATA_ABATE", "INICIADO", "01/02/2024", ""}}, Refusal::Date},
    {"EntreWithoutSecondValueOnDate",
     {{"", "DATA_ABATE", "ENTRE", "01/02/2024", ""}},
     Refusal::Date},
    // A bad date anywhere ends the operation, even after a refused number.
    {"DateAfterBadNumber",
     {{"", "NUMERO", "IGUAL", "x", ""}, {"E", "DATA_ABATE", "IGUAL", "2024-02-01", ""}},
     Refusal::Date},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside RefusalCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class FilterRefusal : public FilterFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FilterRefusal, LeavesTheListAsItWas) {
    const RefusalCase& c = GetParam();
    // A list already filtered and sorted: neither part may change.
    const QStringList before{filter::kWhereMarker, "WHERE ", "  \"NUMERO\" < 15",
                             filter::kOrderByMarker, "ORDER BY \"NUMERO\" DESC"};
    auto table = mainTable(before);
    const QStringList rowsBefore = numbers(*table);
    // NUMERO < 15 removes 15 and 20 and the ordering runs downwards, so losing either part would
    // change this row list.
    ASSERT_EQ(rowsBefore, (QStringList{"12", "10", "2.5", "2", "1"}));

    const FilterRun run = runFilter(*table, c.criteria);

    EXPECT_FALSE(run.ok);
    // Ends the test when no message came, because messages[0] below needs an element.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].type, ui::mtError);
    EXPECT_EQ(run.messages[0].buttons, ui::mbOK);
    if (c.refusal == Refusal::Date) {
        EXPECT_EQ(run.messages[0].text,
                  QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        EXPECT_TRUE(run.aborted);
    } else {
        EXPECT_EQ(run.messages[0].text, QString::fromUtf8("Erro no Critério de Seleção!"));
        EXPECT_FALSE(run.aborted);
    }
    EXPECT_EQ(table->SQL(), baseStatement() + before);
    ASSERT_TRUE(table->Active());
    EXPECT_EQ(numbers(*table), rowsBefore);
    EXPECT_EQ(table->ParamByName("EMPRESA").Value().toDouble(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Criteria, FilterRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A statement the server refuses after the composing accepted it: a list
// statement written without the markers, whose ordering cannot be followed
// by a condition.
TEST_F(FilterFixture, ServerRefusalShowsTheCriteriaMessage) {
    const QStringList unmarked{"ORDER BY NUMERO"};
    auto table = mainTable(unmarked);
    const FilterRun run = runFilter(*table, {{"", "NUMERO", "IGUAL", "1", ""}});
    EXPECT_FALSE(run.ok);
    EXPECT_FALSE(run.aborted);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, QString::fromUtf8("Erro no Critério de Seleção!"));
    // The statement with the condition was refused, so the list must be back on its own text and
    // open again.
    EXPECT_EQ(table->SQL(), baseStatement() + unmarked);
    EXPECT_TRUE(table->Active());
}

}  // namespace
}  // namespace filtertest
