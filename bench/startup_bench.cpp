// A tool's whole process against the plain sqlite3 shell on the same files:
// what a clerk's script pays for one answer. korva-db sql reads a day's
// bulletins of a 30-day demo database; the shell attaches the same files and
// runs the same query in SQLite's own words. Both are processes of their
// own, in interleaved pairs; prints wall and CPU medians (lowest-highest) and
// the ratio, with the target of 2x. Without a sqlite3 shell on PATH (Debian
// package sqlite3) only korva-db's figures are printed.
//
//   startup_bench [--pairs N]

#include "bench/BenchProcess.h"
#include "bench/BenchTiming.h"
#include "platform/db/Location.h"
#include "platform/db/sqlite/Embedded.h"
#include "suitedb/SuiteDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double kTarget = 2.0;

void printSide(const char* what, const std::vector<double>& wall, const std::vector<double>& cpu) {
    const bench::Spread w = bench::spreadOf(wall), c = bench::spreadOf(cpu);
    std::printf("  %-28s wall %7.2f ms (%.2f-%.2f)  cpu %7.2f ms (%.2f-%.2f)\n", what, w.median,
                w.low, w.high, c.median, c.low, c.high);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int pairs = 30;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2)
        if (args[i] == QLatin1String("--pairs")) pairs = std::max(1, args[i + 1].toInt());

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("db"));
    suitedb::registerCatalog();
    db::createDatabase(database);
    {
        auto conn = db::openConnection(database);
        suitedb::initSchema(*conn);
        suitedb::DemoOptions demo;
        demo.days = 30;
        demo.until = QDate(2026, 12, 20);
        suitedb::generateDemo(*conn, demo);
    }
    const QString tool = QDir(app.applicationDirPath()).filePath(QStringLiteral("korva-db"));
    const QStringList korva{tool, QStringLiteral("sql"), database,
                            QStringLiteral("SELECT NUMERO, ANO, DATA FROM KORVA_PEC.BOLETIM_ABATE "
                                           "WHERE CODIGO_EMPRESA = 1 AND DATA = DATE '2026-12-15' "
                                           "ORDER BY NUMERO")};
    QString attach;
    for (const QString& file : db::sqlite::schemaFiles())
        attach += QStringLiteral("ATTACH '%1' AS %2; ")
                      .arg(QDir(database).filePath(file + QStringLiteral(".db")), file);
    const QString shellPath = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QStringList shell{
        shellPath, QDir(database).filePath(QStringLiteral("suite.db")),
        attach + QStringLiteral("SELECT NUMERO, ANO, DATA FROM "
                                "KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 "
                                "AND DATA = '2026-12-15 00:00:00' ORDER BY NUMERO;")};

    std::printf(
        "startup_bench: one day's bulletins of a 30-day demo database, each run a whole process "
        "(median of %d interleaved pairs, lowest-highest)\n",
        pairs);
    bench::runProcess(korva);
    if (shellPath.isEmpty()) {
        std::vector<double> wall, cpu;
        for (int i = 0; i < pairs; ++i) {
            const bench::Run r = bench::runProcess(korva);
            wall.push_back(r.wallMs);
            cpu.push_back(r.cpuMs);
        }
        printSide("korva-db sql", wall, cpu);
        std::printf("  no sqlite3 shell on PATH: no comparison\n");
        return 0;
    }
    bench::runProcess(shell);
    std::vector<double> kw, kc, sw, sc, ratio;
    for (int i = 0; i < pairs; ++i) {
        bench::Run k, s;
        if (i % 2) {
            s = bench::runProcess(shell);
            k = bench::runProcess(korva);
        } else {
            k = bench::runProcess(korva);
            s = bench::runProcess(shell);
        }
        kw.push_back(k.wallMs);
        kc.push_back(k.cpuMs);
        sw.push_back(s.wallMs);
        sc.push_back(s.cpuMs);
        ratio.push_back(k.wallMs / s.wallMs);
    }
    printSide("korva-db sql (the dialect)", kw, kc);
    printSide("sqlite3 shell (attaches)", sw, sc);
    const bench::Spread r = bench::spreadOf(ratio);
    std::printf("  ratio %5.2fx (%.2f-%.2f) of wall time, target <= %.1fx: %s\n", r.median, r.low,
                r.high, kTarget, r.median <= kTarget ? "met" : "MISSED");
    return 0;
}
