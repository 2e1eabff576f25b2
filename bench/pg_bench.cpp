// The session layer over the server backend against raw libpq on the same
// server, the same statements and the same work, printed as ratios.
//
//   KORVA_BENCH_SERVER="host=/path/to/socket user=korva" pg_bench [rows] [inserts]
//
// KORVA_BENCH_SERVER holds the libpq keywords of a server where the
// benchmark may create a database of its own (dropped at the end);
// scripts/bench starts a private cluster for it when the variable is unset.

#include "bench/BenchTable.h"
#include "bench/BenchTiming.h"
#include "platform/db/Database.h"
#include "platform/db/Location.h"
#include "platform/db/Query.h"
#include "platform/db/Types.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

namespace {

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

// One statement on a server database; false with the server's words on stderr.
bool run(PGconn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    const ExecStatusType status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) std::fprintf(stderr, "pg_bench: %s", PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

PGconn* connect(const QString& keywords) {
    PGconn* conn = PQconnectdb(keywords.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "pg_bench: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return nullptr;
    }
    return conn;
}

void readLayer() {
    db::Query q;
    q.DatabaseName = "Bench";
    q.SetSQL(bench::kBenchSelect);
    q.Open();
    const int n = q.FieldCount();
    for (q.First(); !q.Eof(); q.Next())
        for (int c = 0; c < n; ++c) consume(q.Fields(c).Value());
}

// "YYYY-MM-DD HH:MM:SS", the server's text of a TIMESTAMP(0), made into a
// date as the session layer makes it (db::fromStorageText, which keeps the
// dates it has made): both sides of the comparison build dates alike.
QDateTime dateTime(const char* text, int length) {
    return db::fromStorageText(QString::fromLatin1(text, std::min(length, 19)));
}

// The least an application on libpq does for the same result: run it and
// turn each value into the variant it needs (number, text, date) as it reads.
void readRaw(PGconn* conn) {
    PGresult* r = PQexecParams(conn, bench::kBenchSelect, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int rows = PQntuples(r), n = PQnfields(r);
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < n; ++c) {
            if (PQgetisnull(r, row, c)) continue;
            const char* text = PQgetvalue(r, row, c);
            if (c == 1 || c == 5)
                consume(QString::fromUtf8(text, PQgetlength(r, row, c)));
            else if (c == 3)
                consume(dateTime(text, PQgetlength(r, row, c)));
            else
                consume(std::strtod(text, nullptr));
        }
    }
    PQclear(r);
}

// A package's per-row statement: a new statement of the same text for each
// row, as the package bodies run them (one join, one row).
const char* kPerRow =
    "SELECT B.NOME, B.VALOR, NVL(B.OBS, '-') OBS FROM KORVA_PEC.BENCH B WHERE B.ID = :ID";

void perRowLayer(int count) {
    for (int i = 0; i < count; ++i) {
        db::Query q;
        q.DatabaseName = "Bench";
        q.SetSQL(kPerRow);
        q.ParamByName("ID").SetAsInteger(i);
        q.Open();
        for (int c = 0; c < q.FieldCount(); ++c) consume(q.Fields(c).Value());
    }
}

void perRowRaw(PGconn* conn, int count) {
    const char* sql =
        "SELECT B.NOME, B.VALOR, COALESCE(B.OBS, '-') OBS FROM KORVA_PEC.BENCH B "
        "WHERE B.ID = $1";
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray::number(i);
        const char* values[] = {id.constData()};
        PGresult* r = PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
        if (PQntuples(r) == 1) {
            consume(QString::fromUtf8(PQgetvalue(r, 0, 0)));
            consume(std::strtod(PQgetvalue(r, 0, 1), nullptr));
            consume(QString::fromUtf8(PQgetvalue(r, 0, 2)));
        }
        PQclear(r);
    }
}

const char* kInsert =
    "INSERT INTO KORVA_PEC.BENCH_INS (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)";

void insertLayer(db::Database& database, int count) {
    db::Query q;
    q.DatabaseName = "Bench";
    q.SetSQL(kInsert);
    db::Param& id = q.ParamByName("ID");
    db::Param& nome = q.ParamByName("NOME");
    db::Param& valor = q.ParamByName("VALOR");
    const QString text = QString::fromLatin1("nome");
    database.StartTransaction();
    for (int i = 0; i < count; ++i) {
        id.SetAsInteger(i);
        nome.SetAsString(text);
        valor.SetAsFloat(i * 0.5);
        q.ExecSQL();
    }
    database.Rollback();
}

