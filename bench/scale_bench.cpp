// The module's database work on a month of history against ten years of it:
// every operation should cost about the same on both (a ratio near 1.0x),
// and well under 100 ms.
//
//   scale_bench [--cache DIR] [--runs N]
//
// With KORVA_BENCH_SERVER (libpq keywords of a server where it may create a
// database of its own, as pg_bench takes them; scripts/bench starts a
// private cluster) it also runs the month's demo on the server and compares
// the package's operations there with the embedded month, in interleaved
// pairs.
//
// The two demo databases (two companies each, the same seed, ending on the
// same day) take a while to make; they are kept in the cache folder
// (default: bench-cache beside the build's bin folder) under a name that
// changes with the schema, and made again only when it changes.

#include "bench/BenchTiming.h"
#include "bulletin/BoletimAbateStatements.h"
#include "printing/BulletinReports.h"
#include "printing/BulletinStatements.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/FiscalModel.h"
#include "printing/SlaughterDayQueries.h"
#include "printing/StoredLines.h"
#include "platform/db/Database.h"
#include "platform/db/Location.h"
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"
#include "platform/textprint/TextPrinter.h"
#include "suitedb/PackageStatements.h"
#include "suitedb/SuiteDb.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const char* const kDb = "Data_Base";
const QDate kLastDay(2026, 11, 30);  // the demo's `until`: purchases, no bulletin yet
const double kCompany = 1;

struct History {
    const char* label;
    int days;
};
const History kMonth{"1 month", 30};
const History kDecade{"10 years", 3650};

// Changes whenever the schema or the demo's shape does, so that a cached
// database never outlives the schema it was made with.
QString fingerprint(const History& h) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* name :
         {"suite", "korva_fin", "korva_ven", "korva_fis", "korva_mat", "korva_pec"}) {
        QFile f(QStringLiteral(":/suitedb/schema/%1.sql").arg(QLatin1String(name)));
        if (f.open(QIODevice::ReadOnly)) hash.addData(f.readAll());
    }
    // The schema version too: the same schema text makes other files when the
    // way the embedded backend stores it changes.
    hash.addData(QStringLiteral("%1 2 %2 v%3")
                     .arg(h.days)
                     .arg(kLastDay.toString(Qt::ISODate))
                     .arg(suitedb::kSchemaVersion)
                     .toUtf8());
    return QString::fromLatin1(hash.result().toHex().left(12));
}

// A demo database of `days` days up to kLastDay, two companies, at `location`.
void makeDemo(const QString& location, int days) {
    db::createDatabase(location);
    auto conn = db::openConnection(location);
    suitedb::initSchema(*conn);
    suitedb::DemoOptions demo;
    demo.days = days;
    demo.companies = 2;
    demo.until = kLastDay;
    suitedb::generateDemo(*conn, demo);
}

// The database of `h` in the cache, made first when missing (in a folder of
// its own that is renamed into place, so a stopped run leaves no half one).
QString cachedDatabase(const QString& cache, const History& h) {
    const QString dir =
        QDir(cache).filePath(QStringLiteral("demo-%1d-%2").arg(h.days).arg(fingerprint(h)));
    if (db::isDatabase(dir)) return dir;
    const QString building = dir + QStringLiteral(".building");
    QDir(building).removeRecursively();
    std::printf("making the %s database in %s ...\n", h.label, qPrintable(dir));
    std::fflush(stdout);
    makeDemo(building, h.days);
    if (!QDir().rename(building, dir)) throw db::Error(QStringLiteral("cannot rename ") + building);
    return dir;
}

double elapsedMs(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The module's database object: one, attached in turn to the session that
// runs (the statements find it by its name).
db::Database& moduleDatabase() {
    static db::Database d;
    if (d.DatabaseName().isEmpty()) d.SetDatabaseName(QString::fromLatin1(kDb));
    return d;
}

struct Day;

// One database opened as the module opens it: the connection, logged in
// with the company chosen.
class Session {
public:
    explicit Session(const QString& dir) : conn_(db::openConnection(dir)) {
        suitedb::login(*conn_, suitedb::kDemoClerk);
        conn_->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:E); END;", {{"E", kCompany}});
    }
    ~Session() {
        if (moduleDatabase().Connected() && &moduleDatabase().connection() == conn_.get())
            moduleDatabase().Detach();
    }
    // The module's database, on this session.
    db::Database& use() {
        db::Database& d = moduleDatabase();
        if (!d.Connected() || &d.connection() != conn_.get()) {
            if (d.Connected()) d.Detach();
            d.Attach(conn_.get());
        }
        return d;
    }

    // The bulletin the per-bulletin operations run on (chosen by main).
    const Day* day = nullptr;

private:
    std::unique_ptr<db::Connection> conn_;
};

