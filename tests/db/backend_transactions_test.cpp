// Transactions of the embedded backend across its schema files, and the
// database directory itself.

#include "tests/db/dialect_fixture.h"

#include "platform/db/Database.h"
#include "platform/db/sqlite/Faults.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <sqlite3.h>

namespace dialecttest {
namespace {

// The two tables belong to different schemas, and each schema has its own file, so a transaction
// touching both has to hold across files.
class BackendTransactionTest : public DialectFixture {
protected:
    void SetUp() override {
        DialectFixture::SetUp();
        exec(QStringLiteral("create table korva_pec.a (id number)"));
        exec(QStringLiteral("create table korva_fis.b (id number)"));
    }
    // Gives the rows of both tables as "a/b", read on the test's own connection; "1/0" means that
    // only korva_pec.a kept its row.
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
    // Only committed rows are visible to another connection, so these counts prove the commit
    // where the writing connection's own counts could not.
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from korva_pec.a")).toInt(), 1);
    EXPECT_EQ(other->scalar(QStringLiteral("select count(*) from korva_fis.b")).toInt(), 1);
}

// A tool that has given its answer may end without closing a connection
// whose end is as good as its close (korva-db sql): not with a transaction
// open, nor once the sequence store is open (its close moves its
// write-ahead log back into the file), nor ever on a server.
TEST_F(BackendTransactionTest, ClosesWithTheProcessOnlyWithNothingLeftToDo) {
    const bool embedded = !backend().isServer();
    EXPECT_EQ(backend().closesWithProcess(), embedded);
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    EXPECT_EQ(backend().closesWithProcess(), embedded);
    backend().begin();
    exec(QStringLiteral("insert into korva_pec.a values (2)"));
    EXPECT_FALSE(backend().closesWithProcess());
    backend().commit();
    EXPECT_EQ(backend().closesWithProcess(), embedded);
    exec(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_FIM"));
    scalar(QStringLiteral("SELECT KORVA_PEC.SQ_FIM.NEXTVAL FROM DUAL"));
    EXPECT_FALSE(backend().closesWithProcess());
}

// Two sessions that read and then write in their transactions: the second
// waits for the first instead of being told at once that the database is
// locked (a deferred start deadlocks a reader that then writes).
TEST_F(BackendTransactionTest, AWriterWaitsForAnotherInsteadOfFailingAtOnce) {
    backend().begin();
    // Reading before writing is the order that matters: the first session is a reader already when
    // the second one starts.
    EXPECT_EQ(count(QStringLiteral("korva_pec.a")), 0);
    std::promise<void> started;
    // The second session opens its own connection on its own thread and shares only the directory
    // path with the test. A database error comes back as text, so a failed comparison below prints
    // the message; an empty string means success.
    std::future<QString> other = std::async(std::launch::async, [&]() -> QString {
        try {
            auto second = db::openConnection(dir.path());
            // Signalled after opening but before begin(), so the time spent opening does not use
            // up the pause below.
            started.set_value();
            second->backend().begin();
            second->scalar(QStringLiteral("select count(*) from korva_pec.a"));
            second->execute(QStringLiteral("insert into korva_pec.a values (2)"));
            second->backend().commit();
            return {};
        } catch (const db::Error& e) {
            return e.text();
        }
    });
    started.get_future().wait();
    // Gives the other thread time to reach begin() while this transaction is still open. Without
    // the pause the first commit could come before the two sessions ever met.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    backend().commit();
    // get() waits for the thread to finish, so the second row is committed before the count that
    // expects both.
    EXPECT_EQ(other.get(), QString());
    EXPECT_EQ(count(QStringLiteral("korva_pec.a")), 2);
}

TEST_F(BackendTransactionTest, SavepointsUndoOnlyTheirPart) {
    backend().begin();
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    backend().savepoint(QStringLiteral("p"));
    exec(QStringLiteral("insert into korva_fis.b values (1)"));
    backend().rollbackTo(QStringLiteral("p"));
    // Rolling back to a savepoint undoes the work after it but leaves the savepoint in place, so
    // it is released separately before the commit. The row in korva_pec.a predates it and stays,
    // hence "1/0".
    backend().release(QStringLiteral("p"));
    backend().commit();
    EXPECT_EQ(counts(), QStringLiteral("1/0"));
}

// Transactions and savepoints with little or nothing inside them (the server
// backend sends a savepoint with the next statement, and none at all for one
// that holds nothing), next to a statement that fails: what another session
// finds written afterwards. Steps: "begin", "commit", "rollback",
// "savepoint P", "release P", "rollback to P", "insert N", "fail" (an
// insert the database refuses).
TEST_F(BackendTransactionTest, SavepointsWithLittleInsideKeepTheirMeaning) {
    const struct {
        const char* name;
        std::vector<const char*> steps;
        const char* written;  // the rows of korva_pec.a, in order, once the steps are done
    } cases[] = {
        {"released empty",
         {"begin", "insert 1", "savepoint p", "release p", "insert 2", "commit"},
         "1,2"},
        {"rolled back to empty",
         {"begin", "insert 1", "savepoint p", "rollback to p", "release p", "insert 2", "commit"},
         "1,2"},
        {"opening a transaction, released", {"savepoint p", "insert 1", "release p"}, "1"},
        {"opening a transaction, released empty", {"savepoint p", "release p"}, ""},
        {"opening a transaction, rolled back to and released",
         {"savepoint p", "insert 1", "rollback to p", "insert 2", "release p"},
         "2"},
        {"begun and committed empty", {"begin", "commit"}, ""},
        {"begun empty, then a statement", {"begin", "rollback", "insert 1"}, "1"},
        {"inner released, outer rolled back",
         {"begin", "savepoint a", "insert 1", "savepoint b", "insert 2", "release b",
          "rollback to a", "release a", "insert 3", "commit"},
         "3"},
        {"inner left empty, outer rolled back",
         {"begin", "insert 1", "savepoint a", "insert 2", "savepoint b", "rollback to a",
          "release a", "commit"},
         "1"},
        {"released, then the transaction rolled back",
         {"begin", "savepoint p", "insert 1", "release p", "insert 2", "rollback"},
         ""},
        {"a refused statement right after a savepoint",
         {"begin", "insert 1", "savepoint p", "fail", "insert 2", "rollback to p", "release p",
          "insert 3", "commit"},
         "1,3"},
        {"a refused statement inside, the savepoint still there",
         {"begin", "savepoint p", "insert 1", "fail", "rollback to p", "insert 2", "commit"},
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete korva_pec.a"));
        for (const char* step : c.steps) {
            const QString s = QString::fromLatin1(step);
            const QString arg = s.section(u' ', -1);
            if (s == u"begin")
                backend().begin();
            else if (s == u"commit")
                backend().commit();
            else if (s == u"rollback")
                backend().rollback();
            else if (s.startsWith(u"savepoint "))
                backend().savepoint(arg);
            else if (s.startsWith(u"release "))
                backend().release(arg);
            else if (s.startsWith(u"rollback to "))
                backend().rollbackTo(arg);
            else if (s.startsWith(u"insert "))
                exec(QStringLiteral("insert into korva_pec.a values (%1)").arg(arg));
            else if (s == u"fail")
                EXPECT_THROW(exec(QStringLiteral("insert into korva_pec.a values (1 / 0)")),
                             db::Error);
            else
                FAIL() << step;
        }
        EXPECT_FALSE(backend().inTransaction());
        auto other = db::openConnection(dir.path());
        QStringList written;
        for (const QVariantList& row :
             other->select(QStringLiteral("select id from korva_pec.a order by id")))
            written << row.value(0).toString();
        EXPECT_EQ(written.join(u','), QString::fromLatin1(c.written));
    }
}

TEST_F(BackendTransactionTest, StatementsOutsideATransactionAutocommit) {
    exec(QStringLiteral("insert into korva_pec.a values (1)"));
    EXPECT_FALSE(backend().inTransaction());
    // Had the insert opened a transaction and left it pending, this rollback would remove the row
    // and the count would be "0/0".
    backend().rollback();  // nothing to undo; no error either
    EXPECT_EQ(counts(), QStringLiteral("1/0"));
}

TEST_F(DialectFixture, KorvaSchemaIsPrivateToTheConnection) {
    exec(QStringLiteral(
        "create table korva.korva_session (name varchar2(60), c_value varchar2(200), "
        "n_value number)"));
    exec(QStringLiteral("insert into korva.korva_session values ('*BDE*LANGUAGE', '2', 1)"));
    EXPECT_EQ(count(QStringLiteral("korva.korva_session")), 1);
    // Opened on the same directory after the table exists and holds a row, so the error below
    // comes from the table being private and not from the order of events.
    auto other = db::openConnection(dir.path());
    EXPECT_THROW(other->scalar(QStringLiteral("select count(*) from korva.korva_session")),
                 db::Error);
    // In LIKE the asterisks are ordinary characters and only the percent sign is a wildcard, so
    // the pattern matches the one row, and exec returns the number of rows deleted.
    EXPECT_EQ(exec(QStringLiteral("delete korva.korva_session where name like '*BDE*%'")), 1);
}

TEST(EmbeddedDirectory, CreateOpenAndRefuse) {
    QTemporaryDir tmp;
    // Neither novo nor banco exists yet, so creation has to make the parent folder as well.
    const QString path = tmp.filePath(QStringLiteral("novo/banco"));
    EXPECT_FALSE(db::sqlite::isDatabase(path));
    // Opening never creates: a path without a database is an error, and isDatabase() must say the
    // same beforehand.
    EXPECT_THROW(db::sqlite::openConnection(path), db::Error);
    db::sqlite::createDatabase(path);
    EXPECT_TRUE(db::sqlite::isDatabase(path));
    for (const QString& schema : db::sqlite::schemaFiles())
        EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(schema + QStringLiteral(".db"))));
    // A second creation on the same path is refused, so an existing database cannot be
    // overwritten; the open that follows shows it still works.
    EXPECT_THROW(db::sqlite::createDatabase(path), db::Error);
    auto conn = db::sqlite::openConnection(path);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DUMMY FROM DUAL")).toString(),
              QStringLiteral("X"));
    EXPECT_EQ(conn->select(QStringLiteral("SELECT * FROM DUAL")).size(), 1u);
}

// The sequence store is never made anew on opening: a missing, empty or
// dangling store is an error naming the file, and nothing is written. A
// database of the layout that kept its sequences in main gets its store
// with the values it had.
TEST(EmbeddedDirectory, ALostSequenceStoreIsNamedNotRemade) {
    // Drawing one value puts real content in the store before it is lost. The connection is local
    // to the lambda, so it is closed before a case touches the files.
    const auto makeDatabase = [](const QString& path) {
        db::sqlite::createDatabase(path);
        auto conn = db::sqlite::openConnection(path);
        conn->execute(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_TESTE"));
        EXPECT_EQ(
            conn->scalar(QStringLiteral("SELECT KORVA_PEC.SQ_TESTE.NEXTVAL FROM DUAL")).toDouble(),
            1);
    };
    // Each case pairs a way of losing the store with the words its message must contain, so the
    // three causes stay distinguishable to the user.
    const struct {
        const char* name;
        std::function<void(const QString& store)> loss;
        const char* said;
    } cases[] = {
        {"missing", [](const QString& store) { QFile::remove(store); }, "não existe"},
        {"empty",
         [](const QString& store) {
             // Opening with Truncate is enough to empty the file, and the QFile closes it when the
             // lambda returns.
             QFile f(store);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         },
         "está vazio"},
        {"dangling link",
         [](const QString& store) {
             QFile::remove(store);
             // The link's target is never created, so the name is present in the folder but leads
             // nowhere.
             ASSERT_TRUE(QFile::link(store + QStringLiteral(".sumido"), store));
         },
         "aponta para um arquivo que não existe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        makeDatabase(tmp.path());
        const QString store = tmp.filePath(QStringLiteral("sequences.db"));
        c.loss(store);
        // SQLite's companion files belong to the store that was lost; a leftover write-ahead log
        // could otherwise bring content back into the case being tested.
        for (const QString& extra : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(store + extra);
        const QFileInfo before(store);
        try {
            db::sqlite::openConnection(tmp.path());
            ADD_FAILURE() << "opened";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains(store)) << e.what();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.said))) << e.what();
        }
        const QFileInfo after(store);
        EXPECT_EQ(after.exists(), before.exists());
        EXPECT_EQ(after.size(), before.size());
    }

