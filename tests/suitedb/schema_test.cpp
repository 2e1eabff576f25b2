// The schema holds every statement the module runs on the suite database.

#include "described_statements.h"
#include "suite_db_fixture.h"

#include "printing/SlaughterDayQueries.h"

// Exercises the suite schema from three sides: the described statements run against a freshly
// generated bulletin, the day queries are compared with fixture purchases whose sums are known,
// and the bulletin table's uniqueness and the sequences are tried with direct SQL. The tests that
// need rows load the fixture themselves, so none depends on what another left behind.
TEST_F(SuiteDbTest, EveryDescribedStatementPreparesAndRuns) {
    loadFixture();
    suitedb::login(*conn, QStringLiteral("ana"));
    generate(QDate(2026, 3, 10), 1, 1, QStringLiteral("P"));
    const double bulletin =
        number(QStringLiteral("SELECT MAX(ID_BOLETIM_ABATE) FROM KORVA_PEC.BOLETIM_ABATE"));
    ASSERT_GT(bulletin, 0);
    for (DescribedStatement& s :
         describedStatements(bulletin, QDate(2026, 3, 10), 1, QStringLiteral("SP"), 1)) {
        SCOPED_TRACE(s.name.toStdString());
        // Catching inside the loop lets one refused statement be reported under its own name while
        // the rest still run.
        try {
            const auto q = run(s.sql, s.params, s.returnsRows);
            if (s.write) applyWrite(*q, *s.write);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.text().toStdString();
        }
    }
    // The bulletin asserted above is gone by now, so the list itself deletes it; statements that
    // need its row must come before that entry.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE")), 0);
}

TEST_F(SuiteDbTest, DayQueriesReturnTheFixturePurchases) {
    loadFixture();
    const QVariantMap p{{"TIPO_ABATE", "P"},        {"UF", "SP"},
                        {"DATA", day(2026, 3, 10)}, {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 0.0},
                        {"ESPECIE", 0.0},           {"CODIGO_EMPRESA", 1.0}};
    const auto same = rows(printing::mesmaUfSql().join('\n'), p);
    ASSERT_EQ(same.size(), 2u);  // the cancelled, returned and other company's are left out
    EXPECT_EQ(same[0]["TOTAL_ABATIDO"].toDouble(), 15);
    EXPECT_EQ(same[0]["ESPECIE"].toString(), QStringLiteral("BOI"));
    EXPECT_EQ(same[0]["PESO"].toDouble(), 2900);
    EXPECT_EQ(same[0]["VALOR_CREDITO"].toDouble(), 6000);
    const auto other = rows(printing::outrasUfSql().join('\n'), p);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0]["TOTAL_ABATIDO"].toDouble(), 30);
    EXPECT_EQ(other[0]["VALOR_TOTAL"].toDouble(), 96300);
    // Rows are checked by position, so these expectations also rely on the order the query
    // returns.
    EXPECT_EQ(other[1]["REGIME_ESPECIAL"].toDouble(), 1);

    // Another day has no purchases.
    QVariantMap empty = p;
    empty["DATA"] = day(2026, 3, 11);
    EXPECT_TRUE(rows(printing::mesmaUfSql().join('\n'), empty).empty());
}

TEST_F(SuiteDbTest, BulletinIdentityIsUnique) {
    loadFixture();
    // :ID fills both ID_BOLETIM_ABATE and NUMERO, so two inserts with different ids never clash on
    // either of those columns.
    const QString insert = QStringLiteral(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO, "
        "ID_GRUPO_ESPECIE, TIPO_ABATE) VALUES (:ID, 1, :DATA, :ID, 2026, 1, 'P')");
    conn->execute(insert, {{"ID", 1.0}, {"DATA", day(2026, 3, 10)}});
    // Id 2 is refused although its id and number are new: company, day, year, group and type
    // repeat those of id 1. Id 3 passes because only its day differs.
    EXPECT_THROW(conn->execute(insert, {{"ID", 2.0}, {"DATA", day(2026, 3, 10)}}), db::Error);
    EXPECT_NO_THROW(conn->execute(insert, {{"ID", 3.0}, {"DATA", day(2026, 3, 11)}}));
}

TEST_F(SuiteDbTest, SequencesOfTheBulletinTablesCount) {
    for (const char* seq :
         {"KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO", "KORVA_PEC.SQ_REL_BOLETIM_ABATE",
          "KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS"}) {
        SCOPED_TRACE(seq);
        const QString sql = QStringLiteral("SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL").arg(seq);
        // The start value is read, not assumed, so the test holds wherever the sequence stands.
        const double first = number(sql);
        EXPECT_EQ(number(sql), first + 1);
    }
}
