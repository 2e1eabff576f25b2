// The bulletin package: generation contract, report lines and statement
// lines against the day's slaughter queries.

#include "bulletin_package_test.h"

#include "platform/db/sqlite/Faults.h"
#include "platform/db/sqlite/SqliteBackend.h"

// The steps share one database and build on one another, so their order belongs to the
// expectation. Company 1 gets 1 on 10 March, 2 on 11 March and 3 for kind T, then 2027 begins at
// 1, and going back to 31 December 2026 continues with 4. The count therefore runs per year and
// across kinds, in order of generation and not of date.
TEST_F(BulletinPackageTest, GenerationListsNewBulletinsOnceAndNumbersWithinTheYear) {
    loadFixture();
    struct Step {
        const char* what;
        QDate day;
        // Handed to generate() and, where a bulletin is made, expected back in
        // AGRUPADO_GRUPO_ESPECIE.
        double grouped;
        const char* kind;
        int newBulletins;
        // Read only when newBulletins is not 0; the zeros in the repeated calls are fillers.
        double firstNumber;
    };
    const Step steps[] = {
        {"grouped, own slaughter", {2026, 3, 10}, 1, "P", 1, 1},
        {"same call again", {2026, 3, 10}, 1, "P", 0, 0},
        {"all groups on the same day", {2026, 3, 10}, 0, "P", 0, 0},
        {"day without purchases", {2026, 3, 11}, 0, "P", 1, 2},
        {"other kind, same day", {2026, 3, 10}, 1, "T", 1, 3},
        {"next year starts again", {2027, 1, 4}, 1, "P", 1, 1},
        {"back in the first year", {2026, 12, 31}, 1, "P", 1, 4},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const QString kind = QString::fromLatin1(s.kind);
        const auto before = list(s.day, 1, kind);
        generate(s.day, 1, s.grouped, kind);
        const auto after = list(s.day, 1, kind);
        // Fatal because after.back() below needs a row. The sizes are unsigned, so the difference
        // is turned into an int to show a list that shrank as a negative number.
        ASSERT_EQ(int(after.size() - before.size()), s.newBulletins);
        if (s.newBulletins == 0) continue;
        // Each step that makes a bulletin uses a pair of day and kind that no earlier step filled,
        // so the last row listed is the new one.
        const QVariantMap& b = after.back();
        EXPECT_EQ(b["NUMERO"].toDouble(), s.firstNumber);
        EXPECT_EQ(b["ANO"].toDouble(), s.day.year());
        EXPECT_EQ(b["TIPO_ABATE"].toString(), kind);
        EXPECT_EQ(b["AGRUPADO_GRUPO_ESPECIE"].toDouble(), s.grouped);
        EXPECT_EQ(b["DESCRICAO_GRUPO_ESPECIE"].toString(), QStringLiteral("BOVINOS"));
        // The number is padded with zeros to three digits behind a leading space that belongs to
        // the value: number 1 of 2026 reads " 001/2026".
        EXPECT_EQ(
            b["NUMERO_ANO"].toString(),
            QStringLiteral(" %1/%2").arg(int(s.firstNumber), 3, 10, QChar('0')).arg(s.day.year()));
    }
}

// Generation for a company the suite does not know is refused, naming it,
// and makes nothing.
TEST_F(BulletinPackageTest, GenerationRefusesAnUnknownCompany) {
    loadFixture();
    // A negative code, a plausible but absent one, and a finite double far beyond the range of any
    // integer type, so that a conversion on the way cannot turn it into a known company.
    for (const double company : {-1.0, 99.0, 1e308}) {
        SCOPED_TRACE(company);
        try {
            generate(QDate(2026, 3, 10), company, 1, "P");
            // Without this line a call that does not throw would let the test pass. Only db::Error
            // is caught; another exception leaves the test body and fails it.
            ADD_FAILURE() << "generated";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("não está cadastrada"))) << e.what();
        }
    }
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE").toDouble(), 0);
}

