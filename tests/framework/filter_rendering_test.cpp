// The condition lines the filter writes for each kind of criterion, checked
// both as statement text and by the rows the reopened list returns.

#include "filter_fixture.h"

namespace filtertest {
namespace {

// Pairs criteria with the lines they must add and the rows the server must then return, so a wrong
// operator shows up even when the text looks right. The parameterized test applies them through
// runFilter to a fresh list and compares statement, rows and the EMPRESA parameter. The plain
// tests after it call the composing functions directly and cover the operator words, an empty
// filter, the number pattern and the quoting of field names.
struct RenderCase {
    const char* name;
    QList<filter::Criterion> criteria;
    QStringList lines;  // what follows the list's statement
    // Compared as a sequence, so the numbers must stand in the order the list shows them.
    QStringList rows;   // NUMERO of the rows the list shows afterwards
};

// W and WH are copied into kRenderCases while it is built. Objects at this level are initialized
// in the order they are declared, so both must stay above the table.
const QString W = filter::kWhereMarker;
const QString WH = QStringLiteral("WHERE ");

// Some results are easy to misread. In the first case >= 10 brings 10, 12, 15 and 20, and BOV adds
// 1 and 2.5. DiferenteOnText leaves out 20 because its description is null, and null <> 'SUINOS'
// is not true. DentroOnNumber splits "1, 2,3" at the commas, trims the parts and finds no row
// numbered 3. DentroOnTextTypedQuotesRemoved drops the outer quotes of 'O'BRIEN' and doubles the
// one left inside, giving 'O''BRIEN'.
const RenderCase kRenderCases[] = {
    {"ExampleOfTheBulletinList",
     {{"E", "NUMERO", "MAIOR IGUAL", "10", ""},
      {"OU", "DESCRICAO_GRUPO_ESPECIE", "CONTENDO", "BOV", ""}},
     {W, WH, "  \"NUMERO\" >= 10", "OR  \"DESCRICAO_GRUPO_ESPECIE\" LIKE '%BOV%'"},
     {"1", "2.5", "10", "12", "15", "20"}},
    {"IgualOnNumber", {{"", "NUMERO", "IGUAL", " 12 ", ""}}, {W, WH, "  \"NUMERO\" = 12"}, {"12"}},
    {"SignedDecimalNumber",
     {{"", "NUMERO", "IGUAL", "+2.5", ""}},
     {W, WH, "  \"NUMERO\" = +2.5"},
     {"2.5"}},
    {"DiferenteOnText",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "DIFERENTE", "SUINOS", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" <> 'SUINOS'"},
     {"1", "2.5", "10", "12", "15"}},
    {"Maior", {{"", "NUMERO", "MAIOR", "12", ""}}, {W, WH, "  \"NUMERO\" > 12"}, {"15", "20"}},
    {"MaiorNegative",
     {{"", "NUMERO", "MAIOR", "-1.5", ""}},
     {W, WH, "  \"NUMERO\" > -1.5"},
     {"1", "2", "2.5", "10", "12", "15", "20"}},
    {"Menor", {{"", "NUMERO", "MENOR", "2", ""}}, {W, WH, "  \"NUMERO\" < 2"}, {"1"}},
    {"MenorIgual",
     {{"", "NUMERO", "MENOR IGUAL", "2", ""}},
     {W, WH, "  \"NUMERO\" <= 2"},
     {"1", "2"}},
    {"IniciadoOnText",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "INICIADO", "BU", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" LIKE 'BU%'"},
     {"10"}},
    {"FinalizadoOnText",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "FINALIZADO", "INOS", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" LIKE '%INOS'"},
     {"1", "2", "10"}},
    {"ContendoOnMemo",
     {{"", "OBS", "CONTENDO", "nota", ""}},
     {W, WH, "  \"OBS\" LIKE '%nota%'"},
     {"1", "10"}},
    {"EntreOnNumber",
     {{"", "NUMERO", "ENTRE", "2", "12"}},
     {W, WH, "  \"NUMERO\" BETWEEN 2 AND 12"},
     {"2", "2.5", "10", "12"}},
    {"EntreOnDate",
     {{"", "DATA_ABATE", "ENTRE", "01/03/2024", "31/03/2024"}},
     {W, WH,
      "  \"DATA_ABATE\" BETWEEN TO_DATE('01/03/2024', 'DD-MM-YYYY') AND "
      "TO_DATE('31/03/2024', 'DD-MM-YYYY')"},
     {"2", "12"}},
    {"DateWrittenAgainInFull",
     {{"", "DATA_ABATE", "IGUAL", "1/2/2024", ""}},
     {W, WH, "  \"DATA_ABATE\" = TO_DATE('01/02/2024', 'DD-MM-YYYY')"},
     {"1"}},
    {"DentroOnNumber",
     {{"", "NUMERO", "DENTRO", "1, 2,3", ""}},
     {W, WH, "  \"NUMERO\" IN (1,2,3)"},
     {"1", "2"}},
    {"DentroOnTextTypedQuotesRemoved",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "DENTRO", "'SUINOS', BOVINOS ,'O'BRIEN'", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" IN ('SUINOS','BOVINOS','O''BRIEN')"},
     {"1", "2", "12"}},
    {"DentroOnDate",
     {{"", "DATA_ABATE", "DENTRO", "01/02/2024,15/03/2024", ""}},
     {W, WH,
      "  \"DATA_ABATE\" IN (TO_DATE('01/02/2024', 'DD-MM-YYYY'),TO_DATE('15/03/2024', "
      "'DD-MM-YYYY'))"},
     {"1", "2"}},
    {"NuloIgnoresValues",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "NULO", "abc", "def"}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" IS NULL "},
     {"20"}},
    {"FirstConnectorIgnored",
     {{"OU", "NUMERO", "MENOR", "12", ""}, {"E", "DATA_ABATE", "MAIOR", "01/03/2024", ""}},
     {W, WH, "  \"NUMERO\" < 12", "AND  \"DATA_ABATE\" > TO_DATE('01/03/2024', 'DD-MM-YYYY')"},
     {"2"}},
    {"HostileQuoteStaysLiteral",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "IGUAL", "x' OR '1'='1", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" = 'x'' OR ''1''=''1'"},
     {"15"}},
    {"SemicolonAndCommentStayLiteral",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "IGUAL", "BOV; DROP --", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" = 'BOV; DROP --'"},
     {"2.5"}},
    {"ParameterNameStaysLiteral",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "IGUAL", ":EMPRESA", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" = ':EMPRESA'"},
     {}},
    {"QuoteInDentroElementStaysLiteral",
     {{"", "DESCRICAO_GRUPO_ESPECIE", "DENTRO", "x') OR ('1'='1", ""}},
     {W, WH, "  \"DESCRICAO_GRUPO_ESPECIE\" IN ('x'') OR (''1''=''1')"},
     {}},
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name;
}

