// Session layer against a lean program on the SQLite C API on the same
// connection and the same work, printed as ratios; the cost of a commit and
// its flushes; the cost of the dialect rewrite.
//
//   db_bench [rows] [inserts]

#include "bench/BenchTable.h"
#include "bench/BenchTiming.h"
#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/sqlite/Embedded.h"
#include "platform/db/sqlite/Faults.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double sink = 0;  // keeps the readers' work observable

// Where a read spends its time: running the statement and keeping the rows,
// then walking them and taking each value out as the code needs it.
struct ReadTimes {
    double fetch = 0;
    double walk = 0;
    double total() const { return fetch + walk; }
};

double since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The module's way: a Query opened on the statement, its rows walked and
// every field read through its typed accessor.
ReadTimes readLayer() {
    ReadTimes t;
    auto t0 = Clock::now();
    db::Query q;
    q.DatabaseName = "Bench";
    q.SetSQL(bench::kBenchSelect);
    q.Open();
    t.fetch = since(t0);
    t0 = Clock::now();
    const db::Field& id = q.Fields(0);
    const db::Field& nome = q.Fields(1);
    const db::Field& valor = q.Fields(2);
    const db::Field& data = q.Fields(3);
    const db::Field& qtde = q.Fields(4);
    const db::Field& obs = q.Fields(5);
    for (q.First(); !q.Eof(); q.Next()) {
        sink += id.AsFloat() + nome.AsString().size() + valor.AsFloat() +
                data.AsDateTime().date().day() + qtde.AsFloat();
        if (!obs.IsNull()) sink += obs.AsString().size();
    }
    t.walk = since(t0);
    return t;
}

// What a lean program on the C API keeps of the same result: the same
// typed values (numbers, texts, local date-times, nulls), no variants.
struct LeanRow {
    double id = 0, valor = 0, qtde = 0;
    QString nome, obs;
    QDateTime data;
    bool obsNull = true;
};

QString columnText(sqlite3_stmt* st, int c) {
    return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, c)),
                   sqlite3_column_bytes16(st, c) / 2);
}

ReadTimes readLean(sqlite3* h) {
    ReadTimes t;
    auto t0 = Clock::now();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, bench::kBenchSelect, -1, &st, nullptr);
    std::vector<LeanRow> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        LeanRow r;
        r.id = sqlite3_column_double(st, 0);
        r.nome = columnText(st, 1);
        r.valor = sqlite3_column_double(st, 2);
        r.data = db::fromStorageText(columnText(st, 3));
        r.qtde = sqlite3_column_double(st, 4);
        r.obsNull = sqlite3_column_type(st, 5) == SQLITE_NULL;
        if (!r.obsNull) r.obs = columnText(st, 5);
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(st);
    t.fetch = since(t0);
    t0 = Clock::now();
    for (const LeanRow& r : rows) {
        sink += r.id + r.nome.size() + r.valor + r.data.date().day() + r.qtde;
        if (!r.obsNull) sink += r.obs.size();
    }
    t.walk = since(t0);
    return t;
}

// The two readers in interleaved pairs: their totals compared, and the
// median of each part.
void reportReads(sqlite3* h, int pairs) {
    readLayer();
    readLean(h);
    std::vector<double> layerTotal, leanTotal, ratio, layerFetch, leanFetch, layerWalk, leanWalk;
    for (int i = 0; i < pairs; ++i) {
        ReadTimes a, b;
        if (i % 2) {
            b = readLean(h);
            a = readLayer();
        } else {
            a = readLayer();
            b = readLean(h);
        }
        layerTotal.push_back(a.total());
        leanTotal.push_back(b.total());
        ratio.push_back(a.total() / b.total());
        layerFetch.push_back(a.fetch);
        leanFetch.push_back(b.fetch);
        layerWalk.push_back(a.walk);
        leanWalk.push_back(b.walk);
    }
    bench::reportPair(
        "open + read rows x 6 columns, each value taken out", "session layer", "lean C API",
        {bench::spreadOf(layerTotal), bench::spreadOf(leanTotal), bench::spreadOf(ratio)});
    std::printf("  of which running and keeping the rows: layer %.3f ms, raw %.3f ms\n",
                bench::spreadOf(layerFetch).median, bench::spreadOf(leanFetch).median);
    std::printf("  of which walking and typed reads:      layer %.3f ms, raw %.3f ms\n",
                bench::spreadOf(layerWalk).median, bench::spreadOf(leanWalk).median);
}

const char* kInsert =
    "INSERT INTO KORVA_PEC.BENCH_INS (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)";

