// Current company, rights, company permission, error wording, the role and
// the accounting inconsistencies.

#include "suite_db_fixture.h"

#include "errorwindow/ErrorWindowStatements.h"
#include "framework/UserRights.h"
#include "host/HostStatements.h"

#include <QCryptographicHash>

// Checks what the database answers for a session: rights and companies of the logged-in user,
// login refusal, the sentences shown for database errors, the role's password and the accounting
// inconsistencies. Login and the company statement change session values on the shared connection,
// and the later queries read their answers from them. That is why a test sets the user first and
// asks afterwards.
TEST_F(SuiteDbTest, RightsAndCompaniesFollowTheSessionUser) {
    loadFixture();
    struct Case {
        const char* user;  // nullptr: nobody logged in
        // The three no* values are 1 when the right is missing and 0 when it is held; company is 0
        // when the session has none.
        double noInsert, noUpdate, noDelete, company, seesOne, seesTwo;
    };
    const Case cases[] = {
        {"ana", 0, 0, 0, 1, 1, 0},
        {"bia", 1, 1, 1, 2, 1, 1},
        {"caio", 0, 0, 2, 0, 0, 0},  // null flag grants; 2 is not "lacks"
        {nullptr, 1, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user ? c.user : "(none)");
        // Both values are cleared first, or the case without a user would still answer for caio,
        // and a company set for one user would carry over to the next.
        conn->setSessionValue(suitedb::kSessionUser, QVariant());
        conn->setSessionValue(suitedb::kSessionCompany, QVariant());
        if (c.user) suitedb::login(*conn, QString::fromLatin1(c.user));
        const auto r = rows(framework::userRightsSql().join('\n')).at(0);
        EXPECT_EQ(r["NO_INSERT"].toDouble(), c.noInsert);
        EXPECT_EQ(r["NO_UPDATE"].toDouble(), c.noUpdate);
        EXPECT_EQ(r["NO_DELETE"].toDouble(), c.noDelete);
        EXPECT_EQ(number(host::currentCompanySql().join('\n')), c.company);
        EXPECT_EQ(number("select korva.permissao_empresa(1) from dual"), c.seesOne);
        EXPECT_EQ(number("select korva.permissao_empresa(:e) from dual", {{"e", 2.0}}), c.seesTwo);
    }
    suitedb::login(*conn, QStringLiteral("ana"));
    run(host::setCompanySql().join('\n'), {{"empresa", 2.0}}, false);
    EXPECT_EQ(number(host::currentCompanySql().join('\n')), 2);
    // Choosing company 2 does not widen what ana may see: the current company is now 2, yet the
    // permission function still lets through company 1 alone.
    const auto visible = rows(
        "select * from(select codigo_empresa from KORVA_FIS.EMPRESA empresa where "
        "korva.permissao_empresa(empresa.codigo_empresa) = 1)order by codigo_empresa");
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0]["CODIGO_EMPRESA"].toDouble(), 1);
}

TEST_F(SuiteDbTest, LoginRefusesAnUnknownUser) {
    loadFixture();
    try {
        suitedb::login(*conn, QStringLiteral("zé"));
        FAIL() << "login accepted an unknown user";
    } catch (const db::Error& e) {
        // The whole sentence is compared, so the name must come back as typed, accent included.
        EXPECT_EQ(e.text(), QStringLiteral("Usuário \"zé\" não cadastrado."));
    }
}

TEST_F(SuiteDbTest, ErrorWordingTurnsKnownDatabaseTextsIntoSentences) {
    struct Case {
        QString raw, shown;
    };
    // Both wordings of an error, SQLite's and Oracle's, lead to a sentence. The column is added in
    // parentheses when the SQLite text names one; the constraint name in ORA-00001 is dropped. A
    // text that matches no known pattern, like the last, passes through unchanged.
    const Case cases[] = {
        {"UNIQUE constraint failed: BOLETIM_ABATE.CODIGO_EMPRESA",
         "Registro duplicado: já existe um registro com esta chave "
         "(BOLETIM_ABATE.CODIGO_EMPRESA)."},
        {"ORA-00001: unique constraint (KORVA_PEC.PK) violated",
         "Registro duplicado: já existe um registro com esta chave."},
        {"NOT NULL constraint failed: REL_BOLETIM_ABATE.PESO",
         "Campo obrigatório não preenchido (REL_BOLETIM_ABATE.PESO)."},
        {"ORA-01400: cannot insert NULL", "Campo obrigatório não preenchido."},
        {"FOREIGN KEY constraint failed",
         "O registro não pode ser gravado ou excluído: ele está ligado a outros registros."},
        {"ORA-02292: integrity constraint violated - child record found",
         "O registro não pode ser excluído: há outros registros que dependem dele."},
        {"database is locked",
         "O registro está em uso por outro usuário. Tente novamente em alguns instantes."},
        {"ORA-00054: resource busy",
         "O registro está em uso por outro usuário. Tente novamente em alguns instantes."},
        {"Sequence X não existe!", "Sequence X não existe!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        // The statement's parameter is named by the digit 1, so it is bound under that key.
        const auto r = rows(errorwindow::errorWordingSql().join('\n'), {{"1", c.raw}});
        EXPECT_EQ(r.at(0)["MENSAGEM"].toString(), c.shown);
    }
}

TEST_F(SuiteDbTest, RealConstraintErrorIsWorded) {
    loadFixture();
    QString raw;
    try {
        // Group 1 has to exist in the fixture already, since the error wanted here is the
        // duplicate key the connected database really raises.
        conn->execute("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (1, 'X')");
    } catch (const db::Error& e) {
        raw = e.text();
    }
    // An insert that went through would leave the text empty, and the test stops here instead of
    // wording nothing.
    ASSERT_FALSE(raw.isEmpty());
    // Only the start of the sentence is compared, because what follows depends on the text the
    // database gave.
    const auto r = rows(errorwindow::errorWordingSql().join('\n'), {{"1", raw}});
    EXPECT_TRUE(r.at(0)["MENSAGEM"].toString().startsWith("Registro duplicado"))
        << raw.toStdString();
}

TEST_F(SuiteDbTest, RoleNeedsThePasswordOfTheDatabase) {
    suitedb::setRolePassword(*conn, QStringLiteral("s3gredoDoPapel"));
    // The password itself must not be readable in any setting; the pattern would find it even
    // inside a longer value.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KORVA_SETTINGS WHERE VALUE LIKE '%s3gredo%'"), 0);
    EXPECT_NO_THROW(run("SET ROLE KORVA_USER IDENTIFIED BY s3gredoDoPapel", {}, false));
    // The second wrong password differs from the right one only in case, so the unquoted word
    // after IDENTIFIED BY must not be folded to capitals before it is compared.
    for (const char* wrong : {"SET ROLE KORVA_USER IDENTIFIED BY errada",
                              "SET ROLE KORVA_USER IDENTIFIED BY S3GREDODOPAPEL"}) {
        SCOPED_TRACE(wrong);
        try {
            run(QString::fromLatin1(wrong), {}, false);
            ADD_FAILURE() << "wrong password accepted";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains("ORA-01979")) << e.text().toStdString();
            // The refusal must not repeat the password that was tried, as error texts can end up
            // on screen.
            EXPECT_FALSE(e.text().contains("errada"));
        }
    }
}

