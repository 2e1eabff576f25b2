// The same statement text run again and again on one connection, as a
// package runs its statements for every row: what it answers stays right
// when it fails inside a transaction, when its parameters change type and
// when its table changes under it, on this connection or another.

#include "tests/db/dialect_fixture.h"

#include "platform/db/Types.h"

namespace dialecttest {
namespace {

class RepeatedStatementTest : public DialectFixture {
protected:
    void SetUp() override {
        DialectFixture::SetUp();
        exec(QStringLiteral("CREATE TABLE KORVA_PEC.R (ID NUMBER PRIMARY KEY, NOME VARCHAR2(20))"));
    }
    int insert(double id) {
        return exec(QStringLiteral("INSERT INTO KORVA_PEC.R (ID, NOME) VALUES (:ID, 'r')"),
                    {{QStringLiteral("ID"), id}});
    }
    QString insertError(double id) {
        try {
            insert(id);
        } catch (const db::Error& e) {
            return e.text();
        }
        return {};
    }
    QString ids() {
        QStringList out;
        for (const QVariantList& row :
             run(QStringLiteral("SELECT ID FROM KORVA_PEC.R ORDER BY ID")).rows)
            out << row.value(0).toString();
        return out.join(u',');
    }
};

// Each failure undoes only itself and the transaction goes on: a statement
// run before (the same insert with a key already there), one never run
// that the server refuses on reading it (an unknown table) and one never
// run that fails as it runs (a division by zero).
TEST_F(RepeatedStatementTest, AFailedStatementInATransactionUndoesOnlyItself) {
    backend().begin();
    EXPECT_EQ(insert(1), 1);
    EXPECT_EQ(insert(2), 1);
    EXPECT_FALSE(insertError(1).isEmpty());
    EXPECT_EQ(insert(3), 1);
    EXPECT_FALSE(errorOf(QStringLiteral("SELECT ID FROM KORVA_PEC.NAO_EXISTE")).isEmpty());
    EXPECT_EQ(insert(4), 1);
    EXPECT_TRUE(errorOf(QStringLiteral("INSERT INTO KORVA_PEC.R (ID) VALUES (1 / 0)"))
                    .startsWith(QLatin1String("ORA-01476")));
    EXPECT_EQ(insert(5), 1);
    // The same failures again, now that each text has been seen once.
    EXPECT_FALSE(insertError(5).isEmpty());
    EXPECT_FALSE(errorOf(QStringLiteral("SELECT ID FROM KORVA_PEC.NAO_EXISTE")).isEmpty());
    EXPECT_TRUE(errorOf(QStringLiteral("INSERT INTO KORVA_PEC.R (ID) VALUES (1 / 0)"))
                    .startsWith(QLatin1String("ORA-01476")));
    EXPECT_EQ(insert(6), 1);
    backend().commit();
    EXPECT_EQ(ids(), QStringLiteral("1,2,3,4,5,6"));
}

// A statement whose reading failed inside a transaction is not there to run
// again: once its table exists, the same text runs.
TEST_F(RepeatedStatementTest, AStatementTheServerCouldNotReadRunsOnceItCan) {
    const QString sql = QStringLiteral("SELECT COL FROM KORVA_PEC.DEPOIS");
    backend().begin();
    EXPECT_FALSE(errorOf(sql).isEmpty());
    EXPECT_EQ(insert(1), 1);
    backend().rollback();
    auto other = db::openConnection(dir.path());
    other->execute(QStringLiteral("CREATE TABLE KORVA_PEC.DEPOIS (COL VARCHAR2(5))"));
    other->execute(QStringLiteral("INSERT INTO KORVA_PEC.DEPOIS VALUES ('x')"));
    backend().begin();
    const Result r = run(sql);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].value(0).toString(), QStringLiteral("x"));
    backend().commit();
}

