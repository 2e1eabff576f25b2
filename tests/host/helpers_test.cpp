// The shared database helpers of the module's windows.

#include "host_fixture.h"

#include "platform/db/Query.h"

#include <QtGlobal>
#include <cmath>

namespace {

// Runs the shared helper functions against a suite database and checks both their answers and
// their failures. Each test gets its own fixture object, whose constructor attaches "Data_Base" to
// the suite's connection. A test can therefore change rows or the session through
// suite.connection() and see the effect through a helper. Two tests detach the database to force
// failures and attach it again before they end. The last two tests use no fixture, because IIf and
// NomeMes work on their arguments alone.
struct CompanyNameCase {
    double code;
    QString expected;
};

class NomeEmpresaTest : public HostTest, public ::testing::WithParamInterface<CompanyNameCase> {};

TEST_P(NomeEmpresaTest, NamesInCapitalsOfAToZOnly) {
    // Company 77 is inserted for every case, so 999 still finds no row and gives an empty name,
    // while 0 and -1 give "<Todas>" although companies exist.
    suite.connection().execute(
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) "
        "VALUES (77, 'Frigorífico Açougue do Vale', 'SP')");
    EXPECT_EQ(NomeEmpresa(GetParam().code), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NomeEmpresaTest,
    ::testing::Values(CompanyNameCase{0, "<Todas>"}, CompanyNameCase{-1, "<Todas>"},
                      CompanyNameCase{999, ""},
                      // Accented letters keep their case.
                      CompanyNameCase{77, QString::fromUtf8("FRIGORíFICO AçOUGUE DO VALE")}));

TEST_F(HostTest, NomeEmpresaRunsNoStatementForAllCompanies) {
    // With the connection gone, only the codes that need no database still answer.
    database.Detach();
    // The path leads nowhere, so a helper that needs a statement fails instead of opening another
    // database.
    database.Params = {"PATH=/nonexistent/korva"};
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_THROW(NomeEmpresa(1), std::exception);
    // Puts back the attachment made by the fixture's constructor, so its destructor detaches from
    // the same state as in the other tests.
    database.Attach(&suite.connection());
}

TEST_F(HostTest, LogoOfTheCurrentCompanyOrNothing) {
    auto logo = LogotipoEmpresa();  // company 1 carries a logo in the demo data
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isNull());

    suite.connection().execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);

    // Company 2 is still current, so this changes the row the helper reads. Bytes that decode to
    // no picture must give a null pointer, just like an empty logo, so callers have only the
    // pointer to test.
    suite.connection().execute(
        "UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 2",
        {{"L", QByteArray("not a picture")}});
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

TEST_F(HostTest, EmpresaAtualFollowsTheSession) {
    EXPECT_EQ(EmpresaAtual(), 1);
    suite.connection().execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;");
    EXPECT_EQ(EmpresaAtual(), 2);
}

TEST_F(HostTest, ProximoSequencialIgnoresBlanksAndAdvances) {
    const double first = ProximoSequencial(" KORVA_PEC.SQ_REL_BOLETIM_ABATE ");
    const double second = ProximoSequencial("\tKORVA_PEC.SQ_REL_BOLETIM_ABATE\n");
    EXPECT_NE(first, second);
    // The step of exactly one shows that each call draws a single value and that both spellings,
    // with spaces or with tab and newline, reach the same sequence.
    EXPECT_EQ(second, first + 1);
}

TEST_F(HostTest, ProximoSequencialRefusesWithTheNameItWasGiven) {
    const char* names[] = {
        "KORVA_PEC.SQ_NAO_EXISTE",
        "SQ_NAO_EXISTE",
        // Text that would change the statement never reaches it.
        "KORVA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL X FROM DUAL UNION SELECT 1",
        "DUAL; DELETE KORVA_FIS.EMPRESA",
        "A.B.C",
        "1ABC",
    };
    for (const char* name : names) {
        try {
            // The blanks are added here but left out of the expected message: "  1ABC " must be
            // reported as "Sequence 1ABC não existe!".
            ProximoSequencial(QString("  ") + name + " ");
            // A non-fatal failure, so the remaining names are still tried.
            ADD_FAILURE() << "accepted " << name;
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), QString("Sequence %1 não existe!").arg(name)) << name;
        }
    }
    // The company rows must survive the name that carries a DELETE.
    EXPECT_GT(suite.connection().scalar("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA").toDouble(), 0);
}