void readAll(db::Query& q) {
    for (q.First(); !q.Eof(); q.Next()) {
    }
}

// The list window's statement over one month of the company's bulletins.
void openList(db::Query& q, const QDate& from, const QDate& to) {
    q.DatabaseName = QString::fromLatin1(kDb);
    q.SetSQL(bulletin::listSql());
    q.ParamByName("DATA_INICIAL").SetAsDate(from);
    q.ParamByName("DATA_FINAL").SetAsDate(to);
    q.ParamByName("EMPRESA").SetAsFloat(kCompany);
    q.ParamByName("TIPO_ABATE").SetAsString(QStringLiteral("0"));
    q.Open();
}

// A bulletin's key and its company's state, as the day's queries take them.
struct Day {
    printing::BulletinKey key;
    QString uf;
};

Day slaughterDay(db::Query& bulletinRow) {
    db::Query company;
    company.DatabaseName = QString::fromLatin1(kDb);
    company.SetSQL(QStringLiteral("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"));
    company.ParamByName("E").SetAsFloat(kCompany);
    company.Open();
    return {printing::bulletinKeyOfRow(bulletinRow, 0), company.FieldByName("UF").AsString()};
}

void generateDay(const QDate& day) {
    db::Query block;
    block.DatabaseName = QString::fromLatin1(kDb);
    block.SetSQL(bulletin::generateSql());
    block.ParamByName("EMPRESA").SetAsFloat(kCompany);
    block.ParamByName("DATA").SetAsDate(day);
    block.ParamByName("GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(0);
    block.ParamByName("TIPO_ABATE").SetAsString(QStringLiteral("P"));
    block.ExecSQL();
}

// Deletes a bulletin as the list window does: the listed row deleted through
// the list's update object (guarded by the values read), its rows first, in
// one transaction.
void deleteBulletin(db::Database& database, double id) {
    db::UpdateSQL updates = bulletin::listUpdates();
    db::Query list;
    list.CachedUpdates = true;
    list.UpdateObject = &updates;
    list.BeforeDelete = [](db::Query& row) {
        for (const QStringList& sql : bulletin::dependentRowDeletes()) {
            db::Query q;
            q.DatabaseName = QString::fromLatin1(kDb);
            q.SetSQL(sql);
            q.ParamByName("id_boletim_abate")
                .SetAsFloat(row.FieldByName("ID_BOLETIM_ABATE").AsFloat());
            q.ExecSQL();
        }
    };
    list.AfterDelete = [](db::Query& row) { row.ApplyUpdates(); };
    openList(list, kLastDay, kLastDay);
    if (!list.Locate(QStringLiteral("ID_BOLETIM_ABATE"), db::Value(id)))
        throw db::Error(QStringLiteral("the bulletin to delete is not listed"));
    db::TransactionGuard transaction(database);
    list.Delete();
    transaction.commit();
}

QList<double> bulletinsOn(const QDate& day) {
    db::Query q;
    openList(q, day, day);
    QList<double> ids;
    for (q.First(); !q.Eof(); q.Next()) ids.append(q.FieldByName("ID_BOLETIM_ABATE").AsFloat());
    return ids;
}

void fillLines(const Day& day, bool statement) {
    if (statement)
        printing::fillStatementLines(day.key);
    else
        printing::fillReportLines(day.key);
}

// The detail editor's Q_Entradas: the heads received for the day.
void openEntries(const Day& day) {
    db::Query entradas;
    entradas.DatabaseName = QString::fromLatin1(kDb);
    entradas.SetSQL(printing::entradasSql());
    printing::openEntriesQuery(entradas, day.key, day.uf);
    readAll(entradas);
}

// The detail editor's queries as it opens a bulletin: the certificates and
// the movement of the fiscal model.
void openDetailQueries(const Day& day) {
    for (int tipo : {1, 0}) {
        db::Query q;
        q.DatabaseName = QString::fromLatin1(kDb);
        q.SetSQL(printing::certificateSql(tipo));
        q.ParamByName("BOLETIM_ABATE").SetAsFloat(day.key.id);
        q.Open();
        readAll(q);
    }
    printing::previousBulletinOf(day.key);
    printing::movementOf(day.key);
}

void openDayQuery(const QStringList& sql, const Day& day) {
    db::Query q;
    q.DatabaseName = QString::fromLatin1(kDb);
    q.SetSQL(sql);
    printing::openSlaughterDayQuery(q, day.key, day.uf);
    readAll(q);
}

struct Operation {
    QString name;
    // One run of the operation on an open session, in milliseconds; the
    // setup a run needs (undoing the last one) is not counted.
    std::function<double(Session&)> once;
};

// An operation whose every run is the same work.
Operation repeated(const QString& name, std::function<void(Session&)> work) {
    return {name, [work](Session& s) {
                const auto t0 = Clock::now();
                work(s);
                return elapsedMs(t0);
            }};
}

// Something to run on the session's chosen bulletin.
template <typename F>
std::function<void(Session&)> onChosenBulletin(F f) {
    return [f](Session& s) { f(*s.day); };
}

// What makes two bulletins the same work for the per-bulletin operations:
// kind, species group and the number of report and statement lines the
// package fills for them.
struct Shape {
    QString kind;
    double speciesGroup = 0;
    size_t reportLines = 0, statementLines = 0;
    bool operator==(const Shape&) const = default;
};

Shape shapeOf(const Day& day) {
    const printing::BulletinFiscalModel b = printing::loadBulletinModel(day.key);
    return {day.key.kind, day.key.speciesGroup, b.ownState.size() + b.otherStates.size(),
            printing::loadStatementModel(day.key).lines.size()};
}

// The latest bulletin before the generated day, on or before `before`, that
// `accept` takes; walks back day by day for at most a year.
template <typename Accept>
std::optional<Day> latestBulletin(const QDate& before, Accept accept) {
    for (QDate d = before; d > before.addDays(-366); d = d.addDays(-1)) {
        db::Query row;
        openList(row, d, d);
        for (row.First(); !row.Eof(); row.Next()) {
            const Day day = slaughterDay(row);
            if (accept(day)) return day;
        }
    }
    return std::nullopt;
}

std::vector<Operation> operations() {
    std::vector<Operation> ops;
    ops.push_back(repeated("list statement (a month)", [](Session&) {
        db::Query q;
        openList(q, kLastDay.addDays(-30), kLastDay);
        readAll(q);
    }));
    // Each run of the generation starts from the last day without bulletins;
    // each run of the deletion from the day generated.
    ops.push_back({"generating a day", [](Session& s) {
                       for (double id : bulletinsOn(kLastDay)) deleteBulletin(s.use(), id);
                       const auto t0 = Clock::now();
                       generateDay(kLastDay);
                       return elapsedMs(t0);
                   }});
    ops.push_back({"deleting a bulletin", [](Session& s) {
                       if (bulletinsOn(kLastDay).isEmpty()) generateDay(kLastDay);
                       const QList<double> ids = bulletinsOn(kLastDay);
                       if (ids.isEmpty())
                           throw db::Error(QStringLiteral("the generation made no bulletin"));
                       const auto t0 = Clock::now();
                       deleteBulletin(s.use(), ids.first());
                       return elapsedMs(t0);
                   }});
    ops.push_back(repeated("detail editor's queries",
                           onChosenBulletin([](const Day& day) { openDetailQueries(day); })));
    ops.push_back(repeated("  of which Q_Entradas",
                           onChosenBulletin([](const Day& day) { openEntries(day); })));
    ops.push_back(repeated("RELATORIO_BOLETIM_ABATE",
                           onChosenBulletin([](const Day& day) { fillLines(day, false); })));
    ops.push_back(repeated("RELATORIO_DEMONST_ICMS",
                           onChosenBulletin([](const Day& day) { fillLines(day, true); })));
    ops.push_back(repeated("day query Q_MesmaUF", onChosenBulletin([](const Day& day) {
                               openDayQuery(printing::mesmaUfSql(), day);
                           })));
    ops.push_back(repeated("day query Q_OutrasUF", onChosenBulletin([](const Day& day) {
                               openDayQuery(printing::outrasUfSql(), day);
                           })));

    // ---- the fiscal models and the printouts: from the database to pages ----
    ops.push_back(repeated("fiscal model: bulletin", onChosenBulletin([](const Day& day) {
                               printing::loadBulletinModel(day.key);
                           })));
    ops.push_back(repeated("fiscal model: ICMS statement", onChosenBulletin([](const Day& day) {
                               printing::loadStatementModel(day.key);
                           })));
    ops.push_back(repeated("printout: bulletin, text mode", onChosenBulletin([](const Day& day) {
                               printing::textDocumentOf(printing::loadBulletinModel(day.key));
                           })));
    ops.push_back(repeated("printout: bulletin, drawn form", onChosenBulletin([](const Day& day) {
                               printing::BulletinReports reports;
                               reports.prepare(printing::loadBulletinModel(day.key));
                               report::layout(reports.chosen());
                           })));
    return ops;
}

// One statement on the server outside the session layer (making and
// dropping the benchmark's database); false with the server's words.
bool runOnServer(const QString& keywords, const QString& sql) {
    PGconn* conn = PQconnectdb(keywords.toUtf8().constData());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(conn, sql.toUtf8().constData());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) std::fprintf(stderr, "scale_bench: %s", PQresultErrorMessage(r));
        PQclear(r);
    } else {
        std::fprintf(stderr, "scale_bench: %s", PQerrorMessage(conn));
    }
    PQfinish(conn);
    return ok;
}

