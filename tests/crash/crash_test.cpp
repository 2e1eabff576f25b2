// The embedded files after a writer is killed (SIGKILL) at random moments of
// its work, a hundred times over: every time the database opens, every file
// passes SQLite's integrity check, and no bulletin is left without its rows
// nor a row without its bulletin. The writer (crash_writer) generates or
// deletes a day's bulletins with their rows in one transaction per turn.

#include "platform/db/Location.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/FileIntegrity.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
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
    {
        auto conn = testsupport::createSuiteDatabase(dir.path());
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

namespace {

int runKorvaDb(const QStringList& args, QString* err = nullptr) {
    QProcess tool;
    tool.start(QDir(QCoreApplication::applicationDirPath()).filePath("korva-db"), args);
    tool.waitForFinished(300000);
    if (err) *err = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// A creation killed half way leaves no folder that a later attempt refuses:
// the retry makes a whole database and clears what the killed one left;
// a folder an older creation left half made is named as such.
TEST(CrashTest, AKilledCreationCanBeRetried) {
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString dir = parent.filePath("banco");
    QProcess init;
    init.start(QDir(QCoreApplication::applicationDirPath()).filePath("korva-db"),
               {"init", dir, "--demo", "--days", "400", "--until", "2026-12-15"});
    ASSERT_TRUE(init.waitForStarted());
    // Killed once its building folder holds files.
    const auto building = [&] {
        return QDir(parent.path()).entryList({".banco.criando-*"}, QDir::Dirs | QDir::Hidden);
    };
    for (int i = 0; i < 600 && init.state() == QProcess::Running; ++i) {
        const QStringList b = building();
        if (!b.isEmpty() && QFileInfo::exists(parent.filePath(b.front() + "/KORVA_PEC.db"))) break;
        QThread::msleep(10);
    }
    ASSERT_EQ(init.state(), QProcess::Running) << "the creation ended before it was killed";
    QThread::msleep(300);
    init.kill();
    init.waitForFinished();
    EXPECT_FALSE(QFileInfo::exists(dir));

    QString err;
    EXPECT_EQ(runKorvaDb({"init", dir, "--demo", "--days", "3", "--until", "2026-12-15"}, &err), 0)
        << err.toStdString();
    EXPECT_TRUE(building().isEmpty());
    EXPECT_TRUE(db::isDatabase(dir));
    EXPECT_EQ(
        QFileInfo(dir).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup),
        QFileDevice::Permissions());
    for (const QString& file : QDir(dir).entryList({"*.db"}, QDir::Files)) {
        EXPECT_EQ(QFileInfo(QDir(dir).filePath(file)).permissions() &
                      (QFile::ReadOther | QFile::ReadGroup),
                  QFileDevice::Permissions())
            << file.toStdString();
    }
    suitedb::registerCatalog();
    auto conn = db::openConnection(dir);
    EXPECT_EQ(testsupport::unsoundFiles(*conn), QStringList());
    suitedb::login(*conn, QStringLiteral("clerk"));
    EXPECT_GT(conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE").toDouble(), 0);

    const QString half = parent.filePath("metade");
    ASSERT_TRUE(QDir().mkpath(half));
    QFile stray(half + "/suite.db");
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    EXPECT_EQ(runKorvaDb({"init", half}, &err), 1);
    EXPECT_TRUE(err.contains("não um banco de dados completo")) << err.toStdString();
    EXPECT_TRUE(err.contains("Apague a pasta")) << err.toStdString();
}

}  // namespace

namespace {

// Processes started together, let go at once by a line on their input.
std::vector<std::unique_ptr<QProcess>> startTogether(const std::vector<QStringList>& argsOfEach) {
    const QString clerk = QDir(QCoreApplication::applicationDirPath()).filePath("crash_clerk");
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& args : argsOfEach) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(clerk, args);
    }
    for (auto& p : processes) p->waitForStarted();
    QThread::msleep(300);  // their sessions open
    for (auto& p : processes) p->write("go\n");
    for (auto& p : processes) p->waitForFinished(300000);
    return processes;
}

class SeveralProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        auto conn = testsupport::createSuiteDatabase(dir.path());
        suitedb::DemoOptions demo;
        demo.days = 6;
        demo.until = QDate(2026, 12, 15);
        demo.generateBulletins = false;
        suitedb::generateDemo(*conn, demo);
    }
    QTemporaryDir dir;
};

// Eight processes drawing from one sequence at once never get a value twice.
TEST_F(SeveralProcesses, ASequenceNeverHandsAValueOutTwice) {
    std::vector<QStringList> args(8, QStringList{dir.path(), "draw", "50"});
    QSet<QString> values;
    int drawn = 0;
    for (auto& p : startTogether(args)) {
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) {
                values.insert(QString::fromLatin1(line));
                ++drawn;
            }
    }
    EXPECT_EQ(drawn, 400);
    EXPECT_EQ(values.size(), drawn);
}

// Eight clerks' processes generate the same days at once: every bulletin
// comes out once and the numbers run on without a gap or a repeat.
TEST_F(SeveralProcesses, GenerationAtOnceLeavesOneSetOfBulletins) {
    std::vector<QStringList> args;
    for (int c = 0; c < 8; ++c) args.push_back({dir.path(), "generate", QString::number(c), "6"});
    for (auto& p : startTogether(args))
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    auto conn = db::openConnection(dir.path());
    const auto rows = conn->select(
        "SELECT NUMERO FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 ORDER BY ANO, NUMERO");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(double(rows.size()),
              conn->scalar("SELECT COUNT(*) FROM (SELECT DISTINCT DATA, ID_GRUPO_ESPECIE, "
                           "TIPO_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1)")
                  .toDouble());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0].toDouble(), double(i + 1));
}

}  // namespace