// A full disk in the middle of a package's write (the cache spilling to a
// disk that is full) makes the engine roll the whole transaction back: the
// error the clerk gets is the disk's, not a lost savepoint's, and nothing
// of the write stays.
TEST_F(BulletinPackageTest, AFullDiskMidWriteIsSaidAsSuch) {
    if (testsupport::ScratchDatabase::onServer()) GTEST_SKIP() << "a fault of the embedded files";
    namespace faults = db::sqlite::faults;
    loadFixture();
    faults::installDiskLayer();
    // The writer is a second connection, opened once the disk layer is in place; conn stays apart
    // and does the count at the end.
    auto writer = db::openConnection(dir.path());
    suitedb::login(*writer, QStringLiteral("ana"));
    // With a cache of one page SQLite has to write changed pages out during the transaction
    // instead of at its commit, which puts the fault in the middle of the package's work. The cast
    // is unchecked and holds because the server case was skipped above.
    static_cast<db::sqlite::SqliteBackend&>(writer->backend())
        .exec(QStringLiteral("PRAGMA KORVA_PEC.cache_size = 1"));
    faults::failWrite(1, faults::Disk::Full);
    QString error;
    try {
        writer->execute(
            "BEGIN KORVA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:D, 1, 1, 'P'); END;",
            {{"D", day(2026, 3, 10)}});
    } catch (const db::Error& e) {
        error = e.text();
    }
    // Proves that the injected fault was really met, so the messages checked below belong to it.
    EXPECT_TRUE(faults::fired());
    faults::disarm();
    EXPECT_TRUE(error.contains(QStringLiteral("full"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("savepoint"))) << error.toStdString();
    // Counted on the other connection, which sees committed rows only.
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE").toDouble(), 0);
}

TEST_F(BulletinPackageTest, BulletinWithoutKindCountsAsOwnSlaughter) {
    loadFixture();
    // TIPO_ABATE is left out of the insert and so is null. The generation for P must then find
    // bulletin 500 and add nothing: P lists one row, T none, and "0" still shows it.
    conn->execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO, "
        "ID_GRUPO_ESPECIE) VALUES (500, 1, :D, 1, 2026, 1)",
        {{"D", day(2026, 3, 10)}});
    generate(QDate(2026, 3, 10), 1, 1, "P");
    EXPECT_EQ(list(QDate(2026, 3, 10), 1, "P").size(), 1u);
    EXPECT_EQ(list(QDate(2026, 3, 10), 1, "T").size(), 0u);
    EXPECT_EQ(list(QDate(2026, 3, 10), 1, "0").size(), 1u);
}

TEST_F(BulletinPackageTest, ReportLinesHoldTheKnownTotalsOfTheFixture) {
    loadFixture();
    generate(QDate(2026, 3, 10), 1, 1, "P");
    const double bulletin = list(QDate(2026, 3, 10), 1, "P").at(0)["ID_BOLETIM_ABATE"].toDouble();
    DayChoice c;
    c.day = QDate(2026, 3, 10);
    // Also fills the report lines that reportLines() reads next, so it has to come first. The
    // fixed totals below catch a mistake that the package and the day queries might have in
    // common.
    expectReportAgreesWithDayQueries(bulletin, c);
    const DayFigures lines = reportLines(bulletin);
    struct Expected {
        const FiguresBySpecies* in;
        const char* species;
        SpeciesFigures f;
    };
    // The entries point into lines, which has to outlive them. BOI and VACA under two origins make
    // the four rows counted at the end.
    const Expected expected[] = {
        {&lines.sameState, "BOI", {10, 50000, 2900, 6000}},
        {&lines.sameState, "VACA", {5, 20000, 1200, 2400}},
        {&lines.otherStates, "BOI", {20, 96300, 5600, 5670}},
        {&lines.otherStates, "VACA", {10, 32100, 2450.5, 2100}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.species);
        const SpeciesFigures& got = e.in->at(QString::fromUtf8(e.species));
        EXPECT_EQ(got.quantity, e.f.quantity);
        EXPECT_NEAR(got.value, e.f.value, 1e-6);
        EXPECT_NEAR(got.weight, e.f.weight, 1e-6);
        EXPECT_NEAR(got.credit, e.f.credit, 1e-6);
    }
    // Filling again replaces the lines.
    fillReport(bulletin, c);
    // Four lines after the second fill as well; a fill that added to the old lines would leave
    // eight.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KORVA_PEC.REL_BOLETIM_ABATE"), 4);
}