class FilterRendering : public FilterFixture, public ::testing::WithParamInterface<RenderCase> {};

TEST_P(FilterRendering, WritesTheLinesAndListsTheirRows) {
    const RenderCase& c = GetParam();
    auto table = mainTable();
    const FilterRun run = runFilter(*table, c.criteria);

    EXPECT_TRUE(run.ok);
    EXPECT_FALSE(run.aborted);
    // The streamed part is evaluated when the check fails, that is when messages has an element,
    // so front() is not called on an empty list.
    EXPECT_TRUE(run.messages.empty()) << run.messages.front().text.toStdString();
    EXPECT_EQ(table->SQL(), baseStatement() + c.lines);
    ASSERT_TRUE(table->Active());
    EXPECT_EQ(numbers(*table), c.rows);
    // The change of statement kept the parameter and no typed text made one.
    EXPECT_EQ(table->ParamCount(), 1);
    // Together with the count above this covers ParameterNameStaysLiteral: ':EMPRESA' inside
    // quotes must neither add a parameter nor disturb the value of the real one.
    EXPECT_EQ(table->ParamByName("EMPRESA").Value().toDouble(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Criteria, FilterRendering, ::testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same composing without a database: every operator word on the kinds
// it applies to, as the twelve words of the operator box.
TEST(FilterOperatorWords, TwelveSortedWords) {
    EXPECT_EQ(filter::operatorWords(),
              (QStringList{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL",
                           "INICIADO", "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
}

TEST(FilterComposing, NoCriteriaNoLines) {
    // An empty filter gives no lines at all, not even the marker or WHERE, and still counts as
    // valid.
    const filter::Composition c = filter::composeWhere({}, {{"NUMERO", db::FieldKind::Float}});
    EXPECT_TRUE(c.valid());
    EXPECT_TRUE(c.lines.isEmpty());
}

TEST(FilterComposing, NumberPattern) {
    // Accepted are one optional sign, digits, and a point if it has digits on both sides. "1 "
    // fails here while IgualOnNumber accepts " 12 ", so blanks have to be trimmed before this
    // check. The non-Latin digits show that a general digit test would be too wide for text
    // written unquoted into SQL.
    const struct {
        const char* text;
        bool plain;
    } cases[] = {{"0", true},    {"10", true},    {"-3", true},   {"+3.25", true},
                 {"", false},    {"1.", false},   {".5", false},  {"1,5", false},
                 {"1e3", false}, {"1 ", false},   {"- 1", false}, {"--1", false},
                 {"1;", false},  {"0x10", false}, {"١٢", false},  {"1 OR 1=1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(filter::isPlainNumber(QString::fromUtf8(c.text)), c.plain) << c.text;
}

TEST(FilterComposing, FieldNameWrittenAsTheQueryNamesIt) {
    // The typed name matches without regard to case, but the line uses the query's own spelling.
    // Inner quotes are doubled, so Numero "A" is written as "Numero ""A""".
    const QList<filter::FieldInfo> fields{{"Numero \"A\"", db::FieldKind::Float}};
    const filter::Composition c =
        filter::composeWhere({{"", "numero \"a\"", "IGUAL", "1", ""}}, fields);
    // Has to hold before last(), which must not be called on an empty list.
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(c.lines.last(), "  \"Numero \"\"A\"\"\" = 1");
}

}  // namespace
}  // namespace filtertest
