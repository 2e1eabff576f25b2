// korva-db as a clerk's administrator runs it: what backup and restore
// print, and the exit status and the one line of a refusal.

#include "tests/apps/korva_db_process.h"
#include "tests/support/ScratchDatabase.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A command line the tool cannot take is one line on stderr and status 2;
// asked for, the usage goes to stdout with status 0.
TEST(BackupCommandTest, CommandLineMistakesAreOneLineAndStatusTwo) {
    // Each case is a command line and a piece of the message it must give. The last one asks for
    // 9999 days, above the limit of 3660 that the message names.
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
        const KorvaDbOutcome r = runKorvaDb(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        // Exactly one line break: a message without its closing newline fails as well as one
        // followed by the usage text.
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString()) << c.says;
    }
    const KorvaDbOutcome help = runKorvaDb({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Uso:")) << help.out.toStdString();
    EXPECT_EQ(help.err, QString());
}

TEST(BackupCommandTest, RestoreSaysWhatItRestoredAndRefusalsAreOneLine) {
    TempSuiteDatabase::Options options;
    options.demo.days = 3;
    // A fixed last day keeps the demo data's dates independent of the day the test runs.
    options.demo.until = QDate(2024, 3, 10);
    options.demo.generateBulletins = true;
    TempSuiteDatabase suite(options);
    const qint64 bulletins =
        suite.connection().scalar("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE").toLongLong();
    // With no bulletins the count that restore prints would prove nothing about the rows that came
    // back.
    ASSERT_GT(bulletins, 0);
    QTemporaryDir work;
    const QString archive = work.filePath("copia.korva");

    const KorvaDbOutcome backup = runKorvaDb({"backup", suite.path(), archive});
    // Built from the source database's own count: with 12 bulletins the text ends in ", 12
    // boletins de abate". Restore must print the same figures for the copy.
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    const QString figures = QString("versão %1 do esquema, %2 boletins de abate")
                                .arg(suitedb::kSchemaVersion)
                                .arg(bulletins);

    // The target is the scratch database when the tests run on a server. Otherwise it is a path in
    // the new temporary folder where nothing exists yet, so the first restore needs no --force.
    testsupport::ScratchDatabase server;
    const QString target =
        testsupport::ScratchDatabase::onServer() ? server.path() : work.filePath("restaurado");
    const KorvaDbOutcome restore = runKorvaDb({"restore", archive, target});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    // The date the copy was taken, as a clerk reads it.
    EXPECT_TRUE(restore.out.contains(
        QRegularExpression("tirada em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d:")))
        << restore.out.toStdString();
    EXPECT_TRUE(restore.out.contains(figures)) << restore.out.toStdString();

    // The same command once more, with the target now filled by the first restore. The command
    // line is well formed, so the refusal is status 1 and not the 2 of a mistyped one, and its
    // single line names the option that allows overwriting.
    const KorvaDbOutcome again = runKorvaDb({"restore", archive, target});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.count(u'\n'), 1) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains("--force")) << again.err.toStdString();
    EXPECT_EQ(again.out, QString());

    // Runs last because it needs the target still filled: only then does success show that --force
    // replaces an existing database.
    const KorvaDbOutcome forced = runKorvaDb({"restore", archive, target, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
}

}  // namespace