// The hash is Argon2id; a database whose hash is of the older kind (one
// round of salted SHA-256 of "s3gredo") still opens the role with the
// right password and gets an Argon2id hash on that use.
TEST_F(SuiteDbTest, RolePasswordHashIsArgon2idAndTheOldKindMoves) {
    suitedb::setRolePassword(*conn, QStringLiteral("s3gredoDoPapel"));
    const QString hash = "SELECT VALUE FROM KORVA_SETTINGS WHERE KEY = 'ROLE_KORVA_USER_HASH'";
    EXPECT_TRUE(conn->scalar(hash).toString().startsWith("$argon2id$"));
    const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    // The older form is sha256$salt$digest, both parts in hex, while the digest is taken over the
    // raw salt bytes followed by the password. Hashing the salt's hex text instead would give a
    // value the right password does not match.
    const QString old =
        QStringLiteral("sha256$%1$%2")
            .arg(QString::fromLatin1(salt.toHex()),
                 QString::fromLatin1(
                     QCryptographicHash::hash(salt + "s3gredo", QCryptographicHash::Sha256)
                         .toHex()));
    conn->execute("UPDATE KORVA_SETTINGS SET VALUE = :V WHERE KEY = 'ROLE_KORVA_USER_HASH'",
                  {{"V", old}});
    EXPECT_THROW(run("SET ROLE KORVA_USER IDENTIFIED BY outro", {}, false), db::Error);
    // A failed attempt must leave the old hash untouched; replacing it before the password is
    // verified would lock out the right one.
    EXPECT_EQ(conn->scalar(hash).toString(), old);
    EXPECT_NO_THROW(run("SET ROLE KORVA_USER IDENTIFIED BY s3gredo", {}, false));
    EXPECT_TRUE(conn->scalar(hash).toString().startsWith("$argon2id$"));
    // The second use is checked against the new hash, which proves it was made from the same
    // password and not merely given the right prefix.
    EXPECT_NO_THROW(run("SET ROLE KORVA_USER IDENTIFIED BY s3gredo", {}, false));
}

TEST_F(SuiteDbTest, InconsistenciesAreRecordedAndClearedPerSession) {
    loadFixture();
    suitedb::login(*conn, QStringLiteral("ana"));
    // ANOTA_INCONSISTENCIA only holds the entry as pending: after two notes the table still counts
    // 0, and grava_inconsistencia then writes both.
    const QString note =
        "BEGIN KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ANOTA_INCONSISTENCIA(1, :DATA, :CHAVE, "
        "'NFE', '5001', 'Conta contábil não cadastrada'); END;";
    run(note, {{"DATA", day(2026, 3, 10)}, {"CHAVE", 10.0}}, false);
    run(note, {{"DATA", day(2026, 3, 10)}, {"CHAVE", 11.0}}, false);
    const QString count = "SELECT COUNT(*) FROM korva_fis.inconsistencia_contabilizacao";
    EXPECT_EQ(number(count), 0);
    run("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", {}, false);
    EXPECT_EQ(number(count), 2);
    // Saving twice must not double the rows, so the first save has to empty the pending list.
    run("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;", {}, false);
    EXPECT_EQ(number(count), 2);  // nothing pending any more
    // The DELETE in this block empties the table by itself, so the 0 below speaks for the block as
    // a whole, not for zera_inconsistencia alone.
    run("BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
        {}, false);
    EXPECT_EQ(number(count), 0);
}