// byName: parameters looked up by name on every row, as most module code
// does; otherwise the loop keeps references to them.
void insertLayer(db::Database& database, int count, bool byName) {
    db::Query q;
    q.DatabaseName = "Bench";
    q.SetSQL(kInsert);
    db::Param* id = &q.ParamByName("ID");
    db::Param* nome = &q.ParamByName("NOME");
    db::Param* valor = &q.ParamByName("VALOR");
    const QString text = QString::fromLatin1("nome");  // heap text, as typed-in values are
    database.StartTransaction();
    for (int i = 0; i < count; ++i) {
        if (byName) {
            id = &q.ParamByName("ID");
            nome = &q.ParamByName("NOME");
            valor = &q.ParamByName("VALOR");
        }
        id->SetAsInteger(i);
        nome->SetAsString(text);
        valor->SetAsFloat(i * 0.5);
        q.ExecSQL();
    }
    database.Rollback();
}

void insertRaw(sqlite3* h, int count) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO KORVA_PEC.BENCH_INS (ID, NOME, VALOR) VALUES (?1, ?2, ?3)",
                       -1, &st, nullptr);
    const QString nome = QString::fromLatin1("nome");
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_double(st, 1, i);
        sqlite3_bind_text16(st, 2, nome.utf16(), int(nome.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, i * 0.5);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

// The cost per row of the date functions over the table's DATA column.
void reportDateFunctions(sqlite3* h, int rows) {
    const char* const expressions[] = {
        "TRUNC(DATA)",
        "TRUNC(DATA, 'MM')",
        "TO_CHAR(DATA, 'DD/MM/YYYY')",
        "TO_DATE(MOD(QTDE, 28) + 1 || '/03/2024', 'DD/MM/YYYY')",
        "TO_DATE(MOD(QTDE, 28) + 1 || '/03/24', 'DD/MM/RR')",
        "ADD_MONTHS(DATA, 1)",
        "LAST_DAY(DATA)",
        "MONTHS_BETWEEN(DATA, DATE '2020-01-01')",
        "EXTRACT(YEAR FROM DATA)",
        "DATA + 1",
    };
    for (const char* e : expressions) {
        const QString sql =
            db::dialect::translate(
                QStringLiteral("SELECT %1 FROM KORVA_PEC.BENCH").arg(QLatin1String(e)))
                .sql;
        const bench::Spread ms = bench::timesMs(5, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare16_v2(h, sql.utf16(), int(sql.size() * 2), &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) sink += sqlite3_column_bytes(st, 0);
            sqlite3_finalize(st);
        });
        bench::printSpread((QByteArray("  ") + e).constData(), ms, "us per row", 1000.0 / rows);
    }
}

// ---- commits ----

struct CommitCost {
    double ms = 0;  // median time of one commit, the save's statements included
    // Flushes of files per commit, the sequence's own included; SQLite also
    // flushes the folder when it makes a journal or log (one more per
    // journaled commit), which the disk layer does not see.
    double flushes = 0;
};

// A save as the module makes one: a transaction that takes a key from a
// sequence, inserts a row and commits. `lockElsewhere` also writes a row in
// a second schema file first (as the generation once locked the company),
// which makes the commit span two files.
CommitCost commitSaves(db::Database& database, int count, bool lockElsewhere) {
    db::Query insert;
    insert.DatabaseName = "Bench";
    insert.SetSQL(
        "INSERT INTO KORVA_PEC.BENCH_INS (ID, NOME, VALOR) VALUES (KORVA_PEC.SQ_BENCH.NEXTVAL, "
        ":NOME, :VALOR)");
    db::Query lock;
    lock.DatabaseName = "Bench";
    lock.SetSQL("UPDATE KORVA_FIS.BENCH_LOCK SET ID = ID");
    std::vector<double> times;
    db::sqlite::faults::resetCounts();
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        database.StartTransaction();
        if (lockElsewhere) lock.ExecSQL();
        insert.ParamByName("NOME").SetAsString(QStringLiteral("nome"));
        insert.ParamByName("VALOR").SetAsFloat(i);
        insert.ExecSQL();
        database.Commit();
        times.push_back(since(t0));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], double(db::sqlite::faults::counts().syncs) / count};
}

CommitCost commitRaw(sqlite3* h, int count) {
    std::vector<double> times;
    db::sqlite::faults::resetCounts();
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        sqlite3_exec(h,
                     "BEGIN; INSERT INTO KORVA_PEC.BENCH_INS (ID, NOME, VALOR) VALUES (1, 'nome', "
                     "1); COMMIT",
                     nullptr, nullptr, nullptr);
        times.push_back(since(t0));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], double(db::sqlite::faults::counts().syncs) / count};
}

void reportCommit(const char* what, const CommitCost& c) {
    std::printf("%-44s %9.3f ms   %4.1f file flushes\n", what, c.ms, c.flushes);
}

