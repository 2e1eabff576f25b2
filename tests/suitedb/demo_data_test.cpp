// The demo data: every purchase of a day shows in that day's slaughter
// queries, the package agrees with them on demo bulletins, the awkward
// cases are present, and a seed always gives the same data.

#include "bulletin_package_test.h"

#include <QCryptographicHash>

namespace {

// The end date is fixed so that the data does not move with the clock. Thirty days up to 10 March
// 2026 begin on 9 February. The tests vary the seed alone.
suitedb::DemoOptions smallDemo(quint32 seed) {
    suitedb::DemoOptions o;
    o.days = 30;
    o.companies = 2;
    o.seed = seed;
    o.until = QDate(2026, 3, 10);
    return o;
}

}  // namespace

class DemoDataTest : public BulletinPackageTest {
protected:
    // A digest of the demo's purchases and bulletins, row by row.
    QByteArray digestOfData() {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // Each query is sorted by its id, because the digest depends on the order of the rows;
        // within a row QVariantMap runs through the columns by name. The bar after each value
        // keeps neighbours apart: without it "1" and "23" would hash like "12" and "3".
        for (const char* sql :
             {"SELECT * FROM KORVA_MAT.NOTA_ENTRADA ORDER BY SEQUENCIAL_NOTA_ENTRADA",
              "SELECT * FROM KORVA_PEC.ITEM_ESPECIE_NOTA ORDER BY ID_ITEM_ESPECIE_NOTA",
              "SELECT * FROM KORVA_PEC.LOTE_ABATE_PRECO ORDER BY ID_LOTE_ABATE_PRECO",
              "SELECT * FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR ORDER BY ID_NOTA_FISCAL_PRODUTOR",
              "SELECT * FROM KORVA_VEN.ENTIDADE ORDER BY ID_ENTIDADE",
              "SELECT ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ID_GRUPO_ESPECIE, TIPO_ABATE "
              "FROM KORVA_PEC.BOLETIM_ABATE ORDER BY ID_BOLETIM_ABATE"})
            for (const QVariantMap& r : rows(QString::fromLatin1(sql)))
                for (const QVariant& v : r) hash.addData(v.toString().toUtf8() + '|');
        return hash.result();
    }
};

TEST_F(DemoDataTest, EveryPurchaseOfADayShowsInThatDaysQueries) {
    suitedb::generateDemo(*conn, smallDemo(7));
    // The reference for the test: heads per entry invoice straight from the items, with no
    // condition on state or species group. The day queries, taken together, must arrive at the
    // same invoices and heads.
    const QString purchases =
        "SELECT NE.SEQUENCIAL_NOTA_ENTRADA, OC.TIPO_ABATE, SUM(IT.QUANTIDADE) Q FROM "
        "KORVA_MAT.NOTA_ENTRADA NE JOIN KORVA_PEC.ACERTO_NOTA_FISCAL ANF ON "
        "ANF.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA JOIN KORVA_PEC.ACERTO AC ON "
        "AC.ID_ACERTO = ANF.ID_ACERTO JOIN KORVA_PEC.ORDEM_COMPRA_GADO OC ON "
        "OC.ID_ORDEM_COMPRA_GADO = AC.ID_ORDEM_COMPRA_GADO JOIN KORVA_PEC.ITEM_ESPECIE_NOTA IT ON "
        "IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA WHERE NE.CODIGO_EMPRESA = :E AND "
        "TRUNC(NE.DATA_EMISSAO) = :D AND OC.TIPO_ABATE = :K GROUP BY NE.SEQUENCIAL_NOTA_ENTRADA, "
        "OC.TIPO_ABATE";
    // The newest day of the demo, one from the middle and the oldest.
    for (int offset : {0, 11, 29}) {
        const QDate d = QDate(2026, 3, 10).addDays(-offset);
        for (double company : {1.0, 2.0}) {
            double dayHeads = 0;  // about 200 a day, both kinds together
            for (const char* kind : {"P", "T"}) {
                SCOPED_TRACE((d.toString(Qt::ISODate) + " " + kind).toStdString());
                // Grouped 0 with species group 0 asks for the groups together, to match the
                // purchases query, which does not filter by group.
                const QVariantMap p{{"TIPO_ABATE", kind},
                                    {"UF", "SP"},
                                    {"DATA", QDateTime(d, QTime(0, 0))},
                                    {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 0.0},
                                    {"ESPECIE", 0.0},
                                    {"CODIGO_EMPRESA", company}};
                // Keyed by entry invoice. An invoice may come back in several rows, so the heads
                // are added up; a new key starts at 0.
                QHash<double, double> seen;
                double total = 0;
                for (const auto& sql : {printing::mesmaUfSql(), printing::outrasUfSql()}) {
                    const auto r = rows(sql.join('\n'), p);
                    for (const auto& row : r)
                        seen[row["SEQUENCIAL_NOTA_ENTRADA"].toDouble()] +=
                            row["QUANTIDADE"].toDouble();
                    // TOTAL_ABATIDO is taken from the first row as the figure of the whole query.
                    // A query without rows has no such figure and adds nothing.
                    if (!r.empty()) total += r[0]["TOTAL_ABATIDO"].toDouble();
                }
                const auto bought = rows(
                    purchases, {{"E", company}, {"D", QDateTime(d, QTime(0, 0))}, {"K", kind}});
                // Equal counts, together with the lookup of each purchase below, leave no room for
                // an invoice that only the day queries show. value() gives 0 for a missing key, so
                // a purchase not seen fails on its heads.
                EXPECT_EQ(seen.size(), qsizetype(bought.size()));
                double heads = 0;
                for (const auto& b : bought) {
                    EXPECT_EQ(seen.value(b["SEQUENCIAL_NOTA_ENTRADA"].toDouble()),
                              b["Q"].toDouble());
                    heads += b["Q"].toDouble();
                }
                EXPECT_EQ(total, heads);
                dayHeads += heads;
            }
            // The band holds for one company on one day, after both kinds have been added, and not
            // for a single kind.
            EXPECT_GE(dayHeads, 170);
            EXPECT_LE(dayHeads, 270);
        }
    }
}

