// korva-db as a clerk's administrator runs it: what backup and restore
// print, and the exit status and the one line of a refusal.

#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome korvaDb(const QStringList& args) {
    QProcess tool;
    tool.start(QDir(QCoreApplication::applicationDirPath()).filePath("korva-db"), args);
    tool.waitForFinished(300000);
    Outcome r;
    r.out = QString::fromUtf8(tool.readAllStandardOutput());
    r.err = QString::fromUtf8(tool.readAllStandardError());
    r.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return r;
}

// A command line the tool cannot take is one line on stderr and status 2;
// asked for, the usage goes to stdout with status 0.
TEST(BackupCommandTest, CommandLineMistakesAreOneLineAndStatusTwo) {
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{}, "korva-db: falta o comando"},
        {{"bogus"}, "korva-db: comando desconhecido: bogus"},
        {{"backup", "/nao/existe", "x.korva", "--bogus"}, "Opção desconhecida: --bogus"},
        {{"init", "/nao/existe", "--days"}, "Falta o valor de --days."},
        {{"init", "/nao/existe", "--days", "9999"}, "--days vai até 3660"},
    };
    for (const auto& c : cases) {
        const Outcome r = korvaDb(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString()) << c.says;
    }
    const Outcome help = korvaDb({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Uso:")) << help.out.toStdString();
    EXPECT_EQ(help.err, QString());
}

TEST(BackupCommandTest, RestoreSaysWhatItRestoredAndRefusalsAreOneLine) {
    TempSuiteDatabase::Options options;
    options.demo.days = 3;
    options.demo.until = QDate(2024, 3, 10);
    options.demo.generateBulletins = true;
    TempSuiteDatabase suite(options);
    const qint64 bulletins =
        suite.connection().scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE").toLongLong();
    ASSERT_GT(bulletins, 0);
    QTemporaryDir work;
    const QString archive = work.filePath("copia.korva");

    const Outcome backup = korvaDb({"backup", suite.path(), archive});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    const QString figures = QString("versão %1 do esquema, %2 boletins de abate")
                                .arg(suitedb::kSchemaVersion)
                                .arg(bulletins);

    testsupport::ScratchDatabase server;
    const QString target =
        testsupport::ScratchDatabase::onServer() ? server.path() : work.filePath("restaurado");
    const Outcome restore = korvaDb({"restore", archive, target});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    // The date the copy was taken, as a clerk reads it.
    EXPECT_TRUE(restore.out.contains(
        QRegularExpression("tirada em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d:")))
        << restore.out.toStdString();
    EXPECT_TRUE(restore.out.contains(figures)) << restore.out.toStdString();

    const Outcome again = korvaDb({"restore", archive, target});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.count(u'\n'), 1) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("--force")) << again.err.toStdString();
    EXPECT_EQ(again.out, QString());

    const Outcome forced = korvaDb({"restore", archive, target, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
}

}  // namespace
