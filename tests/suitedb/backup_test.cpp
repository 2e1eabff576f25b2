// korva-db backup and restore on both backends: a round trip keeps every
// bulletin and the sequences' places, a copy taken while a clerk writes is
// one moment of the database, and a damaged archive or an occupied target
// is refused with one sentence, leaving everything as it was.

#include "suitedb/Backup.h"

#include "platform/db/Location.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Where a restore goes: a folder that does not exist yet inside a folder of
// the test's own (so that anything left beside it shows), or a new empty
// database of the test server.
class RestoreTarget {
public:
    QString path() const {
        return testsupport::ScratchDatabase::onServer() ? server_.path()
                                                        : QDir(dir_.path()).filePath("banco");
    }
    // Has a meaning only on the server; the round trip asks for it in that branch alone.
    int plannerColumnFigures(const QString& schema, const QString& table) const {
        return server_.plannerColumnFigures(schema, table);
    }
    // What is in the folder the target was to be made in.
    QStringList leftovers() const {
        // On the server there is no folder to look into, so a check for leftovers passes there
        // without testing anything.
        if (testsupport::ScratchDatabase::onServer()) return {};
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    // Both members are built on either backend; path() picks the one that is used.
    QTemporaryDir dir_;
    testsupport::ScratchDatabase server_;
};

// The fixed order lets two databases be compared as plain vectors; without it the order of the
// rows would be up to the database.
std::vector<QVariantList> bulletins(db::Connection& conn) {
    return conn.select(
        "SELECT * FROM KORVA_PEC.BOLETIM_ABATE ORDER BY CODIGO_EMPRESA, ANO, NUMERO, TIPO_ABATE");
}

// Each call uses up a number. The round trip calls it before the backup, so that the archive has
// to carry the sequence's new place, and again on the restored database.
double nextBulletinId(db::Connection& conn) {
    return conn.scalar("SELECT KORVA_PEC.SQ_BOLETIM_ABATE.NEXTVAL FROM DUAL").toDouble();
}

// Gives 0 when stat fails, which matches none of the modes the tests expect.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// One sentence: no line break, a full stop at its end.
void expectOneSentence(const QString& text) {
    EXPECT_FALSE(text.contains(u'\n')) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u'.')) << text.toStdString();
}

class BackupTest : public ::testing::Test {
protected:
    BackupTest() : suite(TempSuiteDatabase::withBulletins()) {}
    QString archive() const { return QDir(archives.path()).filePath("copia.korva"); }

    TempSuiteDatabase suite;
    QTemporaryDir archives;
};

TEST_F(BackupTest, RoundTripKeepsEveryBulletinAndTheSequencesGoOn) {
    const auto before = bulletins(suite.connection());
    // With no bulletins the comparison after the restore would pass without showing anything.
    ASSERT_FALSE(before.empty());
    const double lastGiven = nextBulletinId(suite.connection());
    // Cut to whole seconds: if the backup's time is kept to the second, a start of 10:00:00.700
    // would seem later than a backup taken at 10:00:00.
    const QDateTime started =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);

    const suitedb::BackupSummary taken = suitedb::backupDatabase(suite.path(), archive());
    EXPECT_EQ(taken.bulletins, qint64(before.size()));
    EXPECT_EQ(taken.schemaVersion, suitedb::kSchemaVersion);
    EXPECT_GE(taken.taken, started);
    // The archive alone: its working copies went with the backup.
    EXPECT_EQ(
        QDir(archives.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"copia.korva"});

    RestoreTarget target;
    const suitedb::BackupSummary restored =
        suitedb::restoreDatabase(archive(), target.path(), false);
    EXPECT_EQ(restored.bulletins, taken.bulletins);
    EXPECT_EQ(restored.schemaVersion, taken.schemaVersion);
    // The time reported is the backup's own, carried in the archive, not that of the restore.
    EXPECT_EQ(restored.taken, taken.taken);

    auto conn = db::openConnection(target.path());
    EXPECT_EQ(bulletins(*conn), before);
    // Greater rather than exactly one more: a restored sequence may skip numbers but must not give
    // one out twice.
    EXPECT_GT(nextBulletinId(*conn), lastGiven);
    if (!testsupport::ScratchDatabase::onServer()) {
        EXPECT_EQ(modeOf(target.path()), 0700u);
        for (const QString& file : QDir(target.path()).entryList(QDir::Files))
            EXPECT_EQ(modeOf(QDir(target.path()).filePath(file)), 0600u) << file.toStdString();
    } else {
        // A dump holds no planner figures: the restore has the server gather them.
        EXPECT_GT(target.plannerColumnFigures(QStringLiteral("korva_pec"),
                                              QStringLiteral("boletim_abate")),
                  0);
    }
}