TEST_F(DemoDataTest, PackageAgreesWithTheDayQueriesOnDemoBulletins) {
    suitedb::generateDemo(*conn, smallDemo(3));
    // A bulletin without kind is read as P here, because the day queries compare the kind and a
    // null would match nothing.
    const auto bulletins = rows(
        "SELECT B.ID_BOLETIM_ABATE, B.DATA, B.CODIGO_EMPRESA, B.ID_GRUPO_ESPECIE, "
        "NVL(B.TIPO_ABATE, 'P') TIPO FROM KORVA_PEC.BOLETIM_ABATE B WHERE B.DATA >= :D ORDER BY "
        "B.ID_BOLETIM_ABATE",
        {{"D", day(2026, 3, 6)}});
    // Keeps the loop from passing on too few rows. The last demo day has no bulletins yet, which
    // leaves 6 to 9 March: four days for two companies make eight.
    ASSERT_GE(bulletins.size(), 8u);
    for (const auto& b : bulletins) {
        SCOPED_TRACE(b["ID_BOLETIM_ABATE"].toDouble());
        // grouped and uf keep their defaults, 1 and SP, for both companies.
        DayChoice c;
        c.day = b["DATA"].toDateTime().date();
        c.company = b["CODIGO_EMPRESA"].toDouble();
        c.group = b["ID_GRUPO_ESPECIE"].toDouble();
        c.kind = b["TIPO"].toString();
        expectReportAgreesWithDayQueries(b["ID_BOLETIM_ABATE"].toDouble(), c);
    }
}

// A demo database plans its statements as a filled one as soon as it is
// made: the embedded files keep the schema's fixed figures (a ten-year
// database's), and the server has gathered its own, where autovacuum would
// come by only later and the day's joins would meanwhile walk whole tables.
TEST_F(DemoDataTest, ThePlannerHasFiguresForTheDemoOnceMade) {
    suitedb::generateDemo(*conn, smallDemo(7));
    // The two engines are asked differently: the server for the figures it gathered on a column,
    // the embedded files for their stored statistics row.
    if (testsupport::ScratchDatabase::onServer()) {
        EXPECT_GT(
            dir.plannerColumnFigures(QStringLiteral("korva_mat"), QStringLiteral("nota_entrada")),
            0);
    } else {
        const auto stat =
            rows("SELECT STAT FROM KORVA_MAT.SQLITE_STAT1 WHERE IDX = 'IX_NOTA_ENTRADA_DIA'");
        ASSERT_EQ(stat.size(), 1u);
        // In SQLite's statistics the first number of STAT is the row count assumed for the index.
        // It stands for a much larger database, so it must exceed the rows the demo really holds.
        EXPECT_GT(stat[0]["STAT"].toString().section(u' ', 0, 0).toDouble(),
                  number("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"));
    }
}