// prepared: one server-side statement for all rows (PQprepare), else the
// text with each row (PQexecParams, as the session layer sends it);
// savepoints: each insert inside a savepoint of its own, as the session
// layer guards every statement of a transaction.
void insertRaw(PGconn* conn, int count, bool prepared, bool savepoints = false) {
    const char* sql = "INSERT INTO KORVA_PEC.BENCH_INS (ID, NOME, VALOR) VALUES ($1, $2, $3)";
    run(conn, "BEGIN");
    if (prepared) PQclear(PQprepare(conn, "bench_insert", sql, 3, nullptr));
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray::number(i);
        const QByteArray valor = QByteArray::number(i * 0.5);
        const char* values[] = {id.constData(), "nome", valor.constData()};
        if (savepoints) run(conn, "SAVEPOINT korva_statement");
        PGresult* r = prepared
                          ? PQexecPrepared(conn, "bench_insert", 3, values, nullptr, nullptr, 0)
                          : PQexecParams(conn, sql, 3, nullptr, values, nullptr, nullptr, 0);
        PQclear(r);
        if (savepoints) run(conn, "RELEASE SAVEPOINT korva_statement");
    }
    run(conn, "ROLLBACK");  // also drops the prepared statement's transaction use
    if (prepared) run(conn, "DEALLOCATE bench_insert");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString server = qEnvironmentVariable("KORVA_BENCH_SERVER");
    if (server.isEmpty()) {
        std::fprintf(stderr,
                     "pg_bench: KORVA_BENCH_SERVER (palavras-chave libpq de um servidor) não "
                     "definida; scripts/bench inicia um cluster privado\n");
        return 2;
    }
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int inserts = argc > 2 ? std::atoi(argv[2]) : 1000;
    const QString name = QStringLiteral("korva_bench_%1").arg(QCoreApplication::applicationPid());
    PGconn* maintenance = connect(server + QStringLiteral(" dbname=postgres"));
    if (!maintenance) return 1;
    if (!run(maintenance,
             QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(name).toUtf8())) {
        PQfinish(maintenance);
        return 1;
    }
    const QString location = server + QStringLiteral(" dbname=") + name;
    int status = 0;
    try {
        db::createDatabase(location);
        auto conn = db::openConnection(location);
        db::Database database;
        database.SetDatabaseName("Bench");
        database.Attach(conn.get());
        bench::fillBenchTable(*conn, rows);
        PGconn* raw = connect(location);
        if (!raw) throw db::Error(QStringLiteral("sem conexão libpq"));

        std::printf(
            "pg_bench: %d rows, %d inserts, on a local socket (medians of 9 "
            "interleaved pairs, lowest-highest)\n",
            rows, inserts);
        const int pairs = 9;
        bench::reportPair(
            "open + read rows x 6 columns, each value taken out, dates made "
            "alike on both sides",
            "session layer", "libpq PQexecParams",
            bench::pairedMs(
                pairs, [&] { readLayer(); }, [&] { readRaw(raw); }));
        bench::reportPair(
            "a per-row statement x1000, a new statement of the same text each "
            "time (the layer: translated from the dialect; libpq: server text)",
            "session layer", "libpq PQexecParams",
            bench::pairedMs(
                pairs, [&] { perRowLayer(inserts); }, [&] { perRowRaw(raw, inserts); }));
        const auto layer = [&] { insertLayer(database, inserts); };
        bench::reportPair(
            "insert x1000 in a transaction (the layer: a savepoint per "
            "statement, sent with it in one round trip; libpq: none)",
            "session layer", "libpq PQexecParams",
            bench::pairedMs(pairs, layer, [&] { insertRaw(raw, inserts, false); }));
        bench::reportPair(
            "insert x1000 in a transaction (the layer: a savepoint per "
            "statement, sent with it in one round trip; libpq: one prepared "
            "statement, no savepoint)",
            "session layer", "libpq prepared once",
            bench::pairedMs(pairs, layer, [&] { insertRaw(raw, inserts, true); }));
        // What the statement's savepoint costs on its own, both sides libpq.
        bench::reportPair("insert x1000, the cost of a savepoint per statement",
                          "PQexecParams+savepoint", "PQexecParams",
                          bench::pairedMs(
                              pairs, [&] { insertRaw(raw, inserts, false, true); },
                              [&] { insertRaw(raw, inserts, false); }));
        PQfinish(raw);
        database.Detach();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "pg_bench: %s\n", e.text().toUtf8().constData());
        status = 1;
    }
    run(maintenance, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name).toUtf8());
    PQfinish(maintenance);
    return status != 0 ? status : (sink == 0.5 ? 2 : 0);
}