TEST_F(HostTest, ProximoSequencialPassesOtherFailuresInTheDatabaseWords) {
    // The connection is gone: any statement fails, and so does the sequence,
    // in the same words rather than as a missing sequence.
    database.Detach();
    database.Params = {"PATH=/nonexistent/korva"};
    QString statementWords;
    try {
        // This call only supplies the reference text: its error shows how a lost connection is
        // worded here, so no driver message is written into the test.
        EmpresaAtual();
        ADD_FAILURE() << "the statement ran";
    } catch (const db::Error& e) {
        statementWords = e.text();
    }
    try {
        ProximoSequencial(" KORVA_PEC.SQ_REL_BOLETIM_ABATE ");
        ADD_FAILURE() << "a value came";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), statementWords);
        EXPECT_FALSE(e.text().contains(QStringLiteral("não existe!")));
    }
    database.Attach(&suite.connection());
    // The same sequence answers once the connection is back, so the earlier error came from the
    // connection and not from the name.
    EXPECT_GT(ProximoSequencial("KORVA_PEC.SQ_REL_BOLETIM_ABATE"), 0);
}

TEST_F(HostTest, DataHoraServidorIsTheServerClock) {
    // Without the shift, a helper that read the local clock would pass too.
    suite.setClockOffsetDays(1);
    const QDateTime server = DataHoraServidor();
    const double skew = db::toDays(server) - db::toDays(QDateTime::currentDateTime());
    // The values are in days, so 2.0 / 86400 allows two seconds for the time that passes between
    // the two clock readings.
    EXPECT_NEAR(skew, 1.0, 2.0 / 86400);
}

TEST_F(HostTest, RegistroAlteradoByState) {
    EXPECT_FALSE(RegistroAlterado(nullptr));

    // Starts CNAE as null, so that the edit below really goes from null to empty text.
    suite.connection().execute("UPDATE KORVA_FIS.EMPRESA SET CNAE = NULL WHERE CODIGO_EMPRESA = 1");
    db::Query q;
    host::onModuleDatabase(q);
    q.CachedUpdates = true;
    q.SetSQL(
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CNAE, UF FROM KORVA_FIS.EMPRESA "
        "WHERE CODIGO_EMPRESA = :C");
    q.ParamByName("C").SetAsFloat(1);
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing

    q.Edit();
    q.FieldByName("CNAE").SetValue(QString(""));  // null to empty text
    EXPECT_FALSE(RegistroAlterado(&q));
    // Null and empty text count as equal, so this is the first edit that makes the record altered.
    q.FieldByName("RAZAO_SOCIAL").SetValue(QString("Outra"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    q.Append();
    EXPECT_FALSE(RegistroAlterado(&q));  // every field null
    q.FieldByName("UF").SetValue(QString("MG"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    // The query is closed and opened again so that it runs with the new parameter; 999 matches no
    // company and leaves the result empty.
    q.Close();
    q.ParamByName("C").SetAsFloat(999);
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // no rows
}

TEST(IIfTest, ReturnsTheChosenValueWithItsType) {
    const QVariant a = QDate(2024, 3, 5);
    const QVariant b = QString("DESC");
    EXPECT_EQ(IIf(true, a, b), a);
    EXPECT_EQ(IIf(true, a, b).typeId(), QMetaType::QDate);
    EXPECT_EQ(IIf(false, a, b), b);
    // The condition may be a number in a variant: 0 picks the second value, and a non-zero one
    // such as 2.5 picks the first.
    EXPECT_EQ(IIf(QVariant(0), a, b), b);
    EXPECT_EQ(IIf(QVariant(2.5), a, b), a);
}

TEST(NomeMesTest, PortugueseMonthNames) {
    const char* months[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(NomeMes(std::uint8_t(m)), QString::fromUtf8(months[m - 1]));
}

}  // namespace