TEST_F(BulletinPackageTest, StatementLinesCarryTheFiguresOfTheTextStatement) {
    loadFixture();
    generate(QDate(2026, 3, 10), 1, 1, "P");
    const double bulletin = list(QDate(2026, 3, 10), 1, "P").at(0)["ID_BOLETIM_ABATE"].toDouble();
    run("BEGIN\n  KORVA_PEC.PKG_BOLETIM_ABATE.RELATORIO_DEMONST_ICMS(:P_BOLETIM_ABATE, :P_DATA, "
        ":P_CODIGO_EMPRESA, :P_GRUPO_ESPECIE, :P_UF, :P_GERAR_AGRUPADO_GRUPO_ESPECIE, "
        ":TIPO_ABATE);\n  COMMIT;\nEND;",
        {{"P_BOLETIM_ABATE", bulletin},
         {"P_DATA", day(2026, 3, 10)},
         {"P_CODIGO_EMPRESA", 1.0},
         {"P_GRUPO_ESPECIE", 1.0},
         {"P_UF", "SP"},
         {"P_GERAR_AGRUPADO_GRUPO_ESPECIE", 1.0},
         {"TIPO_ABATE", "P"}},
        false);
    // Ordered by invoice number because the rows are matched with the expected ones by position.
    const auto lines = rows(
        "SELECT * FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
        "ID_BOLETIM_ABATE = :B ORDER BY NUMERO_NFE",
        {{"B", bulletin}});
    struct Expected {
        double nfe;
        const char* especie;
        const char* serieIcms;
        const char* documento;
        const char* cidade;
        const char* uf;
        double base, rate, paid, operation, due, credit;
    };
    // For 5002, 7 percent of 90000 is 6300 due, but 5670 was paid and 5670 is the credit. For 5003
    // due and paid are both 2100. Invoice 5006 has an operation value of 0 and still carries 70 on
    // a base of 1000.
    const Expected expected[] = {
        {5002, "NFP", "1", "101 a 102", "CAMPO GRANDE", "MS", 90000, 7, 5670, 90000, 6300, 5670},
        {5003, "GNRE", "U", "778899", "CAMPO GRANDE", "MS", 30000, 7, 2100, 30000, 2100, 2100},
        {5006, "-", "-", "-", "CAMPO GRANDE", "MS", 1000, 7, 70, 0, 70, 70},
    };
    // Fatal because the loop runs over lines.size() and uses the same index in expected.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        const Expected& e = expected[i];
        QVariantMap l = lines[i];
        SCOPED_TRACE(e.nfe);
        EXPECT_EQ(l["NUMERO_NFE"].toDouble(), e.nfe);
        EXPECT_EQ(l["ESPECIE_ICMS"].toString(), QString::fromUtf8(e.especie));
        EXPECT_EQ(l["SERIE_ICMS"].toString(), QString::fromUtf8(e.serieIcms));
        EXPECT_EQ(l["DOCUMENTO_ICMS"].toString(), QString::fromUtf8(e.documento));
        EXPECT_EQ(l["CIDADE_ICMS"].toString(), QString::fromUtf8(e.cidade));
        EXPECT_EQ(l["UF"].toString(), QString::fromUtf8(e.uf));
        EXPECT_NEAR(l["BASE_CALCULO"].toDouble(), e.base, 1e-6);
        EXPECT_NEAR(l["ALIQUOTA_ICMS"].toDouble(), e.rate, 1e-9);
        EXPECT_NEAR(l["ICMS_PAGO"].toDouble(), e.paid, 1e-6);
        EXPECT_NEAR(l["VALOR_OPERACAO"].toDouble(), e.operation, 1e-6);
        EXPECT_NEAR(l["ICMS_INCIDENTE"].toDouble(), e.due, 1e-6);
        EXPECT_NEAR(l["CONTA_GRAFICA"].toDouble(), e.credit, 1e-6);
    }
}

TEST_F(BulletinPackageTest, BalanceOfANamedBulletin) {
    loadFixture();
    // The stored number is 3 and the kind is null. The lookup must still find it under the text
    // "003" and kind P.
    conn->execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO, "
        "ID_GRUPO_ESPECIE, TIPO_ABATE, SALDO_PROXIMO_BOLETIM) VALUES (7, 1, :D, 3, 2026, 1, NULL, "
        "12)",
        {{"D", day(2026, 3, 9)}});
    struct Case {
        const char* year;
        const char* number;
        const char* kind;
        QVariant balance;
    };
    // Each later case differs from the first in one key, the kind, the year or the number, and
    // must give null rather than a balance of 0.
    const Case cases[] = {{"2026", "003", "P", 12.0},
                          {"2026", "003", "T", QVariant()},
                          {"2025", "003", "P", QVariant()},
                          {"2026", "004", "P", QVariant()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + c.number + c.kind);
        const auto r = rows(
            "SELECT korva_pec.pkg_boletim_abate.saldo_proximo_boletim(1, :A, :N, "
            ":T) S FROM DUAL",
            {{"A", c.year}, {"N", c.number}, {"T", c.kind}});
        EXPECT_EQ(db::isNull(r.at(0)["S"]), db::isNull(c.balance));
        if (!db::isNull(c.balance)) {
            EXPECT_EQ(r.at(0)["S"].toDouble(), c.balance.toDouble());
        }
    }
}