// A clerk keeps taking orders, each with a number from a sequence and a
// count kept in another file of the database, in one transaction each.
TEST_F(BackupTest, CopyTakenWhileAClerkWritesIsOneMomentOfTheDatabase) {
    // The clerk has a connection of his own, as he works in another thread while the main one runs
    // the backup.
    auto clerk = suite.openAnother();
    // Holds the number of orders committed so far, or -1 once the clerk has failed. It is set
    // after the commit, so an order still under way is not counted.
    std::atomic<int> written{0};
    std::atomic<bool> stop{false};
    QString failure;
    std::thread writer([&] {
        try {
            for (int n = 1; !stop; ++n) {
                clerk->backend().begin();
                // The order and the count in TESTE_ORDENS change in one transaction. A copy that
                // caught one without the other would show, say, 8 orders and a count of 7. Company
                // 77 marks the clerk's rows, and the 1000000 keeps their numbers apart from lower
                // ones.
                clerk->execute(
                    "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, "
                    "CODIGO_EMPRESA, TIPO_ABATE, DATA_ABATE) VALUES "
                    "(KORVA_PEC.SQ_BOLETIM_ABATE.NEXTVAL + 1000000, 77, 'P', :DIA)",
                    {{"DIA", QDateTime(QDate(2024, 3, 10), QTime(0, 0))}});
                clerk->execute("DELETE FROM KORVA_SETTINGS WHERE KEY = 'TESTE_ORDENS'");
                clerk->execute(
                    "INSERT INTO KORVA_SETTINGS (KEY, VALUE) VALUES ('TESTE_ORDENS', :N)",
                    {{"N", QString::number(n)}});
                clerk->backend().commit();
                written = n;
            }
        } catch (const db::Error& e) {
            failure = e.text();
            written = -1;
        }
    });
    while (written >= 0 && written < 5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QString backupFailure;
    // The error is kept for later because leaving the test while the thread is still joinable
    // would end the whole program. The assertions wait until after join for the same reason.
    try {
        suitedb::backupDatabase(suite.path(), archive());
    } catch (const db::Error& e) {
        backupFailure = e.text();
    }
    // The clerk goes on after the copy: it never held him up for good.
    const int atCopy = written;
    // Waits for five more commits; a clerk who fails sets -1, which ends the wait as well.
    while (written >= 0 && written < atCopy + 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The clerk looks at stop only between orders, so he finishes the one in hand before join
    // returns.
    stop = true;
    writer.join();
    // failure is a plain string shared with the thread, so it is read only after the join.
    ASSERT_EQ(failure, QString());
    ASSERT_EQ(backupFailure, QString());

    RestoreTarget target;
    suitedb::restoreDatabase(archive(), target.path(), false);  // checks the files' integrity
    auto conn = db::openConnection(target.path());
    const double orders =
        conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 77")
            .toDouble();
    // The backup began after the fifth commit, so at least five orders are in it; how many more
    // depends on timing.
    EXPECT_GE(orders, 5);
    EXPECT_EQ(conn->scalar("SELECT VALUE FROM KORVA_SETTINGS WHERE KEY = 'TESTE_ORDENS'")
                  .toString()
                  .toDouble(),
              orders);
    // Taking off the 1000000 gives back the number the sequence handed out: order 1000042 came
    // from 42. If the copy held the orders but an earlier place of the sequence, the next number
    // would repeat one of them.
    const double lastOrder = conn->scalar(
                                     "SELECT MAX(ID_ORDEM_COMPRA_GADO) - 1000000 FROM "
                                     "KORVA_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 77")
                                 .toDouble();
    EXPECT_GT(nextBulletinId(*conn), lastOrder);
}

TEST_F(BackupTest, DamagedArchiveIsRefusedAndLeavesNoDatabase) {
    suitedb::backupDatabase(suite.path(), archive());
    QFile file(archive());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // Flipping one bit changes the byte whatever its value and keeps the length, so a check of the
    // size alone would not notice.
    const auto flipped = [&](qsizetype at) {
        QByteArray b = whole;
        b[at] = char(b[at] ^ 0x20);
        return b;
    };
    // said is the word that tells the refusals apart: too short is incompleta, altered or too long
    // is corrompida, and a foreign file is não é. The last entry states its length of 20 because
    // the text holds a null byte, at which a constructor without a length would stop.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"cut in half", whole.left(whole.size() / 2), "incompleta"},
        {"last byte missing", whole.chopped(1), "incompleta"},
        {"a byte of the data changed", flipped(whole.size() / 2), "corrompida"},
        {"a byte of the manifest changed", flipped(30), "corrompida"},
        {"a byte of the closing checksum changed", flipped(whole.size() - 1), "corrompida"},
        {"bytes added at the end", whole + "x", "corrompida"},
        {"not an archive", QByteArray("SQLite format 3\0 ...", 20), "não é"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString damaged = QDir(archives.path()).filePath("danificada.korva");
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        // A new target for each case, so what one leaves behind is not counted against the next.
        RestoreTarget target;
        try {
            suitedb::restoreDatabase(damaged, target.path(), false);
            ADD_FAILURE() << "restored";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.said))) << e.text().toStdString();
            // The message has to name the archive, not the target.
            EXPECT_TRUE(e.text().contains(damaged)) << e.text().toStdString();
            expectOneSentence(e.text());
        }
        EXPECT_FALSE(db::isDatabase(target.path()));
        EXPECT_EQ(target.leftovers(), QStringList());
    }
}

