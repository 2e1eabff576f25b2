// Database and session: lookup by name, host hand-over, opening of its own,
// transactions across schemas, closing datasets; data sources.

#include "platform/db/DataSource.h"
#include "platform/db/Session.h"
#include "query_fixture.h"

#include <QSignalSpy>

namespace {

// Every test starts with the fixture's attached database. Some also declare a second db::Database
// that connects through the installed factory. Queries are tied to a database by DatabaseName,
// looked up in the default session, so a database can be reached from the moment it is named until
// it is destroyed.
class QueryDatabaseTest : public dbtest::QueryFixture {
protected:
    void TearDown() override {
        // The factory is set through a static function and its lambda captures this, so it would
        // outlive the fixture and be called on a dead object if it stayed installed for a later
        // test.
        db::Database::SetConnectionFactory({});
        QueryFixture::TearDown();
    }
    // A factory that opens the directory named by PATH, counting its calls.
    void installFactory() {
        db::Database::SetConnectionFactory([this](const QStringList& params) {
            // Counted before the search, so an attempt that ends in the throw counts as well.
            ++opened;
            // The first entry starting with exactly PATH= wins; mid(5) drops those five
            // characters, so PATH=/tmp/x opens /tmp/x.
            for (const QString& p : params)
                if (p.startsWith("PATH=")) return db::sqlite::openConnection(p.mid(5));
            throw db::Error("PATH ausente");
        });
    }
    int opened = 0;
};

TEST_F(QueryDatabaseTest, SessionFindsDatabasesWithoutRegardToCase) {
    auto& session = db::Session::Default();
    // FindDatabase answers an unknown name with null; DatabaseByName returns a reference and
    // therefore has to throw.
    EXPECT_EQ(session.FindDatabase("data_base"), database.get());
    EXPECT_EQ(&session.DatabaseByName("DATA_BASE"), database.get());
    try {
        session.DatabaseByName("Outra");
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), "Database 'Outra' not found");
    }
    {
        // Naming the object makes it known to the session, and its destructor at the end of the
        // block takes it out again; otherwise the lookup after the block would return a dangling
        // pointer.
        db::Database other;
        other.SetDatabaseName("Outra");
        EXPECT_EQ(session.FindDatabase("OUTRA"), &other);
    }
    EXPECT_EQ(session.FindDatabase("OUTRA"), nullptr);
    // A query names its database in any case too.
    auto q = query("SELECT COUNT(*) N FROM KORVA_PEC.ITEM");
    q->DatabaseName = QStringLiteral("DATA_BASE");
    q->Open();
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 3);
}

TEST_F(QueryDatabaseTest, ParamValueReadsNameValueLines) {
    database->Params = QStringList{"LANGUAGE=2", "DEFAULT COMPANY = 7", "EMPTY=", "noequals"};
    EXPECT_EQ(database->ParamValue("language"), "2");
    // The blank before the equals sign is not part of the name, but the one after it stays in the
    // value.
    EXPECT_EQ(database->ParamValue("DEFAULT COMPANY"), " 7");
    EXPECT_EQ(database->ParamValue("EMPTY"), "");
    // A missing name and an empty value both give an empty string, so the result alone cannot tell
    // them apart.
    EXPECT_EQ(database->ParamValue("MISSING"), "");
}

TEST_F(QueryDatabaseTest, DetachAndCloseNeverCloseTheHostConnection) {
    auto q = query("SELECT COUNT(*) N FROM KORVA_PEC.ITEM");
    q->Open();
    EXPECT_TRUE(database->IsAttached());
    database->Detach();
    EXPECT_FALSE(database->Connected());
    // Asking conn directly proves that the host's connection still works after the database has
    // let go of it.
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM").toInt(), 3);
    // Neither attached nor open, and nothing to open with.
    q->Close();
    EXPECT_THROW(q->Open(), db::Error);

    database->Attach(conn.get());
    q->Open();
    EXPECT_EQ(q->FieldByName("N").AsInteger(), 3);
    // Close on an attached database closes its queries and drops the attachment, yet conn stays
    // open for its owner.
    database->Close();
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(database->Connected());
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM").toInt(), 3);
    database->Attach(conn.get());
    // The query outlives its database here; the Open below must fail on the name lookup and not
    // touch the destroyed object.
    database.reset();
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM").toInt(), 3);
    EXPECT_THROW(q->Open(), db::Error);  // the database is gone from the session
}

