// A range of bulletins printed whole by korva-print, as a clerk prints a
// month: the graphical form against the text form, both to PDF, each run a
// process of its own on the same demo database (420 days, company 1, every
// kind). Prints per range size the process's wall time, CPU time and peak
// memory (medians of interleaved pairs, lowest-highest), the cost per
// bulletin, and the cost of one more bulletin (the difference between the
// two range sizes, start-up left out).
//
//   range_bench [--pairs N] [--korva-print PATH]
//
// PATH (default: the korva-print beside this program) lets two builds be
// compared on the same figures.

#include "bench/BenchProcess.h"
#include "bench/BenchTiming.h"
#include "platform/db/Location.h"
#include "suitedb/SuiteDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

const QDate kUntil(2026, 6, 30);

struct Side {
    std::vector<double> wall, cpu, peak;
    void add(const bench::Run& r) {
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
        peak.push_back(r.peakMb);
    }
};

struct Range {
    QString from, to;
    int bulletins = 0;
};

// The first `n` bulletins of company 1 (every kind) as a range of days: from
// the first day to the day of the n-th bulletin (that day's later ones too).
Range firstBulletins(db::Connection& conn, int n) {
    const std::vector<QVariantList> days = conn.select(
        "SELECT DATA FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 ORDER BY DATA");
    Range r;
    const auto day = [](const QVariant& v) {
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    r.from = day(days.front()[0]);
    r.to = day(days[size_t(std::min<qsizetype>(n, qsizetype(days.size())) - 1)][0]);
    for (const QVariantList& d : days)
        if (d[0].toDateTime().date() <= days[size_t(n - 1)][0].toDateTime().date()) ++r.bulletins;
    return r;
}

void printSide(const char* form, const Side& s, int bulletins) {
    const bench::Spread wall = bench::spreadOf(s.wall), cpu = bench::spreadOf(s.cpu),
                        peak = bench::spreadOf(s.peak);
    std::printf(
        "  %-10s wall %8.1f ms (%.1f-%.1f)  cpu %8.1f ms (%.1f-%.1f)  peak %6.1f MB "
        "(%.1f-%.1f)\n",
        form, wall.median, wall.low, wall.high, cpu.median, cpu.low, cpu.high, peak.median,
        peak.low, peak.high);
    std::printf("  %-10s per bulletin: wall %.3f ms, cpu %.3f ms\n", "", wall.median / bulletins,
                cpu.median / bulletins);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int pairs = 5;
    QString printer = QDir(app.applicationDirPath()).filePath(QStringLiteral("korva-print"));
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--pairs")) pairs = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--korva-print")) printer = args[i + 1];
    }

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("db"));
    suitedb::registerCatalog();
    db::createDatabase(database);
    std::vector<Range> ranges;
    {
        auto conn = db::openConnection(database);
        suitedb::initSchema(*conn);
        suitedb::DemoOptions demo;
        demo.days = 420;
        demo.until = kUntil;
        suitedb::generateDemo(*conn, demo);
        for (int n : {100, 1000}) ranges.push_back(firstBulletins(*conn, n));
    }

    std::printf(
        "range_bench: korva-print --document bulletin --kind A of a range to PDF, "
        "graphical form vs text form,\n"
        "each a process on the same database (median of %d interleaved pairs, "
        "lowest-highest)\n",
        pairs);
    double cpuPerMore[2] = {0, 0};
    std::vector<bench::Spread> cpuOf[2];
    for (const Range& range : ranges) {
        const QStringList common = {printer,  "--db",       database,  "--company", "1",
                                    "--kind", "A",          "--from",  range.from,  "--to",
                                    range.to, "--document", "bulletin"};
        const QStringList graphical =
            common + QStringList{"--form", "graphical", "--out", dir.filePath("g.pdf")};
        const QStringList text = common + QStringList{"--out", dir.filePath("t.pdf")};
        // The first runs have the database fill the stored lines: not counted.
        bench::runProcess(graphical);
        bench::runProcess(text);
        Side g, t;
        std::vector<double> ratio;
        for (int i = 0; i < pairs; ++i) {
            bench::Run a, b;
            if (i % 2) {
                b = bench::runProcess(text);
                a = bench::runProcess(graphical);
            } else {
                a = bench::runProcess(graphical);
                b = bench::runProcess(text);
            }
            g.add(a);
            t.add(b);
            ratio.push_back(a.cpuMs / b.cpuMs);
        }
        std::printf("%d bulletins, %s to %s\n", range.bulletins, qPrintable(range.from),
                    qPrintable(range.to));
        printSide("graphical", g, range.bulletins);
        printSide("text", t, range.bulletins);
        const bench::Spread r = bench::spreadOf(ratio);
        std::printf(
            "  cpu ratio graphical / text %5.2fx (%.2f-%.2f), median of interleaved "
            "pairs\n",
            r.median, r.low, r.high);
        cpuOf[0].push_back(bench::spreadOf(g.cpu));
        cpuOf[1].push_back(bench::spreadOf(t.cpu));
    }
    const int more = ranges[1].bulletins - ranges[0].bulletins;
    for (int side = 0; side < 2; ++side)
        cpuPerMore[side] = (cpuOf[side][1].median - cpuOf[side][0].median) / more;
    std::printf(
        "one more bulletin (cpu of %d bulletins less cpu of %d, per bulletin, start-up "
        "left out)\n  graphical %.3f ms, text %.3f ms, ratio %.2fx\n",
        ranges[1].bulletins, ranges[0].bulletins, cpuPerMore[0], cpuPerMore[1],
        cpuPerMore[0] / cpuPerMore[1]);
    return 0;
}