    // The old layout: the sequences in main (suite.db), no store file.
    QTemporaryDir tmp;
    db::sqlite::createDatabase(tmp.path());
    const QString store = tmp.filePath(QStringLiteral("sequences.db"));
    ASSERT_TRUE(QFile::remove(store));
    // The old table is written with plain SQLite calls, before the backend has opened this
    // database for the first time.
    sqlite3* h = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(tmp.filePath(QStringLiteral("suite.db"))).constData(), &h),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TABLE KORVA_SEQUENCE (NAME TEXT PRIMARY KEY, NEXT_VALUE "
                           "INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL); INSERT INTO "
                           "KORVA_SEQUENCE VALUES ('KORVA_PEC.SQ_TESTE', 41, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed first, so the backend does not meet a second open handle on suite.db while it moves
    // the sequences.
    sqlite3_close(h);
    auto conn = db::sqlite::openConnection(tmp.path());
    // NEXT_VALUE holds the value to hand out next, not the last one given, so a stored 41 must
    // come out as 41 and not 42.
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT KORVA_PEC.SQ_TESTE.NEXTVAL FROM DUAL")).toDouble(), 41);
}

TEST(EmbeddedDirectory, ConnectHooksRunOnOpen) {
    QTemporaryDir tmp;
    db::sqlite::createDatabase(tmp.path());
    // The hook stays in the shared catalog after this test returns and runs on later openings too,
    // so its counter must be static; a captured local would be gone by then.
    static int hookRuns = 0;
    db::Catalog::instance().addConnectHook([](db::Connection& c) {
        ++hookRuns;
        c.setSessionValue(QStringLiteral("HOOKED"), true);
    });
    // The count is compared with its value just before opening, so earlier runs of the hook do not
    // matter.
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
    // PATH comes second on purpose of the check: it has to be found by its name among the
    // parameters, not by its position.
    database.Params << QStringLiteral("USER NAME=alguem") << QStringLiteral("PATH=") + tmp.path();
    database.Open();
    EXPECT_EQ(database.connection().scalar(QStringLiteral("SELECT DUMMY FROM DUAL")).toString(),
              QStringLiteral("X"));
    database.Close();
    db::Database missing;
    // The failure has to surface from Open() itself, as the same error type a direct opening
    // gives.
    missing.Params << QStringLiteral("PATH=") + tmp.filePath(QStringLiteral("nada"));
    EXPECT_THROW(missing.Open(), db::Error);
}

}  // namespace
}  // namespace dialecttest