TEST_F(QueryDatabaseTest, OwnConnectionOpensLazilyAndRunsAfterConnectOnce) {
    installFactory();
    db::Database own;
    own.SetDatabaseName("Own_Base");
    // PATH leads the factory to the fixture's own data, so this is a second connection to the same
    // ITEM table.
    own.Params = QStringList{"PATH=" + dir.path(), "DEFAULT COMPANY=5"};
    int connects = 0;
    // The callback runs while q.Open() is still on its way. Its own query names the same database
    // and must use the connection just made, without opening another or calling the callback
    // again.
    own.AfterConnect = [&](db::Database& self) {
        ++connects;
        db::Query q;
        q.DatabaseName = "own_base";
        q.SetSQL("UPDATE KORVA_PEC.ITEM SET VALOR = :V WHERE ID = 3");
        // Row 3 starts with a null VALOR, so reading 5 afterwards shows that the callback finished
        // before the waiting statement ran.
        q.ParamByName("V").SetAsFloat(self.ParamValue("DEFAULT COMPANY").toDouble());
        q.ExecSQL();
    };
    db::Query q;
    q.DatabaseName = "OWN_BASE";
    q.SetSQL("SELECT VALOR FROM KORVA_PEC.ITEM WHERE ID = 3");
    q.Open();
    EXPECT_EQ(q.FieldByName("VALOR").AsInteger(), 5);
    // Closing a query leaves the connection up, so the reopen raises neither counter.
    q.Close();
    q.Open();
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(own.Connected());
    EXPECT_FALSE(own.IsAttached());
    own.Close();
    EXPECT_FALSE(q.Active());
    // After Close the next Open makes a new connection, which needs its setup again: connects goes
    // from 1 to 2.
    own.Open();
    EXPECT_EQ(connects, 2);
}

TEST_F(QueryDatabaseTest, FailingAfterConnectClosesAndReachesTheStatement) {
    installFactory();
    db::Database own;
    own.SetDatabaseName("Own_Base");
    own.Params = QStringList{"PATH=" + dir.path()};
    own.AfterConnect = [](db::Database&) {
        db::Query q;
        q.DatabaseName = "Own_Base";
        // The column does not exist, so the error leaves the callback and travels through the
        // connect into the outer q.Open().
        q.SetSQL("SELECT COLUNA_QUE_NAO_HA FROM DUAL");
        q.Open();
    };
    db::Query q;
    q.DatabaseName = "Own_Base";
    q.SetSQL("SELECT 1 X FROM DUAL");
    EXPECT_THROW(q.Open(), db::Error);
    // A connection whose setup failed must not stay open, or the next statement would run on it
    // without that setup.
    EXPECT_FALSE(own.Connected());
    EXPECT_FALSE(q.Active());
    own.AfterConnect = nullptr;
    q.Open();
    EXPECT_EQ(q.FieldByName("X").AsInteger(), 1);
}

