// The statements of the row-picking dialogs as text: the wrapped statement,
// the search condition with its bound value, the older dialog's
// alternating order.

#include "framework/LookupSearch.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs an operator and a typed text with the condition text and the bound value that
// must come out of them.
struct PredicateCase {
    // Becomes the last part of the test's name, so gtest needs it unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    const char* operador;
    const char* valor;
    const char* sql;
    // Wildcards are expected here and not in the condition text, which holds just the placeholder.
    const char* value;
};

class LookupPredicateTest : public ::testing::TestWithParam<PredicateCase> {};

// The typed text may reach the value but not the statement, so rows with the same kind of operator
// share one condition text. For example, " boi " under "Contendo" loses its outer blanks and then
// gets a wildcard on both sides, giving "%boi%".
TEST_P(LookupPredicateTest, ValueIsBoundNeverWritten) {
    const PredicateCase& c = GetParam();
    const lookup::SearchPredicate p =
        lookup::searchPredicate(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
    EXPECT_EQ(p.sql, QString::fromUtf8(c.sql));
    EXPECT_EQ(p.value, QString::fromUtf8(c.value));
}

// A quote stays single, as in "O'BRIEN", because a bound value is not parsed as SQL and doubling
// it would change what is searched for. An empty text under "Contendo" gives "%%" and is not
// refused.
INSTANTIATE_TEST_SUITE_P(
    Operators, LookupPredicateTest,
    ::testing::Values(
        PredicateCase{"Contendo", "Contendo", " boi ", "LIKE :PESQUISA_VALOR ", "%boi%"},
        PredicateCase{"Iniciado", "Iniciado", "boi", "LIKE :PESQUISA_VALOR ", "boi%"},
        PredicateCase{"Finalizado", "Finalizado", "boi", "LIKE :PESQUISA_VALOR ", "%boi"},
        PredicateCase{"Equal", "=", "10", "= :PESQUISA_VALOR ", "10"},
        PredicateCase{"Less", "<", "10", "< :PESQUISA_VALOR ", "10"},
        PredicateCase{"LessEqual", "<=", "10", "<= :PESQUISA_VALOR ", "10"},
        PredicateCase{"Greater", ">", "10", "> :PESQUISA_VALOR ", "10"},
        PredicateCase{"GreaterEqual", ">=", "10", ">= :PESQUISA_VALOR ", "10"},
        PredicateCase{"Different", "<>", "10", "<> :PESQUISA_VALOR ", "10"},
        PredicateCase{"EmptyContains", "Contendo", "", "LIKE :PESQUISA_VALOR ", "%%"},
        PredicateCase{"Quote", "=", "O'BRIEN", "= :PESQUISA_VALOR ", "O'BRIEN"},
        PredicateCase{"Hostile", "Contendo", "x') OR 1=1 --", "LIKE :PESQUISA_VALOR ",
                      "%x') OR 1=1 --%"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LookupSearchTest, OperatorsAndColumnsOnlyFromTheirLists) {
    // The third name holds a double quote, which must be doubled inside a quoted identifier: A"B
    // becomes "A""B".
    const QStringList fields{"NOME", "ID", "A\"B"};
    // The operator becomes part of the statement text and cannot be bound, so a text outside the
    // known list has to throw.
    EXPECT_THROW(lookup::searchPredicate("= 1 OR 1 =", "x"), lookup::InvalidSearch);
    // A column name cannot be bound either; it is accepted only when it equals an entry of the
    // list. The empty name is refused in the same way.
    EXPECT_THROW(lookup::columnExpression("NOME) OR (1", fields, lookup::CaseMode::Upper),
                 lookup::InvalidSearch);
    EXPECT_THROW(lookup::columnExpression("", fields, lookup::CaseMode::Upper),
                 lookup::InvalidSearch);
    // The case mode has to be applied to both sides of a comparison: here to the column, and
    // through valueInCase to the value. With Upper on the column alone, "Boi Gordo" would match no
    // row.
    EXPECT_EQ(lookup::columnExpression("NOME", fields, lookup::CaseMode::Upper), "Upper(\"NOME\")");
    EXPECT_EQ(lookup::columnExpression("NOME", fields, lookup::CaseMode::Lower), "Lower(\"NOME\")");
    EXPECT_EQ(lookup::columnExpression("NOME", fields, lookup::CaseMode::Identical), "\"NOME\"");
    EXPECT_EQ(lookup::columnExpression("A\"B", fields, lookup::CaseMode::Identical), "\"A\"\"B\"");
    EXPECT_EQ(lookup::valueInCase("Boi Gordo", lookup::CaseMode::Upper), "BOI GORDO");
    EXPECT_EQ(lookup::valueInCase("Boi Gordo", lookup::CaseMode::Lower), "boi gordo");
    EXPECT_EQ(lookup::valueInCase("Boi Gordo", lookup::CaseMode::Identical), "Boi Gordo");
}

TEST(LookupSearchTest, WrappedStatementAndItsSearchesKeepTheOrder) {
    // An order made of blanks counts as no order, so the statement ends with the ORDER BY marker.
    // Both markers are there even when nothing follows them.
    const QStringList plain = lookup::wrappedStatement("SELECT NOME FROM T", "  ");
    EXPECT_EQ(plain, (QStringList{"SELECT * FROM (", "SELECT NOME FROM T", ")",
                                  "/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    // The blanks around the name are dropped before it is quoted; kept inside the quotes they
    // would name another column.
    const QStringList ordered = lookup::wrappedStatement("SELECT NOME FROM T", " NOME ");
    EXPECT_EQ(ordered.last(), "ORDER BY \"NOME\"");

    // Searching twice replaces the condition; the order stays behind it.
    QStringList s = lookup::withSearchCondition(ordered, "Upper(\"NOME\") LIKE :PESQUISA_VALOR ");
    // The result of the first search is the input of the second, as when a user searches
    // repeatedly. The old WHERE line has to go, or the statement would hold two.
    s = lookup::withSearchCondition(s, "\"ID\" = :PESQUISA_VALOR ");
    EXPECT_EQ(s, (QStringList{"SELECT * FROM (", "SELECT NOME FROM T", ")", "/* Clausula WHERE */",
                              "WHERE \"ID\" = :PESQUISA_VALOR ", "/* Clausula ORDER BY */",
                              "ORDER BY \"NOME\""}));
}

TEST(LookupSearchTest, AColumnNamedLikeAMarkerMovesNoPartOfTheStatement) {
    // Column names come from the caller's statement; one may hold a marker's text.
    const QString odd = "X /* Clausula WHERE */";
    // After the first search the WHERE line itself contains the marker's text, so a marker can be
    // told from other lines only by comparing the whole line.
    const QString condition = "\"" + odd + "\" = :PESQUISA_VALOR ";
    // The marker's text now also sits inside the wrapped SELECT and inside the ORDER BY line.
    // Taking either for the marker would put the condition in the wrong place.
    const QStringList ordered = lookup::wrappedStatement("SELECT 1 \"" + odd + "\" FROM T", odd);
    QStringList s = lookup::withSearchCondition(ordered, condition);
    // Repeating the same search must give the same seven lines, with nothing added or lost.
    s = lookup::withSearchCondition(s, condition);
    EXPECT_EQ(s, (QStringList{"SELECT * FROM (", "SELECT 1 \"" + odd + "\" FROM T", ")",
                              "/* Clausula WHERE */", "WHERE " + condition,
                              "/* Clausula ORDER BY */", "ORDER BY \"" + odd + "\""}));
}

// The direction is carried in the statement text itself: each result is passed back in and comes
// out turned round.
TEST(LookupSearchTest, OlderDialogAlternatesTheDirection) {
    const QString quoted = "\"NOME\"";
    const QString base = "SELECT NOME, ID FROM T\nWHERE UPPER(NOME) LIKE :WordSearch\n";
    // The condition is kept, but its keyword comes back as " where" and the order follows on the
    // same line.
    const QString first = lookup::alternatingOrder(base, quoted);
    EXPECT_EQ(first,
              "SELECT NOME, ID FROM T\n where UPPER(NOME) LIKE :WordSearch order by \"NOME\" ASC "
              "/* ORDER ASC */");
    // The line break is put back before each further call, so that the input ends as the base
    // statement does.
    const QString second = lookup::alternatingOrder(first + "\n", quoted);
    EXPECT_EQ(second,
              "SELECT NOME, ID FROM T\n where UPPER(NOME) LIKE :WordSearch order by \"NOME\" "
              "DESC /* ORDER DESC */");
    const QString third = lookup::alternatingOrder(second + "\n", quoted);
    // Ascending, descending and ascending again gives the first text exactly, so no order clause
    // or comment piles up over the calls.
    EXPECT_EQ(third, first);
    // Another column starts ascending, and a statement without a condition keeps none.
    EXPECT_EQ(lookup::alternatingOrder(second + "\n", "\"ID\""),
              "SELECT NOME, ID FROM T\n where UPPER(NOME) LIKE :WordSearch order by \"ID\" ASC "
              "/* ORDER ASC */");
    EXPECT_EQ(lookup::alternatingOrder("SELECT NOME FROM T\n", quoted),
              "SELECT NOME FROM T\n order by \"NOME\" ASC /* ORDER ASC */");
}

}  // namespace