namespace dialecttest {
namespace {

// The server process of a session ends (a restart, a crash): the next
// statement says the connection was lost, in the session's language, not
// libpq's bare "no connection to the server".
TEST(ServerSession, ALostConnectionIsSaidAsSuch) {
    if (!testsupport::ScratchDatabase::onServer()) GTEST_SKIP() << "a server's session";
    testsupport::ScratchDatabase scratch;
    db::createDatabase(scratch.path());
    auto conn = db::openConnection(scratch.path());
    // Shows that the session works first, so the errors below can only come from its being ended.
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT 1 FROM DUAL")).toInt(), 1);
    // Ends the other sessions on this database but spares the one running the command, which would
    // otherwise cut itself off.
    scratch.runOnServer(
        "DO $$ BEGIN PERFORM pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
        "current_database() AND pid <> pg_backend_pid(); END $$");
    // The first attempt discovers the loss and the second meets a connection already known to be
    // dead. The client library may report these differently, yet the user must read the same
    // message both times.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            conn->scalar(QStringLiteral("SELECT 1 FROM DUAL"));
            ADD_FAILURE() << "answered";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("conexão com o servidor foi perdida")))
                << e.what();
        }
    }
}

}  // namespace
}  // namespace dialecttest

namespace dialecttest {
namespace {

// A sequence value is on the disk before it is handed out: NEXTVAL flushes
// the store, and a flush the disk refuses hands nothing out; the value
// after that one is still new.
TEST(EmbeddedDirectory, ASequenceValueIsFlushedBeforeItIsHandedOut) {
    namespace faults = db::sqlite::faults;
    // Installed before the database is created and opened, so that its files are opened with the
    // layer already in place.
    faults::installDiskLayer();
    QTemporaryDir tmp;
    db::sqlite::createDatabase(tmp.path());
    auto conn = db::sqlite::openConnection(tmp.path());
    conn->execute(QStringLiteral("CREATE SEQUENCE KORVA_PEC.SQ_TESTE"));
    const QString next = QStringLiteral("SELECT KORVA_PEC.SQ_TESTE.NEXTVAL FROM DUAL");
    EXPECT_EQ(conn->scalar(next).toDouble(), 1);
    // Clears the flushes made by the creation and the first value, so the count below belongs to
    // the second NEXTVAL alone. At least one is required; more would also do.
    faults::resetCounts();
    EXPECT_EQ(conn->scalar(next).toDouble(), 2);
    EXPECT_GE(faults::counts().syncs, 1);
    faults::failSync(1);
    EXPECT_THROW(conn->scalar(next), db::Error);
    // Confirms that the armed fault was really met, so the exception above is not due to something
    // else.
    EXPECT_TRUE(faults::fired());
    faults::disarm();
    // Asks for more than 2 and not exactly 3: the value refused by the failed flush may be
    // skipped, but none already handed out may return.
    EXPECT_GT(conn->scalar(next).toDouble(), 2);
}

}  // namespace
}  // namespace dialecttest
