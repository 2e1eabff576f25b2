// Session layer against the raw SQLite C API on the same connection and the
// same work, printed as ratios; plus the cost of the dialect rewrite.
//
//   db_bench [rows] [inserts]

#include "platform/db/Catalog.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/Embedded.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Best of several runs, in milliseconds: the least disturbed figure.
double bestMs(int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        work();
        const std::chrono::duration<double, std::milli> dt = Clock::now() - t0;
        best = std::min(best, dt.count());
    }
    return best;
}

void report(const char* what, double layer, double raw) {
    std::printf("%-44s layer %9.3f ms   raw %9.3f ms   ratio %5.2fx\n", what, layer, raw,
                layer / raw);
}

double sink = 0;  // keeps the readers' work observable

void consume(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
            sink += v.toDouble();
            break;
        case QMetaType::QString:
            sink += v.toString().size();
            break;
        case QMetaType::QDateTime:
            sink += v.toDateTime().date().day();
            break;
        default:
            break;
    }
}

void fill(db::Connection& conn, int rows) {
    conn.execute(
        "CREATE TABLE KORVA_PEC.BENCH (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40), "
        "VALOR NUMBER, DATA DATE, QTDE NUMBER, OBS VARCHAR2(80))");
    conn.execute("CREATE TABLE KORVA_PEC.BENCH_INS (ID NUMBER, NOME VARCHAR2(40), VALOR NUMBER)");
    conn.backend().begin();
    db::Query q;
    q.DatabaseName = "Bench";
    q.SetSQL("INSERT INTO KORVA_PEC.BENCH VALUES (:ID, :NOME, :VALOR, :DATA, :QTDE, :OBS)");
    for (int i = 0; i < rows; ++i) {
        q.ParamByName("ID").SetAsInteger(i);
        q.ParamByName("NOME").SetAsString(QString("Produtor %1").arg(i));
        q.ParamByName("VALOR").SetAsFloat(i * 1.25);
        q.ParamByName("DATA").SetAsDate(QDate(2024, 1, 1).addDays(i % 365));
        q.ParamByName("QTDE").SetAsInteger(i % 97);
        q.ParamByName("OBS").SetAsString(i % 3 ? QString("observação %1").arg(i) : QString());
        q.ExecSQL();
    }
    conn.backend().commit();
}

const char* kSelect = "SELECT ID, NOME, VALOR, DATA, QTDE, OBS FROM KORVA_PEC.BENCH ORDER BY ID";

void readLayer() {
    db::Query q;
    q.DatabaseName = "Bench";
    q.SetSQL(kSelect);
    q.Open();
    const int n = q.FieldCount();
    for (q.First(); !q.Eof(); q.Next())
        for (int c = 0; c < n; ++c) consume(q.Fields(c).Value());
}

// What an application on the C API does for the same result: prepare, step,
// keep every value in memory as the variant it needs, then read them.
void readRaw(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kSelect, -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    std::vector<std::vector<QVariant>> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> row(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    row[c] = double(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    row[c] = sqlite3_column_double(st, c);
                    break;
                case SQLITE_TEXT: {
                    const QString s(reinterpret_cast<const QChar*>(sqlite3_column_text16(st, c)),
                                    sqlite3_column_bytes16(st, c) / 2);
                    if (c == 3)
                        row[c] = db::fromStorageText(s);
                    else
                        row[c] = s;
                    break;
                }
                default:
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    for (const auto& row : rows)
        for (const QVariant& v : row) consume(v);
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
    fill(*conn, rows);

    std::printf("db_bench: %d rows, %d inserts (best of runs)\n", rows, inserts);
    const char* readWhat = "open + read 10000 rows x 6 columns";
    report(rows == 10000 ? readWhat : "open + read rows x 6 columns", bestMs(7, readLayer),
           bestMs(7, [&] { readRaw(h); }));
    const double raw = bestMs(15, [&] { insertRaw(h, inserts); });
    report("insert x1000, parameters kept",
           bestMs(15, [&] { insertLayer(database, inserts, false); }), raw);
    report("insert x1000, parameters by name each row",
           bestMs(15, [&] { insertLayer(database, inserts, true); }), raw);

    db::Catalog::instance().addFunction("KORVA.PKG_KORVA.GET_EMPRESA", 0, 0,
                                        [](db::Connection&, const QVariantList&) { return 1.0; });
    const QString big = bigStatement();
    const int reps = 200;
    const double ms = bestMs(5, [&] {
        for (int i = 0; i < reps; ++i) sink += db::sqlite::translate(big).sql.size();
    });
    std::printf("%-44s %9.1f us per statement (%lld chars)\n",
                "dialect rewrite of a ~4 KB statement", ms * 1000.0 / reps,
                static_cast<long long>(big.size()));
    return sink == 0.5 ? 2 : 0;
}