TEST_F(BackupTest, ExistingDatabaseIsReplacedOnlyWithForce) {
    suitedb::backupDatabase(suite.path(), archive());
    // Counts the row added after the backup: 1 means the database is still the one in use, 0 that
    // it has gone back to the archive's state.
    const auto marker = [](db::Connection& conn) {
        return conn.scalar("SELECT COUNT(*) FROM KORVA_SETTINGS WHERE KEY = 'DEPOIS_DA_COPIA'")
            .toDouble();
    };
    suite.connection().execute(
        "INSERT INTO KORVA_SETTINGS (KEY, VALUE) VALUES ('DEPOIS_DA_COPIA', 'S')");
    try {
        suitedb::restoreDatabase(archive(), suite.path(), false);
        ADD_FAILURE() << "restored over a database without --force";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("--force")) << e.text().toStdString();
        expectOneSentence(e.text());
    }
    // Read through a new connection, so it is the stored database that must still hold the row
    // after the refusal.
    EXPECT_EQ(marker(*db::openConnection(suite.path())), 1);

    const suitedb::BackupSummary restored = suitedb::restoreDatabase(archive(), suite.path(), true);
    // Opened anew, since the connection held by suite dates from before the replacement.
    auto conn = db::openConnection(suite.path());
    EXPECT_EQ(marker(*conn), 0);
    EXPECT_EQ(bulletins(*conn).size(), size_t(restored.bulletins));
}

}  // namespace
