// A raw job through a CUPS scheduler of the test's own: private
// configuration, a Unix socket in a temporary folder (no network), a raw
// queue to a file device. Skipped when no scheduler can run here.

#include "platform/textprint/CupsQueue.h"
#include "platform/textprint/EscP.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>
#include <gtest/gtest.h>

using namespace textprint;

namespace {

// Each test starts a scheduler of its own. Its spool stays under dir_, which lets spooled read a
// job's data back from disk.
class CupsQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once and the test body does not run. TearDown still does,
        // possibly with a scheduler that was never started.
        if (!QFile::exists("/usr/sbin/cupsd") || !QFile::exists("/usr/sbin/lpadmin"))
            GTEST_SKIP() << "no CUPS scheduler installed (cupsd, lpadmin): raw job test skipped";
        const QString d = dir_.path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"}) QDir(d).mkdir(sub);
        // QTemporaryDir makes a folder that its owner alone can enter. Read and execute for group
        // and others let processes under another account reach the files and the socket.
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                     QFile::ExeOther);
        socket_ = d + "/cups.sock";
        write("cupsd.conf", "Listen " + socket_ +
                                "\nLogLevel warn\n<Location />\n  Order allow,deny\n  Allow all\n"
                                "</Location>\n");
        // FileDevice Yes is what lets the queue below use a file: address. arg() puts the folder
        // in place of each %1.
        write("cups-files.conf", QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir "
                                                "%1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                                "ErrorLog %1/log/error_log\nAccessLog "
                                                "%1/log/access_log\nFileDevice Yes\n")
                                     .arg(d));
        // With -f the scheduler stays in the foreground, so scheduler_ is the process itself and
        // terminate() reaches it.
        scheduler_.start("/usr/sbin/cupsd",
                         {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        // Wait for the scheduler to answer on its socket (readiness, not speed).
        for (int i = 0; i < 100 && !QFile::exists(socket_); ++i) QThread::msleep(100);
        // The loop above gives up after 100 waits of 100 ms, about 10 seconds.
        if (!QFile::exists(socket_))
            GTEST_SKIP() << "the CUPS scheduler did not start here (it needs to run as root): "
                         << scheduler_.readAllStandardError().toStdString();
        // cupsSetServer points the CUPS calls made here at the private socket; the environment
        // variable does the same for lpadmin, a child process that inherits it.
        cupsSetServer(socket_.toUtf8().constData());
        qputenv("CUPS_SERVER", socket_.toUtf8());
        QProcess lpadmin;
        lpadmin.start("/usr/sbin/lpadmin",
                      {"-p", "LX-300-teste", "-E", "-v", "file:///dev/null", "-m", "raw"});
        lpadmin.waitForFinished();
        if (lpadmin.exitCode() != 0)
            GTEST_SKIP() << "the scheduler refused a raw queue: "
                         << lpadmin.readAllStandardError().toStdString();
    }
    void TearDown() override {
        // A null server name puts the CUPS library back on its default.
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
        if (scheduler_.state() != QProcess::NotRunning) {
            scheduler_.terminate();
            // Waits until the scheduler has ended, so that it no longer uses dir_ when the folder
            // is deleted.
            scheduler_.waitForFinished();
        }
    }
    void write(const QString& name, const QString& text) {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    QByteArray spooled(int job) {
        // The job number is padded to five digits: job 7 is read from spool/d00007-001. A file
        // that cannot be opened gives an empty array, which fails the comparison with the sent
        // bytes.
        QFile f(dir_.filePath(QStringLiteral("spool/d%1-001").arg(job, 5, 10, QChar('0'))));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QString socket_;
    QProcess scheduler_;
};

TEST_F(CupsQueueTest, TheBytesReachTheQueueUntouched) {
    TextPrinter p;
    p.Abrir();
    p.Imp(1, 1, QStringLiteral("Ação"));
    const QByteArray bytes = escpBytes(p.document());
    const int job = sendRawJob("LX-300-teste", bytes, "teste");
    ASSERT_GT(job, 0);
    EXPECT_EQ(spooled(job).toHex(' '), bytes.toHex(' '));

    // The queue's name selects the dot-matrix family: the document goes raw.
    printToQueue(p.document(), "LX-300-teste");
    // Nothing else prints on this scheduler, so the second job has the next number.
    EXPECT_EQ(spooled(job + 1).toHex(' '), bytes.toHex(' '));
}

TEST_F(CupsQueueTest, AQueueThatDoesNotExistIsAClearError) {
    try {
        sendRawJob("fila-inexistente", "x", "teste");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().startsWith("A fila de impressão fila-inexistente recusou o trabalho"))
            << e.what();
    }
}

// A drawn job to a name the system does not know fails: the print system
// would otherwise take its default printer.
TEST_F(CupsQueueTest, ADrawnJobToAQueueThatDoesNotExistIsRefused) {
    TextPrinter p;
    p.Abrir();
    p.Imp(1, 1, QStringLiteral("x"));
    try {
        // LaserJet is a keyword of the drawn family, so this name does not take the raw path.
        printToQueue(p.document(), "LASERJET-inexistente");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.text(), "A impressora LASERJET-inexistente não existe.");
    }
}

}  // namespace