// The same text bound with a number, then with a text, then a number again:
// each answers with the type it was given, in and out of a transaction.
TEST_F(RepeatedStatementTest, TheSameTextWithANumberAndThenATextBind) {
    const QString sql = QStringLiteral("SELECT :X V FROM DUAL");
    for (bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        if (inTransaction) backend().begin();
        for (int round = 0; round < 2; ++round) {
            const db::Value number = run(sql, {{QStringLiteral("X"), 5.5}}).rows.at(0).value(0);
            EXPECT_EQ(number.typeId(), QMetaType::Double);
            EXPECT_EQ(number.toDouble(), 5.5);
            const db::Value text =
                run(sql, {{QStringLiteral("X"), QStringLiteral("abc")}}).rows.at(0).value(0);
            EXPECT_EQ(text.typeId(), QMetaType::QString);
            EXPECT_EQ(text.toString(), QStringLiteral("abc"));
        }
        // A text beside a number column is read as a number, a number as itself.
        const QString byId = QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.R WHERE ID = :X");
        EXPECT_EQ(insert(inTransaction ? 20 : 10), 1);
        const double id = inTransaction ? 20 : 10;
        EXPECT_EQ(scalar(byId, {{QStringLiteral("X"), id}}).toInt(), 1);
        EXPECT_EQ(scalar(byId, {{QStringLiteral("X"), QString::number(id)}}).toInt(), 1);
        EXPECT_EQ(scalar(byId, {{QStringLiteral("X"), id + 1}}).toInt(), 0);
        if (inTransaction) backend().commit();
    }
    EXPECT_EQ(ids(), QStringLiteral("10,20"));
}

// Another connection drops the table and makes it again with other columns:
// the same text on this one reads the new table, outside a transaction and
// inside one (where the transaction goes on afterwards).
TEST_F(RepeatedStatementTest, ATableMadeAgainByAnotherConnectionGivesItsNewColumns) {
    if (!testsupport::ScratchDatabase::onServer())
        GTEST_SKIP() << "the embedded backend keeps its translation of a text (with the table's "
                        "columns) until this connection changes the schema";
    const QString sql = QStringLiteral("SELECT * FROM KORVA_PEC.T_MUDA");
    auto other = db::openConnection(dir.path());
    other->execute(QStringLiteral("CREATE TABLE KORVA_PEC.T_MUDA (A NUMBER)"));
    other->execute(QStringLiteral("INSERT INTO KORVA_PEC.T_MUDA VALUES (1)"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run(sql).names, QStringList{QStringLiteral("A")});

    other->execute(QStringLiteral("DROP TABLE KORVA_PEC.T_MUDA"));
    other->execute(QStringLiteral("CREATE TABLE KORVA_PEC.T_MUDA (B VARCHAR2(5), C NUMBER)"));
    other->execute(QStringLiteral("INSERT INTO KORVA_PEC.T_MUDA VALUES ('b', 2)"));
    Result r = run(sql);
    EXPECT_EQ(r.names, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].value(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(run(sql).names, (QStringList{QStringLiteral("B"), QStringLiteral("C")}));

    other->execute(QStringLiteral("DROP TABLE KORVA_PEC.T_MUDA"));
    other->execute(QStringLiteral("CREATE TABLE KORVA_PEC.T_MUDA (D NUMBER)"));
    backend().begin();
    EXPECT_EQ(insert(1), 1);
    EXPECT_EQ(run(sql).names, QStringList{QStringLiteral("D")});
    EXPECT_EQ(insert(2), 1);
    backend().commit();
    EXPECT_EQ(ids(), QStringLiteral("1,2"));
}

// This connection's own change of a table shows in the next run of a text
// it has run before.
TEST_F(RepeatedStatementTest, ATableThisConnectionChangesGivesItsNewColumns) {
    const QString sql = QStringLiteral("SELECT * FROM KORVA_PEC.R");
    insert(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run(sql).names, (QStringList{QStringLiteral("ID"), QStringLiteral("NOME")}));
    exec(QStringLiteral("DROP TABLE KORVA_PEC.R"));
    exec(QStringLiteral("CREATE TABLE KORVA_PEC.R (ID NUMBER, EXTRA VARCHAR2(5), NOME NUMBER)"));
    exec(QStringLiteral("INSERT INTO KORVA_PEC.R VALUES (7, 'e', 8)"));
    const Result r = run(sql);
    EXPECT_EQ(r.names,
              (QStringList{QStringLiteral("ID"), QStringLiteral("EXTRA"), QStringLiteral("NOME")}));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].value(1).toString(), QStringLiteral("e"));
    EXPECT_EQ(r.rows[0].value(2).toDouble(), 8);
}

// More texts than a connection keeps prepared: each still answers, the
// first ones again after the others.
TEST_F(RepeatedStatementTest, ManyTextsOnOneConnectionEachAnswer) {
    auto text = [](int i) { return QStringLiteral("SELECT %1 + :X N FROM DUAL").arg(i); };
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(scalar(text(i), {{QStringLiteral("X"), 1.0}}).toDouble(), i + 1) << i;
    if (testsupport::ScratchDatabase::onServer()) {
        const int kept =
            scalar(QStringLiteral("SELECT COUNT(*) FROM PG_PREPARED_STATEMENTS")).toInt();
        EXPECT_GT(kept, 0);
        EXPECT_LE(kept, 256);
    }
}

}  // namespace
}  // namespace dialecttest
