// Anonymous blocks: procedure calls through the catalog, COMMIT inside, and
// atomicity of a failing block. SET ROLE goes to its catalog procedure.

#include "tests/db/dialect_fixture.h"

namespace dialecttest {
namespace {

// Calls seen by the test procedures, in order.
QStringList& calls() {
    // Built on first use and kept for the whole process; SetUp empties it, so a test sees only the
    // calls it caused itself.
    static QStringList list;
    return list;
}

class BackendBlockTest : public DialectFixture {
protected:
    void SetUp() override {
        db::Catalog& c = db::Catalog::instance();
        c.addProcedure(QStringLiteral("KORVA_PEC.PKG_TESTE.GRAVA"),
                       [](db::Connection& conn, const QVariantList& a) {
                           // Arguments become text so that one string comparison covers values and
                           // types: a null shows as "null", a date-time as day/month/year, the
                           // rest through toString().
                           QStringList shown;
                           for (const QVariant& v : a)
                               shown << (db::isNull(v) ? QStringLiteral("null")
                                         : v.metaType().id() == QMetaType::QDateTime
                                             ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                                             : v.toString());
                           calls() << QStringLiteral("GRAVA(%1)").arg(shown.join(u','));
                           // Writing through the connection it is handed puts the row in the
                           // caller's transaction, so the tests can see whether a block's failure
                           // or COMMIT reached it. With no argument, value(0) gives an invalid
                           // QVariant instead of reading out of range.
                           conn.execute(QStringLiteral("insert into korva_pec.log values (:v)"),
                                        {{"V", a.value(0)}});
                       });
        c.addProcedure(QStringLiteral("KORVA.SET_NLS_PARAMETERS"),
                       [](db::Connection&, const QVariantList& a) {
                           calls() << QStringLiteral("NLS(%1)").arg(a.size());
                       });
        // Fails without writing, so rows missing afterwards were undone by the block and not by
        // the procedure.
        c.addProcedure(QStringLiteral("KORVA_PEC.PKG_TESTE.FALHA"),
                       [](db::Connection&, const QVariantList&) {
                           throw db::Error(QStringLiteral("ORA-20002: falhou"));
                       });
        // Keeps both arguments as session values, role first and secret second, where the tests
        // read exactly what the statement's parsing passed on.
        c.addProcedure(QStringLiteral("SET ROLE"), [](db::Connection& conn, const QVariantList& a) {
            conn.setSessionValue(QStringLiteral("ROLE"), a.value(0));
            conn.setSessionValue(QStringLiteral("ROLE_SECRET"), a.value(1));
        });
        DialectFixture::SetUp();
        calls().clear();
        exec(QStringLiteral("create table korva_pec.log (v varchar2(20))"));
    }
    // Counts on the test's own connection, so rows not yet committed are included.
    int logged() { return count(QStringLiteral("korva_pec.log")); }
};

TEST_F(BackendBlockTest, StepsRunInOrderWithSharedBinds) {
    // The bind P serves two steps, written :P and :p. The bind :nada is not supplied and counts as
    // null, so NVL yields x. GRAVA logs 'a' and the insert logs 'a!', which makes the two rows;
    // the call without parentheses arrives with zero arguments.
    exec(QStringLiteral("BEGIN \n"
                        "  KORVA_PEC.PKG_TESTE.GRAVA(:P, :DATA, 1 + 1, NVL(:nada, 'x'));\n"
                        "  korva.set_nls_parameters;\n"
                        "  NULL;\n"
                        "  insert into korva_pec.log values (:p || '!');\n"
                        "  COMMIT;\n"
                        "END; \n"),
         {{"P", QStringLiteral("a")}, {"DATA", QDate(2024, 3, 5)}});
    EXPECT_EQ(calls(), (QStringList{"GRAVA(a,05/03/2024,2,x)", "NLS(0)"}));
    EXPECT_EQ(logged(), 2);
    EXPECT_FALSE(backend().inTransaction());
}

TEST_F(BackendBlockTest, CommitInsideCommitsTheEnclosingTransaction) {
    backend().begin();
    exec(QStringLiteral("insert into korva_pec.log values ('antes')"));
    exec(QStringLiteral("BEGIN\n  KORVA_PEC.PKG_TESTE.GRAVA('bloco');\n  COMMIT;\nEND;"));
    EXPECT_FALSE(backend().inTransaction()) << "the block's COMMIT ended the transaction";
    // The rollback is the probe: had the block's COMMIT closed only the block's own work, 'antes'
    // would vanish here and the count would be below 2.
    backend().rollback();
    EXPECT_EQ(logged(), 2);
}

TEST_F(BackendBlockTest, FailingBlockLeavesNothingOfItsOwn) {
    struct Case {
        const char* name;
        bool outerTransaction;
    };
    // The same failing block runs with and without a transaction around it. Alone it must leave 0
    // rows; inside one, the row 'fora' must remain and the transaction must still be open for its
    // owner to end.
    for (const Case& c : {Case{"autocommit", false}, Case{"inside a transaction", true}}) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete korva_pec.log"));
        if (c.outerTransaction) {
            backend().begin();
            exec(QStringLiteral("insert into korva_pec.log values ('fora')"));
        }
        // Two rows are written, one by a procedure and one by a plain insert, before FALHA throws.
        // The COMMIT after it is never reached, so both must be undone.
        const QString error = errorOf(QStringLiteral(
            "BEGIN\n  KORVA_PEC.PKG_TESTE.GRAVA('um');\n  insert into korva_pec.log values "
            "('dois');\n  KORVA_PEC.PKG_TESTE.FALHA;\n  COMMIT;\nEND;"));
        EXPECT_EQ(error, QStringLiteral("ORA-20002: falhou"));
        EXPECT_EQ(backend().inTransaction(), c.outerTransaction);
        EXPECT_EQ(logged(), c.outerTransaction ? 1 : 0) << "work before the block stays";
        // Ends the outer transaction of the second case, which drops 'fora'; in the first case
        // there is nothing to undo.
        backend().rollback();
    }
}

// The COMMIT divides the block: 'um' is permanent before the failure, while 'dois' came after it
// and is undone, leaving one row.
TEST_F(BackendBlockTest, WorkCommittedInsideSurvivesALaterFailure) {
    errorOf(
        QStringLiteral("BEGIN KORVA_PEC.PKG_TESTE.GRAVA('um'); COMMIT; "
                       "KORVA_PEC.PKG_TESTE.GRAVA('dois'); KORVA_PEC.PKG_TESTE.FALHA; END;"));
    EXPECT_EQ(logged(), 1);
    EXPECT_FALSE(backend().inTransaction());
}

TEST_F(BackendBlockTest, SetRoleGoesToItsProcedure) {
    exec(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY Segredo1"));
    EXPECT_EQ(conn->sessionValue(QStringLiteral("ROLE")).toString(), QStringLiteral("KORVA_USER"));
    EXPECT_EQ(conn->sessionValue(QStringLiteral("ROLE_SECRET")).toString(),
              QStringLiteral("Segredo1"));
    // An unquoted role name is folded to upper case, outro to OUTRO, but the secret is not. Passed
    // as a bind, it arrives with its apostrophe intact.
    exec(QStringLiteral("set role outro identified by :senha"), {{"SENHA", QStringLiteral("x'y")}});
    EXPECT_EQ(conn->sessionValue(QStringLiteral("ROLE")).toString(), QStringLiteral("OUTRO"));
    EXPECT_EQ(conn->sessionValue(QStringLiteral("ROLE_SECRET")).toString(), QStringLiteral("x'y"));
    const QString error = errorOf(QStringLiteral("SET ROLE R IDENTIFIED segredo"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(QLatin1String("segredo"))) << "the secret never shows";
}

// The module writes the secret as a quoted name, a quote inside doubled: any
// character reaches the procedure as typed.
TEST_F(BackendBlockTest, SetRoleTakesAQuotedSecretAsTyped) {
    // The values hold characters that mean something elsewhere in SQL: quotes, semicolons, comment
    // openers and a bind-like name. Inside a quoted name they must all be plain text.
    const char* const secrets[] = {
        "Segredo1",           "com espaço",     "a\"b",   "\"\"",        "x-y;z'w",
        "--não é comentário", "/* nem isto */", ":senha", "ação ; DROP", "",
    };
    for (const char* s : secrets) {
        const QString secret = QString::fromUtf8(s);
        SCOPED_TRACE(s);
        QString quoted = secret;
        // Doubling turns a"b into a""b between the outer quotes, and parsing has to reduce it to
        // one quote again.
        quoted.replace(u'"', QLatin1String("\"\""));
        exec(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY \"") + quoted + u'"');
        EXPECT_EQ(conn->sessionValue(QStringLiteral("ROLE")).toString(),
                  QStringLiteral("KORVA_USER"));
        EXPECT_EQ(conn->sessionValue(QStringLiteral("ROLE_SECRET")).toString(), secret);
    }
}

TEST_F(BackendBlockTest, SetRoleErrorsNeverShowTheSecret) {
    // Each statement is malformed differently: a quote never closed, words left over after the
    // secret, or BY missing. In the fourth, the final two quotes read as one escaped quote, so
    // that name is also unclosed.
    const char* const statements[] = {
        "SET ROLE KORVA_USER IDENTIFIED BY \"Segr3do",
        "SET ROLE KORVA_USER IDENTIFIED BY \"Segr3do\" Segr3do",
        "SET ROLE KORVA_USER IDENTIFIED Segr3do",
        "SET ROLE KORVA_USER IDENTIFIED BY \"Segr3do\"\"",
        "SET ROLE KORVA_USER IDENTIFIED BY Segr3do Segr3do",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        const QString error = errorOf(QString::fromUtf8(sql));
        EXPECT_FALSE(error.isEmpty());
        // The search ignores case because a name folded to upper case in the message would still
        // reveal the secret.
        EXPECT_FALSE(error.contains(QLatin1String("Segr3do"), Qt::CaseInsensitive))
            << error.toStdString();
        // The procedure sets ROLE first of all, so a null here shows that it was not called for
        // this or an earlier statement.
        EXPECT_TRUE(conn->sessionValue(QStringLiteral("ROLE")).isNull());
    }
}

}  // namespace
}  // namespace dialecttest