class TransactionTest : public QueryDatabaseTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransactionTest, CommitOrRollbackCoversEverySchema) {
    const bool commit = GetParam();
    // Created before the transaction starts, so the table is still there to be counted after a
    // rollback.
    exec("CREATE TABLE KORVA_FIS.NOTA (ID NUMBER PRIMARY KEY)");
    EXPECT_FALSE(database->InTransaction());
    database->StartTransaction();
    EXPECT_TRUE(database->InTransaction());
    auto pec = query("INSERT INTO KORVA_PEC.ITEM (ID, NOME) VALUES (:ID, 'novo')");
    pec->ParamByName("ID").SetAsInteger(20);
    pec->ExecSQL();
    auto fis = query("INSERT INTO KORVA_FIS.NOTA (ID) VALUES (:ID)");
    fis->ParamByName("ID").SetAsInteger(21);
    fis->ExecSQL();
    if (commit)
        database->Commit();
    else
        database->Rollback();
    EXPECT_FALSE(database->InTransaction());
    // One new row in each table after a commit, none after a rollback; a mixed result would mean
    // the schemas did not share the transaction.
    const int expected = commit ? 1 : 0;
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM WHERE ID = 20").toInt(), expected);
    EXPECT_EQ(conn->scalar("SELECT COUNT(*) FROM KORVA_FIS.NOTA").toInt(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ends, TransactionTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "commit" : "rollback"; });

TEST_F(QueryDatabaseTest, TransactionGuardRollsBackUnlessCommittedAndLeavesOuterAlone) {
    {
        // With no transaction running the guard starts one, and its destructor rolls it back, so
        // the deleted row 1 returns and three rows remain.
        db::TransactionGuard guard(*database);
        exec("DELETE FROM KORVA_PEC.ITEM WHERE ID = 1");
    }
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(items().size(), 3);
    {
        db::TransactionGuard guard(*database);
        exec("DELETE FROM KORVA_PEC.ITEM WHERE ID = 1");
        guard.commit();
    }
    EXPECT_EQ(items().size(), 2);
    database->StartTransaction();
    {
        // A transaction is already open, so the guard only joins it: its commit ends nothing, and
        // the outer Rollback brings row 2 back.
        db::TransactionGuard guard(*database);
        exec("DELETE FROM KORVA_PEC.ITEM WHERE ID = 2");
        guard.commit();
        EXPECT_TRUE(database->InTransaction());
    }
    {
        db::TransactionGuard guard(*database);  // not committed, but not its transaction
    }
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();
    EXPECT_EQ(items().size(), 2);
}

TEST_F(QueryDatabaseTest, CloseDataSetsClosesEveryQueryOfTheDatabase) {
    auto a = itemQuery();
    auto b = query("SELECT 1 X FROM DUAL");
    a->Open();
    b->Open();
    // Unlike Close, this leaves the connection in place.
    database->CloseDataSets();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_TRUE(database->Connected());
}

TEST_F(QueryDatabaseTest, DataSourceForwardsTheQuerySignals) {
    auto q = itemQuery();
    db::DataSource ds(q.get());
    EXPECT_EQ(ds.DataSet(), q.get());
    // The spies are attached before Open and never cleared, so each count below is a running
    // total.
    QSignalSpy dataSet(&ds, &db::DataSource::dataSetChanged);
    QSignalSpy record(&ds, &db::DataSource::recordChanged);
    QSignalSpy field(&ds, &db::DataSource::fieldChanged);
    QSignalSpy state(&ds, &db::DataSource::stateChanged);

    q->Open();
    EXPECT_EQ(dataSet.count(), 1);
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(record.count(), 1);
    q->Next();
    EXPECT_EQ(record.count(), 2);
    q->Edit();
    EXPECT_EQ(state.count(), 2);
    q->FieldByName("NOME").SetValue("x");
    ASSERT_EQ(field.count(), 1);
    EXPECT_EQ(field.at(0).at(0).value<db::Field*>(), &q->FieldByName("NOME"));
    // Post leaves the edit state and reports the changed record, raising both totals to 3.
    q->Post();
    EXPECT_EQ(state.count(), 3);
    EXPECT_EQ(record.count(), 3);
    q->Delete();
    EXPECT_EQ(dataSet.count(), 2);

    // A data source switched to another query stops hearing the first.
    auto other = query("SELECT 1 X FROM DUAL");
    // The switch itself announces a new dataset, which is the third dataSetChanged.
    ds.SetDataSet(other.get());
    EXPECT_EQ(dataSet.count(), 3);
    q->Close();
    EXPECT_EQ(dataSet.count(), 3);
    other->Open();
    EXPECT_EQ(dataSet.count(), 4);
    // Destroying the query must reset the source's pointer, since the source does not own it.
    other.reset();
    EXPECT_EQ(ds.DataSet(), nullptr);
}

}  // namespace
