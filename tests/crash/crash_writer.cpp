// The writer the crash test kills: on an embedded suite database it takes a
// random slaughter day and, in one transaction, either generates the day's
// bulletins with their report lines and a certificate each, or deletes the
// day's bulletins with everything that belongs to them. It says "ready" once
// its session is open and then writes until it is killed.
//
//   crash_writer DIR SEED

#include "platform/db/Location.h"
#include "suitedb/SuiteDb.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <cstdio>

namespace {

void generateDay(db::Connection& conn, const QDate& day) {
    const QVariantMap dayKey{{"DATA", day.startOfDay()}, {"EMPRESA", 1.0}};
    conn.execute(
        "BEGIN KORVA_PEC.PKG_BOLETIM_ABATE.GERAR_BOLETIM_ABATE(:DATA, :EMPRESA, 1, 'P'); END;",
        dayKey);
    for (const QVariantList& b :
         conn.select("SELECT ID_BOLETIM_ABATE, ID_GRUPO_ESPECIE FROM KORVA_PEC.BOLETIM_ABATE "
                     "WHERE DATA = :DATA AND CODIGO_EMPRESA = :EMPRESA",
                     dayKey)) {
        conn.execute(
            "BEGIN KORVA_PEC.PKG_BOLETIM_ABATE.RELATORIO_BOLETIM_ABATE(:B, :DATA, :EMPRESA, :G, "
            "1, 'P'); END;",
            {{"B", b[0]}, {"DATA", day.startOfDay()}, {"EMPRESA", 1.0}, {"G", b[1]}});
        conn.execute(
            "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO, "
            "ID_BOLETIM_ABATE, TIPO, NUMERO_CERTIFICADO, UF, VALOR_CREDITO) VALUES "
            "(KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO.NEXTVAL, :B, 1, 'C-1', 'SP', 10)",
            {{"B", b[0]}});
    }
}

void deleteDay(db::Connection& conn, const QDate& day) {
    const QVariantMap dayKey{{"DATA", day.startOfDay()}, {"EMPRESA", 1.0}};
    const QString ofDay = QStringLiteral(
        "ID_BOLETIM_ABATE IN (SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE DATA = "
        ":DATA AND CODIGO_EMPRESA = :EMPRESA)");
    for (const char* table :
         {"REL_BOLETIM_ABATE", "BOLETIM_ABATE_CERTIFICADO", "REL_DEMONSTRATIVO_ICMS"})
        conn.execute(
            QStringLiteral("DELETE FROM KORVA_PEC.%1 WHERE %2").arg(QLatin1String(table), ofDay),
            dayKey);
    conn.execute(
        "DELETE FROM KORVA_PEC.BOLETIM_ABATE WHERE DATA = :DATA AND CODIGO_EMPRESA = :EMPRESA",
        dayKey);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: crash_writer PASTA SEMENTE\n");
        return 2;
    }
    try {
        suitedb::registerCatalog();
        auto conn = db::openConnection(QString::fromLocal8Bit(argv[1]));
        suitedb::login(*conn, suitedb::kDemoClerk);
        QRandomGenerator random(quint32(std::atoi(argv[2])));
        const QDate last = QDate::currentDate();
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            const QDate day = last.addDays(-int(random.bounded(8)));
            const bool has =
                conn->scalar(
                        "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE DATA = :DATA AND "
                        "CODIGO_EMPRESA = 1",
                        {{"DATA", day.startOfDay()}})
                    .toDouble() > 0;
            conn->backend().begin();
            if (has)
                deleteDay(*conn, day);
            else
                generateDay(*conn, day);
            conn->backend().commit();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "crash_writer: %s\n", qPrintable(e.text()));
        return 1;
    }
}