// The package's purchases of a bulletin's day: the join of purchases,
// invoices and suppliers that the package runs for each bulletin.
void dayPurchases(const Day& day) {
    db::Query q;
    q.DatabaseName = QString::fromLatin1(kDb);
    q.SetSQL(suitedb::statements::dayPurchases());
    q.ParamByName("TIPO_ABATE").SetAsString(day.key.kind);
    q.ParamByName("DATA").SetAsDate(day.key.day);
    q.ParamByName("AGRUPADO").SetAsFloat(0);
    q.ParamByName("ESPECIE").SetAsFloat(0);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(kCompany);
    q.Open();
    readAll(q);
}

// The month's demo on the server against the same on the embedded files:
// the same bulletin, the same work, both through the session layer.
int compareWithServer(const QString& keywords, const QString& embedded, int runs) {
    const QString name = QStringLiteral("korva_scale_%1").arg(QCoreApplication::applicationPid());
    if (!runOnServer(keywords + QStringLiteral(" dbname=postgres"),
                     QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name)))
        return 1;
    const QString location = keywords + QStringLiteral(" dbname=") + name;
    int misses = 0;
    try {
        std::printf("making the %s database on the server ...\n", kMonth.label);
        std::fflush(stdout);
        makeDemo(location, kMonth.days);
        Session local(embedded), server(location);
        local.use();
        const std::optional<Day> localDay =
            latestBulletin(kLastDay.addDays(-1), [](const Day&) { return true; });
        if (!localDay) throw db::Error(QStringLiteral("no bulletin before the last day"));
        const Shape shape = shapeOf(*localDay);
        server.use();
        const std::optional<Day> serverDay = latestBulletin(
            kLastDay.addDays(-1),
            [&](const Day& d) { return d.key.day == localDay->key.day && shapeOf(d) == shape; });
        if (!serverDay) throw db::Error(QStringLiteral("the server's demo has no such bulletin"));
        std::printf(
            "server (PostgreSQL over a local socket) vs embedded, %s of history, day %s, "
            "%zu statement lines (medians of %d interleaved pairs, lowest-highest)\n",
            kMonth.label, qPrintable(localDay->key.day.toString(Qt::ISODate)), shape.statementLines,
            runs);
        struct Target {
            const char* what;
            std::function<void(const Day&)> work;
            double most;  // the ratio the operation should keep under
        };
        const Target targets[] = {
            {"RELATORIO_DEMONST_ICMS (the package fills the statement's lines)",
             [](const Day& d) { fillLines(d, true); }, 1.3},
            {"RELATORIO_BOLETIM_ABATE (the package fills the report's lines)",
             [](const Day& d) { fillLines(d, false); }, 1.3},
            {"a package statement: the day's purchases (the purchases join, one bulletin)",
             [](const Day& d) { dayPurchases(d); }, 3},
        };
        for (const Target& t : targets) {
            const bench::Pair p = bench::pairedMs(
                runs,
                [&] {
                    server.use();
                    t.work(*serverDay);
                },
                [&] {
                    local.use();
                    t.work(*localDay);
                });
            bench::reportPair(t.what, "server", "embedded", p);
            const bool miss = p.ratio.median > t.most;
            misses += miss;
            std::printf("  target: server within %.1fx of embedded: %s\n", t.most,
                        miss ? "MISSED" : "met");
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "scale_bench: %s\n", qPrintable(e.text()));
        misses = -1;
    }
    if (moduleDatabase().Connected()) moduleDatabase().Detach();
    runOnServer(keywords + QStringLiteral(" dbname=postgres"),
                QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    if (misses < 0) return 1;
    std::printf("%d server operation(s) miss the targets\n", misses);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The drawn printouts measure text: a display is not needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString cache =
        QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("../bench-cache"));
    int runs = 15;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cache"))
            cache = args[i + 1];
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }
    try {
        suitedb::registerCatalog();
        QDir().mkpath(cache);
        const QString small = cachedDatabase(cache, kMonth);
        const QString large = cachedDatabase(cache, kDecade);

        std::printf("scale_bench: company %g, median of %d runs, %s vs %s of history\n", kCompany,
                    runs, kMonth.label, kDecade.label);
        std::printf("%-34s %11s %11s %8s\n", "operation", kMonth.label, kDecade.label, "ratio");
        int misses = 0;
        Session month(small), decade(large);
        // The per-bulletin operations run on a bulletin of the same shape on
        // both, so that their ratio measures the history and not more rows:
        // the month's last bulletin before the generated day, and the
        // decade's latest bulletin with the same kind, group and lines.
        month.use();
        const std::optional<Day> monthDay =
            latestBulletin(kLastDay.addDays(-1), [](const Day&) { return true; });
        if (!monthDay) throw db::Error(QStringLiteral("no bulletin before the last day"));
        const Shape shape = shapeOf(*monthDay);
        decade.use();
        const std::optional<Day> decadeDay = latestBulletin(
            kLastDay.addDays(-1), [&](const Day& day) { return shapeOf(day) == shape; });
        if (!decadeDay)
            throw db::Error(QStringLiteral("no bulletin of the month's shape in the decade"));
        month.day = &*monthDay;
        decade.day = &*decadeDay;
        std::printf(
            "per-bulletin operations: kind %s, group %g, %zu report lines and %zu "
            "statement lines on both (%s: day %s; %s: day %s)\n",
            qPrintable(shape.kind), shape.speciesGroup, shape.reportLines, shape.statementLines,
            kMonth.label, qPrintable(monthDay->key.day.toString(Qt::ISODate)), kDecade.label,
            qPrintable(decadeDay->key.day.toString(Qt::ISODate)));
        for (const Operation& op : operations()) {
            // Runs alternate between the two, so that whatever else the
            // machine does weighs on both alike; the first of each warms.
            auto run = [&](Session& s) {
                s.use();
                return op.once(s);
            };
            run(month);
            run(decade);
            std::vector<double> times[2];
            for (int i = 0; i < runs; ++i) {
                times[0].push_back(run(month));
                times[1].push_back(run(decade));
            }
            const double m[2] = {median(times[0]), median(times[1])};
            const double ratio = m[1] / m[0];
            const bool miss = ratio > 1.2 || m[0] >= 100 || m[1] >= 100;
            misses += miss;
            std::printf("%-34s %8.2f ms %8.2f ms %7.2fx%s\n", qPrintable(op.name), m[0], m[1],
                        ratio, miss ? "  MISSES (ratio <= 1.2, < 100 ms)" : "");
        }
        std::printf("%d operation(s) miss the targets\n", misses);
        const QString server = qEnvironmentVariable("KORVA_BENCH_SERVER");
        if (!server.isEmpty()) return compareWithServer(server, small, runs);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "scale_bench: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