// A statement of the module's kind, about 4 KB: markers, binds, Oracle
// functions, a sequence, a package function, SYSDATE and comments.
QString bigStatement() {
    const QString part = QStringLiteral(
        "SELECT /*PRG# 3287*/ B.ID_BOLETIM_ABATE, B.CODIGO_EMPRESA, B.DATA,\n"
        "       TO_CHAR(B.NUMERO, '000')||'/'||TO_CHAR(B.DATA, 'YYYY') NUMERO_ANO,\n"
        "       NVL(B.TIPO_ABATE, 'P') TIPO, DECODE(B.AGRUPADO, 1, 'S', 'N') AGRUPADO,\n"
        "       G.DESCRICAO DESCRICAO_GRUPO_ESPECIE, SYSDATE AGORA,\n"
        "       KORVA.PKG_KORVA.GET_EMPRESA EMPRESA_ATUAL -- empresa da sessão\n"
        "  FROM KORVA_PEC.BOLETIM_ABATE B\n"
        "  JOIN KORVA_PEC.GRUPO_ESPECIE G ON G.ID_GRUPO_ESPECIE = B.ID_GRUPO_ESPECIE\n"
        " WHERE B.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
        "   AND B.CODIGO_EMPRESA = :EMPRESA /* Clausula WHERE */\n"
        "   AND NVL(B.TIPO_ABATE,'P') = DECODE(:TIPO_ABATE, '0', NVL(B.TIPO_ABATE,'P'), "
        ":TIPO_ABATE)\n");
    QString sql = part;
    while (sql.size() < 4000) sql += QStringLiteral("UNION ALL\n") + part;
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int inserts = argc > 2 ? std::atoi(argv[2]) : 1000;
    // Counts the flushes of the commits below.
    db::sqlite::faults::installDiskLayer();
    QTemporaryDir dir;
    db::sqlite::createDatabase(dir.path());
    auto conn = db::sqlite::openConnection(dir.path());
    db::Database database;
    database.SetDatabaseName("Bench");
    database.Attach(conn.get());
    auto* backend = dynamic_cast<db::sqlite::SqliteBackend*>(&conn->backend());
    if (!backend) {
        std::fprintf(stderr, "not the embedded backend\n");
        return 1;
    }
    sqlite3* h = backend->handle();
    bench::fillBenchTable(*conn, rows);

    std::printf(
        "db_bench: %d rows, %d inserts (medians, lowest-highest; comparisons in "
        "interleaved pairs)\n",
        rows, inserts);
    reportReads(h, 9);
    const auto raw = [&] { insertRaw(h, inserts); };
    bench::reportPair("insert x1000, parameters kept", "session layer", "raw prepared C API",
                      bench::pairedMs(
                          15, [&] { insertLayer(database, inserts, false); }, raw));
    bench::reportPair("insert x1000, parameters by name each row", "session layer",
                      "raw prepared C API",
                      bench::pairedMs(
                          15, [&] { insertLayer(database, inserts, true); }, raw));

    // A package runs the same few statements for every row it handles: each
    // call prepares (or takes from the connection's cache) its statement.
    const int calls = 1000;
    const bench::Spread perRow = bench::timesMs(5, [&] {
        for (int i = 0; i < calls; ++i)
            sink += conn->scalar(
                            "SELECT B.VALOR FROM KORVA_PEC.BENCH B JOIN KORVA_PEC.BENCH C ON "
                            "C.ID = B.ID WHERE B.ID = :ID AND NVL(B.OBS, 'x') <> 'y'",
                            {{"ID", double(i)}})
                        .toDouble();
    });
    bench::printSpread("a package's per-row statement", perRow, "us per call", 1000.0 / calls);
    std::printf("date functions, %d rows:\n", rows);
    reportDateFunctions(h, rows);
    conn->execute("CREATE SEQUENCE KORVA_PEC.SQ_BENCH");
    conn->execute("CREATE TABLE KORVA_FIS.BENCH_LOCK (ID NUMBER)");
    conn->execute("INSERT INTO KORVA_FIS.BENCH_LOCK VALUES (1)");
    const int commits = 40;
    std::printf("commits of a save (sequence value, one row), median of %d:\n", commits);
    sqlite3* sequences = backend->sequenceHandle();
    sqlite3_exec(sequences, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    reportCommit("  before: sequences journaled, two files", commitSaves(database, commits, true));
    reportCommit("  sequences journaled, one file", commitSaves(database, commits, false));
    sqlite3_exec(sequences, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    reportCommit("  now: sequences in a log, one file", commitSaves(database, commits, false));
    reportCommit("  raw C API: one row, no sequence", commitRaw(h, commits));

    db::Catalog::instance().addFunction("KORVA.PKG_KORVA.GET_EMPRESA", 0, 0,
                                        [](db::Connection&, const QVariantList&) { return 1.0; });
    const QString big = bigStatement();
    const int reps = 200;
    const bench::Spread ms = bench::timesMs(5, [&] {
        for (int i = 0; i < reps; ++i) sink += db::dialect::translate(big).sql.size();
    });
    std::printf("dialect rewrite of a statement of %lld chars:\n",
                static_cast<long long>(big.size()));
    bench::printSpread("  per statement", ms, "us", 1000.0 / reps);
    return sink == 0.5 ? 2 : 0;
}
