#pragma once
// The table the layer benchmarks read and write, the same on both backends:
// numbers, texts (a third of them null), dates, in the session layer's
// "Bench" database.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace bench {

inline const char* const kBenchSelect =
    "SELECT ID, NOME, VALOR, DATA, QTDE, OBS FROM KORVA_PEC.BENCH ORDER BY ID";

// Creates BENCH with `rows` rows and the empty BENCH_INS for the inserts.
inline void fillBenchTable(db::Connection& conn, int rows) {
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

}  // namespace bench
