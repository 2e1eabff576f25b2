// Transactions of the embedded backend across its schema files, and the
// database directory itself.

#include "tests/db/dialect_fixture.h"

#include "platform/db/Database.h"

#include <QDir>

namespace dialecttest {
namespace {

class BackendTransactionTest : public DialectFixture {
protected:
    void SetUp() override {
        DialectFixture::SetUp();
        exec(QStringLiteral("create table korva_pec.a (id number)"));
        exec(QStringLiteral("create table korva_fis.b (id number)"));
    }
    QString counts() {
        return QStringLiteral("%1/%2")
            .arg(count(QStringLiteral("korva_pec.a")))
            .arg(count(QStringLiteral("korva_fis.b")));
    }
};

TEST_F(BackendTransactionTest, RollbackAndCommitSpanSchemas) {
    backend().begin();
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    exec(QStringLiteral("insert into korva_fis.b values (1)"));
    EXPECT_TRUE(backend().inTransaction());
    backend().rollback();
    EXPECT_FALSE(backend().inTransaction());
    EXPECT_EQ(counts(), QStringLiteral("0/0"));

    backend().begin();
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    exec(QStringLiteral("insert into korva_fis.b values (1)"));
    backend().commit();
    // A second connection sees both files' rows.
    auto other = db::openConnection(dir.path());
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from korva_pec.a")).toInt(), 1);
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from korva_fis.b")).toInt(), 1);
}

TEST_F(BackendTransactionTest, SavepointsUndoOnlyTheirPart) {
    backend().begin();
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    backend().savepoint(QStringLiteral("p"));
    exec(QStringLiteral("insert into korva_fis.b values (1)"));
    backend().rollbackTo(QStringLiteral("p"));
    backend().release(QStringLiteral("p"));
    backend().commit();
    EXPECT_EQ(counts(), QStringLiteral("1/0"));
}

TEST_F(BackendTransactionTest, StatementsOutsideATransactionAutocommit) {
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    EXPECT_FALSE(backend().inTransaction());
    backend().rollback();  // nothing to undo; no error either
    EXPECT_EQ(counts(), QStringLiteral("1/0"));
}

TEST_F(DialectFixture, KorvaSchemaIsPrivateToTheConnection) {
    exec(QStringLiteral(
        "create table korva.korva_session (name varchar2(60), c_value varchar2(200), "
        "n_value number)"));
    exec(QStringLiteral("insert into korva.korva_session values ('*BDE*LANGUAGE', '2', 1)"));
    EXPECT_EQ(count(QStringLiteral("korva.korva_session")), 1);
    auto other = db::openConnection(dir.path());
    EXPECT_THROW(other->scalar(QStringLiteral("select count(*) from korva.korva_session")),
                 db::Error);
    EXPECT_EQ(exec(QStringLiteral("delete korva.korva_session where name like '*BDE*%'")), 1);
}

TEST(EmbeddedDirectory, CreateOpenAndRefuse) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("novo/banco"));
    EXPECT_FALSE(db::sqlite::isDatabase(path));
    EXPECT_THROW(db::sqlite::openConnection(path), db::Error);
    db::sqlite::createDatabase(path);
    EXPECT_TRUE(db::sqlite::isDatabase(path));
    for (const QString& schema : db::sqlite::schemaFiles())
        EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(schema + QStringLiteral(".db"))));
    EXPECT_THROW(db::sqlite::createDatabase(path), db::Error);
    auto conn = db::sqlite::openConnection(path);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DUMMY FROM DUAL")).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(conn->select(QStringLiteral("SELECT * FROM DUAL")).size(), 1u);
}

TEST(EmbeddedDirectory, ConnectHooksRunOnOpen) {
    QTemporaryDir tmp;
    db::sqlite::createDatabase(tmp.path());
    static int hookRuns = 0;
    db::Catalog::instance().addConnectHook([](db::Connection& c) {
        ++hookRuns;
        c.setSessionValue(QStringLiteral("HOOKED"), true);
    });
    const int before = hookRuns;
    auto conn = db::sqlite::openConnection(tmp.path());
    EXPECT_EQ(hookRuns, before + 1);
    EXPECT_TRUE(conn->sessionValue(QStringLiteral("HOOKED")).toBool());
}

}  // namespace
}  // namespace dialecttest

namespace dialecttest {
namespace {

TEST(EmbeddedDirectory, FactoryOpensThePathParameter) {
    QTemporaryDir tmp;
    db::sqlite::createDatabase(tmp.path());
    db::sqlite::installConnectionFactory();
    db::Database database;
    database.Params << QStringLiteral("USER NAME=alguem") << QStringLiteral("PATH=") + tmp.path();
    database.Open();
    EXPECT_EQ(database.connection().scalar(QStringLiteral("SELECT DUMMY FROM DUAL")).toString(),
              QStringLiteral("X"));
    database.Close();
    db::Database missing;
    missing.Params << QStringLiteral("PATH=") + tmp.filePath(QStringLiteral("nada"));
    EXPECT_THROW(missing.Open(), db::Error);
}

}  // namespace
}  // namespace dialecttest
