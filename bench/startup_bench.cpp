// A tool's whole process against the plain sqlite3 shell on the same files:
// what a clerk's script pays for one answer. korva-db sql reads a day's
// bulletins of a 30-day demo database; the shell attaches the same files and
// runs the same query in SQLite's own words. Both are processes of their
// own, in interleaved pairs; prints wall and CPU medians (lowest-highest) and
// the ratio, with the target of 2x. Without a sqlite3 shell on PATH (Debian
// package sqlite3) only korva-db's figures are printed.
//
// Then korva-host on the same database against a minimal Qt Widgets window,
// each timed from its start to its first paint on a private Xvfb
// (bench/WindowStart.h), with the target of 1.3x; without Xvfb on PATH
// (Debian package xvfb) that line is left out.
//
//   startup_bench [--pairs N]

#include "bench/BenchProcess.h"
#include "bench/BenchTiming.h"
#include "platform/db/Location.h"
#include "platform/db/sqlite/Embedded.h"
#include "suitedb/SuiteDb.h"
#ifdef KORVA_BENCH_WINDOWS
#include "bench/WindowStart.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double kTarget = 2.0;
constexpr double kWindowTarget = 1.3;

void printSide(const char* what, const std::vector<double>& wall, const std::vector<double>& cpu) {
    const bench::Spread w = bench::spreadOf(wall), c = bench::spreadOf(cpu);
    std::printf("  %-28s wall %7.2f ms (%.2f-%.2f)  cpu %7.2f ms (%.2f-%.2f)\n", what, w.median,
                w.low, w.high, c.median, c.low, c.high);
}

// korva-db sql against the sqlite3 shell (`shell` empty: korva-db alone).
void benchSqlTool(const QStringList& korva, const QStringList& shell, int pairs) {
    bench::runProcess(korva);
    if (shell.isEmpty()) {
        std::vector<double> wall, cpu;
        for (int i = 0; i < pairs; ++i) {
            const bench::Run r = bench::runProcess(korva);
            wall.push_back(r.wallMs);
            cpu.push_back(r.cpuMs);
        }
        printSide("korva-db sql", wall, cpu);
        std::printf("  no sqlite3 shell on PATH: no comparison\n");
        return;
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
}

#ifdef KORVA_BENCH_WINDOWS
// korva-host's bulletin window on `database` against minimal_window, in
// interleaved rounds; the programs get a home of their own for their settings.
void benchHostWindow(const QString& binDir, const QString& database, int pairs) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        std::printf("  no Xvfb on PATH: no window line\n");
        return;
    }
    bench::PrivateDisplay display(xvfb);
    if (display.name().empty()) {
        std::printf("  Xvfb did not start: no window line\n");
        return;
    }
    QTemporaryDir home;
    const std::string h = home.path().toStdString();
    const std::vector<std::string> env{
        "QT_QPA_PLATFORM=xcb", "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/.config",
        "XDG_DATA_HOME=" + h + "/.local/share", "XDG_RUNTIME_DIR=" + h};
    const QDir bin(binDir);
    const QStringList host{bin.filePath(QStringLiteral("korva-host")), QStringLiteral("--db"),
                           database};
    const QStringList empty{bin.filePath(QStringLiteral("minimal_window"))};
    const QStringList text{empty.front(), QStringLiteral("--text")};
    std::printf(
        "korva-host's bulletin window against a minimal Qt Widgets window (empty; one line of "
        "text), each from its start to its first paint on Xvfb %s (median of %d interleaved "
        "runs, lowest-highest)\n",
        display.name().c_str(), pairs);
    for (const QStringList* program : {&host, &empty, &text})
        bench::timeFirstPaint(display.name(), *program, env);
    struct Side {
        const char* what;
        const QStringList* program;
        std::vector<double> mapped, painted, cpu;
    };
    Side sides[] = {{"korva-host", &host, {}, {}, {}},
                    {"minimal_window", &empty, {}, {}, {}},
                    {"minimal_window --text", &text, {}, {}, {}}};
    std::vector<double> ratio, textRatio;
    for (int i = 0; i < pairs; ++i) {
        // Each round in another order, so that whatever else the machine
        // does falls on all three.
        for (int k = 0; k < 3; ++k) {
            Side& side = sides[(i + k) % 3];
            const bench::WindowRun r = bench::timeFirstPaint(display.name(), *side.program, env);
            side.mapped.push_back(r.mappedMs);
            side.painted.push_back(r.paintedMs);
            side.cpu.push_back(r.cpuMs);
        }
        ratio.push_back(sides[0].painted.back() / sides[1].painted.back());
        textRatio.push_back(sides[0].painted.back() / sides[2].painted.back());
    }
    for (const Side& side : sides) {
        const bench::Spread a = bench::spreadOf(side.mapped), p = bench::spreadOf(side.painted),
                            c = bench::spreadOf(side.cpu);
        std::printf(
            "  %-22s painted %7.2f ms (%.2f-%.2f)  mapped %7.2f ms (%.2f-%.2f)  cpu %7.2f ms "
            "(%.2f-%.2f)\n",
            side.what, p.median, p.low, p.high, a.median, a.low, a.high, c.median, c.low, c.high);
    }
    const bench::Spread r = bench::spreadOf(ratio), t = bench::spreadOf(textRatio);
    std::printf(
        "  ratio %5.2fx (%.2f-%.2f) of the time to the first paint, target <= %.1fx: %s; "
        "against the window with text %5.2fx (%.2f-%.2f)\n",
        r.median, r.low, r.high, kWindowTarget, r.median <= kWindowTarget ? "met" : "MISSED",
        t.median, t.low, t.high);
}
#endif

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
    benchSqlTool(korva, shellPath.isEmpty() ? QStringList() : shell, pairs);
#ifdef KORVA_BENCH_WINDOWS
    benchHostWindow(app.applicationDirPath(), database, pairs);
#endif
    return 0;
}
