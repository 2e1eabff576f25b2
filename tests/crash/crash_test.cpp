// The embedded files after a writer is killed (SIGKILL) at random moments of
// its work, a hundred times over: every time the database opens, every file
// passes SQLite's integrity check, and no bulletin is left without its rows
// nor a row without its bulletin. The writer (crash_writer) generates or
// deletes a day's bulletins with their rows in one transaction per turn.

#include "platform/db/Location.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/FileIntegrity.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Counts of the rows that break the bulletins' wholeness.
double brokenRows(db::Connection& conn) {
    double broken = 0;
    // A bulletin the writer made always has its certificate.
    broken += conn.scalar(
                      "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE B WHERE NOT EXISTS (SELECT 1 "
                      "FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO C WHERE C.ID_BOLETIM_ABATE = "
                      "B.ID_BOLETIM_ABATE)")
                  .toDouble();
    for (const char* table :
         {"REL_BOLETIM_ABATE", "BOLETIM_ABATE_CERTIFICADO", "REL_DEMONSTRATIVO_ICMS"})
        broken += conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.%1 R WHERE NOT EXISTS "
                                             "(SELECT 1 FROM KORVA_PEC.BOLETIM_ABATE B WHERE "
                                             "B.ID_BOLETIM_ABATE = R.ID_BOLETIM_ABATE)")
                                  .arg(QLatin1String(table)))
                      .toDouble();
    return broken;
}

TEST(CrashTest, AKilledWriterLeavesWholeBulletinsAndSoundFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    suitedb::registerCatalog();
    db::createDatabase(dir.path());
    {
        auto conn = db::openConnection(dir.path());
        suitedb::initSchema(*conn);
        suitedb::DemoOptions demo;
        demo.days = 8;
        demo.generateBulletins = false;
        suitedb::generateDemo(*conn, demo);
    }
    const QString writer = QDir(QCoreApplication::applicationDirPath()).filePath("crash_writer");
    ASSERT_TRUE(QFileInfo(writer).isExecutable()) << writer.toStdString();

    QRandomGenerator random(20261215);
    const int kills = 100;
    int bulletinsSeen = 0;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE(k);
        QProcess child;
        child.start(writer, {dir.path(), QString::number(k + 1)});
        ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
        ASSERT_EQ(child.readLine().trimmed(), "ready");
        // Long enough for a few turns of writing, so the kill falls anywhere
        // in them: a statement, a commit, a journal being written or deleted.
        QThread::msleep(random.bounded(5, 120));
        ASSERT_EQ(child.state(), QProcess::Running)
            << "the writer stopped by itself: " << child.readAllStandardError().toStdString();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        auto conn = db::openConnection(dir.path());
        const QStringList problems = testsupport::unsoundFiles(*conn);
        ASSERT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
        ASSERT_EQ(brokenRows(*conn), 0);
        bulletinsSeen += conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE").toInt();
    }
    EXPECT_GT(bulletinsSeen, 0) << "the writer never got as far as a commit";
}

}  // namespace