TEST_F(DemoDataTest, HoldsTheAwkwardCases) {
    suitedb::generateDemo(*conn, smallDemo(7));
    struct Case {
        const char* what;
        const char* sql;
    };
    // Each query must give more than 0. The one for the rates subtracts 1 from the number of
    // distinct rates found: with both 7 and 12 present it gives 1, with only one of them 0, which
    // fails.
    const Case cases[] = {
        {"bulletins without kind",
         "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE TIPO_ABATE IS NULL"},
        {"buffalo purchases",
         "SELECT COUNT(*) FROM KORVA_PEC.ITEM_ESPECIE_NOTA IT, KORVA_PEC.ESPECIE_GADO ES WHERE "
         "ES.ID_ESPECIE_GADO = IT.ID_ESPECIE_GADO AND ES.ID_GRUPO_ESPECIE = 2"},
        {"sellers with special regime",
         "SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE WHERE REGIME_ESPECIAL = 1"},
        {"complementary invoices",
         "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.TRIBUTACAO_ENTRADA T WHERE "
         "T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND NE.COMPLEMENTO = 1"},
        {"ICMS documents of origin",
         "SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE DOCUMENTO_ICMS IS NOT NULL"},
        {"slaughter for another owner",
         "SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE TIPO_ABATE = 'T'"},
        {"interstate rates of 7% and 12%",
         "SELECT COUNT(DISTINCT ALIQUOTA_ICMS) - 1 FROM KORVA_MAT.NOTA_ENTRADA WHERE "
         "ALIQUOTA_ICMS IN (7, 12)"},
        {"a company the clerk may not see",
         "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM "
         "USUARIO_EMPRESA U WHERE U.NOME = 'clerk' AND U.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"},
        {"clock offset setting",
         "SELECT COUNT(*) FROM KORVA_SETTINGS WHERE KEY = 'clock_offset_days'"},
        {"a company logo", "SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE LOGOTIPO IS NOT NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GT(number(QString::fromLatin1(c.sql)), 0);
    }
    // The last day is left for the user to generate.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE DATA = :D",
                     {{"D", day(2026, 3, 10)}}),
              0);
    // The users of the demo.
    suitedb::login(*conn, suitedb::kDemoViewer);
    // The rights function answers for whoever logged in last on this connection, so each login has
    // to come directly before the questions about that user.
    EXPECT_EQ(number("SELECT korva.pkg_korva.get_NO_INSERT FROM DUAL"), 1);
    suitedb::login(*conn, suitedb::kDemoClerk);
    EXPECT_EQ(number("SELECT korva.pkg_korva.get_NO_INSERT FROM DUAL"), 0);
    // Still asked as the clerk, who has no access to company 3.
    EXPECT_EQ(number("SELECT korva.permissao_empresa(3) FROM DUAL"), 0);
}

// The same seed in two separate databases must give one digest, and another seed a different one.
TEST_F(DemoDataTest, SameSeedSameData) {
    suitedb::generateDemo(*conn, smallDemo(11));
    const QByteArray first = digestOfData();

    // Declared before its connection, so that the connection is destroyed first and the files
    // after it.
    testsupport::ScratchDatabase other;
    auto conn2 = testsupport::createSuiteDatabase(other.path());
    suitedb::generateDemo(*conn2, smallDemo(11));
    // digestOfData() reads through database, so attaching another connection decides which copy is
    // hashed.
    database.Detach();
    database.Attach(conn2.get());
    EXPECT_EQ(digestOfData(), first);

    testsupport::ScratchDatabase third;
    auto conn3 = testsupport::createSuiteDatabase(third.path());
    suitedb::generateDemo(*conn3, smallDemo(12));
    database.Detach();
    database.Attach(conn3.get());
    // Shows that the digest really depends on the data; a digest that stayed constant would pass
    // the comparison above.
    EXPECT_NE(digestOfData(), first);
    // Put back before conn2 and conn3 go out of scope, otherwise database would still be attached
    // to a connection that no longer exists when the fixture is torn down.
    database.Detach();
    database.Attach(conn.get());
}
